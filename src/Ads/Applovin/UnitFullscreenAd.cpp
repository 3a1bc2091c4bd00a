#include "Ads/Applovin/UnitFullscreenAd.h"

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

UnitFullscreenAd::UnitFullscreenAd(const std::string& adUnitId, const UnitFullscreenFormat& format)
    : AdUnitId(Trimmed(adUnitId)), ExtraParameters(DeviceExtraParameters()), format_(format) {}

UnitFullscreenAd::~UnitFullscreenAd() {
    watchdog_.Cancel();
    if (subscribedSdk_ && subscription_ != 0) {
        subscribedSdk_->Unsubscribe(subscription_);
    }
}

std::shared_ptr<Logging::ILog> UnitFullscreenAd::Logger() {
    return AdSupport::Logger();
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
    data_ = AdSupport::NewLoadRecord(AdUnitId, format_.format);
    errorData_ = std::make_shared<AdErrorDTO>();
    revenueData_ = std::make_shared<AdRevenueDTO>();
    const auto sdk = MaxSdk::Current();
    ((*sdk).*format_.load)(AdUnitId);
    AdSupport::Raise(loadedStatusChanged_);
    isLoading_ = true;
    watchdog_.Start([this] { OnWatchdog(); });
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
        data_ = AdSupport::NewLoadRecord(AdUnitId, format_.format);
    }
    if (!errorData_) {
        errorData_ = std::make_shared<AdErrorDTO>();
    }
    if (!revenueData_) {
        revenueData_ = std::make_shared<AdRevenueDTO>();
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
    watchdog_.Answered(false);
    isLoading_ = false;
    revenue_ = ad.revenue;
    AdSupport::Raise(loaded_);
    AdSupport::Raise(loadedStatusChanged_);
    AdSupport::CompleteLoadRecord(*data_, ad);
    AdSupport::Raise(adDataObtained_, data_);
}

void UnitFullscreenAd::OnLoadFailed(const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.loadFailedLine) + AdUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    if (!data_) {
        return;
    }
    if (watchdog_.Answered(true)) {
        // The watchdog has already reported this load as failed, and the module's retry is on its way.
        DebugLine(std::string(format_.ownTag) + std::string(LateFailureLine));
        return;
    }
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load,
                             std::to_string(error.code));
}

void UnitFullscreenAd::OnWatchdog() {
    if (!isLoading_) {
        return;
    }
    Logger()->Error(std::string(format_.ownTag) + std::string(WatchdogLine) + AdUnitId);
    isLoading_ = false;
    AdSupport::ReportFailure(failedToLoad_, errorDataObtained_, data_, errorData_, AdOpError::Load,
                             std::string(AdSupport::WatchdogReason));
}

void UnitFullscreenAd::OnDisplayed() {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.displayedLine));
    EnsureRecords();
    isShowing_ = true;
    AdSupport::Raise(shown_, data_);
}

void UnitFullscreenAd::OnDisplayFailed(const ErrorInfo& error) {
    const auto logger = Logger();
    logger->Error(std::string(format_.callbackPrefix) + std::string(format_.displayFailedLine) + AdUnitId);
    logger->Error(std::string(format_.callbackPrefix) + error.ToString());
    EnsureRecords();
    isShowing_ = false;
    AdSupport::ReportFailure(failedToShow_, errorDataObtained_, data_, errorData_, AdOpError::Display,
                             std::to_string(error.code));
}

void UnitFullscreenAd::OnClicked() {
    DebugLine(std::string(format_.callbackPrefix) + std::string(format_.clickedLine));
    AdSupport::Raise(clicked_);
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
    AdSupport::Raise(revenueDataObtained_, data_, revenueData_);
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
