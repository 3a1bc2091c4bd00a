#pragma once
// What the system calls of the AppLovin MAX SDK: its start and settings, the interstitial, rewarded
// and app-open ads of an ad unit, the banners and MRECs, and the callbacks through which the SDK reports. The SDK
// calls every callback on a thread of its own, never on the main thread, with the ad unit id it
// concerns; a subscriber decides there whether the callback is its own and hands the rest over.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Math/Color.h"

namespace Platform::AppLovin {

/// Whether consent rules apply to the user, as the SDK judged at its start.
enum class ConsentDialogState { Unknown, Applies, DoesNotApply };

/// "Unknown", "Applies", "DoesNotApply".
std::string_view ToString(ConsentDialogState state);

/// What the SDK reports once its start has finished.
struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    /// The user's country (ISO 3166 alpha-2, "US").
    std::string countryCode;

    friend bool operator==(const SdkConfiguration&, const SdkConfiguration&) = default;
};

/// The ad the SDK loaded or showed.
struct AdInfo {
    std::string adUnitIdentifier;
    /// "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC".
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    /// US dollars for one impression.
    double revenue = 0.0;
    /// How long the waterfall took, in milliseconds.
    std::int64_t waterfallLatencyMillis = 0;

    /// One line naming every field, for logs.
    std::string ToString() const;

    friend bool operator==(const AdInfo&, const AdInfo&) = default;
};

/// Why a load or a show failed.
struct ErrorInfo {
    int code = 0;
    std::string message;

    /// One line with the code and the message, for logs.
    std::string ToString() const;

    friend bool operator==(const ErrorInfo&, const ErrorInfo&) = default;
};

/// The reward of a rewarded ad.
struct Reward {
    std::string label;
    int amount = 0;

    /// One line with the label and the amount, for logs.
    std::string ToString() const;

    friend bool operator==(const Reward&, const Reward&) = default;
};

/// A banner's place on the screen in density-independent units, origin at the top left.
struct LayoutRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    friend bool operator==(const LayoutRect&, const LayoutRect&) = default;
};

/// The SDK's nine banner anchors; the numbers are stored in configuration and are stable.
enum class BannerPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

/// "TopLeft" ... "BottomRight".
std::string_view ToString(BannerPosition position);
/// TopLeft, TopCenter or TopRight.
bool IsTop(BannerPosition position);
/// BottomLeft, BottomCenter or BottomRight.
bool IsBottom(BannerPosition position);

using AdCallback = std::function<void(const std::string& adUnitId, const AdInfo& ad)>;
using AdErrorCallback = std::function<void(const std::string& adUnitId, const ErrorInfo& error)>;
using AdDisplayFailedCallback =
    std::function<void(const std::string& adUnitId, const ErrorInfo& error, const AdInfo& ad)>;
using AdRewardCallback = std::function<void(const std::string& adUnitId, const Reward& reward, const AdInfo& ad)>;

/// The callbacks of the interstitial, the rewarded or the app-open format; an empty member is not
/// called. `onRewardReceived` is only ever called for rewarded ads.
struct FullscreenAdCallbacks {
    AdCallback onLoaded;
    AdErrorCallback onLoadFailed;
    AdCallback onDisplayed;
    AdCallback onClicked;
    AdCallback onHidden;
    AdDisplayFailedCallback onDisplayFailed;
    AdCallback onRevenuePaid;
    AdRewardCallback onRewardReceived;
};

/// The callbacks of banners, and of MRECs, which report the same six; an empty member is not called.
struct BannerCallbacks {
    AdCallback onLoaded;
    AdErrorCallback onLoadFailed;
    AdCallback onClicked;
    AdCallback onRevenuePaid;
    AdCallback onExpanded;
    AdCallback onCollapsed;
};
using MrecCallbacks = BannerCallbacks;

class IMaxSdk {
public:
    using SubscriptionId = std::uint64_t;
    using InitializedCallback = std::function<void(const SdkConfiguration& configuration)>;

    virtual ~IMaxSdk() = default;

    // Start and settings.
    /// Called once the start has finished, with what the SDK found.
    virtual SubscriptionId SubscribeInitialized(InitializedCallback callback) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// Starts the SDK with the key set before; the initialised callbacks follow.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() = 0;
    /// The configuration of the finished start (default values before it).
    virtual SdkConfiguration Configuration() = 0;
    /// The SDK's version text ("13.0.1").
    virtual std::string Version() = 0;
    virtual void SetMuted(bool muted) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;

    // Interstitial ads.
    virtual SubscriptionId SubscribeInterstitialCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    /// `customData` is handed to the networks unread.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData) = 0;

    // Rewarded ads.
    virtual SubscriptionId SubscribeRewardedCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    // App-open ads.
    virtual SubscriptionId SubscribeAppOpenCallbacks(FullscreenAdCallbacks callbacks) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement,
                               const std::string& customData) = 0;

    // Banners. Creating a banner starts its loading; the SDK then refreshes it by itself and reports
    // every new ad or failure through the loaded and load-failed callbacks.
    virtual SubscriptionId SubscribeBannerCallbacks(BannerCallbacks callbacks) = 0;
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    /// At `x`, `y` density-independent units from the top left of the screen's safe area.
    virtual void CreateBanner(const std::string& adUnitId, float x, float y) = 0;
    /// In density-independent units.
    virtual void SetBannerWidth(const std::string& adUnitId, float width) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Engine::Color& color) = 0;
    virtual void SetBannerCustomData(const std::string& adUnitId, const std::string& customData) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    /// Where the banner is now; all zero for a banner that does not exist.
    virtual LayoutRect BannerLayout(const std::string& adUnitId) = 0;
    /// Pixels per density-independent unit.
    virtual float ScreenDensity() = 0;
    /// The height, in density-independent units, of an adaptive banner `width` units wide.
    virtual float AdaptiveBannerHeight(float width) = 0;

    // MRECs (medium rectangles). As banners: creating one starts its loading, and the SDK reports
    // every refresh through the loaded and load-failed callbacks.
    virtual SubscriptionId SubscribeMrecCallbacks(MrecCallbacks callbacks) = 0;
    virtual void CreateMrec(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetMrecPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void SetMrecCustomData(const std::string& adUnitId, const std::string& customData) = 0;
    virtual void ShowMrec(const std::string& adUnitId) = 0;
    virtual void HideMrec(const std::string& adUnitId) = 0;
    virtual void DestroyMrec(const std::string& adUnitId) = 0;

    /// Ends a subscription of any kind; unknown ids are ignored. A callback already on its way may
    /// still arrive.
    virtual void Unsubscribe(SubscriptionId id) = 0;
};

/// Where the system finds the MAX SDK: a SimulatedMaxSdk with its defaults until a test or the app
/// installs another. Reset between tests. Thread-safe.
class MaxSdk {
public:
    /// Never null.
    static std::shared_ptr<IMaxSdk> Current();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IMaxSdk> sdk);
};

} // namespace Platform::AppLovin
