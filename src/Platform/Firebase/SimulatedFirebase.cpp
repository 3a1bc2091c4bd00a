/*
 * Plays the Firebase SDK from scripted answers and records the calls made to it. A dependency
 * check picks its answer on the calling thread, then delivers it through a worker; an Available
 * answer is what makes the default app exist. The state sits in a shared block guarded by one
 * mutex, which the worker's task co-owns.
 */
#include "Platform/Firebase/SimulatedFirebase.h"

#include <stdexcept>
#include <utility>

#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Firebase {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavilableMissing:
        return "UnavilableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        // Shares the final return, which also covers a value outside the enumeration.
        break;
    }
    return "UnavailableOther";
}

std::shared_ptr<IFirebaseSdk> FirebaseSdk::Current() {
    // Current and Set must name the same SdkSlot instantiation, or they would work on different
    // slots.
    return Simulation::SdkSlot<IFirebaseSdk, SimulatedFirebase>::Current();
}

void FirebaseSdk::Set(std::shared_ptr<IFirebaseSdk> sdk) {
    Simulation::SdkSlot<IFirebaseSdk, SimulatedFirebase>::Set(std::move(sdk));
}

DependencyAnswer DependencyAnswer::Status(DependencyStatus status) {
    DependencyAnswer answer;
    answer.status = status;
    return answer;
}

DependencyAnswer DependencyAnswer::Failure(std::string error) {
    DependencyAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.error = std::move(error);
    return answer;
}

void SimulatedFirebase::CheckAndFixDependenciesAsync(DependencyCallback callback) {
    DependencyAnswer answer;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.emplace_back("CheckAndFixDependenciesAsync");
        answer = shared_->defaultAnswer;
        // Scripted answers are used up in order, while the default is copied and stays. With two
        // answers queued, the third check gets the default.
        if (!shared_->script.empty()) {
            answer = std::move(shared_->script.front());
            shared_->script.pop_front();
        }
    }
    // Tested after the script is popped, so a check that never answers, or has no callback, still
    // uses up its scripted answer. It is recorded as a call but not counted as answered.
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !callback) {
        return;
    }
    // The task captures the shared block and not `this`, so the state it touches lives as long as
    // the task does.
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds, [shared = shared_, answer, callback = std::move(callback)] {
            const bool failed = answer.outcome == Simulation::Outcome::Fail;
            {
                // The lock ends before the callback is called, because a callback that asks for
                // DefaultInstance takes the same non-recursive mutex. Availability is set first,
                // so that callback already gets the app.
                std::lock_guard lock(shared->mutex);
                ++shared->answered;
                // A later failure or other status does not clear the flag: Available followed by
                // UnavailableUpdating still leaves a default app.
                if (!failed && answer.status == DependencyStatus::Available) {
                    shared->available = true;
                }
            }
            if (failed) {
                // The status is only a filler here; the receiver must look at the error first.
                callback(DependencyStatus::UnavailableOther, std::make_exception_ptr(std::runtime_error(answer.error)));
            } else {
                callback(answer.status, nullptr);
            }
        });
}

std::shared_ptr<FirebaseApp> SimulatedFirebase::DefaultInstance() {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.emplace_back("DefaultInstance");
    if (!shared_->available) {
        return nullptr;
    }
    // Each call builds a new object, so two results differ as pointers and match only by name.
    return std::make_shared<FirebaseApp>(std::string(FirebaseApp::DefaultName));
}

void SimulatedFirebase::SetCrashlyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(shared_->mutex);
    // Arguments are recorded inside the text, for example "SetCrashlyticsCollectionEnabled(true)",
    // so a search for the bare name finds no equal entry.
    shared_->calls.push_back(std::string("SetCrashlyticsCollectionEnabled(") + (enabled ? "true" : "false") + ")");
    shared_->collectionEnabled = enabled;
}

void SimulatedFirebase::SetCrashlyticsUserId(const std::string& userId) {
    std::lock_guard lock(shared_->mutex);
    shared_->calls.push_back("SetCrashlyticsUserId(" + userId + ")");
    shared_->userId = userId;
}

void SimulatedFirebase::Script(DependencyAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script.push_back(std::move(answer));
}

void SimulatedFirebase::SetDefaultAnswer(DependencyAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultAnswer = std::move(answer);
}

std::vector<std::string> SimulatedFirebase::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::optional<bool> SimulatedFirebase::CollectionEnabled() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->collectionEnabled;
}

std::optional<std::string> SimulatedFirebase::UserId() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->userId;
}

// Counts answers just before their callbacks run, so a raised count does not mean that the
// callback has finished.
std::size_t SimulatedFirebase::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

} // namespace Platform::Firebase
