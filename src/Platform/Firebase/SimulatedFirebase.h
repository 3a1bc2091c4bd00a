#pragma once
// Stands where the Firebase SDK stands. Each dependency check takes the next scripted answer (or
// the default one, Available at once): a status, an error, or no answer at all, at once or late
// (real seconds of the runtime's clock). Answers come on a worker of Engine::Tasks, as the SDK's
// do. Every call is recorded as text ("CheckAndFixDependenciesAsync", "DefaultInstance",
// "SetCrashlyticsCollectionEnabled(true)", "SetCrashlyticsUserId(<id>)"), and the Crashlytics
// settings are kept as the SDK would keep them. Create, call and destroy it on the main thread;
// the record may be read from any thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Firebase/IFirebaseSdk.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Firebase {

struct DependencyAnswer : Simulation::AnswerTiming<DependencyAnswer> {
    DependencyStatus status = DependencyStatus::Available;
    /// For Fail: the text of the error the check raises.
    std::string error;

    static DependencyAnswer Status(DependencyStatus status);
    static DependencyAnswer Failure(std::string error);
};

class SimulatedFirebase final : public IFirebaseSdk {
public:
    SimulatedFirebase() = default;
    SimulatedFirebase(const SimulatedFirebase&) = delete;
    SimulatedFirebase& operator=(const SimulatedFirebase&) = delete;

    void CheckAndFixDependenciesAsync(DependencyCallback callback) override;
    std::shared_ptr<FirebaseApp> DefaultInstance() override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;
    void SetCrashlyticsUserId(const std::string& userId) override;

    void Script(DependencyAnswer answer);
    void SetDefaultAnswer(DependencyAnswer answer);

    std::vector<std::string> Calls() const;
    /// Crashlytics' collection switch and user id as last set; none before the first set.
    std::optional<bool> CollectionEnabled() const;
    std::optional<std::string> UserId() const;
    /// Dependency checks answered so far (on a worker).
    std::size_t AnsweredCount() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::deque<DependencyAnswer> script;
        DependencyAnswer defaultAnswer;
        std::vector<std::string> calls;
        std::optional<bool> collectionEnabled;
        std::optional<std::string> userId;
        bool available = false;
        std::size_t answered = 0;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Firebase
