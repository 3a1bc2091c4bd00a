#pragma once
// What the AppLovin adapter's full-screen ads on one ad unit share, the unit ads (UnitInterstitialAd,
// UnitRewardedVideoAd) and the older ads (InterstitialAd, RewardedVideoAd): the SDK requests for the
// unit and the SDK's callbacks turned into state, records and events. Every callback is handed to
// the main thread with its unit id and information; only there is it judged (by the format's rule:
// the exact id, or a load record to fill) and only then does anything change, so every state change
// and event happens on the main thread after the SDK's callback has returned.
//
// What callers may rely on:
// - The ad never retries and keeps no cooldowns: the ad module does.
// - Load() starts one SDK load at a time; while blocked (IApplovinAd) it remembers one request.
//   Before Initialize() it is refused with an error line, since the answer could never reach it.
// - A load the SDK leaves unanswered for 60 s of real time counts as failed (FailedToLoad, then
//   ErrorDataObtained with Load and the reason "watchdog"); a loaded answer that comes later is
//   still applied, a later failure is dropped.
// - IsLoaded is the SDK's readiness: a shown ad stops counting as loaded by itself.
// - Rewarded formats: Closed tells whether the reward came. When the SDK reports the close before
//   the reward, the close waits up to RewardGraceSeconds of real time for it (Closed(true) as soon
//   as it comes, else Closed(false) at the end of the wait). The reward flag is cleared by every
//   Show and after every close; a reward later than the wait changes nothing already raised.
//   Other formats raise Closed(true).
// Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEventSource.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/IApplovinAd.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Ads/IAdFullScreen.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::Logging {
class ILog;
}

namespace QuillmereGames::LumaraModule::Services::Applovin {

/// What every ad of one full-screen format says and asks of the SDK: the record's format, the
/// callback lines and the SDK operations. An empty line is not written.
struct FullscreenAdKind {
    using Sdk = Platform::AppLovin::IMaxSdk;

    /// The load record's format until the SDK's own text replaces it ("INTER", "REWARDED").
    std::string_view format{};
    /// Closed waits for the reward.
    bool rewarded = false;

    // The callback lines, each followed by the id the callback came with.
    std::string_view loadedLine{};
    std::string_view loadFailedLine{};
    std::string_view displayedLine{};
    std::string_view displayFailedLine{};
    std::string_view clickedLine{};
    std::string_view hiddenLine{};
    std::string_view revenuePaidLine{};
    std::string_view rewardLine{};

    Sdk::SubscriptionId (Sdk::*subscribe)(Platform::AppLovin::FullscreenAdCallbacks);
    void (Sdk::*load)(const std::string& adUnitId);
    bool (Sdk::*isReady)(const std::string& adUnitId);
    void (Sdk::*show)(const std::string& adUnitId, const std::string& placement, const std::string& customData);
};

/// The interstitial format ("INTER", Closed with true) and the rewarded one ("REWARDED").
extern const FullscreenAdKind InterstitialKind;
extern const FullscreenAdKind RewardedKind;

/// The texts and rules of one full-screen ad class. An empty line is not written.
struct FullscreenAdFormat {
    const FullscreenAdKind& kind;
    /// The tag of the Initialize lines, and of the lines of this adapter's own rules.
    std::string_view initializeTag{};
    std::string_view ownTag{};
    /// The lines under those two tags end with ": " and the ad unit id.
    bool idInTaggedLines = true;
    /// A callback counts only for the object's own id as exact text; otherwise every callback of the
    /// format counts once the object has a load record, and earlier ones are ignored.
    bool compareId = true;
    /// In front of every callback line and of the information texts after them.
    std::string_view callbackPrefix{};
    /// The error of a load without an id.
    std::string_view invalidIdLine{};

    // Debug lines of the load steps, each followed by the id.
    std::string_view loadRequestedLine{};
    std::string_view loadBlockedLine{};
    /// With the loading flag, the loaded flag and the id.
    std::string_view loadRefusedFormat{};
    std::string_view startingLoadLine{};
    std::string_view requestShowLine{};
    std::string_view blockLine{};
    std::string_view unblockLine{};
};

class FullscreenAdCore : public AdEventSource<IAdFullScreen>, public Abstraction::IApplovinAd {
public:
    // Lines of this adapter's own rules, after the format's own tag.
    static constexpr std::string_view LoadBeforeInitializeLine = "Load refused before Initialize";
    static constexpr std::string_view WatchdogLine = "Load not answered within 60 seconds, counted as failed";
    static constexpr std::string_view LateFailureLine = "Load failure after the watchdog dropped";
    static constexpr std::string_view NoRecordLine = "Callback before the first load ignored";
    /// Real seconds a close waits for a reward that has not come yet.
    static constexpr double RewardGraceSeconds = 0.5;

    ~FullscreenAdCore() override;
    FullscreenAdCore(const FullscreenAdCore&) = delete;
    FullscreenAdCore& operator=(const FullscreenAdCore&) = delete;

    // IAdFullScreen
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

    // IAd
    bool Enabled() const override { return !CurrentAdUnitId().empty(); }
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

    /// The SDK callbacks are subscribed.
    bool Initialized() const { return initialized_; }

    const ExtraParameterList ExtraParameters;

protected:
    explicit FullscreenAdCore(const FullscreenAdFormat& format);

    /// The ad unit the object loads and shows now.
    virtual std::string CurrentAdUnitId() const = 0;
    /// A loaded answer of this object's, before any event.
    virtual void OnLoadedAd(const Platform::AppLovin::AdInfo&) {}
    /// The reward has come since the last Show (rewarded formats).
    bool Watched() const { return _watched; }

private:
    static std::shared_ptr<Logging::ILog> Logger();
    /// `line` + `adUnitId` at debug level; nothing for an empty line.
    static void DebugLine(std::string_view line, const std::string& adUnitId);
    /// `tag` + `text`, then ": " and the id where the format's tagged lines carry it.
    std::string TaggedLine(std::string_view tag, std::string_view text) const;
    /// On the main thread, before anything of a callback for `adUnitId` happens.
    bool Accepts(const std::string& adUnitId) const;

    void OnLoaded(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnLoadFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnDisplayed(const std::string& adUnitId);
    void OnDisplayFailed(const std::string& adUnitId, const Platform::AppLovin::ErrorInfo& error);
    void OnClicked(const std::string& adUnitId);
    void OnHidden(const std::string& adUnitId);
    void OnRevenuePaid(const std::string& adUnitId, const Platform::AppLovin::AdInfo& ad);
    void OnRewardReceived(const std::string& adUnitId, const Platform::AppLovin::Reward& reward);
    void OnWatchdog();
    /// The records of a load; made empty for a show's callbacks that reach an object before any load.
    void EnsureRecords();
    /// Raises the close that waited for the reward.
    void EndPendingClose(bool watched);

    const FullscreenAdFormat& format_;
    AdClosedEvent closed_;
    AdEvent failedToShow_;

    bool _watched = false;
    /// A close waits for the reward.
    bool closePending_ = false;
    AdSupport::LoadBlock loadBlock_;
    bool initialized_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
    std::shared_ptr<AdDTO> data_;
    std::shared_ptr<AdRevenueDTO> revenueData_;
    std::shared_ptr<AdErrorDTO> errorData_;

    AdSupport::SdkSubscription subscription_;
    AdSupport::LoadWatchdog watchdog_;
    Engine::DelayedCallHandle grace_{};
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
