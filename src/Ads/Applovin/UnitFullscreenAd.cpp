#include "Ads/Applovin/UnitFullscreenAd.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

using Platform::AppLovin::AdInfo;
using Platform::AppLovin::ErrorInfo;
using Platform::AppLovin::MaxSdk;

UnitFullscreenAd::UnitFullscreenAd(const std::string& adUnitId, const UnitFullscreenFormat& format)
    : AdUnitId(Trimmed(adUnitId)), ExtraParameters(DeviceExtraParameters()), format_(format) {}

UnitFullscreenAd::~UnitFullscreenAd() {
    StopWatchdog();
    if (subscribedSdk_ && subscription_ != 0) {
        subscribedSdk_->Unsubscribe(subscription_);
    }
}

std::shared_ptr<Logging::ILog> UnitFullscreenAd::Logger() {
    return Logging::LogManager::GetLogger(ApplovinMediationService::LoggerName);
}

void UnitFullscreenAd::DebugLine(std::string_view line) const {
    if (!line.empty()) {
        Logger()->Debug(std::string(line) + AdUnitId);
    }
}

bool UnitFullscreenAd::IsLoaded() const {
    if (AdUnitId.empty()) {
        return false;
    }
    const auto sdk = MaxSdk::Current();
    return sdk->IsInitialized() && ((*sdk).*format_.isReady)(AdUnitId);
}

void UnitFullscreenAd::Initialize() {
    const auto logger = Logger();
    logger->Info(std::string(format_.initializeTag) + "Attempt to initialize ad: " + AdUnitId);
    if (initialized_) {
        return;
    }
    initialized_ = true;
    logger->Info(std::string(format_.initializeTag) + "Initializing ad: " + AdUnitId);

    // The SDK calls these on a thread of its own: they only hand the id and the information to the
    // main thread, where the id is compared and everything else happens. `this` is not touched
    // before the lifetime check there.
    const Engine::Lifetime alive = lifetime_.Token();
    const auto post = [alive, this](const std::string& adUnitId, auto work) {
        Engine::MainThreadDispatcher::Enqueue([alive, this, adUnitId, work = std::move(work)] {
            if (alive.IsAlive() && adUnitId == AdUnitId) {
                work();
            }
        });
    };
    Platform::AppLovin::FullscreenAdCallbacks callbacks;
    callbacks.onLoaded = [post, this](const std::string& id, const AdInfo& ad) {
        post(id, [this, ad] { OnLoaded(ad); });
    };
    callbacks.onLoadFailed = [post, this](const std::string& id, const ErrorInfo& error) {
        post(id, [this, error] { OnLoadFailed(error); });
    };
    callbacks.onDisplayed = [post, this](const std::string& id, const AdInfo&) { post(id, [this] { OnDisplayed(); }); };
    callbacks.onClicked = [post, this](const std::string& id, const AdInfo&) { post(id, [this] { OnClicked(); }); };
    callbacks.onHidden = [post, this](const std::string& id, const AdInfo&) {
        post(id, [this] { OnHiddenCallback(); });
    };
    callbacks.onDisplayFailed = [post, this](const std::string& id, const ErrorInfo& error, const AdInfo&) {
        post(id, [this, error] { OnDisplayFailed(error); });
    };
    callbacks.onRevenuePaid = [post, this](const std::string& id, const AdInfo& ad) {
        post(id, [this, ad] { OnRevenuePaid(ad); });
    };
    callbacks.onRewardReceived = [post, this](const std::string& id, const Platform::AppLovin::Reward& reward,
                                              const AdInfo&) {
        post(id, [this, reward] { OnRewardReceived(reward); });
    };
    subscribedSdk_ = MaxSdk::Current();
    subscription_ = ((*subscribedSdk_).*format_.subscribe)(std::move(callbacks));
}

void UnitFullscreenAd::Load() {
    DebugLine(format_.loadRequestedLine);
    if (!initialized_) {
        // The SDK's answer could never reach an object that does not listen: it would stay loading.
        Logger()->Error(std::string(format_.ownTag) + std::string(LoadBeforeInitializeLine) + AdUnitId);
        return;
    }
    if (blockLoad_) {
        loadRequested_ = true;
        DebugLine(format_.loadBlockedLine);
        return;
    }
    if (isLoading_ || IsLoaded()) {
        if (!format_.loadRefusedFormat.empty()) {
            Logger()->DebugFormat(format_.loadRefusedFormat, Utilities::BoolText(isLoading_),
                                  Utilities::BoolText(IsLoaded()), AdUnitId);
        }
        return;
    }
    if (AdUnitId.empty()) {
        Logger()->Error(format_.invalidIdLine);
        return;
    }
    DebugLine(format_.startingLoadLine);
    data_ = std::make_shared<AdDTO>();
    data_->Id = AdUnitId;
    data_->Format = std::string(format_.format);
    data_->StartLoadingTime = DateTimeUtility::UtcNow();
    data_->MediationSource = std::string(MediationSource);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    watchdogFired_ = false;
    const auto sdk = MaxSdk::Current();
    ((*sdk).*format_.load)(AdUnitId);
    loadedStatusChanged_.Raise();
    isLoading_ = true;
    StopWatchdog();
    watchdog_ = Engine::DelayedCall::After(
        lifetime_.Token(), LoadWatchdogSeconds, [this] { OnWatchdog(); }, Engine::TimeKind::Real);
}

void UnitFullscreenAd::Show(const std::string& adTag) {
    DebugLine(format_.requestShowLine);
    BeforeShow();
    const auto sdk = MaxSdk::Current();
    ((*sdk).*format_.show)(AdUnitId, adTag, CustomDataJson(ExtraParameters));
}

void UnitFullscreenAd::BlockLoad() {
    blockLoad_ = true;
    DebugLine(format_.blockLine);
}

void UnitFullscreenAd::UnblockLoad() {
    blockLoad_ = false;
    DebugLine(format_.unblockLine);
    if (loadRequested_) {
        loadRequested_ = false;
        Load();
    }
}

void UnitFullscreenAd::EnsureRecords() {
    if (!data_) {
        data_ = std::make_shared<AdDTO>();
        data_->Id = AdUnitId;
        data_->Format = std::string(format_.format);
        data_->MediationSource = std::string(MediationSource);
    }
    if (!errorData_) {
        errorData_ = std::make_shared<AdErrorDTO>();
    }
    if (!revenueData_) {
        revenueData_ = std::make_shared<AdRevenueDTO>();
    }
}

void UnitFullscreenAd::StopWatchdog() {
    if (watchdog_ != Engine::DelayedCallHandle{}) {
        Engine::DelayedCall::Cancel(watchdog_);
        watchdog_ = {};
    }
}

void UnitFullscreenAd::OnLoaded(const AdInfo& ad) {
    const auto logger = Logger();
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.loadedLine));
    logger->Debug(std::string(format_.callbackPrefix) + ad.ToString());
    if (!data_) {
        // Another object on the same unit started this load; there is no record here to fill.
        return;
    }
    StopWatchdog();
    watchdogFired_ = false;
    isLoading_ = false;
    revenue_ = ad.revenue;
    loaded_.Raise();
    loadedStatusChanged_.Raise();
    data_->EndLoadingTime = DateTimeUtility::UtcNow();
    data_->Tag = ad.placement;
    data_->Id = ad.adUnitIdentifier;
    data_->Format = ad.adFormat;
    data_->Source = ad.networkName;
    data_->Country = MaxSdk::Current()->Configuration().countryCode;
    data_->CreativeId = ad.creativeIdentifier;
    data_->WaterfallLatency = ad.waterfallLatencyMillis;
    data_->NetworkPlacement = ad.networkPlacement;
    data_->SetEcpm(ad.revenue);
    adDataObtained_.Raise(data_);
}

void UnitFullscreenAd::OnLoadFailed(const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.loadFailedLine) + AdUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    if (!data_) {
        return;
    }
    if (watchdogFired_ && !isLoading_) {
        // The watchdog has already reported this load as failed, and the module's retry is on its way.
        DebugLine(std::string(format_.ownTag) + std::string(LateFailureLine));
        return;
    }
    StopWatchdog();
    isLoading_ = false;
    failedToLoad_.Raise();
    errorData_ = std::make_shared<AdErrorDTO>();
    errorData_->OpType = AdOpError::Load;
    errorData_->Reason = std::to_string(error.code);
    data_->EndLoadingTime = DateTimeUtility::UtcNow();
    errorDataObtained_.Raise(data_, errorData_);
}

void UnitFullscreenAd::OnWatchdog() {
    watchdog_ = {};
    if (!isLoading_) {
        return;
    }
    Logger()->Error(std::string(format_.ownTag) + std::string(WatchdogLine) + AdUnitId);
    watchdogFired_ = true;
    isLoading_ = false;
    failedToLoad_.Raise();
    errorData_ = std::make_shared<AdErrorDTO>();
    errorData_->OpType = AdOpError::Load;
    errorData_->Reason = std::string(WatchdogReason);
    data_->EndLoadingTime = DateTimeUtility::UtcNow();
    errorDataObtained_.Raise(data_, errorData_);
}

void UnitFullscreenAd::OnDisplayed() {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.displayedLine));
    EnsureRecords();
    isShowing_ = true;
    shown_.Raise(data_);
}

void UnitFullscreenAd::OnDisplayFailed(const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.displayFailedLine) + AdUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    EnsureRecords();
    isShowing_ = false;
    failedToShow_.Raise();
    errorData_ = std::make_shared<AdErrorDTO>();
    errorData_->OpType = AdOpError::Display;
    errorData_->Reason = std::to_string(error.code);
    data_->EndLoadingTime = DateTimeUtility::UtcNow();
    errorDataObtained_.Raise(data_, errorData_);
}

void UnitFullscreenAd::OnClicked() {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.clickedLine));
    clicked_.Raise();
}

void UnitFullscreenAd::OnHiddenCallback() {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.hiddenLine));
    isShowing_ = false;
    OnHidden();
}

void UnitFullscreenAd::OnRevenuePaid(const AdInfo& ad) {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.revenuePaidLine));
    EnsureRecords();
    revenueData_->Revenue(ad.revenue);
    revenueDataObtained_.Raise(data_, revenueData_);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
