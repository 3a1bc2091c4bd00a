#pragma once
// Stands where the engine vendor's online services stand. Each start takes the next scripted
// answer (or the default one: complete, at once): complete, complete with the services left in
// another state, an error, or no answer at all, at once or late (real seconds of the runtime's
// clock). The completion comes on a worker of Engine::Tasks. Every call is recorded as text
// ("InitializeAsync(environment=production)", "SetExternalUserId(<id>)"). Create, call and
// destroy it on the main thread; the record and the state may be read from any thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/OnlineServices/IOnlineServices.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::OnlineServices {

struct StartAnswer : Simulation::AnswerTiming<StartAnswer> {
    /// The state the services are in once a start without error has completed.
    ServicesInitializationState stateAfter = ServicesInitializationState::Initialized;
    /// For Fail: the text of the error the start raises.
    std::string error;

    static StartAnswer Complete();
    /// The start completes without error, but leaves the services in `state`.
    static StartAnswer EndsIn(ServicesInitializationState state);
    static StartAnswer Failure(std::string error);
};

class SimulatedOnlineServices final : public IOnlineServices {
public:
    SimulatedOnlineServices() = default;
    SimulatedOnlineServices(const SimulatedOnlineServices&) = delete;
    SimulatedOnlineServices& operator=(const SimulatedOnlineServices&) = delete;

    void InitializeAsync(const InitializationOptions& options, Completion onCompleted) override;
    ServicesInitializationState State() const override;
    void SetExternalUserId(const std::string& userId) override;
    std::string ExternalUserId() const override;

    void Script(StartAnswer answer);
    void SetDefaultAnswer(StartAnswer answer);

    std::vector<std::string> Calls() const;
    std::size_t AnsweredCount() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::deque<StartAnswer> script;
        StartAnswer defaultAnswer;
        std::vector<std::string> calls;
        ServicesInitializationState state = ServicesInitializationState::Uninitialized;
        std::string externalUserId;
        std::size_t answered = 0;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::OnlineServices
