/*
 * Posts an answer to a worker of Engine::Tasks, directly when there is no delay and otherwise from
 * a delayed call.
 */
#include "Platform/Simulation/WorkerAnswer.h"

#include <cmath>
#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Tasks.h"

namespace Platform::Simulation {

double ValidDelay(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

void AnswerOnWorker(Engine::Lifetime owner, double delaySeconds, std::function<void()> answer) {
    // An empty function is dropped here, since calling it on the worker would throw
    // std::bad_function_call.
    if (!answer) {
        return;
    }
    const double delay = ValidDelay(delaySeconds);
    if (delay <= 0.0) {
        Engine::Tasks::Post(std::move(answer));
        return;
    }
    Engine::DelayedCall::After(
        owner, delay, [answer = std::move(answer)]() mutable { Engine::Tasks::Post(std::move(answer)); },
        Engine::TimeKind::Real);
}

} // namespace Platform::Simulation
