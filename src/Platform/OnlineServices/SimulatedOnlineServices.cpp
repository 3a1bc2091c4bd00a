/*
 * Plays the start of the online services from a queue of scripted answers and reports the result
 * on a worker. InitializeAsync picks the answer and marks the start under the lock, then leaves
 * the delay to AnswerOnWorker; the worker sets the final state before it calls the completion.
 * State, script and record sit in one shared block, which the worker's closure also owns.
 */
#include "Platform/OnlineServices/SimulatedOnlineServices.h"

#include <stdexcept>
#include <utility>

#include "Platform/Simulation/SdkSlot.h"

namespace Platform::OnlineServices {

std::string_view ServicesInitializationStateName(ServicesInitializationState state) {
    switch (state) {
    case ServicesInitializationState::Uninitialized:
        return "Uninitialized";
    case ServicesInitializationState::Initializing:
        return "Initializing";
    // Leaves the switch for the shared return below, so a value outside the enum also reads
    // "Initialized".
    case ServicesInitializationState::Initialized:
        break;
    }
    return "Initialized";
}

std::shared_ptr<IOnlineServices> OnlineServicesSdk::Current() {
    // Current and Set must name the same template arguments, since other arguments would make a
    // different slot type.
    return Simulation::SdkSlot<IOnlineServices, SimulatedOnlineServices>::Current();
}

void OnlineServicesSdk::Set(std::shared_ptr<IOnlineServices> services) {
    Simulation::SdkSlot<IOnlineServices, SimulatedOnlineServices>::Set(std::move(services));
}

StartAnswer StartAnswer::Complete() {
    return {};
}

StartAnswer StartAnswer::EndsIn(ServicesInitializationState state) {
    StartAnswer answer;
    // With Uninitialized, for example, the completion gets no error, yet State reads Uninitialized
    // afterwards.
    answer.stateAfter = state;
    return answer;
}

StartAnswer StartAnswer::Failure(std::string error) {
    StartAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.stateAfter = ServicesInitializationState::Uninitialized;
    answer.error = std::move(error);
    return answer;
}

void SimulatedOnlineServices::InitializeAsync(const InitializationOptions& options, Completion onCompleted) {
    StartAnswer answer;
    {
        std::lock_guard lock(shared_->mutex);
        // A missing environment and an empty one are recorded alike.
        shared_->calls.push_back("InitializeAsync(environment=" + options.EnvironmentName().value_or("") + ")");
        answer = shared_->defaultAnswer;
        // Scripted answers are used up in order, while the default stays: with one scripted, the
        // second start gets the default.
        if (!shared_->script.empty()) {
            answer = std::move(shared_->script.front());
            shared_->script.pop_front();
        }
        shared_->state = ServicesInitializationState::Initializing;
    }
    // With NeverAnswer the scripted answer is still used up, the state stays Initializing and the
    // answered count does not grow.
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !onCompleted) {
        return;
    }
    Simulation::AnswerOnWorker(lifetime_.Token(), answer.delaySeconds,
                               [shared = shared_, answer, onCompleted = std::move(onCompleted)] {
                                   {
                                       // The state changes before the completion runs, so a
                                       // completion that asks State sees the end state. The lock
                                       // is released first, because State takes the same mutex.
                                       std::lock_guard lock(shared->mutex);
                                       ++shared->answered;
                                       shared->state = answer.stateAfter;
                                   }
                                   if (answer.outcome == Simulation::Outcome::Fail) {
                                       // Wraps the error without throwing on the worker; the
                                       // receiver rethrows it to read the text.
                                       onCompleted(std::make_exception_ptr(std::runtime_error(answer.error)));
                                   } else {
                                       onCompleted(nullptr);
                                   }
                               });
}

ServicesInitializationState SimulatedOnlineServices::State() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->state;
}

void SimulatedOnlineServices::SetExternalUserId(const std::string& userId) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back("SetExternalUserId(" + userId + ")");
    shared_->externalUserId = userId;
}

std::string SimulatedOnlineServices::ExternalUserId() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->externalUserId;
}

void SimulatedOnlineServices::Script(StartAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script.push_back(std::move(answer));
}

void SimulatedOnlineServices::SetDefaultAnswer(StartAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    // Starts already waiting keep the answer they copied.
    shared_->defaultAnswer = std::move(answer);
}

std::vector<std::string> SimulatedOnlineServices::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::size_t SimulatedOnlineServices::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

} // namespace Platform::OnlineServices
