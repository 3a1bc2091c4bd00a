#pragma once
// Stands where the Admost SDK stands. Each start takes the next scripted answer (or the default
// one, success at once): success, failure with a message, or no answer at all, at once or late
// (real seconds of the runtime's clock). The completion comes on a worker of Engine::Tasks, as the
// SDK's may. Every start configuration and attribution user id is recorded. Create, call and destroy it on the main
// thread; the record may be read from any thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Admost/IAdmostSdk.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Admost {

struct InitAnswer {
    Simulation::Outcome outcome = Simulation::Outcome::Succeed;
    std::string errorMessage;
    double delaySeconds = 0.0;

    static InitAnswer Success();
    static InitAnswer Failure(std::string errorMessage);
    static InitAnswer Never();
    InitAnswer After(double seconds) const;
};

class SimulatedAdmost final : public IAdmostSdk {
public:
    SimulatedAdmost() = default;
    SimulatedAdmost(const SimulatedAdmost&) = delete;
    SimulatedAdmost& operator=(const SimulatedAdmost&) = delete;

    void InitAdmost(const AdmostInitConfiguration& configuration, InitCallback onCompleted) override;

    void Script(InitAnswer answer);
    void SetDefaultAnswer(InitAnswer answer);

    /// The configuration of every start, in order.
    std::vector<AdmostInitConfiguration> Calls() const;
    std::size_t AnsweredCount() const;
    /// True once a start was answered with success.
    bool Initialized() const;

    // Attribution.
    void SetAttributionUserId(const std::string& userId) override;
    /// Every attribution user id set, in order.
    std::vector<std::string> AttributionUserIds() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::deque<InitAnswer> script;
        InitAnswer defaultAnswer;
        std::vector<AdmostInitConfiguration> calls;
        std::size_t answered = 0;
        bool initialized = false;
        std::vector<std::string> attributionUserIds;
    };

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Admost
