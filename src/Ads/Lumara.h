#pragma once
// The ad module: the game's one entry to advertising. It holds the single mediation service that
// does the network work (the first to register; later registrations are ignored) and the five
// format objects, derives the no-ads state from the inventory, keeps the ad counters in its store
// "Lumara", reloads missing ads when the device comes back online and marks tester devices.
//
//     Lumara::RegisterService(&DummyMediationService::Instance());   // before the module starts
//     Lumara::Instance().Initialize();                                // the start-up chain does this
//     Lumara::RewardedVideo()->Show("DoubleCoins");
//
// Its launch entry (before the first scene) starts the debugger, registers LumaraConfig with remote
// configuration and starts the module when the configuration says AutoInitialize. The start waits
// for remote configuration and then for the inventory, whatever their outcomes, checks the
// advertising id against the tester list, starts the service and reports the service's outcome
// as its own; only then are the formats initialised and the configured ones loaded. Without a
// registered service the start fails with NoService and the Error NoServiceLine.
//
// The format objects exist from the first touch and are never replaced. The store is written only
// on the foundation's Save signal (quit and pause changes). Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "Ads/IAdFullScreen.h"
#include "Ads/IAdPartialScreen.h"
#include "Ads/IMediationService.h"
#include "Ads/LumaraConfig.h"
#include "Ads/LumaraDebugger.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Module.h"

namespace QuillmereGames {
class Cofferly;
}

namespace QuillmereGames::LumaraModule {

class AppOpenAd;
class BannerAd;
class InterstitialAd;
class MrecAd;
class RewardedVideoAd;

/// The module's format objects, one per slot.
struct AdFormats {
    std::shared_ptr<BannerAd> banner;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedVideoAd> rewardedVideo;
    std::shared_ptr<AppOpenAd> appOpen;
    std::shared_ptr<MrecAd> mrec;
};

class Lumara final : public Module<Lumara, LumaraConfig, LumaraDebugger> {
    using Base = Module<Lumara, LumaraConfig, LumaraDebugger>;
    friend Base;

public:
    using MediationService = IMediationService<IMediationServiceConfig>;

    static constexpr std::string_view ClassName = "Lumara";

    /// Before the registered service's class name.
    static constexpr std::string_view RegisteringServiceLine = "Registering Service: ";
    static constexpr std::string_view InitializingServiceLine = "Initializing Service: ";
    /// After the service's class name.
    static constexpr std::string_view ServiceFailedSuffix = " Service initialization failed.";
    static constexpr std::string_view NoServiceLine =
        "There isn't any lumara service registered. Please import a lumara service";
    static constexpr std::string_view ZephyrineRequiredLine =
        "Zephyrine is required for Lumara. Will continue after Zephyrine initialization";
    static constexpr std::string_view TuckeryRequiredLine =
        "Tuckery is required for Lumara. Will continue after Tuckery initialization";
    static constexpr std::string_view SetNoAdsActiveLine =
        "Attempting to set no ads active state when tuckery is available. This will be ignored!";
    static constexpr std::string_view NoAdsStatusLine = "NoAds Status: {0}";
    static constexpr std::string_view NoAdsLine = "NoAds: {0}";
    static constexpr std::string_view InitializingAdsLine = "Initializing ads...";
    static constexpr std::string_view AutoLoadBannerLine =
        "AutoLoadBannerAfterInit is enabled. Loading banner automatically.";
    static constexpr std::string_view AutoLoadInterstitialLine =
        "AutoLoadInterstitialAfterInit is enabled. Loading interstitial automatically.";
    static constexpr std::string_view AutoLoadAppOpenLine =
        "AutoLoadAppOpenAfterInit is enabled. Loading app open automatically.";
    static constexpr std::string_view AutoLoadRewardedVideoLine =
        "AutoLoadRewardedVideoAfterInit is enabled. Loading rewarded video automatically.";
    /// Followed by "ONLINE" or "OFFLINE".
    static constexpr std::string_view GameIsLine = "Game is ";
    static constexpr std::string_view ReloadBannerLine = "Reloading banner after being online";
    static constexpr std::string_view ReloadInterstitialLine = "Reloading interstitial after being online";
    static constexpr std::string_view ReloadAppOpenLine = "Reloading app open after being online";
    static constexpr std::string_view ReloadMrecLine = "Reloading mrec after being online";
    static constexpr std::string_view ReloadRewardedVideoLine = "Reloading rewarded video after being online";
    static constexpr std::string_view AdIdInvalidLine = "Ad ID is invalid.";
    static constexpr std::string_view TesterLine = "Ad ID is in the testers list.";
    static constexpr std::string_view NotTesterLine = "Ad ID isn't in the testers list.";

    /// The store's id and keys.
    static constexpr std::string_view StoreId = "Lumara";
    static constexpr std::string_view FirstSessionKey = "FirstSession";
    static constexpr std::string_view CumulativeRevenueKey = "CumulativeRevenue";
    static constexpr std::string_view BannerImpressionCountKey = "BannerImpressionCount";
    static constexpr std::string_view InterstitialImpressionCountKey = "InterstitialImpressionCount";
    static constexpr std::string_view RewardedImpressionCountKey = "RewardedImpressionCount";
    static constexpr std::string_view InterstitialAdNextShowTimeKey = "InterstitialAdNextShowTime";
    static constexpr std::string_view AppOpenAdNextShowTimeKey = "AppOpenAdNextShowTime";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// What the launch entry does: the debugger, LumaraConfig to remote configuration, and "Auto
    /// Initializing" with Initialize() when the configuration asks for it.
    static void Inject();

    /// Keeps `service` when none is registered yet; a later call never replaces it. Either way
    /// writes the Debug RegisteringServiceLine + the class name of the service kept.
    static void RegisterService(MediationService* service);
    /// The registered service; null until one registers.
    static MediationService* Service();
    /// Opens the registered service's debugging screen; nothing without a service.
    static void OpenDebugMenu();
    /// The no-ads state follows the inventory alone: writes the warning SetNoAdsActiveLine, nothing else.
    static void SetNoAdsActive();

    /// The format objects; never null, never replaced.
    static const std::shared_ptr<BannerAd>& Banner();
    static const std::shared_ptr<InterstitialAd>& Interstitial();
    static const std::shared_ptr<RewardedVideoAd>& RewardedVideo();
    static const std::shared_ptr<AppOpenAd>& AppOpen();
    static const std::shared_ptr<MrecAd>& Mrec();
    /// Tests and tools: the module holds these format objects (none may be null) instead of the
    /// build's until the next process reset. Call before the module starts.
    static void UseFormats(AdFormats formats);

    /// Whether the configured no-ads item is held, as worked out at the service's answer and at
    /// every inventory change since; false before. Read by the banner, interstitial, app-open and
    /// MREC formats; game code asks the inventory itself.
    static bool NoAds();
    /// The device's advertising id is in LumaraConfig::TestDeviceIds; once set it stays set for the run.
    static bool IsTesterDevice();

    /// True from install until the first Save signal of any run, then false.
    static bool FirstSession();
    /// US dollars of every ad impression so far, over all formats and runs. The writes here and
    /// below are the ad module's own (its formats and LumaraUtility); they reach storage with the
    /// next Save signal.
    static double CumulativeRevenue();
    static void CumulativeRevenue(double value);
    static std::int32_t BannerImpressionCount();
    static void BannerImpressionCount(std::int32_t value);
    static std::int32_t InterstitialImpressionCount();
    static void InterstitialImpressionCount(std::int32_t value);
    static std::int32_t RewardedImpressionCount();
    static void RewardedImpressionCount(std::int32_t value);
    /// The module's store "Lumara" (preferences, saved only on the Save signal), opened on first use.
    static Cofferly& Store();
    /// The UTC time stored under `key` (the formats' next show times); the current time when none
    /// is stored, or (after an Error line) the stored value is of another type or beyond the clock.
    static std::chrono::system_clock::time_point StoredTime(std::string_view key);
    static void StoredTime(std::string_view key, std::chrono::system_clock::time_point value);

protected:
    void Initialize(SetResult setResult) override;

private:
    Lumara() = default;

    const AdFormats& Formats();
    void StartAfterPrerequisites();
    void CheckTesterDevice();
    void StartService();
    void OnServiceReady(InitializationResult result);
    void InitializeAds();
    void OnItemAdded(const std::string& itemId, const std::int32_t& quantity);
    void OnItemRemoved(const std::string& itemId, const std::int32_t& quantity);
    void OnReachabilityChanged(const Engine::NetworkReachability& reachability);
    void OnRewardedVideoClosed(const bool& rewarded);
    void OnSave();
    /// The configured no-ads item is held.
    bool HoldsNoAdsItem() const;

    SetResult _setResultCallback;
    MediationService* service_ = nullptr;
    std::unique_ptr<AdFormats> formats_;
    std::shared_ptr<Cofferly> store_;
    bool noAds_ = false;
    bool isTesterDevice_ = false;
    bool reachabilitySubscribed_ = false;
    bool readySubscribed_ = false;
    bool saveSubscribed_ = false;
    // Owner token of the waits and subscriptions handed to other modules and the service.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::LumaraModule
