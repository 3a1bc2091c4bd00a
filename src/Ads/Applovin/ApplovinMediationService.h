#pragma once
// The ad module's mediation service on the AppLovin MAX network. Its launch entry (Inject) registers
// the configuration asset with remote configuration and the service with Lumara. When the module
// starts it, it checks the SDK key in use (the asset's, or the one ApplovinSettings gives), gives the
// SDK its settings and key, waits for the consent module (any outcome) and starts the SDK once. At
// the SDK's report it sets muting and the debuggers, forwards the player's consent (template
// "fHczTMzX8"), makes the banner, interstitial and rewarded ads, initialises them and the app-open
// and MREC ads the service was made with, and answers: Initialized when the SDK started,
// else FailedToInitialize (the objects exist either way). Only after a successful start are later
// consent changes forwarded.
//
// The SDK's initialised notification comes on a thread of the SDK's: it is handed to the main
// thread before anything happens. The ad objects are never replaced once made. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/ApplovinSettings.h"
#include "Ads/MediationService.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"

namespace Platform::AppLovin {
class IMaxSdk;
struct SdkConfiguration;
} // namespace Platform::AppLovin

namespace QuillmereGames::LumaraModule::Services::Applovin {

class ApplovinMediationService final
    : public MediationService<ApplovinMediationService, ApplovinMediationServiceConfig>,
      public IAppOpenAdHandler,
      public IMrecAdHandler {
    friend class QuillmereGames::Service<ApplovinMediationService, Lumara, LumaraConfig, LumaraDebugger>;

public:
    static constexpr std::string_view ClassName = "ApplovinMediationService";
    static constexpr std::string_view LoggerName = AdSupport::LoggerName;
    /// The consent platform's template of AppLovin.
    static constexpr std::string_view APPLOVIN_TEMPLATE_ID = "fHczTMzX8";

    static constexpr std::string_view InvalidApplicationIdLine = "Application ID is invalid!";
    static constexpr std::string_view ConsentRequiredLine =
        "DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
        "DataUsageConsentManager initialization";
    static constexpr std::string_view InitializedLine = "Initialized: {0}";
    static constexpr std::string_view ConsentStatusLine = "Consent Status: {0}";
    /// Followed by the country code.
    static constexpr std::string_view CountryCodeLine = "Country Code: ";
    static constexpr std::string_view ConsentLine = "Applovin consent: {0}";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using MediationService::Initialize;

    ~ApplovinMediationService() override;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The launch entry: the configuration to remote configuration, then the service to Lumara.
    static void Inject();
    /// Declares Inject as the service's launch entry (before the first scene). Returns true.
    static bool DeclareLaunchEntry(int order = 0);

    /// The SDK's version text.
    std::string SDKVersion() const override;
    /// The configuration asset with the key of the settings, kept once found; none while there is none.
    std::shared_ptr<ApplovinMediationServiceConfig> TypedServiceConfig() override;
    /// Opens the SDK's mediation debugger.
    void OpenDebugMenu() override;

    /// Empty until the SDK has reported its start.
    std::shared_ptr<IAdPartialScreen> Banner() const override { return banner_; }
    std::shared_ptr<IAdFullScreen> Interstitial() const override { return interstitial_; }
    std::shared_ptr<IAdFullScreen> RewardedVideo() const override { return rewardedVideo_; }
    /// Made with the service, initialised once the SDK has reported its start.
    std::shared_ptr<IAdFullScreen> AppOpen() const override { return appOpen_; }
    std::shared_ptr<IAdPartialScreen> Mrec() const override { return mrec_; }

protected:
    void Initialize(SetResult setResult) override;

private:
    ApplovinMediationService();

    /// The settings of this run, read once.
    const ApplovinSettings& Settings();
    void StartSdk();
    void OnSdkInitialized(const Platform::AppLovin::SdkConfiguration& configuration);
    void ForwardConsent();

    SetResult _initEvent;
    std::optional<ApplovinSettings> settings_;
    /// The asset the settings' key was put into.
    std::weak_ptr<ApplovinMediationServiceConfig> settledConfig_;
    /// The SDK whose initialised notification is subscribed, and the subscription.
    std::shared_ptr<Platform::AppLovin::IMaxSdk> initializedSdk_;
    std::uint64_t initializedSubscription_ = 0;
    std::shared_ptr<IAdPartialScreen> banner_;
    std::shared_ptr<IAdFullScreen> interstitial_;
    std::shared_ptr<IAdFullScreen> rewardedVideo_;
    const std::shared_ptr<IAdFullScreen> appOpen_;
    const std::shared_ptr<IAdPartialScreen> mrec_;
    bool sdkStarted_ = false;
    // Owner of the waits and subscriptions handed to the consent module and the SDK.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::LumaraModule::Services::Applovin
