#pragma once
// Stands where the phone's advertising-id service stands. Each call takes the next scripted
// answer (or the default one when the script is used up): an id, a failure text, or no answer at
// all, either at once or after a delay in real seconds of the runtime's clock (a test drives it
// with Runtime::Step; a paused game does not hold it back). Answers are delivered on a worker of
// Engine::Tasks, like the OS call, one at a time and in the order they fell due, and every call is
// recorded. Create, call and destroy the provider on the main thread (its late answers are delayed
// calls it owns); the record may be read from any thread. Destroying the provider drops the
// answers not yet due; those already due are still delivered.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Device/IAdvertisingIdProvider.h"

namespace Platform::AdvertisingId {

enum class Outcome { Succeed, Fail, NeverAnswer };

struct ScriptedAnswer {
    Outcome outcome = Outcome::Succeed;
    std::string id;
    bool isLimitAdTrackingEnabled = false;
    std::string error;
    /// Real seconds of the runtime's clock before the answer is delivered; 0 answers at once.
    double delaySeconds = 0.0;

    static ScriptedAnswer Success(std::string id, bool isLimitAdTrackingEnabled = false);
    static ScriptedAnswer Failure(std::string error);
    static ScriptedAnswer Never();
    /// The same answer, delivered `seconds` later (a negative or non-finite delay answers at once).
    ScriptedAnswer After(double seconds) const;
};

/// One call as the provider saw it.
struct AdvertisingIdCall {
    std::uint64_t sequence = 0;
    ScriptedAnswer answer;
    /// The runtime's real time (Engine::Time::UnscaledTime) when the call came in.
    double requestedAt = 0.0;
    bool answered = false;
};

class SimulatedAdvertisingIdProvider final : public Engine::IAdvertisingIdProvider {
public:
    /// The id a simulated device has unless a test scripts another.
    static constexpr const char* DefaultId = "5f3c9a2e-7b14-4d6a-9e21-0c8b7d4f1a63";

    SimulatedAdvertisingIdProvider();
    ~SimulatedAdvertisingIdProvider() override;
    SimulatedAdvertisingIdProvider(const SimulatedAdvertisingIdProvider&) = delete;
    SimulatedAdvertisingIdProvider& operator=(const SimulatedAdvertisingIdProvider&) = delete;

    void FetchAdvertisingId(Callback callback) override;

    /// Appends an answer for a later call; calls take scripted answers in order.
    void Script(ScriptedAnswer answer);
    /// The answer for calls once the script is used up; succeeds with DefaultId unless set.
    void SetDefaultAnswer(ScriptedAnswer answer);

    std::vector<AdvertisingIdCall> Calls() const;
    std::size_t CallCount() const;
    /// Calls whose answer a worker has handed (or is handing) to the callback.
    std::size_t AnsweredCount() const;

private:
    // What the provider shares with the worker jobs that deliver its answers, so that an answer
    // already due can still be delivered after the provider has gone.
    struct Shared;

    std::shared_ptr<Shared> shared_;
    // Owns the delayed calls of late answers: they die with the provider.
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::AdvertisingId
