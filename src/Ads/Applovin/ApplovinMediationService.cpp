/*
 * Brings the AppLovin SDK up in stages and passes the player's consent on to it. Initialize checks
 * the key, subscribes to the SDK's report and waits for the consent module; StartSdk then starts
 * the SDK, and OnSdkInitialized finishes on the main thread by building the ads and answering
 * through _initEvent. Work that can outlive the service is tied to lifetime_ or alive_, so a late
 * report or consent change does not touch a destroyed object.
 */
#include "Ads/Applovin/ApplovinMediationService.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "Ads/Applovin/AppOpenAd.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/MrecAd.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Ads/Applovin/UnitInterstitialAd.h"
#include "Ads/Applovin/UnitRewardedVideoAd.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Storage/DataFolder.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/Startup/ModuleWaiting.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::LumaraModule::Services::Applovin {

namespace {

using DataUsageConsentModule::DataUsageConsentManager;
using DataUsageConsentModule::UserResponse;
using Platform::AppLovin::MaxSdk;

} // namespace

ApplovinMediationService::ApplovinMediationService()
    : appOpen_(std::make_shared<AppOpenAd>()), mrec_(std::make_shared<MrecAd>()) {}

ApplovinMediationService::~ApplovinMediationService() {
    // Empty when Initialize was never reached or stopped at an invalid key, as nothing was
    // subscribed then.
    if (initializedSdk_) {
        initializedSdk_->Unsubscribe(initializedSubscription_);
    }
}

std::shared_ptr<Logging::ILog> ApplovinMediationService::Logger() const {
    return AdSupport::Logger();
}

void ApplovinMediationService::Inject() {
    RemoteConfig::Zephyrine::RegisterConfig(Instance().TypedServiceConfig());
    RunLaunchEntry();
}

bool ApplovinMediationService::DeclareLaunchEntry(int order) {
    return Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(ClassName), &Inject, order);
}

std::string ApplovinMediationService::SDKVersion() const {
    return MaxSdk::Current()->Version();
}

const ApplovinSettings& ApplovinMediationService::Settings() {
    if (!settings_) {
        settings_ = ApplovinSettings::Load(Engine::DataFolder::Path());
    }
    return *settings_;
}

std::shared_ptr<ApplovinMediationServiceConfig> ApplovinMediationService::TypedServiceConfig() {
    auto config = QZUtility::KeptConfig<ApplovinMediationServiceConfig>();
    // The settings go into each asset once: a second call with the same asset skips this, while a
    // different asset gets them again. The weak pointer lets an asset be released; once it is
    // gone, lock() gives null and the next asset counts as new.
    if (config && settledConfig_.lock() != config) {
        settledConfig_ = config;
        Settings().ApplyTo(*config);
    }
    return config;
}

void ApplovinMediationService::OpenDebugMenu() {
    MaxSdk::Current()->ShowMediationDebugger();
}

void ApplovinMediationService::Initialize(SetResult setResult) {
    _initEvent = std::move(setResult);
    const auto config = TypedServiceConfig();
    if (config) {
        // A key set for this run is the one in use, whatever the asset holds.
        Settings().ApplyTo(*config);
    }
    // Without a key the SDK is neither subscribed to nor started. The reason is stored before the
    // answer, so that whoever receives the failure can already read it.
    if (!config || config->ApplicationID().empty()) {
        Logger()->Error(InvalidApplicationIdLine);
        SetFailureReason(Reason::InvalidConfig);
        _initEvent(InitializationResult::FailedToInitialize);
        return;
    }
    const auto sdk = MaxSdk::Current();
    // The SDK reports on a thread of its own; the report is handled on the main thread.
    const Engine::Lifetime alive = lifetime_.Token();
    // The subscription comes before anything that can start the SDK, so its report cannot be
    // missed. The SDK object is kept because the destructor has to unsubscribe from this very one.
    initializedSdk_ = sdk;
    initializedSubscription_ =
        sdk->SubscribeInitialized([alive, this](const Platform::AppLovin::SdkConfiguration& configuration) {
            // The configuration is copied into the posted work, since the SDK's reference need not
            // outlive the callback. `this` is used only after the check on the main thread, where
            // the service may have gone in the meantime.
            Engine::MainThreadDispatcher::Enqueue([alive, this, configuration] {
                if (alive.IsAlive()) {
                    OnSdkInitialized(configuration);
                }
            });
        });
    sdk->SetVerboseLogging(config->VerboseLogging);
    sdk->SetSdkKey(config->ApplicationID());
    WaitForModule(ModuleType::DataUsageConsentManager, Logger(), ConsentRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>([this] { StartSdk(); }));
}

void ApplovinMediationService::StartSdk() {
    if (sdkStarted_) {
        return;
    }
    // Set before the call, so that a second arrival here, even from within InitializeSdk, returns
    // at once.
    sdkStarted_ = true;
    MaxSdk::Current()->InitializeSdk();
}

void ApplovinMediationService::OnSdkInitialized(const Platform::AppLovin::SdkConfiguration& configuration) {
    const auto logger = Logger();
    logger->DebugFormat(InitializedLine, Utilities::BoolText(configuration.isSuccessfullyInitialized));
    logger->DebugFormat(ConsentStatusLine, Platform::AppLovin::ToString(configuration.consentDialogState));
    logger->Debug(std::string(CountryCodeLine) + configuration.countryCode);

    const auto sdk = MaxSdk::Current();
    const auto config = TypedServiceConfig();
    // Without an asset the sound is off; with one, MuteAudio decides.
    sdk->SetMuted(config == nullptr || config->MuteAudio);
    const bool tester = Lumara::IsTesterDevice();
    sdk->SetCreativeDebuggerEnabled(tester);
    if (const auto moduleConfig = Lumara::Config();
        tester && moduleConfig && moduleConfig->OpenMediationDebuggerOnTestDevices) {
        OpenDebugMenu();
    }
    // Consent reaches the SDK before any ad object below is made or initialised, so no load of
    // theirs can precede it.
    ForwardConsent();

    // What the business facades choose without fast units: the single-unit ads on the main ids.
    const std::string bannerId = config ? config->BannerID() : std::string();
    const std::string interstitialId = config ? config->InterstitialID() : std::string();
    const std::string rewardedId = config ? config->RewardedVideoID() : std::string();
    // A missing asset gives empty ids, yet the objects are still made, so the getters return an ad
    // from here on.
    banner_ = UnitBannerAd::New(bannerId);
    interstitial_ = std::make_shared<Interstitials::UnitInterstitialAd>(interstitialId);
    rewardedVideo_ = std::make_shared<RewardedVideos::UnitRewardedVideoAd>(rewardedId);
    banner_->Initialize();
    interstitial_->Initialize();
    rewardedVideo_->Initialize();
    appOpen_->Initialize();
    mrec_->Initialize();

    // Answered last among the set-up steps: a listener that asks for an ad from within the answer
    // finds all five initialised.
    if (_initEvent) {
        _initEvent(configuration.isSuccessfullyInitialized ? InitializationResult::Initialized
                                                           : InitializationResult::FailedToInitialize);
    }
    if (configuration.isSuccessfullyInitialized) {
        // The state at start was forwarded above, so this covers later changes only. The guard on
        // alive_ ends the subscription's effect together with the service.
        DataUsageConsentManager::ConsentUpdated().Subscribe(Utilities::GameEvent<>::EventCallback([this] {
                                                                ForwardConsent();
                                                            }).BoundTo(Utilities::LifetimeGuard(alive_)));
    }
}

void ApplovinMediationService::ForwardConsent() {
    const UserResponse response = DataUsageConsentManager::GetConsent(APPLOVIN_TEMPLATE_ID);
    // Unknown sends nothing, which leaves the SDK with the consent it already has. Yes sends true
    // and any other answer false; the response is logged in each case.
    if (response != UserResponse::Unknown) {
        MaxSdk::Current()->SetHasUserConsent(response == UserResponse::Yes);
    }
    Logger()->DebugFormat(ConsentLine, Utilities::EnumName(response));
}

} // namespace QuillmereGames::LumaraModule::Services::Applovin
