/*
 * Runs the ad module from its launch entry to the save signal. Start-up is a chain of callbacks:
 * Initialize waits for the other modules, StartService asks the service for its answer, and
 * OnServiceReady works out the no-ads state, reports the result and starts the formats. After
 * that, inventory, reachability, rewarded-close and save events drive the module through the On...
 * handlers. The flag noAds_ gates loading both in InitializeAds and after a reconnection, so it
 * has to be set before either one loads. Counters, times and the first-session flag share one
 * store, read with a fallback for absent or mistyped values.
 */
#include "Ads/Lumara.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Ads/AppOpenAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/LumaraFullscreenAdWrapper.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/AdIdUtility.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Foundation/Runtime/GlobalEventsManager.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Startup/ModuleWaiting.h"
#include "Foundation/Storage/Cofferly.h"
#include "Purchases/Inventory/Item.h"
#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::LumaraModule {

namespace {

using TuckeryModule::Tuckery;

// Exists for the side effect of its initialiser, which declares the launch entry during static
// initialisation. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool launch =
    Lumara::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);

// The format objects of this build, made in this order.
AdFormats BuildFormats() {
    AdFormats formats;
    formats.banner = std::make_shared<BannerAd>();
    formats.interstitial = std::make_shared<InterstitialAd>();
    formats.rewardedVideo = std::make_shared<RewardedVideoAd>();
    formats.appOpen = std::make_shared<AppOpenAd>();
    formats.mrec = std::make_shared<MrecAd>();
    return formats;
}

} // namespace

std::shared_ptr<Logging::ILog> Lumara::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

void Lumara::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

// A null service leaves the slot open: nothing is stored or logged, and a later call can still
// register one. The pointer is kept raw and the module never deletes it, so the service must
// outlive every use made of it here.
void Lumara::RegisterService(MediationService* service) {
    auto& self = Instance();
    if (self.service_ == nullptr) {
        self.service_ = service;
    }
    if (self.service_ != nullptr) {
        self.Logger()->Debug(std::string(RegisteringServiceLine) + Utilities::TypeNameOf(*self.service_));
    }
}

Lumara::MediationService* Lumara::Service() {
    return Instance().service_;
}

void Lumara::OpenDebugMenu() {
    if (auto* service = Service()) {
        service->OpenDebugMenu();
    }
}

void Lumara::SetNoAdsActive() {
    Instance().Logger()->Warn(SetNoAdsActiveLine);
}

// --- format objects ---

const AdFormats& Lumara::Formats() {
    // Built on first touch, so a set handed to UseFormats before that means the build's own
    // objects are never made.
    if (!formats_) {
        formats_ = std::make_unique<AdFormats>(BuildFormats());
    }
    return *formats_;
}

const std::shared_ptr<BannerAd>& Lumara::Banner() {
    return Instance().Formats().banner;
}

const std::shared_ptr<InterstitialAd>& Lumara::Interstitial() {
    return Instance().Formats().interstitial;
}

const std::shared_ptr<RewardedVideoAd>& Lumara::RewardedVideo() {
    return Instance().Formats().rewardedVideo;
}

const std::shared_ptr<AppOpenAd>& Lumara::AppOpen() {
    return Instance().Formats().appOpen;
}

const std::shared_ptr<MrecAd>& Lumara::Mrec() {
    return Instance().Formats().mrec;
}

// The check comes before formats_ is touched, so a refused set leaves the held one as it was.
// Accepting a set destroys the old AdFormats, and with it the shared_ptr slots that Banner() and
// its siblings returned by reference. InitializeAds works on the set held when it runs, so a set
// put in later would miss its Initialize calls and the rewarded-close subscription.
void Lumara::UseFormats(AdFormats formats) {
    if (!formats.banner || !formats.interstitial || !formats.rewardedVideo || !formats.appOpen || !formats.mrec) {
        throw std::invalid_argument("Every ad format slot needs a format object.");
    }
    Instance().formats_ = std::make_unique<AdFormats>(std::move(formats));
}

// --- state and store ---

bool Lumara::NoAds() {
    return Instance().noAds_;
}

bool Lumara::IsTesterDevice() {
    return Instance().isTesterDevice_;
}

Cofferly& Lumara::Store() {
    auto& self = Instance();
    if (!self.store_) {
        self.store_ = Cofferly::PlayerPrefs(std::string(StoreId), {}, false);
    }
    return *self.store_;
}

namespace {

/// The stored value, or `fallback` when the key is absent or (after an Error line) holds another
/// type: the next write of the key then replaces it.
template <class T>
T Stored(std::string_view key, T fallback) {
    // T has to be the type the matching setter writes, such as double for CumulativeRevenue and
    // std::int32_t for the impression counts. Changing one side alone sends existing values into
    // the catch branch.
    try {
        return Lumara::Store().Get<T>(key, fallback);
    } catch (const CofferlyTypeMismatch& mismatch) {
        Lumara::Instance().Logger()->Error(mismatch.what());
        return fallback;
    }
}

} // namespace

bool Lumara::FirstSession() {
    return Stored<bool>(FirstSessionKey, true);
}

std::chrono::system_clock::time_point Lumara::StoredTime(std::string_view key) {
    // The clock is read once, so an absent key, a mistyped value and an unreadable time all fall
    // back to the same moment.
    const auto now = DateTimeUtility::UtcNow();
    const StoredDateTime stored = Stored<StoredDateTime>(key, StoredDateTime::FromUtc(now));
    const auto time = stored.ToSystemTime();
    if (!time) {
        Instance().Logger()->Error(fmt::format("{} holds a time the clock cannot read.", key));
    }
    return time.value_or(now);
}

void Lumara::StoredTime(std::string_view key, std::chrono::system_clock::time_point value) {
    Store().Set(key, StoredDateTime::FromUtc(value));
}

double Lumara::CumulativeRevenue() {
    return Stored<double>(CumulativeRevenueKey, 0.0);
}

// Replaces the total and does not add to it: a caller that counts an impression reads first and
// writes the sum back, for example 0.5 read and 0.75 written after a 0.25 impression. The count
// setters below work the same way.
void Lumara::CumulativeRevenue(double value) {
    Store().Set(CumulativeRevenueKey, value);
}

std::int32_t Lumara::BannerImpressionCount() {
    return Stored<std::int32_t>(BannerImpressionCountKey, 0);
}

void Lumara::BannerImpressionCount(std::int32_t value) {
    Store().Set(BannerImpressionCountKey, value);
}

std::int32_t Lumara::InterstitialImpressionCount() {
    return Stored<std::int32_t>(InterstitialImpressionCountKey, 0);
}

void Lumara::InterstitialImpressionCount(std::int32_t value) {
    Store().Set(InterstitialImpressionCountKey, value);
}

std::int32_t Lumara::RewardedImpressionCount() {
    return Stored<std::int32_t>(RewardedImpressionCountKey, 0);
}

void Lumara::RewardedImpressionCount(std::int32_t value) {
    Store().Set(RewardedImpressionCountKey, value);
}

// --- start-up ---

void Lumara::Initialize(SetResult setResult) {
    // Kept before anything else because the result is reported from here on failure and from
    // OnServiceReady otherwise.
    _setResultCallback = std::move(setResult);
    // Leaving here means no wait and no subscription is set up. Past this point service_ stays
    // non-null, since RegisterService only ever fills an empty slot, and the later steps
    // dereference it without a check.
    if (service_ == nullptr) {
        SetFailureReason(Reason::NoService);
        _setResultCallback(InitializationResult::FailedToInitialize);
        Logger()->Error(NoServiceLine);
        return;
    }
    // Remote values first, then the inventory the no-ads state comes from; either outcome lets the
    // start go on.
    WaitForModule(ModuleType::Zephyrine, Logger(), ZephyrineRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>([this] {
                      WaitForModule(ModuleType::Tuckery, Logger(), TuckeryRequiredLine,
                                    Utilities::LifetimeGuard(alive_),
                                    Utilities::Delegate<void()>([this] { StartAfterPrerequisites(); }));
                  }));
}

// The tester check is started but not waited for, so its answer may come before or after the
// service's. The fullscreen wrapper is likewise initialised without requiring the service to have
// answered.
void Lumara::StartAfterPrerequisites() {
    CheckTesterDevice();
    StartService();
    LumaraFullscreenAdWrapper::Initialize();
}

void Lumara::CheckTesterDevice() {
    AdIdUtility::FetchAndDo(
        AdIdUtility::Callback([this](const std::string& adId) {
            std::string_view line = AdIdInvalidLine;
            if (!adId.empty()) {
                const auto config = Config();
                // A missing configuration counts as not listed. The comparison is an exact string
                // match, and a device that is not listed leaves isTesterDevice_ untouched.
                const bool listed =
                    config != nullptr && std::find(config->TestDeviceIds.begin(), config->TestDeviceIds.end(), adId) !=
                                             config->TestDeviceIds.end();
                if (listed) {
                    isTesterDevice_ = true;
                }
                line = listed ? TesterLine : NotTesterLine;
            }
            // The queued lambda holds the logger and a view of a static constant, not the module,
            // so it can run later without depending on this object or on adId.
            Engine::MainThreadDispatcher::Enqueue([logger = Logger(), line] { logger->Debug(line); });
        }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

void Lumara::StartService() {
    Logger()->Debug(std::string(InitializingServiceLine) + Utilities::TypeNameOf(*service_));
    // The flag keeps a repeated start from subscribing twice, which would run every reload check
    // twice per change. Events that arrive before the service is ready are dropped by
    // OnReachabilityChanged.
    if (!reachabilitySubscribed_) {
        reachabilitySubscribed_ = true;
        InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
            InternetConnectionManager::ReachabilityEvent::EventCallback(this, &Lumara::OnReachabilityChanged)
                .BoundTo(Utilities::LifetimeGuard(alive_)));
    }
    service_->Initialize();
    service_->WhenReady(Utilities::Delegate<void(InitializationResult)>([this](InitializationResult result) {
                            OnServiceReady(result);
                        }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

// The order of the tests matters: the configuration and its item are checked for null before Id()
// is read. Without either, no-ads is false.
bool Lumara::HoldsNoAdsItem() const {
    const auto config = Config();
    return config != nullptr && config->NoAdsItem != nullptr && Tuckery::HasItem(config->NoAdsItem->Id());
}

void Lumara::OnServiceReady(InitializationResult result) {
    // A failed service ends the start here: noAds_ is not worked out, the inventory and save
    // signals are not subscribed and the formats are not initialised.
    if (result == InitializationResult::FailedToInitialize) {
        Logger()->Error(Utilities::TypeNameOf(*service_) + std::string(ServiceFailedSuffix));
        _setResultCallback(result);
        return;
    }
    // Has to come before InitializeAds, which reads noAds_ to decide what to load.
    noAds_ = HoldsNoAdsItem();
    if (!readySubscribed_) {
        readySubscribed_ = true;
        const Utilities::LifetimeGuard owner(alive_);
        Tuckery::ItemAdded().Subscribe(
            TuckeryModule::InventoryEventDelegate(this, &Lumara::OnItemAdded).BoundTo(owner));
        Tuckery::ItemRemoved().Subscribe(
            TuckeryModule::InventoryEventDelegate(this, &Lumara::OnItemRemoved).BoundTo(owner));
    }
    Logger()->DebugFormat(NoAdsStatusLine, noAds_);
    if (!saveSubscribed_) {
        saveSubscribed_ = true;
        GlobalEventsManager::Save().Subscribe(
            Utilities::Delegate<void()>(this, &Lumara::OnSave).BoundTo(Utilities::LifetimeGuard(alive_)));
    }
    // The outcome is reported before the formats are initialised, so code the callback runs at
    // once finds them not yet started by this pass.
    _setResultCallback(result);
    InitializeAds();
}

void Lumara::InitializeAds() {
    const auto logger = Logger();
    logger->Debug(InitializingAdsLine);
    // All five are initialised even under no-ads or without a configuration, because a later
    // reconnection may load them.
    const AdFormats& formats = Formats();
    formats.banner->Initialize();
    formats.interstitial->Initialize();
    formats.rewardedVideo->Initialize();
    formats.appOpen->Initialize();
    formats.mrec->Initialize();

    const auto config = Config();
    if (config == nullptr) {
        return;
    }
    // The cap is read here to decide on the subscription and again at each close, so a cap lowered
    // to 0 later still switches the handler off.
    if (config->RewardedVideoInterstitialCap > 0) {
        formats.rewardedVideo->Closed().Subscribe(
            AdClosedEvent::Callback(this, &Lumara::OnRewardedVideoClosed).BoundTo(Utilities::LifetimeGuard(alive_)));
    }
    if (!noAds_) {
        if (config->AutoLoadBannerAfterInit) {
            logger->Debug(AutoLoadBannerLine);
            formats.banner->Load();
        }
        if (config->AutoLoadInterstitialAfterInit) {
            logger->Debug(AutoLoadInterstitialLine);
            formats.interstitial->Load();
        }
        if (config->AutoLoadAppOpenAfterInit) {
            logger->Debug(AutoLoadAppOpenLine);
            formats.appOpen->Load();
        }
    }
    // Rewarded videos are the player's choice, so no-ads leaves them on.
    if (config->AutoLoadRewardedVideoAfterInit) {
        logger->Debug(AutoLoadRewardedVideoLine);
        formats.rewardedVideo->Load();
    }
}

// --- what the module hears ---

void Lumara::OnItemAdded(const std::string& itemId, const std::int32_t& /*quantity*/) {
    const auto config = Config();
    if (itemId.empty() || config == nullptr || config->NoAdsItem == nullptr || itemId != config->NoAdsItem->Id()) {
        return;
    }
    // Adding the item again while no-ads is active does nothing more, so the banner and MREC are
    // torn down once per activation.
    if (noAds_) {
        return;
    }
    // Set before the teardown, so whatever reads NoAds() during Hide or Destroy already sees the
    // new state.
    noAds_ = true;
    const AdFormats& formats = Formats();
    formats.banner->Hide();
    formats.banner->Destroy();
    formats.mrec->Destroy();
    Logger()->DebugFormat(NoAdsLine, noAds_);
}

// The state is asked of the inventory again instead of being cleared, because this fires for other
// items too: removing an unrelated one leaves no-ads on.
void Lumara::OnItemRemoved(const std::string& /*itemId*/, const std::int32_t& /*quantity*/) {
    // Nothing is reloaded here: the next load request or reconnection brings the ads back.
    noAds_ = HoldsNoAdsItem();
    Logger()->DebugFormat(NoAdsLine, noAds_);
}

void Lumara::OnReachabilityChanged(const Engine::NetworkReachability& reachability) {
    const auto logger = Logger();
    const bool online = InternetConnectionManager::IsReachable(reachability);
    logger->Debug(std::string(GameIsLine) + (online ? "ONLINE" : "OFFLINE"));
    // Before the service is ready, loading is left to InitializeAds.
    if (!online || service_ == nullptr || !service_->Ready()) {
        return;
    }
    const AdFormats& formats = Formats();
    // An ad on screen is not missing even if it no longer counts as loaded, so no load starts in
    // the middle of a show. The banner is judged by IsLoaded alone.
    const auto missing = [](const IAd& ad) { return !ad.IsShowing() && !ad.IsLoaded(); };
    // These reloads do not look at the AutoLoad switches: a format that was never loaded at
    // start-up is loaded here too.
    if (!noAds_) {
        if (!formats.banner->IsLoaded()) {
            logger->Debug(ReloadBannerLine);
            formats.banner->Load();
        }
        if (missing(*formats.interstitial)) {
            logger->Debug(ReloadInterstitialLine);
            formats.interstitial->Load();
        }
        if (missing(*formats.appOpen)) {
            logger->Debug(ReloadAppOpenLine);
            formats.appOpen->Load();
        }
        if (missing(*formats.mrec)) {
            logger->Debug(ReloadMrecLine);
            formats.mrec->Load();
        }
    }
    if (missing(*formats.rewardedVideo)) {
        logger->Debug(ReloadRewardedVideoLine);
        formats.rewardedVideo->Load();
    }
}

// Pushes the next interstitial back after a rewarded video, whether or not the reward was earned,
// and never brings it forward. With a cap of 30 and a close at 12:00:00, a next show time of
// 12:00:10 moves to 12:00:30, while one of 12:01:00 stays.
void Lumara::OnRewardedVideoClosed(const bool& /*rewarded*/) {
    const auto config = Config();
    if (config == nullptr || config->RewardedVideoInterstitialCap <= 0) {
        return;
    }
    auto& interstitial = *Formats().interstitial;
    const auto next = DateTimeUtility::UtcNow() + std::chrono::seconds(config->RewardedVideoInterstitialCap);
    if (next > interstitial.NextShowTime()) {
        interstitial.NextShowTime(next);
    }
}

void Lumara::OnSave() {
    // Written on every save. Once the key exists FirstSession() stops falling back to true, even
    // within the first run.
    Store().Set(FirstSessionKey, false);
    Store().Save();
}

} // namespace QuillmereGames::LumaraModule
