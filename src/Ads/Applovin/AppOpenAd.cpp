/*
 * Runs app-open ads on the MAX SDK and turns its callbacks into the ad's events. Initialize
 * subscribes and must come before Load, which refuses without an active subscription. Load makes
 * fresh records, sends the request and starts a watchdog; the load then ends in OnLoaded,
 * OnLoadFailed or OnWatchdog, and both kinds of failure meet in FailLoad. Showing is reported
 * separately, through the display, hidden and revenue callbacks.
 */
#include "Ads/Applovin/AppOpenAd.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;
using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

} // namespace

AppOpenAd::AppOpenAd() : ExtraParameters(DeviceExtraParameters()) {}

std::string AppOpenAd::AdUnitId() {
    return AdSupport::Config()->AppOpenID();
}

bool AppOpenAd::IsLoaded() const {
    const auto id = AdUnitId();
    if (id.empty()) {
        return false;
    }
    const auto sdk = MaxSdk::Current();
    // Readiness is asked only once the SDK says it is initialized.
    return sdk->IsInitialized() && sdk->IsAppOpenAdReady(id);
}

void AppOpenAd::Initialize() {
    // An active subscription is kept, so a repeated call adds no second set of callbacks.
    if (subscription_.Active()) {
        return;
    }
    // A weak pointer, so the callbacks the SDK holds do not keep this ad alive. The ad must be
    // owned by a shared_ptr when this runs; otherwise the pointer is empty and no callback can
    // reach it.
    const std::weak_ptr<AppOpenAd> self = weak_from_this();
    Platform::AppLovin::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [self](const std::string& id, const AdInfo& ad) {
        // The id and the ad info are copied into the inner lambda, because the references belong
        // to the SDK's call, which may have ended when the main thread gets to this.
        AdSupport::OnMainThread<AppOpenAd>(self, [id, ad](AppOpenAd& appOpen) { appOpen.OnLoaded(id, ad); });
    };
    callbacks.onLoadFailed = [self](const std::string& id, const ErrorInfo& error) {
        AdSupport::OnMainThread<AppOpenAd>(self, [id, error](AppOpenAd& appOpen) { appOpen.OnLoadFailed(id, error); });
    };
    callbacks.onDisplayed = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<AppOpenAd>(self, [id](AppOpenAd& appOpen) { appOpen.OnDisplayed(id); });
    };
    callbacks.onClicked = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<AppOpenAd>(self, [id](AppOpenAd& appOpen) {
            AdSupport::Logger()->Debug("OnAppOpenAdClicked: " + id);
            Raise(appOpen.clicked_);
        });
    };
    callbacks.onRevenuePaid = [self](const std::string& id, const AdInfo& ad) {
        AdSupport::OnMainThread<AppOpenAd>(self, [id, ad](AppOpenAd& appOpen) { appOpen.OnRevenuePaid(id, ad); });
    };
    callbacks.onHidden = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<AppOpenAd>(self, [id](AppOpenAd& appOpen) { appOpen.OnHidden(id); });
    };
    callbacks.onDisplayFailed = [self](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        AdSupport::OnMainThread<AppOpenAd>(self,
                                           [id, error](AppOpenAd& appOpen) { appOpen.OnDisplayFailed(id, error); });
    };
    const auto sdk = MaxSdk::Current();
    subscription_.Hold(sdk, sdk->SubscribeAppOpenCallbacks(std::move(callbacks)));
}

void AppOpenAd::Load() {
    if (IsLoaded() || isLoading_) {
        return;
    }
    const auto id = AdUnitId();
    if (id.empty()) {
        AdSupport::Logger()->Error(InvalidIdLine);
        return;
    }
    if (!subscription_.Active()) {
        // Nothing would ever hear the SDK's answer, and the ad would stay loading for good.
        AdSupport::Logger()->Error(LoadBeforeInitializeLine);
        return;
    }
    // New objects for each load, not the old ones cleared, so records that subscribers still hold
    // from an earlier ad keep their values. They are made before the request, so its answer finds
    // them in place.
    data_ = AdSupport::NewLoadRecord(id, Format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    MaxSdk::Current()->LoadAppOpenAd(id);
    Raise(loadedStatusChanged_);
    isLoading_ = true;
    watchdog_.Start([this] { OnWatchdog(); });
}

void AppOpenAd::Show(const std::string& adTag) {
    // The showing flag is not touched here; it turns true only when the SDK reports the display to
    // OnDisplayed.
    MaxSdk::Current()->ShowAppOpenAd(AdUnitId(), adTag, CustomDataJson(ExtraParameters));
}

void AppOpenAd::OnLoaded(const std::string& adUnitId, const AdInfo& ad) {
    const auto logger = AdSupport::Logger();
    logger->Debug("OnAppOpenAdLoaded: " + adUnitId);
    logger->Debug(ad.ToString());
    watchdog_.Answered(false);
    isLoading_ = false;
    Raise(loaded_);
    Raise(loadedStatusChanged_);
    // The record is completed after Loaded has gone out, so the served ad's details come with
    // AdDataObtained.
    if (data_) {
        // Unlike the unit ads, the app-open record keeps no network placement.
        AdSupport::CompleteLoadRecord(*data_, ad, false);
        Raise(adDataObtained_, data_);
    }
}

void AppOpenAd::OnLoadFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = AdSupport::Logger();
    logger->Error("OnAppOpenAdLoadFailed: " + adUnitId);
    logger->Error(error.ToString());
    // When the watchdog returns true the failure ends here: it has been logged, but no event is
    // raised for it.
    if (watchdog_.Answered(true)) {
        return;
    }
    // The numeric code travels as decimal text, so code 204 becomes "204"; a watchdog failure
    // carries WatchdogReason instead.
    FailLoad(std::to_string(error.code));
}

void AppOpenAd::OnDisplayed(const std::string& adUnitId) {
    AdSupport::Logger()->Debug("OnAppOpenAdDisplayed: " + adUnitId);
    isShowing_ = true;
    Raise(shown_, data_);
}

void AppOpenAd::OnDisplayFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = AdSupport::Logger();
    logger->Error("OnAppOpenAdFailedToDisplay: " + adUnitId);
    logger->Error(error.ToString());
    // Cleared whether or not OnDisplayed came first.
    isShowing_ = false;
    AdSupport::ReportFailure(failedToShow_, errorDataObtained_, data_, errorData_, AdOpError::Display,
                             std::to_string(error.code));
}

void AppOpenAd::OnHidden(const std::string& adUnitId) {
    AdSupport::Logger()->Debug("OnAppOpenAdHidden: " + adUnitId);
    isShowing_ = false;
    // Closed carries a reward flag that has meaning for rewarded video; here it is true at every
    // close.
    Raise(closed_, true);
}

void AppOpenAd::OnRevenuePaid(const std::string& adUnitId, const AdInfo& ad) {
    AdSupport::Logger()->Debug("OnAppOpenAdRevenuePaid: " + adUnitId);
    // Load normally makes this record; without one, a payment still gets a record to be written
    // to.
    if (!revenueData_) {
        revenueData_ = std::make_shared<AdRevenueDTO>();
    }
    // Sets both units at once: 0.002 dollars also stores an Ecpm of 200 cents.
    revenueData_->Revenue(ad.revenue);
    Raise(revenueDataObtained_, data_, revenueData_);
}

void AppOpenAd::OnWatchdog() {
    // A load that has already been answered must not be failed a second time.
    if (!isLoading_) {
        return;
    }
    AdSupport::Logger()->Error("App Open load not answered in time, counted as failed: " + AdUnitId());
    FailLoad(std::string(AdSupport::WatchdogReason));
}

void AppOpenAd::FailLoad(std::string reason) {
    // Cleared before the report, so a subscriber that reacts by calling Load is not turned away as
    // still loading.
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load, std::move(reason));
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
