/*
 * Runs interstitial and rewarded ads through the same code, with the differences held in tables of
 * texts and SDK member functions. Initialize() subscribes the callbacks; Load() makes fresh
 * records, asks the SDK and starts the watchdog; Show() passes the request on. Each callback goes
 * through Accepts() to its handler, which updates the flags and records and raises the events. For
 * rewarded formats the close and the reward may come in either order, and _watched and
 * closePending_ carry whichever came first until the other arrives or the wait ends.
 */
#include "Ads/Applovin/FullscreenAdCore.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;
using Platform::AppLovin::Reward;

namespace {
using Sdk = Platform::AppLovin::IMaxSdk;
} // namespace

// The extern declaration in the header gives this const external linkage. The flag rewarded stays
// false, so OnHidden() raises Closed at once.
const FullscreenAdKind InterstitialKind{
    .format = "INTER",
    .loadedLine = "OnInterstitialLoaded: ",
    .loadFailedLine = "OnInterstitialLoadFailed: ",
    .displayedLine = "OnInterstitialDisplayed: ",
    .displayFailedLine = "OnInterstitialAdFailedToDisplay: ",
    .clickedLine = "OnInterstitialClicked: ",
    .hiddenLine = "OnInterstitialHidden: ",
    .revenuePaidLine = "OnInterstitialRevenuePaid: ",
    .subscribe = &Sdk::SubscribeInterstitialCallbacks,
    .load = &Sdk::LoadInterstitial,
    .isReady = &Sdk::IsInterstitialReady,
    .show = &Sdk::ShowInterstitial,
};

// Setting rewarded switches on the wait in OnHidden() and the clean-up of the last show in Show().
const FullscreenAdKind RewardedKind{
    .format = "REWARDED",
    .rewarded = true,
    .loadedLine = "OnRewardedAdLoaded: ",
    .loadFailedLine = "OnRewardedAdLoadFailed: ",
    .displayedLine = "OnRewardedAdDisplayed: ",
    .displayFailedLine = "OnRewardedAdFailedToDisplay: ",
    .clickedLine = "OnRewardedAdClicked: ",
    .hiddenLine = "OnRewardedAdHidden: ",
    .revenuePaidLine = "OnRewardedAdRevenuePaid: ",
    .rewardLine = "OnRewardedAdReceivedReward: ",
    .subscribe = &Sdk::SubscribeRewardedCallbacks,
    .load = &Sdk::LoadRewardedAd,
    .isReady = &Sdk::IsRewardedAdReady,
    .show = &Sdk::ShowRewardedAd,
};

// Only a reference to the format is kept, so the format must outlive the ad. The extra parameters
// are fixed here and go out with every show.
FullscreenAdCore::FullscreenAdCore(const FullscreenAdFormat& format)
    : ExtraParameters(DeviceExtraParameters()), format_(format) {}

// Both delayed calls run lambdas that hold a plain this, so they must not fire once the object is
// gone.
FullscreenAdCore::~FullscreenAdCore() {
    watchdog_.Cancel();
    Engine::DelayedCall::Cancel(grace_);
}

std::shared_ptr<Logging::ILog> FullscreenAdCore::Logger() {
    return AdSupport::Logger();
}

void FullscreenAdCore::DebugLine(std::string_view line, const std::string& adUnitId) {
    if (!line.empty()) {
        Logger()->Debug(std::string(line) + adUnitId);
    }
}

// Nothing is put between tag and text, so a space there has to come from the tag: "[A] " with
// "Initializing ad" and the id "u1" gives "[A] Initializing ad: u1", or the same without ": u1"
// when idInTaggedLines is off.
std::string FullscreenAdCore::TaggedLine(std::string_view tag, std::string_view text) const {
    std::string line(tag);
    line += text;
    if (format_.idInTaggedLines) {
        line += ": ";
        line += CurrentAdUnitId();
    }
    return line;
}

bool FullscreenAdCore::IsLoaded() const {
    const auto adUnitId = CurrentAdUnitId();
    if (adUnitId.empty()) {
        return false;
    }
    const auto sdk = MaxSdk::Current();
    // Readiness is asked only once the SDK is initialised. The parentheses around the member
    // pointer expression are required, since a call binds tighter than the .* operator.
    return sdk->IsInitialized() && ((*sdk).*format_.kind.isReady)(adUnitId);
}

void FullscreenAdCore::Initialize() {
    const auto logger = Logger();
    logger->Info(TaggedLine(format_.initializeTag, "Attempt to initialize ad"));
    // A second call stops here; subscribing again would run every handler twice for each callback.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logger->Info(TaggedLine(format_.initializeTag, "Initializing ad"));

    // The SDK calls back on a thread of its own, where only the hand-over happens: the callback is
    // judged on the main thread, and everything else happens there.
    const auto judged = [this](auto handle) {
        // The handler's information arguments are passed on as they come, so one wrapper serves
        // handlers of different signatures. Accepts() runs when the callback is carried out,
        // against the id and record of that moment.
        return [this, handle](const std::string& adUnitId, const auto&... information) {
            if (Accepts(adUnitId)) {
                (this->*handle)(adUnitId, information...);
            }
        };
    };
    Platform::AppLovin::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = judged(&FullscreenAdCore::OnLoaded);
    callbacks.onLoadFailed = judged(&FullscreenAdCore::OnLoadFailed);
    // These handlers take fewer arguments than the SDK delivers, so the lambdas below drop the
    // surplus AdInfo before calling them.
    const auto displayed = judged(&FullscreenAdCore::OnDisplayed);
    const auto clicked = judged(&FullscreenAdCore::OnClicked);
    const auto hidden = judged(&FullscreenAdCore::OnHidden);
    const auto displayFailed = judged(&FullscreenAdCore::OnDisplayFailed);
    const auto rewardReceived = judged(&FullscreenAdCore::OnRewardReceived);
    callbacks.onDisplayed = [displayed](const std::string& id, const AdInfo&) { displayed(id); };
    callbacks.onClicked = [clicked](const std::string& id, const AdInfo&) { clicked(id); };
    callbacks.onHidden = [hidden](const std::string& id, const AdInfo&) { hidden(id); };
    callbacks.onDisplayFailed = [displayFailed](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        displayFailed(id, error);
    };
    callbacks.onRevenuePaid = judged(&FullscreenAdCore::OnRevenuePaid);
    callbacks.onRewardReceived = [rewardReceived](const std::string& id, const Reward& reward, const AdInfo&) {
        rewardReceived(id, reward);
    };
    const auto sdk = MaxSdk::Current();
    subscription_.Hold(
        sdk, ((*sdk).*format_.kind.subscribe)(AdSupport::HandedOver(lifetime_.Token(), std::move(callbacks))));
}

// With compareId, a callback for "a" is dropped once CurrentAdUnitId() has moved on to "b".
// Without it the id plays no part, and the presence of data_ decides.
bool FullscreenAdCore::Accepts(const std::string& adUnitId) const {
    if (format_.compareId) {
        return adUnitId == CurrentAdUnitId();
    }
    if (!data_) {
        Logger()->Debug(TaggedLine(format_.ownTag, NoRecordLine));
        return false;
    }
    return true;
}

void FullscreenAdCore::Load() {
    const auto adUnitId = CurrentAdUnitId();
    DebugLine(format_.loadRequestedLine, adUnitId);
    if (!initialized_) {
        // The SDK's answer could never reach an object that does not listen: it would stay loading.
        Logger()->Error(TaggedLine(format_.ownTag, LoadBeforeInitializeLine));
        return;
    }
    // Comes after the Initialize check, so a load refused there is not remembered for unblocking.
    if (loadBlock_.Holds()) {
        DebugLine(format_.loadBlockedLine, adUnitId);
        return;
    }
    if (isLoading_ || IsLoaded()) {
        if (!format_.loadRefusedFormat.empty()) {
            Logger()->DebugFormat(format_.loadRefusedFormat, Utilities::BoolText(isLoading_),
                                  Utilities::BoolText(IsLoaded()), adUnitId);
        }
        return;
    }
    if (adUnitId.empty()) {
        Logger()->Error(format_.invalidIdLine);
        return;
    }
    DebugLine(format_.startingLoadLine, adUnitId);
    // New records are made for each load instead of clearing the old ones, so a listener that kept
    // the records of an earlier load does not see them change.
    data_ = AdSupport::NewLoadRecord(adUnitId, format_.kind.format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    const auto sdk = MaxSdk::Current();
    ((*sdk).*format_.kind.load)(adUnitId);
    AdSupport::Raise(loadedStatusChanged_);
    isLoading_ = true;
    watchdog_.Start([this] { OnWatchdog(); });
}

void FullscreenAdCore::Show(const std::string& adTag) {
    const auto adUnitId = CurrentAdUnitId();
    DebugLine(format_.requestShowLine, adUnitId);
    if (format_.kind.rewarded) {
        // A close still waiting belongs to the last show: it ends now, without the reward.
        if (closePending_) {
            // Raises Closed(false) for the earlier show before the SDK is asked for the new one,
            // so the two shows' closes stay in order.
            EndPendingClose(false);
        }
        // A reward that arrived after its own close had ended may have left the flag set; it must
        // not count for this show.
        _watched = false;
    }
    const auto sdk = MaxSdk::Current();
    ((*sdk).*format_.kind.show)(adUnitId, adTag, CustomDataJson(ExtraParameters));
}

void FullscreenAdCore::BlockLoad() {
    loadBlock_.Block();
    DebugLine(format_.blockLine, CurrentAdUnitId());
}

void FullscreenAdCore::UnblockLoad() {
    // The block is lifted before Load() runs, otherwise the load would be held back again. Load()
    // repeats all its checks, so a remembered request still starts nothing if an ad is ready by
    // then.
    const bool requested = loadBlock_.Unblock();
    DebugLine(format_.unblockLine, CurrentAdUnitId());
    if (requested) {
        Load();
    }
}

// Each record is made only if it is absent, so callbacks after a load keep working on that load's
// records.
void FullscreenAdCore::EnsureRecords() {
    if (!data_) {
        data_ = AdSupport::NewLoadRecord(CurrentAdUnitId(), format_.kind.format);
    }
    if (!errorData_) {
        errorData_ = std::make_shared<AdErrorDTO>();
    }
    if (!revenueData_) {
        revenueData_ = std::make_shared<AdRevenueDTO>();
    }
}

void FullscreenAdCore::OnLoaded(const std::string& adUnitId, const AdInfo& ad) {
    const auto logger = Logger();
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.loadedLine), adUnitId);
    logger->Debug(std::string(format_.callbackPrefix) + ad.ToString());
    if (!data_) {
        // Another object on the same unit started this load; there is no record here to fill.
        return;
    }
    // The watchdog and the flag are settled before any event, so a listener already sees
    // IsLoading() as false.
    watchdog_.Answered(false);
    isLoading_ = false;
    OnLoadedAd(ad);
    AdSupport::Raise(loaded_);
    AdSupport::Raise(loadedStatusChanged_);
    // Loaded listeners run before this step and still see the record as Load() made it;
    // AdDataObtained is the event that comes with the completed one.
    AdSupport::CompleteLoadRecord(*data_, ad);
    AdSupport::Raise(adDataObtained_, data_);
}

void FullscreenAdCore::OnLoadFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.kind.loadFailedLine) + adUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    if (!data_) {
        return;
    }
    if (watchdog_.Answered(true)) {
        // The watchdog has already reported this load as failed, and the module's retry is on its way.
        Logger()->Debug(TaggedLine(format_.ownTag, LateFailureLine));
        return;
    }
    // Cleared before the report, so a listener that calls Load() from the failure event is not
    // refused as still loading.
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load,
                             std::to_string(error.code));
}

void FullscreenAdCore::OnWatchdog() {
    // An answer that came first has cleared the flag, and then there is nothing to report.
    if (!isLoading_) {
        return;
    }
    Logger()->Error(TaggedLine(format_.ownTag, WatchdogLine));
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load,
                             std::string(AdSupport::WatchdogReason));
}

void FullscreenAdCore::OnDisplayed(const std::string& adUnitId) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.displayedLine), adUnitId);
    // Shown carries the record, and a show can reach an object that has never loaded.
    EnsureRecords();
    isShowing_ = true;
    AdSupport::Raise(shown_, data_);
}

// A failed display raises FailedToShow and ErrorDataObtained; Closed is not raised here.
void FullscreenAdCore::OnDisplayFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.kind.displayFailedLine) + adUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    EnsureRecords();
    isShowing_ = false;
    AdSupport::ReportFailure(failedToShow_, errorDataObtained_, data_, errorData_, AdOpError::Display,
                             std::to_string(error.code));
}

void FullscreenAdCore::OnClicked(const std::string& adUnitId) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.clickedLine), adUnitId);
    AdSupport::Raise(clicked_);
}

void FullscreenAdCore::OnHidden(const std::string& adUnitId) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.hiddenLine), adUnitId);
    isShowing_ = false;
    if (!format_.kind.rewarded) {
        closed_.Raise(true);
        return;
    }
    if (_watched) {
        _watched = false;
        closed_.Raise(true);
        return;
    }
    closePending_ = true;
    // Real time keeps the wait independent of a paused or slowed game clock.
    grace_ = Engine::DelayedCall::After(
        lifetime_.Token(), RewardGraceSeconds, [this] { EndPendingClose(false); }, Engine::TimeKind::Real);
}

void FullscreenAdCore::OnRevenuePaid(const std::string& adUnitId, const AdInfo& ad) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.revenuePaidLine), adUnitId);
    // The revenue record is dereferenced next, so it has to exist even when this object never
    // loaded.
    EnsureRecords();
    revenueData_->Revenue(ad.revenue);
    AdSupport::Raise(revenueDataObtained_, data_, revenueData_);
}

void FullscreenAdCore::OnRewardReceived(const std::string& adUnitId, const Reward& reward) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.kind.rewardLine), adUnitId);
    Logger()->Debug(std::string(format_.callbackPrefix) + reward.ToString());
    // If no close is waiting, the flag stays set for OnHidden() to find. If one is,
    // EndPendingClose() raises it with true and clears the flag again.
    _watched = true;
    if (closePending_) {
        EndPendingClose(true);
    }
}

// Reached from the timer, from a late reward or from a new Show(). All waiting state is cleared
// before the event, so a listener that calls Show() from Closed does not find the same close
// pending and raise it twice.
void FullscreenAdCore::EndPendingClose(bool watched) {
    Engine::DelayedCall::Cancel(grace_);
    grace_ = {};
    closePending_ = false;
    _watched = false;
    closed_.Raise(watched);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
