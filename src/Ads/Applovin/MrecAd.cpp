/*
 * Turns the calls on one MREC ad into SDK calls, and the SDK's answers into flags, records and
 * events. Initialize has to come first, because Load refuses to start without a subscription. Load
 * replaces the three records and starts the watchdog; OnLoaded or OnLoadFailed then ends the wait,
 * and a refused or unanswered load ends in Fail. Show, Hide and Destroy go straight to the SDK
 * without looking at the flags.
 */
#include "Ads/Applovin/MrecAd.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using AdSupport::Raise;
using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

} // namespace

MrecAd::MrecAd() : ExtraParameters(DeviceExtraParameters()) {}

std::string MrecAd::AdUnitId() {
    return AdSupport::Config()->MrecID();
}

void MrecAd::Initialize() {
    if (subscription_.Active()) {
        return;
    }
    // The callbacks hold only a weak pointer, so the subscription does not keep the ad alive. It
    // is empty unless a shared_ptr already owns the object, which is why this cannot move into the
    // constructor.
    const std::weak_ptr<MrecAd> self = weak_from_this();
    Platform::AppLovin::MrecCallbacks callbacks;
    // The id and the ad are captured by copy, since the references need not outlive the SDK's call
    // while the main-thread work may run later.
    callbacks.onLoaded = [self](const std::string& id, const AdInfo& ad) {
        AdSupport::OnMainThread<MrecAd>(self, [id, ad](MrecAd& mrec) { mrec.OnLoaded(id, ad); });
    };
    callbacks.onLoadFailed = [self](const std::string& id, const ErrorInfo& error) {
        AdSupport::OnMainThread<MrecAd>(self, [id, error](MrecAd& mrec) { mrec.OnLoadFailed(id, error); });
    };
    callbacks.onClicked = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<MrecAd>(self, [id](MrecAd& mrec) {
            AdSupport::Logger()->Debug("OnMrecAdClicked: " + id);
            Raise(mrec.clicked_);
        });
    };
    callbacks.onRevenuePaid = [self](const std::string& id, const AdInfo& ad) {
        AdSupport::OnMainThread<MrecAd>(self, [id, ad](MrecAd& mrec) { mrec.OnRevenuePaid(id, ad); });
    };
    callbacks.onExpanded = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<MrecAd>(self, [id](MrecAd&) { AdSupport::Logger()->Debug("OnMrecAdExpanded: " + id); });
    };
    callbacks.onCollapsed = [self](const std::string& id, const AdInfo&) {
        AdSupport::OnMainThread<MrecAd>(self,
                                        [id](MrecAd&) { AdSupport::Logger()->Debug("OnMrecAdCollapsed: " + id); });
    };
    const auto sdk = MaxSdk::Current();
    subscription_.Hold(sdk, sdk->SubscribeMrecCallbacks(std::move(callbacks)));
}

void MrecAd::Load() {
    // Checked before the other conditions, so a blocked request is remembered even when an ad is
    // loaded. UnblockLoad calls Load again, and the checks below then decide.
    if (blockLoad_) {
        loadRequested_ = true;
        return;
    }
    if (isLoaded_ || isLoading_) {
        return;
    }
    const auto id = AdUnitId();
    if (id.empty()) {
        AdSupport::Logger()->Error(InvalidIdLine);
        return;
    }
    if (!subscription_.Active()) {
        // Nothing would ever hear the SDK's answer, and the MREC would stay loading for good.
        AdSupport::Logger()->Error(LoadBeforeInitializeLine);
        return;
    }
    data_ = AdSupport::NewLoadRecord(id, Format);
    // New objects rather than cleared ones: whoever still holds the records of the previous load
    // keeps their values.
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    const auto sdk = MaxSdk::Current();
    sdk->CreateMrec(id, Platform::AppLovin::BannerPosition::Centered);
    sdk->SetMrecCustomData(id, CustomDataJson(ExtraParameters));
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    // Raised once all flags are set, so a subscriber that reads IsLoading already sees true.
    Raise(loadedStatusChanged_);
    watchdog_.Start([this] { OnWatchdog(); });
}

void MrecAd::Show(const std::string& adTag) {
    const auto id = AdUnitId();
    const auto sdk = MaxSdk::Current();
    if (!adTag.empty()) {
        sdk->SetMrecPlacement(id, adTag);
    }
    sdk->ShowMrec(id);
    isShowing_ = true;
    // Raised right after the SDK call, not on an SDK answer. The record is null if no Load has got
    // through yet.
    Raise(shown_, data_);
}

void MrecAd::Hide() {
    MaxSdk::Current()->HideMrec(AdUnitId());
    isShowing_ = false;
    Raise(hidden_);
}

void MrecAd::Destroy() {
    MaxSdk::Current()->DestroyMrec(AdUnitId());
    // Without this the abandoned load could still run into the watchdog. A request remembered
    // while blocked is left alone and survives Destroy.
    watchdog_.Cancel();
    isLoaded_ = false;
    isLoading_ = false;
    isShowing_ = false;
    isDestroyed_ = true;
    Raise(destroyed_);
}

void MrecAd::BlockLoad() {
    blockLoad_ = true;
}

void MrecAd::UnblockLoad() {
    blockLoad_ = false;
    if (loadRequested_) {
        // Cleared before Load, so that a request remembered anew by a subscriber during Load is
        // not wiped out.
        loadRequested_ = false;
        Load();
    }
}

void MrecAd::OnLoaded(const std::string& adUnitId, const AdInfo& ad) {
    const auto logger = AdSupport::Logger();
    logger->Debug("OnMrecAdLoaded: " + adUnitId);
    logger->Debug(ad.ToString());
    watchdog_.Answered(false);
    isLoaded_ = true;
    isLoading_ = false;
    Raise(loaded_);
    Raise(loadedStatusChanged_);
    // There is no record when an answer arrives before the first Load of this object. Loaded has
    // been raised by now, so its subscribers see the record before this answer is written into it.
    if (data_) {
        AdSupport::CompleteLoadRecord(*data_, ad);
        Raise(adDataObtained_, data_);
        // The next refresh is counted from this answer: with answers at 2 s and 32 s after Load,
        // the second finds 2 s as its start, not 0.
        data_->StartLoadingTime = DateTimeUtility::UtcNow();
    }
}

void MrecAd::OnLoadFailed(const std::string& adUnitId, const ErrorInfo& error) {
    const auto logger = AdSupport::Logger();
    logger->Error("OnMrecAdLoadFailed: " + adUnitId);
    logger->Error(error.ToString());
    // When this returns true the failure is only logged; the flags stay as they are and no event
    // is raised.
    if (watchdog_.Answered(true)) {
        return;
    }
    Fail(std::to_string(error.code));
}

void MrecAd::OnRevenuePaid(const std::string& adUnitId, const AdInfo& ad) {
    AdSupport::Logger()->Debug("OnMrecAdRevenuePaid: " + adUnitId);
    if (!revenueData_) {
        revenueData_ = std::make_shared<AdRevenueDTO>();
    }
    revenueData_->Revenue(ad.revenue);
    Raise(revenueDataObtained_, data_, revenueData_);
}

void MrecAd::OnWatchdog() {
    // The load may be over already: a subscriber of LoadedStatusChanged can call Destroy inside
    // Load, before the timer is started.
    if (!isLoading_) {
        return;
    }
    AdSupport::Logger()->Error("Mrec load not answered in time, counted as failed: " + AdUnitId());
    Fail(std::string(AdSupport::WatchdogReason));
}

void MrecAd::Fail(std::string reason) {
    // Cleared before the events, so a subscriber may call Load again at once. The showing flag is
    // kept, as a failed refresh does not hide the MREC.
    isLoaded_ = false;
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load, std::move(reason));
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
