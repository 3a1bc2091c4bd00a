#include "Platform/Admost/SimulatedAdmost.h"

#include <utility>

#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Admost {

std::shared_ptr<IAdmostSdk> AdmostSdk::Current() {
    return Simulation::SdkSlot<IAdmostSdk, SimulatedAdmost>::Current();
}

void AdmostSdk::Set(std::shared_ptr<IAdmostSdk> sdk) {
    Simulation::SdkSlot<IAdmostSdk, SimulatedAdmost>::Set(std::move(sdk));
}

InitAnswer InitAnswer::Success() {
    return {};
}

InitAnswer InitAnswer::Failure(std::string errorMessage) {
    InitAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.errorMessage = std::move(errorMessage);
    return answer;
}

InitAnswer InitAnswer::Never() {
    InitAnswer answer;
    answer.outcome = Simulation::Outcome::NeverAnswer;
    return answer;
}

InitAnswer InitAnswer::After(double seconds) const {
    InitAnswer answer = *this;
    answer.delaySeconds = Simulation::ValidDelay(seconds);
    return answer;
}

void SimulatedAdmost::InitAdmost(const AdmostInitConfiguration& configuration, InitCallback onCompleted) {
    InitAnswer answer;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back(configuration);
        answer = shared_->defaultAnswer;
        if (!shared_->script.empty()) {
            answer = std::move(shared_->script.front());
            shared_->script.pop_front();
        }
    }
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !onCompleted) {
        return;
    }
    Simulation::AnswerOnWorker(lifetime_.Token(), answer.delaySeconds,
                               [shared = shared_, answer, onCompleted = std::move(onCompleted)] {
                                   const bool success = answer.outcome == Simulation::Outcome::Succeed;
                                   {
                                       std::lock_guard lock(shared->mutex);
                                       ++shared->answered;
                                       shared->initialized = shared->initialized || success;
                                   }
                                   onCompleted(success, success ? std::string() : answer.errorMessage);
                               });
}

void SimulatedAdmost::Script(InitAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script.push_back(std::move(answer));
}

void SimulatedAdmost::SetDefaultAnswer(InitAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultAnswer = std::move(answer);
}

std::vector<AdmostInitConfiguration> SimulatedAdmost::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::size_t SimulatedAdmost::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

bool SimulatedAdmost::Initialized() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->initialized;
}

// Attribution.
void SimulatedAdmost::SetAttributionUserId(const std::string& userId) {
    std::lock_guard lock(shared_->mutex);
    shared_->attributionUserIds.push_back(userId);
}

std::vector<std::string> SimulatedAdmost::AttributionUserIds() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->attributionUserIds;
}

} // namespace Platform::Admost
