#pragma once
// How every simulated SDK hands out its answers: on a worker of Engine::Tasks, as the vendor
// libraries call back on threads of their own, either at once or after some real seconds of the
// runtime's clock (a test drives them with Runtime::Step; a paused game does not hold them back).
// A late answer is a delayed call owned by `owner` and dies with it; an answer already handed to the
// pool is still delivered. Main thread.

#include <functional>

#include "Engine/Core/Lifetime.h"

namespace Platform::Simulation {

/// What a scripted call does.
enum class Outcome { Succeed, Fail, NeverAnswer };

/// A usable delay: negative and non-finite delays answer at once.
double ValidDelay(double seconds);

/// The timing every scripted answer of a simulated SDK shares: succeed, at once, unless told
/// otherwise. TAnswer derives from it and adds what its call answers with.
template <class TAnswer>
struct AnswerTiming {
    Outcome outcome = Outcome::Succeed;
    /// Real seconds of the runtime's clock before the answer; 0 answers at once.
    double delaySeconds = 0.0;

    /// An answer that never comes.
    static TAnswer Never() {
        TAnswer answer;
        answer.outcome = Outcome::NeverAnswer;
        return answer;
    }
    /// The same answer, `seconds` later (a negative or non-finite delay answers at once).
    TAnswer After(double seconds) const {
        TAnswer answer = static_cast<const TAnswer&>(*this);
        answer.delaySeconds = ValidDelay(seconds);
        return answer;
    }
};

/// Runs `answer` on a worker, `delaySeconds` real seconds from now (0: at once).
void AnswerOnWorker(Engine::Lifetime owner, double delaySeconds, std::function<void()> answer);

} // namespace Platform::Simulation
