/*
 * Drives one AppLovin MAX banner per ad unit id, shared through a process-wide registry.
 * Initialize subscribes to the SDK's callbacks and must precede Load, which creates the SDK banner
 * and starts a watchdog. The answer, or the watchdog if none comes, then settles the loading flags
 * and raises the events. Show, and each later load while showing, fits the width to the network
 * that filled the ad.
 */
#include "Ads/Applovin/UnitBannerAd.h"

#include <map>
#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/BannerAdSupport.h"
#include "Ads/Applovin/UnitAdSupport.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;
using Platform::AppLovin::AdInfo;
using Platform::AppLovin::BannerPosition;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

constexpr std::string_view Tag = "[UNITBANNERAD] ";
constexpr float AdMobWidthShare = 0.95f;

std::string Line(std::string_view text, const std::string& id) {
    std::string line(Tag);
    line += text;
    line += id;
    return line;
}

// The map is allocated once and never deleted, so no static destructor runs on it at exit while
// others may still hold banners. The registered action empties it when the process state is reset.
std::map<std::string, std::shared_ptr<UnitBannerAd>>& Ads() {
    static auto& ads = *new std::map<std::string, std::shared_ptr<UnitBannerAd>>;
    static const bool registered = [] {
        Engine::ProcessState::Register("UnitBannerAd ads", [] { ads.clear(); });
        return true;
    }();
    (void)registered;
    return ads;
}

} // namespace

// One object per trimmed id: " a " and "a" return the same banner, with its flags, records and
// subscribers.
std::shared_ptr<UnitBannerAd> UnitBannerAd::New(const std::string& bannerAdUnitId) {
    auto id = Trimmed(bannerAdUnitId);
    auto& ads = Ads();
    if (const auto found = ads.find(id); found != ads.end()) {
        return found->second;
    }
    // The constructor gets a copy of the id, as the original is moved into the map on the next
    // step.
    std::shared_ptr<UnitBannerAd> ad(new UnitBannerAd(id));
    ads.emplace(std::move(id), ad);
    return ad;
}

UnitBannerAd::UnitBannerAd(std::string bannerAdUnitId)
    : BannerUnitId(std::move(bannerAdUnitId)), ExtraParameters(DeviceExtraParameters()) {}

// Safe to repeat: owners sharing a banner through New may each call it, and only the first call
// subscribes. Without that guard every SDK answer would be handled twice.
void UnitBannerAd::Initialize() {
    const auto logger = AdSupport::Logger();
    logger->Info(Line("Attempt to initialize banner: ", BannerUnitId));
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logger->Info(Line("Initializing banner: ", BannerUnitId));

    // Only the hand-over happens on the SDK's thread; the id is compared on the main thread.
    Platform::AppLovin::BannerCallbacks callbacks;
    // The subscription names no ad unit, so each callback filters by id through Hears before
    // acting.
    callbacks.onLoaded = [this](const std::string& id, const AdInfo& ad) {
        if (Hears(id)) {
            OnLoaded(ad);
        }
    };
    callbacks.onLoadFailed = [this](const std::string& id, const ErrorInfo& error) {
        if (Hears(id)) {
            OnLoadFailed(error);
        }
    };
    callbacks.onClicked = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            AdSupport::Logger()->Info(Line("OnBannerAdClicked: ", id));
            Raise(clicked_);
        }
    };
    callbacks.onRevenuePaid = [this](const std::string& id, const AdInfo& ad) {
        if (Hears(id)) {
            OnRevenuePaid(ad);
        }
    };
    callbacks.onExpanded = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            Engine::DeviceLog::Log(Line("OnBannerAdExpanded: ", id));
        }
    };
    callbacks.onCollapsed = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            AdSupport::Logger()->Info(Line("OnBannerAdCollapsed: ", id));
        }
    };
    const auto sdk = MaxSdk::Current();
    // HandedOver ties the callbacks to this object's lifetime token, which matters because they
    // capture a bare this pointer.
    subscription_.Hold(sdk,
                       sdk->SubscribeBannerCallbacks(AdSupport::HandedOver(lifetime_.Token(), std::move(callbacks))));
}

// The check for an active subscription drops callbacks that were already on their way when Dispose
// ended it.
bool UnitBannerAd::Hears(const std::string& adUnitId) const {
    return subscription_.Active() && adUnitId == BannerUnitId;
}

void UnitBannerAd::Load() {
    // The block is asked before any other check, so a blocked call changes no flag or record;
    // UnblockLoad may load later.
    if (loadBlock_.Holds()) {
        return;
    }
    // Keeps a second request from replacing the records and creating the SDK banner again. A
    // failed or destroyed banner has both flags clear and may load.
    if (isLoaded_ || isLoading_) {
        return;
    }
    const auto logger = AdSupport::Logger();
    if (BannerUnitId.empty()) {
        logger->Info(std::string(Tag) + "Banner ID is invalid (" + BannerUnitId + ")");
        return;
    }
    if (!initialized_) {
        // Nothing would ever hear the SDK's answer, and the banner would stay loading for good.
        logger->Error(Line("Load before Initialize refused: ", BannerUnitId));
        return;
    }
    // New records for each load, so those handed to listeners earlier are not overwritten.
    data_ = AdSupport::NewLoadRecord(BannerUnitId, Format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    Raise(loadedStatusChanged_);
    // The watchdog runs before the SDK is asked, so an answer cannot arrive ahead of it.
    watchdog_.Start([this] { OnWatchdog(); });
    CreateBanner();
}

void UnitBannerAd::CreateBanner() {
    const auto logger = AdSupport::Logger();
    logger->Info(Line("Will create and load banner: ", BannerUnitId));
    // The screen width is kept because ApplyNetworkWidth needs it later, at show time and on each
    // refresh.
    dpScreenWidth_ = AdSupport::CreateSdkBanner(BannerUnitId, ExtraParameters);
    logger->Info(Line("Created banner, loading: ", BannerUnitId));
}

// Uses the network name of the latest load, so that name must be set first. The banner is hidden
// while its width changes, then shown again, which makes this the step that puts it on screen.
void UnitBannerAd::ApplyNetworkWidth() {
    AdSupport::Logger()->Info(std::string(Tag) + "showed banner network name : " + networkName_);
    const auto sdk = MaxSdk::Current();
    sdk->HideBanner(BannerUnitId);
    sdk->SetBannerWidth(BannerUnitId, AdSupport::NetworkBannerWidth(networkName_, dpScreenWidth_, AdMobWidthShare));
    sdk->ShowBanner(BannerUnitId);
    AdSupport::LookAtLayoutLater(lifetime_.Token(), BannerUnitId, Tag);
}

void UnitBannerAd::Show(const std::string& adTag) {
    AdSupport::Logger()->Info(Line("Attempt to show banner: ", BannerUnitId));
    // An empty tag leaves the placement set by an earlier Show in force.
    if (!adTag.empty()) {
        MaxSdk::Current()->SetBannerPlacement(BannerUnitId, adTag);
    }
    ApplyNetworkWidth();
    isShowing_ = true;
    // The record is null if no load was ever started, so listeners must allow for that.
    Raise(shown_, data_);
}

void UnitBannerAd::Hide() {
    AdSupport::Logger()->Info(Line("Hide banner: ", BannerUnitId));
    MaxSdk::Current()->HideBanner(BannerUnitId);
    isShowing_ = false;
    Raise(hidden_);
}

// Clears the flags so that a later Load starts from scratch, and cancels the watchdog so that an
// abandoned load is not reported as failed.
void UnitBannerAd::Destroy() {
    AdSupport::Logger()->Info(Line("Destroy banner: ", BannerUnitId));
    MaxSdk::Current()->DestroyBanner(BannerUnitId);
    watchdog_.Cancel();
    isShowing_ = false;
    isLoaded_ = false;
    isLoading_ = false;
    isDestroyed_ = true;
    Raise(destroyed_);
}

// The subscription goes last. Hidden and Destroyed are raised even if the banner was not on
// screen.
void UnitBannerAd::Dispose() {
    Hide();
    Destroy();
    subscription_.Reset();
}

void UnitBannerAd::BlockLoad() {
    loadBlock_.Block();
}

void UnitBannerAd::UnblockLoad() {
    // Unblock tells whether a load is to be made now; otherwise lifting the block starts nothing.
    if (loadBlock_.Unblock()) {
        Load();
    }
}

void UnitBannerAd::OnWatchdog() {
    // An answer or a Destroy may have settled the load already; then there is nothing to fail.
    if (!isLoading_) {
        return;
    }
    AdSupport::Logger()->Info(Line("Load not answered in time, counted as failed: ", BannerUnitId));
    Fail(std::string(AdSupport::WatchdogReason));
}

// Shared by the SDK's refusal and the watchdog. The flags are cleared before the report, so a
// listener that calls Load in response is not turned away as still loading.
void UnitBannerAd::Fail(std::string reason) {
    isLoaded_ = false;
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load, std::move(reason));
}

void UnitBannerAd::OnLoaded(const AdInfo& ad) {
    watchdog_.Answered(false);
    // Must precede ApplyNetworkWidth, which picks the width by this name.
    networkName_ = ad.networkName;
    // A banner on screen can get a new ad from another network, so its width is worked out again.
    if (isShowing_) {
        ApplyNetworkWidth();
    }
    const auto logger = AdSupport::Logger();
    logger->Info(Line("OnBannerAdLoaded: ", BannerUnitId));
    logger->Info(ad.ToString());
    isLoaded_ = true;
    isLoading_ = false;
    // This is the figure MultipleBannerAd ranks by; it is set before Loaded is raised, so
    // listeners read the new value. Payments reported later do not change it.
    revenue_ = ad.revenue;
    Raise(loaded_);
    Raise(loadedStatusChanged_);
    if (data_) {
        AdSupport::CompleteLoadRecord(*data_, ad);
        Raise(adDataObtained_, data_);
        // Restarted after the listeners have had the record, so that the next ad arriving without
        // a Load call is timed from here and not from the first request.
        data_->StartLoadingTime = DateTimeUtility::UtcNow();
    }
}

void UnitBannerAd::OnLoadFailed(const ErrorInfo& error) {
    // A true result means the failure needs no report here, which keeps one load from being
    // counted as failed twice.
    if (watchdog_.Answered(true)) {
        return;
    }
    const auto logger = AdSupport::Logger();
    logger->Info(Line("OnBannerAdLoadFailed: ", BannerUnitId));
    logger->Info(error.ToString());
    Fail(std::to_string(error.code));
}

void UnitBannerAd::OnRevenuePaid(const AdInfo& ad) {
    AdSupport::Logger()->Info(Line("OnBannerAdRevenuePaid: ", BannerUnitId));
    // A new record per payment leaves those already handed out untouched.
    revenueData_ = std::make_shared<AdRevenueDTO>();
    revenueData_->Revenue(ad.revenue);
    Raise(revenueDataObtained_, data_, revenueData_);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
