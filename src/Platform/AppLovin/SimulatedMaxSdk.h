#pragma once
// Stands where the AppLovin MAX SDK stands. Every callback is called on the SDK's own callback
// thread, one at a time and in the order the SDK raised them, as the vendor's library calls back
// off the main thread; a late one waits real seconds of the runtime's clock (a test drives them with
// Runtime::Step) before it joins that order. Destroying the SDK stops its thread and drops the
// callbacks still waiting.
//
// A load takes the next answer scripted for its ad unit (or the default one: loaded at once): an ad
// with its revenue, network, creative, placement, latency, network placement and format; a failure
// with a code; or nothing at all. A loaded interstitial, rewarded or app-open ad is ready until it
// is shown. A show of a ready ad plays the next show script of its unit (or the default one:
// displayed, revenue paid, reward, hidden); a show without a ready ad answers display failed. A
// banner or MREC loads when it is created, and loads again (takes the next answer) when a test
// refreshes it or, with a refresh period set, every period while it exists. Every call is recorded. Create, call and
// destroy it on the main thread; the scripts, settings and records may be used from any thread.

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Platform/AppLovin/IMaxSdk.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::AppLovin {

/// The code of the display failure of a show without a ready ad.
inline constexpr int FullscreenAdNotReadyCode = -24;

/// The key a build on the simulated SDK uses when no real key is set: it names no account, so it
/// is no secret and may be shown.
inline constexpr const char* SandboxSdkKey = "sandbox0max0sdk0key";

/// How the start ends: success or failure, at once unless delayed; `Never()` leaves the
/// initialised callbacks uncalled.
struct InitAnswer : Simulation::AnswerTiming<InitAnswer> {
    static InitAnswer Success();
    static InitAnswer Failure();
};

/// How one load (or one banner refresh) ends.
struct LoadAnswer : Simulation::AnswerTiming<LoadAnswer> {
    /// The ad of a successful load. An empty ad unit id or format is filled with the load's own.
    AdInfo ad;
    /// The error of a failed load.
    ErrorInfo error;

    /// Loaded with `ad`.
    static LoadAnswer Loaded(AdInfo ad);
    /// Loaded with the default ad (network "AppLovin", revenue 0.01 US dollars).
    static LoadAnswer Loaded();
    static LoadAnswer Failed(int code, std::string message = "No Fill");
};

/// One callback of a show.
enum class ShowEvent { Displayed, Clicked, RevenuePaid, Reward, Hidden, DisplayFailed };

struct ShowStep {
    ShowEvent event = ShowEvent::Displayed;
    /// Real seconds after the step before (or after the show, for the first step).
    double delaySeconds = 0.0;
};

/// What a show of a ready ad does. A Reward step is skipped but for rewarded ads; RevenuePaid reports
/// the shown ad's revenue.
struct ShowScript {
    std::vector<ShowStep> steps;
    Reward reward{"coins", 1};
    /// The error of a DisplayFailed step.
    ErrorInfo displayError{-1, "Display failed"};

    /// Displayed, revenue paid, reward, hidden, at once.
    static ShowScript Standard();
    /// Displayed, revenue paid, hidden, and the reward `rewardDelaySeconds` after the hidden one.
    static ShowScript RewardAfterHidden(double rewardDelaySeconds);
    /// Displayed, revenue paid, hidden; no reward.
    static ShowScript WithoutReward();
    /// Only display failed, with `error`.
    static ShowScript DisplayFailure(ErrorInfo error);
};

/// Callbacks a test raises for a banner or MREC that exists.
enum class BannerEvent { Clicked, RevenuePaid, Expanded, Collapsed };

/// One call into the SDK: its name ("LoadInterstitial") and its arguments as texts.
struct SdkCall {
    std::string name;
    std::vector<std::string> arguments;

    friend bool operator==(const SdkCall&, const SdkCall&) = default;
};

/// A banner or MREC as the SDK holds it.
struct SimulatedBanner {
    /// Set when created at an anchor.
    std::optional<BannerPosition> position;
    /// Density-independent coordinates, when created at coordinates.
    float x = 0.0f;
    float y = 0.0f;
    /// Set by SetBannerWidth.
    std::optional<float> width;
    std::string placement;
    std::map<std::string, std::string> extraParameters;
    std::optional<Engine::Color> backgroundColor;
    std::string customData;
    bool visible = false;
    /// The last ad loaded into it.
    std::optional<AdInfo> ad;
};

class SimulatedMaxSdk final : public IMaxSdk {
public:
    SimulatedMaxSdk();
    ~SimulatedMaxSdk() override;
    SimulatedMaxSdk(const SimulatedMaxSdk&) = delete;
    SimulatedMaxSdk& operator=(const SimulatedMaxSdk&) = delete;

    // Start and settings.
    SubscriptionId SubscribeInitialized(InitializedCallback callback) override;
    void SetVerboseLogging(bool enabled) override;
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    bool IsInitialized() override;
    SdkConfiguration Configuration() override;
    std::string Version() override;
    void SetMuted(bool muted) override;
    void SetCreativeDebuggerEnabled(bool enabled) override;
    void ShowMediationDebugger() override;
    void SetHasUserConsent(bool hasConsent) override;

    // Interstitial ads.
    SubscriptionId SubscribeInterstitialCallbacks(FullscreenAdCallbacks callbacks) override;
    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;

    // Rewarded ads.
    SubscriptionId SubscribeRewardedCallbacks(FullscreenAdCallbacks callbacks) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    // App-open ads.
    SubscriptionId SubscribeAppOpenCallbacks(FullscreenAdCallbacks callbacks) override;
    void LoadAppOpenAd(const std::string& adUnitId) override;
    bool IsAppOpenAdReady(const std::string& adUnitId) override;
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                       const std::string& customData) override;

    // Banners.
    SubscriptionId SubscribeBannerCallbacks(BannerCallbacks callbacks) override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void CreateBanner(const std::string& adUnitId, float x, float y) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Engine::Color& color) override;
    void SetBannerCustomData(const std::string& adUnitId, const std::string& customData) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    /// An anchored banner sits at its anchor within the screen's safe area; one created at
    /// coordinates sits there. Its width is the width set, else the safe area's; its height the
    /// adaptive height, or 50 with the extra parameter "adaptive_banner" set to "false".
    LayoutRect BannerLayout(const std::string& adUnitId) override;
    float ScreenDensity() override;
    float AdaptiveBannerHeight(float width) override;

    // MRECs.
    SubscriptionId SubscribeMrecCallbacks(MrecCallbacks callbacks) override;
    void CreateMrec(const std::string& adUnitId, BannerPosition position) override;
    void SetMrecPlacement(const std::string& adUnitId, const std::string& placement) override;
    void SetMrecCustomData(const std::string& adUnitId, const std::string& customData) override;
    void ShowMrec(const std::string& adUnitId) override;
    void HideMrec(const std::string& adUnitId) override;
    void DestroyMrec(const std::string& adUnitId) override;

    void Unsubscribe(SubscriptionId id) override;

    // Scripts.
    /// The start's answer (success at once unless set).
    void SetInitAnswer(InitAnswer answer);
    /// Queues the answer of the next load (or banner or MREC refresh) of `adUnitId`.
    void ScriptLoad(const std::string& adUnitId, LoadAnswer answer);
    /// The answer of loads with nothing scripted.
    void SetDefaultLoad(LoadAnswer answer);
    /// The answer of loads of `adUnitId` with nothing scripted, in place of the default one.
    void SetDefaultLoad(const std::string& adUnitId, LoadAnswer answer);
    /// Queues the script of the next show of a ready ad of `adUnitId`.
    void ScriptShow(const std::string& adUnitId, ShowScript script);
    /// The script of shows with nothing scripted.
    void SetDefaultShow(ShowScript script);
    /// Loads the banner of `adUnitId` again, as the SDK's own refresh does; nothing without a banner.
    void RefreshBanner(const std::string& adUnitId);
    /// Every existing banner and MREC refreshes every `seconds` real seconds; 0 or less turns it off
    /// (the default).
    void SetBannerRefreshPeriod(double seconds);
    /// Raises a banner callback for the banner of `adUnitId`, with its last ad; nothing without a
    /// banner. Banner revenue, clicks, expansion and collapse come only from here.
    void RaiseBannerEvent(const std::string& adUnitId, BannerEvent event);
    /// Loads the MREC of `adUnitId` again; nothing without an MREC.
    void RefreshMrec(const std::string& adUnitId);
    /// Raises an MREC callback for the MREC of `adUnitId`, with its last ad; nothing without one.
    void RaiseMrecEvent(const std::string& adUnitId, BannerEvent event);

    // Settings.
    /// 2.625 unless set; values not finite or not above 0 are refused.
    void SetScreenDensity(float density);
    /// 50 for every width unless set; values not finite or below 0 are refused.
    void SetAdaptiveBannerHeight(float height);
    /// "13.0.1" unless set.
    void SetVersion(std::string version);
    /// "US" unless set.
    void SetCountryCode(std::string countryCode);
    /// Unknown unless set.
    void SetConsentDialogState(ConsentDialogState state);

    // Records.
    /// Every call into the SDK, in order.
    std::vector<SdkCall> Calls() const;
    /// The calls named `name`, in order.
    std::vector<SdkCall> Calls(std::string_view name) const;
    void ClearCalls();
    /// The key last set; empty before.
    std::string SdkKey() const;
    /// The consent flag last set; none before.
    std::optional<bool> HasUserConsent() const;
    /// The muting last set; none before.
    std::optional<bool> Muted() const;
    bool VerboseLogging() const;
    bool CreativeDebuggerEnabled() const;
    std::size_t MediationDebuggerShownCount() const;
    /// The banner of `adUnitId`; none when it does not exist.
    std::optional<SimulatedBanner> Banner(const std::string& adUnitId) const;
    /// The MREC of `adUnitId`; none when it does not exist.
    std::optional<SimulatedBanner> Mrec(const std::string& adUnitId) const;
    /// How many callbacks have been called.
    std::size_t DeliveredCallbackCount() const;
    /// Waits until no callback is queued or running (late ones not yet due are not waited for);
    /// false on timeout. Not from a callback.
    bool WaitForCallbacks(std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;

private:
    /// What the callback thread shares with the object.
    struct Shared;

    std::shared_ptr<Shared> shared_;
    Engine::LifetimeSource lifetime_;
    std::size_t idleWait_ = 0;
};

} // namespace Platform::AppLovin
