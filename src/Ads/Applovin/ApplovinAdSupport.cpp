/*
 * Carries an ad object through one load: a record is opened when the load begins, then completed
 * from the SDK's ad or closed by a failure report, while a watchdog bounds the wait for an answer.
 * Handler sets pass through HandedOver, so a callback the SDK makes on its own thread reaches the
 * owner on the main thread, and only while that owner lives. Subscription and watchdog state
 * belongs to the single object that holds them; nothing here is shared between ads except the
 * fallback configuration.
 */
#include "Ads/Applovin/ApplovinAdSupport.h"

#include <utility>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Runtime/DateTimeUtility.h"

namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport {

std::shared_ptr<Logging::ILog> Logger() {
    return Logging::LogManager::GetLogger(LoggerName);
}

std::shared_ptr<const ApplovinMediationServiceConfig> Config() {
    if (auto config = QZUtility::KeptConfig<ApplovinMediationServiceConfig>()) {
        return config;
    }
    // Made once, at the first call that finds no asset, and returned by later calls that find none
    // either. The asset is looked up first on every call, so it takes over as soon as it exists.
    static const auto fresh = std::make_shared<const ApplovinMediationServiceConfig>();
    return fresh;
}

std::shared_ptr<AdDTO> NewLoadRecord(const std::string& adUnitId, std::string_view format) {
    auto record = std::make_shared<AdDTO>();
    record->Id = adUnitId;
    record->Format = std::string(format);
    record->StartLoadingTime = DateTimeUtility::UtcNow();
    record->MediationSource = std::string(MediationSource);
    return record;
}

// StartLoadingTime stays as NewLoadRecord set it, so the two times span the load. Id and Format
// are overwritten with the SDK's own; without network placement that field keeps what it held.
void CompleteLoadRecord(AdDTO& record, const Platform::AppLovin::AdInfo& ad, bool withNetworkPlacement) {
    record.EndLoadingTime = DateTimeUtility::UtcNow();
    record.Tag = ad.placement;
    record.Id = ad.adUnitIdentifier;
    record.Format = ad.adFormat;
    record.Source = ad.networkName;
    record.Country = Platform::AppLovin::MaxSdk::Current()->Configuration().countryCode;
    record.CreativeId = ad.creativeIdentifier;
    record.WaterfallLatency = ad.waterfallLatencyMillis;
    if (withNetworkPlacement) {
        record.NetworkPlacement = ad.networkPlacement;
    }
    record.SetEcpm(ad.revenue);
}

std::shared_ptr<AdErrorDTO> NewErrorRecord(AdOpError operation, std::string reason) {
    auto record = std::make_shared<AdErrorDTO>();
    record->OpType = operation;
    record->Reason = std::move(reason);
    return record;
}

void ReportFailure(const AdEvent& failed, const AdErrorEvent& errorObtained, const std::shared_ptr<AdDTO>& data,
                   std::shared_ptr<AdErrorDTO>& error, AdOpError operation, std::string reason) {
    // Raised before `error` is replaced: a subscriber that reads the owner's error record here
    // still finds the previous one. The new record is in place before errorObtained goes out, and
    // `data` may be null there.
    Raise(failed);
    error = NewErrorRecord(operation, std::move(reason));
    if (data) {
        data->EndLoadingTime = DateTimeUtility::UtcNow();
    }
    Raise(errorObtained, data, error);
}

Platform::AppLovin::FullscreenAdCallbacks HandedOver(Engine::Lifetime alive,
                                                     Platform::AppLovin::FullscreenAdCallbacks handlers) {
    // Each member is wrapped separately and an empty one stays empty. A callback added to the
    // struct needs its own line here, or it would run on the thread the SDK calls from.
    handlers.onLoaded = HandedOver(alive, std::move(handlers.onLoaded));
    handlers.onLoadFailed = HandedOver(alive, std::move(handlers.onLoadFailed));
    handlers.onDisplayed = HandedOver(alive, std::move(handlers.onDisplayed));
    handlers.onClicked = HandedOver(alive, std::move(handlers.onClicked));
    handlers.onHidden = HandedOver(alive, std::move(handlers.onHidden));
    handlers.onDisplayFailed = HandedOver(alive, std::move(handlers.onDisplayFailed));
    handlers.onRevenuePaid = HandedOver(alive, std::move(handlers.onRevenuePaid));
    handlers.onRewardReceived = HandedOver(alive, std::move(handlers.onRewardReceived));
    return handlers;
}

Platform::AppLovin::BannerCallbacks HandedOver(Engine::Lifetime alive, Platform::AppLovin::BannerCallbacks handlers) {
    handlers.onLoaded = HandedOver(alive, std::move(handlers.onLoaded));
    handlers.onLoadFailed = HandedOver(alive, std::move(handlers.onLoadFailed));
    handlers.onClicked = HandedOver(alive, std::move(handlers.onClicked));
    handlers.onRevenuePaid = HandedOver(alive, std::move(handlers.onRevenuePaid));
    handlers.onExpanded = HandedOver(alive, std::move(handlers.onExpanded));
    handlers.onCollapsed = HandedOver(alive, std::move(handlers.onCollapsed));
    return handlers;
}

void SdkSubscription::Hold(std::shared_ptr<Platform::AppLovin::IMaxSdk> sdk,
                           Platform::AppLovin::IMaxSdk::SubscriptionId id) {
    // The old id is ended with the SDK object it came from, so this must happen before sdk_ is
    // overwritten.
    Reset();
    sdk_ = std::move(sdk);
    id_ = id;
}

void SdkSubscription::Reset() {
    if (sdk_ && id_ != 0) {
        sdk_->Unsubscribe(id_);
    }
    sdk_.reset();
    id_ = 0;
}

void LoadWatchdog::Start(std::function<void()> onTimeout) {
    Cancel();
    wait_ = Engine::DelayedCall::After(
        lifetime_.Token(), LoadWatchdogSeconds,
        [this, onTimeout = std::move(onTimeout)] {
            // Set before the callback, because onTimeout may start the next load: its Start clears
            // the flag, and setting it afterwards would mark the new load as already timed out.
            fired_ = true;
            onTimeout();
        },
        Engine::TimeKind::Real);
}

bool LoadWatchdog::Answered(bool failed) {
    Engine::DelayedCall::Cancel(wait_);
    // Read before the flag is cleared. With a timeout at 60 s, a failure at 75 s gives true and a
    // success at 75 s gives false; a failure at 10 s stops the wait and gives false.
    const bool dropped = failed && fired_;
    fired_ = false;
    return dropped;
}

void LoadWatchdog::Cancel() {
    Engine::DelayedCall::Cancel(wait_);
    fired_ = false;
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin::AdSupport
