/*
 * Owns the five simulated ads and provides the configuration, logger and load timer they share.
 * The ads call back into the service instance for these, while Initialize prepares them and then
 * reports the configured result before returning.
 */
#include "Ads/Simulated/DummyMediationService.h"

#include <utility>

#include "Engine/Core/DelayedCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

// The fallback configuration is built here once, so Settings has something to return when there is
// no asset.
DummyMediationService::DummyMediationService()
    : banner_(std::make_shared<DummyBannerAd>()), interstitial_(std::make_shared<DummyInterstitialAd>()),
      rewardedVideo_(std::make_shared<DummyRewardedVideoAd>()), appOpen_(std::make_shared<DummyAppOpenAd>()),
      mrec_(std::make_shared<DummyMrecAd>()), newAssetValues_(std::make_shared<DummyMediationServiceConfig>()) {}

std::shared_ptr<Logging::ILog> DummyMediationService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

std::shared_ptr<DummyMediationServiceConfig> DummyMediationService::TypedServiceConfig() {
    return QZUtility::KeptConfig<DummyMediationServiceConfig>();
}

// Callers dereference the result unchecked, so both paths must give a non-null pointer.
std::shared_ptr<const DummyMediationServiceConfig> DummyMediationService::Settings() {
    if (auto config = TypedServiceConfig()) {
        return config;
    }
    if (!warnedAboutMissingConfig_) {
        warnedAboutMissingConfig_ = true;
        Logger()->Warn(MissingConfigLine);
    }
    return newAssetValues_;
}

void DummyMediationService::AfterLoadDelay(const DummyAdFormat& format, std::function<void()> done) {
    const std::int32_t delay = Settings().get()->*format.loadDelay;
    if (delay < 0) {
        Logger()->WarnFormat(NegativeDelayLine, format.delayName, delay);
    }
    // Zero and negative delays share this path: -2 logs the warning and runs done before
    // returning, 0 runs it silently, and 3 goes on to the timer.
    if (delay <= 0) {
        done();
        return;
    }
    Engine::DelayedCall::After(lifetime_.Token(), static_cast<double>(delay), std::move(done), Engine::TimeKind::Real);
}

void DummyMediationService::Initialize(SetResult setResult) {
    banner_->Initialize();
    interstitial_->Initialize();
    rewardedVideo_->Initialize();
    appOpen_->Initialize();
    mrec_->Initialize();
    // An empty setResult is accepted: the ads are still initialized and the outcome is not
    // reported.
    if (setResult) {
        setResult(Settings()->InitializeSuccessfully ? InitializationResult::Initialized
                                                     : InitializationResult::FailedToInitialize);
    }
}

} // namespace QuillmereGames::LumaraModule::Services::Dummy
