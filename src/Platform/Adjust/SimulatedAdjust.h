#pragma once
// Stands where the Adjust SDK stands. A start schedules the first session: its scripted answer
// (by default success after one real second, which gives the device id, then the organic
// attribution) comes on a worker of Engine::Tasks, as the SDK's callbacks do, at the session delay
// plus the configured start delay on the runtime's real clock. Until that session succeeded the
// device id reads empty and there is no attribution. Each tracked event takes the next scripted
// answer (by default success at once). While offline mode is on, or while paused without sending
// in the background, answers are held and go out once that ends. Every call is recorded, as text
// ("Start", "TrackEvent(abc123)", "SetOfflineMode(true)", ...) and as the records passed. Create,
// call and destroy it on the main thread; the record may be read from any thread.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/Adjust/IAdjustSdk.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Adjust {

struct SessionAnswer : Simulation::AnswerTiming<SessionAnswer> {
    /// The first session answers about a second after the start, as Adjust's does.
    SessionAnswer() { delaySeconds = 1.0; }

    /// The device id the session gives.
    std::string adid = "5f2c0d1e9a8b7c6d5e4f3a2b1c0d9e8f";
    std::string message;
    bool willRetry = true;

    static SessionAnswer Success(std::string adid);
    static SessionAnswer Failure(std::string message, bool willRetry);
};

struct EventAnswer : Simulation::AnswerTiming<EventAnswer> {
    std::string message;
    bool willRetry = false;

    static EventAnswer Success();
    static EventAnswer Failure(std::string message, bool willRetry);
};

class SimulatedAdjust final : public IAdjustSdk {
public:
    /// The app token a build on simulated SDKs starts Adjust with when it has no app token of its
    /// own, in the sandbox environment. It is no app's token: the simulated SDK takes any token,
    /// Adjust's servers would refuse this one.
    static constexpr const char* SandboxAppToken = "sandbox0sim0";

    SimulatedAdjust();
    SimulatedAdjust(const SimulatedAdjust&) = delete;
    SimulatedAdjust& operator=(const SimulatedAdjust&) = delete;

    void Start(const AdjustConfig& config) override;
    void AppWillOpenUrl(const std::string& url) override;
    void TrackEvent(const AdjustEvent& event) override;
    void TrackAdRevenue(const AdjustAdRevenue& adRevenue) override;
    void TrackAdRevenue(const std::string& source, const std::string& payload) override;
    void TrackMeasurementConsent(bool enabled) override;
    void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) override;
    std::string GetAdid() override;
    std::optional<AdjustAttribution> GetAttribution() override;
    void SetDeviceToken(const std::string& token) override;
    void SetOfflineMode(bool enabled) override;
    void OnPause() override;
    void OnResume() override;

    /// The answer of the first session.
    void ScriptSession(SessionAnswer answer);
    /// The attribution the first successful session brings (its adid is the session's); none: no
    /// attribution arrives with it.
    void SetFirstAttribution(std::optional<AdjustAttribution> attribution);
    /// A deferred deep link the first successful session brings; empty: none.
    void SetDeferredDeeplink(std::string url);
    void ScriptEvent(EventAnswer answer);
    void SetDefaultEventAnswer(EventAnswer answer);

    /// The attribution server changes the attribution: stored, and reported on a worker.
    void ChangeAttribution(AdjustAttribution attribution);

    std::vector<std::string> Calls() const;
    /// The configuration of the start, none before it.
    std::optional<AdjustConfig> StartConfig() const;
    std::vector<AdjustEvent> Events() const;
    std::vector<AdjustAdRevenue> AdRevenues() const;
    /// (source, payload) of every ad revenue from a payload.
    std::vector<std::pair<std::string, std::string>> PayloadAdRevenues() const;
    std::vector<bool> MeasurementConsents() const;
    std::vector<AdjustThirdPartySharing> ThirdPartySharings() const;
    std::vector<std::string> OpenedUrls() const;
    /// Deferred deep links the SDK opened by itself.
    std::vector<std::string> LaunchedDeferredDeeplinks() const;
    /// The push token as last set; none before.
    std::optional<std::string> DeviceToken() const;
    bool OfflineMode() const;
    bool Paused() const;
    /// Answers held back by offline mode or the pause.
    std::size_t HeldCount() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::optional<AdjustConfig> config;
        SessionAnswer session;
        std::optional<AdjustAttribution> firstAttribution;
        std::string deferredDeeplink;
        std::deque<EventAnswer> eventScript;
        EventAnswer defaultEventAnswer;
        std::vector<std::string> calls;
        std::vector<AdjustEvent> events;
        std::vector<AdjustAdRevenue> adRevenues;
        std::vector<std::pair<std::string, std::string>> payloadAdRevenues;
        std::vector<bool> measurementConsents;
        std::vector<AdjustThirdPartySharing> sharings;
        std::vector<std::string> openedUrls;
        std::vector<std::string> launchedDeferred;
        std::optional<std::string> deviceToken;
        std::string adid;
        std::optional<AdjustAttribution> attribution;
        bool offline = false;
        bool paused = false;
        std::vector<std::function<void()>> held;

        /// Runs `answer` now (worker) unless sending is held, then keeps it for later.
        void Deliver(std::function<void()> answer);
        /// The SDK's log line, when the configured level lets Info lines through.
        void Log(const std::string& line) const;
    };

    void Record(std::string call);
    void Release();
    void AnswerSession();

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Adjust
