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

/// Runs `answer` on a worker, `delaySeconds` real seconds from now (0: at once).
void AnswerOnWorker(Engine::Lifetime owner, double delaySeconds, std::function<void()> answer);

} // namespace Platform::Simulation
