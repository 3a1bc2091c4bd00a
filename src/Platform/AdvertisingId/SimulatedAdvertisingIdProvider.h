#pragma once
// Stands where the phone's advertising-id service stands. Each call takes the next scripted
// answer (or the default one when the script is used up): an id, a failure text, or no answer at
// all, either at once or after a delay on the clock this provider is driven with (AdvanceTime).
// Answers are delivered on the provider's own worker thread, like the OS call, and every call is
// recorded. Destroying the provider delivers answers already due and drops the rest.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Device/IAdvertisingIdProvider.h"

namespace Platform::AdvertisingId {

enum class Outcome { Succeed, Fail, NeverAnswer };

struct ScriptedAnswer {
    Outcome outcome = Outcome::Succeed;
    std::string id;
    bool isLimitAdTrackingEnabled = false;
    std::string error;
    /// Seconds on the provider's clock before the answer is delivered; 0 answers at once.
    double delaySeconds = 0.0;

    static ScriptedAnswer Success(std::string id, bool isLimitAdTrackingEnabled = false);
    static ScriptedAnswer Failure(std::string error);
    static ScriptedAnswer Never();
    /// The same answer, delivered `seconds` later.
    ScriptedAnswer After(double seconds) const;
};

/// One call as the provider saw it.
struct AdvertisingIdCall {
    std::uint64_t sequence = 0;
    ScriptedAnswer answer;
    /// The provider's clock when the call came in.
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
    /// Moves the provider's clock on and delivers every delayed answer that has become due.
    void AdvanceTime(double seconds);
    double Now() const;

    std::vector<AdvertisingIdCall> Calls() const;
    std::size_t CallCount() const;
    /// Calls whose answer the worker thread has handed (or is handing) to the callback.
    std::size_t AnsweredCount() const;

private:
    struct Delayed {
        double dueAt = 0.0;
        std::uint64_t sequence = 0;
        Callback callback;
        Engine::AdvertisingIdInfo info;
    };
    struct Ready {
        std::uint64_t sequence = 0;
        Callback callback;
        Engine::AdvertisingIdInfo info;
    };

    void Deliver(const Ready& ready);
    void WorkerLoop(const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<ScriptedAnswer> script_;
    ScriptedAnswer defaultAnswer_;
    double now_ = 0.0;
    std::vector<AdvertisingIdCall> calls_;
    std::vector<Delayed> delayed_;
    std::deque<Ready> ready_;
    std::size_t answered_ = 0;
    std::jthread worker_;
};

} // namespace Platform::AdvertisingId
