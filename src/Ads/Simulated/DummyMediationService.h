#pragma once
// A mediation service without a network: five simulated ad objects (Dummy...Ad) that load after
// the configured delays and succeed or fail by the switches of DummyMediationServiceConfig, so that
// the ad module and its formats run end to end without any SDK. Its start ends inside the module's
// call (Initialized, or FailedToInitialize when InitializeSuccessfully is off); it reports no ad
// data, revenue or errors. It offers all five formats, the MREC too. The configuration is read
// again at every operation, so a change applies at the next one; without the asset the values of a
// new asset apply, after one warning.
//
// Nothing registers it by itself: a build that wants it calls DeclareLaunchEntry() (or
// RunLaunchEntry()) before the ad module starts. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Ads/MediationService.h"
#include "Ads/Simulated/DummyAdFormat.h"
#include "Ads/Simulated/DummyAppOpenAd.h"
#include "Ads/Simulated/DummyBannerAd.h"
#include "Ads/Simulated/DummyInterstitialAd.h"
#include "Ads/Simulated/DummyMediationServiceConfig.h"
#include "Ads/Simulated/DummyMrecAd.h"
#include "Ads/Simulated/DummyRewardedVideoAd.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

class DummyMediationService final : public MediationService<DummyMediationService, DummyMediationServiceConfig>,
                                    public IAppOpenAdHandler,
                                    public IMrecAdHandler {
    friend class QuillmereGames::Service<DummyMediationService, Lumara, LumaraConfig, LumaraDebugger>;

public:
    static constexpr std::string_view ClassName = "DummyMediationService";
    static constexpr std::string_view LoggerName = "Lumara-Dummy";
    static constexpr std::string_view Version = "1.0.0";
    static constexpr std::string_view MissingConfigLine =
        "There is no DummyMediationServiceConfig; the simulated ads use the values of a new asset.";
    /// The delay's field name, its value.
    static constexpr std::string_view NegativeDelayLine = "{0} is {1}, less than 0; the load does not wait.";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using MediationService::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// "1.0.0".
    std::string SDKVersion() const override { return std::string(Version); }
    /// The configuration asset, kept once found; none while there is none.
    std::shared_ptr<DummyMediationServiceConfig> TypedServiceConfig() override;
    /// The simulated network has no debugging screen.
    void OpenDebugMenu() override {}

    std::shared_ptr<IAdPartialScreen> Banner() const override { return banner_; }
    std::shared_ptr<IAdFullScreen> Interstitial() const override { return interstitial_; }
    std::shared_ptr<IAdFullScreen> RewardedVideo() const override { return rewardedVideo_; }
    std::shared_ptr<IAdFullScreen> AppOpen() const override { return appOpen_; }
    std::shared_ptr<IAdPartialScreen> Mrec() const override { return mrec_; }

    /// The values in force now: the asset's, or (after MissingConfigLine, once) a new asset's.
    std::shared_ptr<const DummyMediationServiceConfig> Settings();
    /// Runs `done` once the format's load delay (read now) has passed in real time, on the main
    /// thread; at once, inside this call, for 0 and (after NegativeDelayLine) for a negative delay.
    /// The wait belongs to the service.
    void AfterLoadDelay(const DummyAdFormat& format, std::function<void()> done);

protected:
    void Initialize(SetResult setResult) override;

private:
    DummyMediationService();

    std::shared_ptr<DummyBannerAd> banner_;
    std::shared_ptr<DummyInterstitialAd> interstitial_;
    std::shared_ptr<DummyRewardedVideoAd> rewardedVideo_;
    std::shared_ptr<DummyAppOpenAd> appOpen_;
    std::shared_ptr<DummyMrecAd> mrec_;
    std::shared_ptr<const DummyMediationServiceConfig> newAssetValues_;
    bool warnedAboutMissingConfig_ = false;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
