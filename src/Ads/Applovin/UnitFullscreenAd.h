#pragma once
// What the AppLovin adapter's full-screen unit ads (UnitInterstitialAd, UnitRewardedVideoAd) share:
// one ad unit, the SDK requests for it, and the SDK's callbacks turned into state, records and
// events. Every callback is handed to the main thread with its unit id and information; the id is
// compared there, as exact text, and only then does anything change, so every state change and
// event happens on the main thread after the SDK's callback has returned.
//
// What callers may rely on:
// - A unit ad never retries and keeps no cooldowns: the ad module does.
// - Load() starts one SDK load at a time; while blocked (IApplovinAd) it remembers one request.
//   Before Initialize() it is refused with an error line, since the answer could never reach it.
// - A load the SDK leaves unanswered for 60 s of real time counts as failed (FailedToLoad, then
//   ErrorDataObtained with Load and the reason "watchdog"); a loaded answer that comes later is
//   still applied, a later failure is dropped.
// - IsLoaded is the SDK's readiness: a shown ad stops counting as loaded by itself.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdFullScreen.h"
#include "Engine/Core/Lifetime.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::Logging {
class ILog;
}

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// The texts and SDK operations of one full-screen format. An empty line is not written.
struct UnitFullscreenFormat {
    using Sdk = Platform::AppLovin::IMaxSdk;

    /// The load record's format until the SDK's own text replaces it ("INTER", "REWARDED").
    std::string_view format;
    /// The tag of the Initialize lines, and of the lines of this adapter's own rules.
    std::string_view initializeTag;
    std::string_view ownTag;
    /// In front of every callback line and of the information texts after them.
    std::string_view callbackPrefix;
    /// The error of a load without an id.
    std::string_view invalidIdLine;

    // Debug lines of the load steps, each followed by the id.
    std::string_view loadRequestedLine;
    std::string_view loadBlockedLine;
    /// With the loading flag, the loaded flag and the id.
    std::string_view loadRefusedFormat;
    std::string_view startingLoadLine;
    std::string_view requestShowLine;
    std::string_view blockLine;
    std::string_view unblockLine;

    // The callback lines, each followed by the id.
    std::string_view loadedLine;
    std::string_view loadFailedLine;
    std::string_view displayedLine;
    std::string_view displayFailedLine;
    std::string_view clickedLine;
    std::string_view hiddenLine;
    std::string_view revenuePaidLine;

    Sdk::SubscriptionId (Sdk::*subscribe)(Platform::AppLovin::FullscreenAdCallbacks);
    void (Sdk::*load)(const std::string& adUnitId);
    bool (Sdk::*isReady)(const std::string& adUnitId);
    void (Sdk::*show)(const std::string& adUnitId, const std::string& placement, const std::string& customData);
};

class UnitFullscreenAd : public AdEventSource<IAdFullScreen>, public Abstraction::IApplovinAd {
public:
    // Lines of this adapter's own rules, after the format's own tag and followed by the id.
    static constexpr std::string_view LoadBeforeInitializeLine = "Load refused before Initialize: ";
    static constexpr std::string_view WatchdogLine = "Load not answered within 60 seconds, counted as failed: ";
    static constexpr std::string_view LateFailureLine = "Load failure after the watchdog dropped: ";

    ~UnitFullscreenAd() override;
    UnitFullscreenAd(const UnitFullscreenAd&) = delete;
    UnitFullscreenAd& operator=(const UnitFullscreenAd&) = delete;

    // IAdFullScreen
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    // IAd
    bool Enabled() const override { return !AdUnitId.empty(); }
    /// The id is set, the SDK is initialised and has an ad of the format ready for the id.
    bool IsLoaded() const override;
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    std::shared_ptr<AdDTO> Data() const override { return data_; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return revenueData_; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return errorData_; }
    /// Subscribes the SDK's callbacks of the format, once for the object's life.
    void Initialize() override;
    void Load() override;
    /// Asks the SDK to show the ad of the id with `adTag` as placement and the custom data; the
    /// SDK's displayed or display-failed callback tells the outcome.
    void Show(const std::string& adTag) override;

    // IApplovinAd
    void BlockLoad() override;
    void UnblockLoad() override;

    /// Revenue of the last loaded ad, US dollars for one impression; 0 until an ad loads.
    double Revenue() const { return revenue_; }
    /// The SDK callbacks are subscribed.
    bool Initialized() const { return initialized_; }

    /// The ad unit id, trimmed of surrounding white space.
    const std::string AdUnitId;
    const ExtraParameterList ExtraParameters;

protected:
    UnitFullscreenAd(const std::string& adUnitId, const UnitFullscreenFormat& format);

    static std::shared_ptr<Logging::ILog> Logger();
    /// Writes `line` + the id at debug level; nothing for an empty line.
    void DebugLine(std::string_view line) const;

    /// The hidden callback's effect after IsShowing is cleared: raise Closed.
    virtual void OnHidden() = 0;
    /// Before the SDK is asked to show.
    virtual void BeforeShow() {}
    /// The reward callback (rewarded ads only).
    virtual void OnRewardReceived(const Platform::AppLovin::Reward&) {}
    Engine::Lifetime Token() const { return lifetime_.Token(); }

    AdClosedEvent closed_;

private:
    void OnLoaded(const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const Platform::AppLovin::ErrorInfo& error);
    void OnDisplayed();
    void OnDisplayFailed(const Platform::AppLovin::ErrorInfo& error);
    void OnClicked();
    void OnHiddenCallback();
    void OnRevenuePaid(const Platform::AppLovin::AdInfo& ad);
    void OnWatchdog();
    /// The records of a load; made empty for a show's callbacks that reach an object before any load.
    void EnsureRecords();

    const UnitFullscreenFormat& format_;
    AdEvent failedToShow_;

    bool blockLoad_ = false;
    bool loadRequested_ = false;
    bool initialized_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    double revenue_ = 0.0;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;

    /// The SDK the callbacks are subscribed with, and the subscription.
    std::shared_ptr<Platform::AppLovin::IMaxSdk> subscribedSdk_;
    Platform::AppLovin::IMaxSdk::SubscriptionId subscription_ = 0;
    AdSupport::LoadWatchdog watchdog_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
