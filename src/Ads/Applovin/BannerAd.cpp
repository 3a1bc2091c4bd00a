/*
 * Drives one SDK banner from load to destruction and turns the SDK's callbacks into ad events.
 * Load makes a fresh record in data_, and Hears lets a callback through only when it matches that
 * record. Loading ends in OnLoaded, in Fail (reached from the SDK's error or the watchdog) or in
 * Destroy. Show and a refresh of a showing banner both go through AdjustToNetwork. The state flags
 * are set before the matching events are raised, so a listener reads the new state.
 */
#include "Ads/Applovin/BannerAd.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/BannerAdSupport.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;
using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

constexpr std::string_view Tag = "[BANNERAD] ";
/// The older banner gives "google admob" its floor width alone, never a share of the screen.
constexpr float AdMobWidthShare = 0.0f;

void DebugLine(std::string_view text, const std::string& adUnitId) {
    AdSupport::Logger()->Debug(std::string(text) + adUnitId);
}

} // namespace

BannerAd::BannerAd() : ExtraParameters(DeviceExtraParameters()) {}

std::string BannerAd::BannerId() {
    return AdSupport::Config()->BannerID();
}

void BannerAd::Initialize() {
    const auto logger = AdSupport::Logger();
    logger->Info(std::string(Tag) + "Attempt to initialize banner");
    // A second subscription would deliver each callback twice, and so raise each event twice.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logger->Info(std::string(Tag) + "Initializing banner");

    // Only the hand-over happens on the SDK's thread: the current record's id is compared on the main
    // thread, where a load replaces the record.
    Platform::AppLovin::BannerCallbacks callbacks;
    callbacks.onLoaded = [this](const std::string& id, const AdInfo& ad) {
        if (Hears(id)) {
            OnLoaded(id, ad);
        }
    };
    callbacks.onLoadFailed = [this](const std::string& id, const ErrorInfo& error) {
        if (Hears(id)) {
            OnLoadFailed(id, error);
        }
    };
    callbacks.onClicked = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            DebugLine("OnBannerAdClicked: ", id);
            Raise(clicked_);
        }
    };
    callbacks.onRevenuePaid = [this](const std::string& id, const AdInfo& ad) {
        if (Hears(id)) {
            OnRevenuePaid(id, ad);
        }
    };
    callbacks.onExpanded = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            DebugLine("OnBannerAdExpanded: ", id);
        }
    };
    callbacks.onCollapsed = [this](const std::string& id, const AdInfo&) {
        if (Hears(id)) {
            DebugLine("OnBannerAdCollapsed: ", id);
        }
    };
    const auto sdk = MaxSdk::Current();
    subscription_.Hold(sdk,
                       sdk->SubscribeBannerCallbacks(AdSupport::HandedOver(lifetime_.Token(), std::move(callbacks))));
}

bool BannerAd::Hears(const std::string& adUnitId) const {
    // The subscription is tested as well as the id because data_ outlives Dispose: a callback
    // already handed over by then would still match the record. The null test covers the time
    // before the first Load.
    return subscription_.Active() && data_ && adUnitId == data_->Id;
}

void BannerAd::Load() {
    // Tested before the other refusals, so a request made while blocked is remembered whatever the
    // state; UnblockLoad then calls Load again, which applies the remaining checks.
    if (loadBlock_.Holds()) {
        return;
    }
    if (isLoaded_ || isLoading_) {
        return;
    }
    const auto logger = AdSupport::Logger();
    const auto adUnitId = BannerId();
    if (adUnitId.empty()) {
        logger->Error("Banner ID is invalid");
        return;
    }
    if (!initialized_) {
        // Nothing would ever hear the SDK's answer, and the banner would stay loading for good.
        logger->Error(LoadBeforeInitializeLine);
        return;
    }
    // The record comes before the SDK banner, since Hears needs its id to accept the answer. The
    // width returned by CreateSdkBanner is kept for every later AdjustToNetwork.
    data_ = AdSupport::NewLoadRecord(adUnitId, Format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    dpScreenWidth_ = AdSupport::CreateSdkBanner(adUnitId, ExtraParameters);
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    Raise(loadedStatusChanged_);
    watchdog_.Start([this] { OnWatchdog(); });
}

void BannerAd::AdjustToNetwork() {
    AdSupport::Logger()->Info(std::string(Tag) + "showed banner network name : " + networkName_);
    const auto adUnitId = BannerId();
    const auto sdk = MaxSdk::Current();
    // Hidden first, so the change of width is not seen; the delayed look at the layout brings the
    // banner back.
    sdk->HideBanner(adUnitId);
    sdk->SetBannerWidth(adUnitId, AdSupport::NetworkBannerWidth(networkName_, dpScreenWidth_, AdMobWidthShare));
    // Shown by the look at the layout, unless hidden or destroyed by then.
    AdSupport::LookAtLayoutLater(lifetime_.Token(), adUnitId, Tag, [this] { return isShowing_; });
}

void BannerAd::Show(const std::string& adTag) {
    if (!adTag.empty()) {
        MaxSdk::Current()->SetBannerPlacement(BannerId(), adTag);
    }
    // Uses the network name of the latest OnLoaded. Setting isShowing_ only afterwards is enough,
    // because the delayed look reads the flag when it runs, not now.
    AdjustToNetwork();
    isShowing_ = true;
    Raise(shown_, data_);
}

void BannerAd::Hide() {
    MaxSdk::Current()->HideBanner(BannerId());
    isShowing_ = false;
    Raise(hidden_);
}

void BannerAd::Destroy() {
    MaxSdk::Current()->DestroyBanner(BannerId());
    // Without this, a load under way would later be reported as failed by the watchdog. Clearing
    // both load flags lets the next Load pass its guard.
    watchdog_.Cancel();
    isLoaded_ = false;
    isLoading_ = false;
    isShowing_ = false;
    isDestroyed_ = true;
    Raise(destroyed_);
}

void BannerAd::Dispose() {
    // Listeners get Hidden, then Destroyed, even if the banner was not showing. Because
    // initialized_ stays set, a later Initialize does not subscribe again.
    Hide();
    Destroy();
    subscription_.Reset();
}

void BannerAd::BlockLoad() {
    loadBlock_.Block();
}

void BannerAd::UnblockLoad() {
    if (loadBlock_.Unblock()) {
        Load();
    }
}

void BannerAd::OnWatchdog() {
    if (!isLoading_) {
        return;
    }
    AdSupport::Logger()->Error(WatchdogLine);
    Fail(std::string(AdSupport::WatchdogReason));
}

void BannerAd::Fail(std::string reason) {
    // Cleared before the report, so a listener that calls Load from the failure event is not
    // turned away as still loading.
    isLoaded_ = false;
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load, std::move(reason));
}

void BannerAd::OnLoaded(const std::string& adUnitId, const AdInfo& ad) {
    const auto logger = AdSupport::Logger();
    DebugLine("OnBannerAdLoaded: ", adUnitId);
    logger->Debug(ad.ToString());
    watchdog_.Answered(false);
    // False on the answer to a Load, which clears isShowing_, unless Show was called meanwhile;
    // true when the SDK refreshes a showing banner. The new ad may come from another network, so
    // the name is stored first and the width then set again.
    const bool wasShowing = isShowing_;
    networkName_ = ad.networkName;
    if (wasShowing) {
        AdjustToNetwork();
    }
    isLoaded_ = true;
    isLoading_ = false;
    Raise(loaded_);
    Raise(loadedStatusChanged_);
    // The record is completed after the two load events and before adDataObtained_, so listeners
    // that need the ad's details should wait for the latter.
    AdSupport::CompleteLoadRecord(*data_, ad);
    Raise(adDataObtained_, data_);
    // A refresh comes without a new Load and reuses this record, so its start time moves to now
    // once listeners have been told of the current ad.
    data_->StartLoadingTime = DateTimeUtility::UtcNow();
}

void BannerAd::OnLoadFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = AdSupport::Logger();
    logger->Error("OnBannerAdLoadFailed: " + adUnitId);
    logger->Error(error.ToString());
    // On a true answer only the log lines above remain: the flags stay as they are and no failure
    // event is raised.
    if (watchdog_.Answered(true)) {
        return;
    }
    // The reason is the code in digits, so code -1 gives "-1", while OnWatchdog passes a fixed
    // text.
    Fail(std::to_string(error.code));
}

void BannerAd::OnRevenuePaid(const std::string& adUnitId, const AdInfo& ad) {
    DebugLine("OnBannerAdRevenuePaid: ", adUnitId);
    // A new object for each payment, so a record handed out earlier keeps its own amount.
    revenueData_ = std::make_shared<AdRevenueDTO>();
    revenueData_->Revenue(ad.revenue);
    Raise(revenueDataObtained_, data_, revenueData_);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
