#include "BootCommand.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Ads/AppOpenAd.h"
#include "Ads/Applovin/ApplovinAdSupport.h"
#include "Ads/Applovin/ApplovinMediationService.h"
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"
#include "Ads/Applovin/ApplovinSandboxKey.h"
#include "Ads/Applovin/BusinessBannerAd.h"
#include "Ads/Applovin/UnitBannerAd.h"
#include "Ads/BannerAd.h"
#include "Ads/InterstitialAd.h"
#include "Ads/Lumara.h"
#include "Ads/MrecAd.h"
#include "Ads/RewardedVideoAd.h"
#include "Ads/Simulated/DummyMediationService.h"
#include "AdsCommand.h"
#include "Analytics/Consent/ConsentAnswerPrompt.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Consent/DetailedConsentView.h"
#include "Analytics/Consent/UsercentricsDataUsageConsentService.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsService.h"
#include "Analytics/Services/Admost/AdmostAnalyticsService.h"
#include "Analytics/Services/Firebase/FirebaseAnalyticsService.h"
#include "AppSession.h"
#include "BootProgress.h"
#include "PlayCommand.h"
#include "Engagement/Arbel/Arbel.h"
#include "Engagement/Heraldine/Heraldine.h"
#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Wardell/Wardell.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Bridges/QZServicesBridge.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Storage/Encryptor.h"
#include "Foundation/Storage/StorePassphrase.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Startup/GameInitializer.h"
#include "Platform/Adjust/SimulatedAdjust.h"
#include "Platform/Admost/SimulatedAdmost.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "Platform/AppLovin/SimulatedMaxSdk.h"
#include "Platform/AppLovin/SimulatedMaxSdkScript.h"
#include "Platform/Firebase/SimulatedFirebase.h"
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"
#include "Platform/Notifications/SimulatedAndroidNotifications.h"
#include "Platform/OnlineServices/IOnlineServices.h"
#include "Platform/Store/PlaySignature.h"
#include "Platform/Store/SimulatedGooglePlayStore.h"
#include "Platform/Usercentrics/SimulatedUsercentrics.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/Simulated/SimulationPurchasingService.h"
#include "Purchases/Tradwell.h"
#include "Purchases/UnityIap/UnityIapService.h"
#include "RemoteConfigBoot.h"
#include "UI/Localization/Polyglen.h"

namespace Longshot::App {

namespace {

using QuillmereGames::GameInitializeManager;
using QuillmereGames::InitializationResult;

/// Game time the chain gets to reach the game scene before the boot gives up.
constexpr double BootLimitSeconds = 120.0;
/// Real seconds the boot gives the ad loads of the start-up before it reports the formats.
constexpr double AdLoadLimitSeconds = 60.0;

std::string Join(const std::vector<std::string>& names) {
    if (names.empty()) {
        return "none";
    }
    std::string out;
    for (const auto& name : names) {
        if (!out.empty()) {
            out += ", ";
        }
        out += name;
    }
    return out;
}

/// A named logger's line without the application's tag after it.
std::string LineText(const std::string& message) {
    return message.substr(0, message.find('\n'));
}

/// The step name at the start of an outcome line ("Lumara initialized in ..."), or empty.
std::string StepOf(const std::string& line) {
    const auto end = line.find(" initialized in ");
    return end == std::string::npos ? std::string() : line.substr(0, end);
}

/// Why a failed module step failed, when the step is a module the chain started.
std::string ReasonOf(const std::string& step) {
    const auto type = QuillmereGames::Utilities::ParseEnum<QuillmereGames::ModuleType>(step);
    if (!type) {
        return {};
    }
    const auto module = QuillmereGames::StartupModules::Get(*type);
    if (!module || module.handler->State().Value() != InitializationResult::FailedToInitialize) {
        return {};
    }
    return QuillmereGames::Utilities::EnumName(module.handler->FailureReason());
}

/// Shows the chain's lines while the boot runs: each step's outcome line (with the module's
/// failure reason) through the progress display, and the chain's errors kept for the report.
class ChainLines {
public:
    explicit ChainLines(BootProgress& progress) : progress_(progress) {
        token_ = Engine::DeviceLog::AddSink([this](const Engine::LogEntry& entry) { Take(entry); });
    }
    ~ChainLines() { Engine::DeviceLog::RemoveSink(token_); }
    ChainLines(const ChainLines&) = delete;
    ChainLines& operator=(const ChainLines&) = delete;

    std::vector<std::string> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

private:
    void Take(const Engine::LogEntry& entry) {
        if (entry.tag != GameInitializeManager::ClassName) {
            return;
        }
        if (entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception) {
            std::lock_guard lock(mutex_);
            errors_.push_back(LineText(entry.message));
            return;
        }
        std::string line = LineText(entry.message);
        const std::string step = StepOf(line);
        if (entry.type != Engine::LogType::Log || step.empty()) {
            return;
        }
        if (const std::string reason = ReasonOf(step); !reason.empty()) {
            line += " (" + reason + ")";
        }
        progress_.Line(line);
    }

    BootProgress& progress_;
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::uint64_t token_ = 0;
};

/// The localization module's outcome and language; it starts by itself at launch.
std::string LocalizationText() {
    using QuillmereGames::Localization::Polyglen;
    auto* module = Polyglen::Instance();
    if (module == nullptr || !Polyglen::IsReady()) {
        return "localization: not ready";
    }
    const std::string code = Polyglen::ActiveLanguageCode();
    return fmt::format("localization: {}, language {}", QuillmereGames::Utilities::EnumName(module->State().Value()),
                       code.empty() ? "none" : code);
}

/// Plays the player at the consent prompts: the platform's first layer answers as the options
/// say (accept or deny all), and the game's own prompt, which offers only acceptance, is confirmed.
class ConsentPlayer {
public:
    ConsentPlayer(ConsentAnswer answer, std::shared_ptr<Platform::Usercentrics::SimulatedUsercentrics> platform)
        : answer_(answer), platform_(std::move(platform)) {}

    /// Called between frames.
    void Look() {
        using QuillmereGames::DataUsageConsentModule::ConsentAnswerPrompt;
        using QuillmereGames::DataUsageConsentModule::DetailedConsentView;
        if (auto* prompt = Engine::Object::FindFirstObjectOfType<DetailedConsentView>()) {
            Engine::Button* button = prompt->okButton.Get();
            if (prompt != confirmed_.Get() && button != nullptr && button->Click()) {
                confirmed_ = prompt;
                asked_ = true;
                confirmedGamePrompt_ = true;
            }
        }
        if (auto* prompt = Engine::Object::FindFirstObjectOfType<ConsentAnswerPrompt>();
            prompt && !prompt->Answered()) {
            Engine::Button* button = answer_ == ConsentAnswer::Yes ? prompt->AcceptButton() : prompt->DeclineButton();
            if (button != nullptr && button->Click()) {
                asked_ = true;
            }
        }
    }
    bool Asked() const { return asked_ || PlatformAsked(); }
    /// The platform's first layer was shown (and answered as the options say).
    bool PlatformAsked() const {
        const auto calls = platform_->CallNames();
        return std::find(calls.begin(), calls.end(), "ShowFirstLayer") != calls.end();
    }
    bool ConfirmedGamePrompt() const { return confirmedGamePrompt_; }

private:
    ConsentAnswer answer_;
    std::shared_ptr<Platform::Usercentrics::SimulatedUsercentrics> platform_;
    Engine::Handle<QuillmereGames::DataUsageConsentModule::DetailedConsentView> confirmed_;
    bool asked_ = false;
    bool confirmedGamePrompt_ = false;
};

/// The consent platform as the options place the player; the player answers its first layer as
/// --consent says.
std::shared_ptr<Platform::Usercentrics::SimulatedUsercentrics> MakeConsentPlatform(const AppOptions& options) {
    namespace UC = Platform::Usercentrics;
    UC::UsercentricsScenario scenario =
        options.region == ConsentRegion::EuropeanEconomicArea ? UC::UsercentricsScenario::EuropeanEconomicArea()
        : options.region == ConsentRegion::California         ? UC::UsercentricsScenario::California()
                                                              : UC::UsercentricsScenario::Elsewhere();
    auto platform = std::make_shared<UC::SimulatedUsercentrics>(std::move(scenario));
    platform->SetLayerAnswer(options.consent == ConsentAnswer::Yes ? UC::LayerAnswer::AcceptAll
                                                                   : UC::LayerAnswer::DenyAll);
    return platform;
}

const char* RegionName(ConsentRegion region) {
    switch (region) {
    case ConsentRegion::EuropeanEconomicArea:
        return "the EEA";
    case ConsentRegion::California:
        return "California";
    case ConsentRegion::Elsewhere:
        break;
    }
    return "elsewhere";
}

/// What the consent module decided, for the report.
std::string ConsentText(const ConsentPlayer& player, ConsentAnswer answer) {
    using QuillmereGames::DataUsageConsentModule::DataUsageConsentManager;
    using QuillmereGames::Utilities::EnumName;
    std::string asked = "not asked";
    if (player.PlatformAsked()) {
        asked = fmt::format("asked by the platform's first layer, {}",
                            answer == ConsentAnswer::Yes ? "accepted all" : "denied all");
    } else if (player.ConfirmedGamePrompt()) {
        asked = "asked by the game's prompt, confirmed";
    } else if (player.Asked()) {
        asked = fmt::format("asked, answered {}", answer == ConsentAnswer::Yes ? "yes" : "no");
    }
    return fmt::format("consent: {}; stored answer {}; area {}{}", asked,
                       EnumName(DataUsageConsentManager::UserConsent()),
                       EnumName(DataUsageConsentManager::CurrentArea()),
                       DataUsageConsentManager::GeoLocationFetchingFailed() ? " (the geo lookup failed)" : "");
}

/// What the player owns, as the inventory read it from its store: "coinpack1 x2, helmet x1",
/// "empty", or why there is nothing to show.
std::string InventoryText() {
    using QuillmereGames::TuckeryModule::Tuckery;
    if (!Tuckery::Instance().Ready()) {
        return "not ready (" + QuillmereGames::Utilities::EnumName(Tuckery::Instance().State().Value()) + ")";
    }
    std::string text;
    for (const auto& entry : Tuckery::GetEntries()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += fmt::format("{} x{}", entry.item->Id(), entry.quantity);
    }
    return text.empty() ? std::string("empty") : text;
}

/// The purchasing service the command registers, and the simulated store it sells through.
struct Purchasing {
    /// "UnityIapService (simulated Google Play)" or "SimulationPurchasingService".
    std::string name;
    std::shared_ptr<Platform::Store::SimulatedGooglePlayStore> store;
};

/// The simulated store's signing key in the data folder: made at the first run, the private half
/// readable by its owner only. Empty on failure, with the reason in `problem`.
std::optional<Platform::Store::PlayKeyPair> StoreKeys(std::string& problem) {
    const auto folder = Engine::DataFolder::Path();
    const auto privateFile = folder / "google-play-signing-key.pem";
    const auto publicFile = folder / "google-play-public-key.txt";
    const auto privateKey = Engine::Files::ReadAll(privateFile);
    const auto publicKey = Engine::Files::ReadAll(publicFile);
    if (privateKey && publicKey && Platform::Store::PlaySignature::IsUsablePublicKey(*publicKey)) {
        return Platform::Store::PlayKeyPair{*privateKey, *publicKey};
    }
    auto keys = Platform::Store::PlaySignature::GenerateKeyPair();
    if (!keys) {
        problem = "the simulated store's signing key could not be made";
        return std::nullopt;
    }
    // Created unreadable to others from the start, not narrowed afterwards.
    const mode_t previous = ::umask(077);
    const auto written = Engine::Files::WriteAtomic(privateFile, keys->privateKeyPem);
    ::umask(previous);
    if (!written || !Engine::Files::WriteAtomic(publicFile, keys->publicKeyBase64)) {
        problem = "the simulated store's signing key could not be kept in the data folder";
        return std::nullopt;
    }
    return keys;
}

/// Registers the simulated purchasing service when asked for (the option, or the configuration's
/// simulation switch), else the store service over the simulated Google Play store.
std::optional<Purchasing> SetUpPurchasing(const AppOptions& options, std::string& problem) {
    using namespace QuillmereGames::TradwellModule;
    const auto config = Tradwell::Config();
    const auto* simulation = config ? config->SimulationConfig() : nullptr;
    if (options.simulatedPurchasing || (simulation != nullptr && simulation->Enabled())) {
        // One service per run: a process that boots again (the tests) chooses afresh.
        Engine::Launch::Unregister(UnityIapService::ClassName);
        SimulationPurchasingService::DeclareLaunchEntry();
        return Purchasing{std::string(SimulationPurchasingService::ClassName), nullptr};
    }
    const auto keys = StoreKeys(problem);
    if (!keys) {
        return std::nullopt;
    }
    const auto catalogueFile = Engine::Assets::ContentRoot() / "Store/GooglePlayCatalogue.json";
    Platform::Store::PlayCatalogue catalogue;
    try {
        catalogue = Engine::JsonReader::Parse(Engine::Files::ReadAll(catalogueFile).value_or(""))
                        .get<Platform::Store::PlayCatalogue>();
    } catch (const std::exception&) {
        problem = "the store catalogue " + catalogueFile.string() + " cannot be read";
        return std::nullopt;
    }
    auto store = Platform::Store::SimulatedGooglePlayStore::Create(
        std::move(catalogue), keys->privateKeyPem,
        Engine::DataFolder::Path() / std::string(Platform::Store::SimulatedGooglePlayStore::StateFileName));
    UnityIapService::Instance().SetPlatform(store);
    UnityIapService::Instance().SetFallbackPublicKey(keys->publicKeyBase64);
    Engine::Launch::Unregister(SimulationPurchasingService::ClassName);
    UnityIapService::DeclareLaunchEntry();
    return Purchasing{std::string(UnityIapService::ClassName) + " (simulated Google Play)", std::move(store)};
}

/// The ids of the configured products, in configuration order.
std::vector<std::string> KnownProductIds() {
    std::vector<std::string> ids;
    if (const auto config = QuillmereGames::TradwellModule::Tradwell::Config()) {
        for (const auto& product : config->Products()) {
            if (product) {
                ids.push_back(product->Id());
            }
        }
    }
    return ids;
}

/// Over AppLovin MAX, the banners and MREC the simulated SDK still holds, by ad unit: "MAX SDK
/// banners: longshot-android-banner-fast (showing); MRECs: none". Empty over another network.
std::string MaxScreenAdsText() {
    using QuillmereGames::LumaraModule::Lumara;
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationService;
    const auto sdk =
        std::dynamic_pointer_cast<Platform::AppLovin::SimulatedMaxSdk>(Platform::AppLovin::MaxSdk::Current());
    const auto config = QuillmereGames::LumaraModule::Services::Applovin::AdSupport::Config();
    if (!sdk || Lumara::Service() != &ApplovinMediationService::Instance()) {
        return {};
    }
    const auto held = [](const std::vector<std::string>& ids, const auto& find) {
        std::vector<std::string> found;
        for (const auto& id : ids) {
            if (const auto ad = find(id)) {
                found.push_back(id + (ad->visible ? " (showing)" : " (hidden)"));
            }
        }
        return Join(found);
    };
    return fmt::format("MAX SDK banners: {}; MRECs: {}",
                       held(config->BannerAdUnitIds(), [&sdk](const std::string& id) { return sdk->Banner(id); }),
                       held({config->MrecID()}, [&sdk](const std::string& id) { return sdk->Mrec(id); }));
}

/// `longshot buy`: the store is told how to answer, the purchase is asked for with the tags the shop
/// gives ("Shop" and the level number), and what followed is shown: the module's events with their
/// flags, the inventory before and after, the analytics records and what the store did.
int Buy(const AppOptions::Buy& buy, const Purchasing& purchasing, std::FILE* out, std::FILE* err) {
    using namespace QuillmereGames::TradwellModule;
    namespace S = Platform::Store;
    if (!purchasing.store) {
        fmt::print(err, "longshot: buy sells through the store service; the simulated purchasing service is on\n");
        return 2;
    }
    auto& store = *purchasing.store;
    constexpr double PaymentSeconds = 1.0;
    if (buy.answer == "cancel") {
        store.ScriptPurchase(
            S::PurchaseAnswer::Failed(S::PurchaseFailureReason::UserCancelled, 1).After(PaymentSeconds));
    } else if (buy.answer == "decline") {
        store.ScriptPurchase(
            S::PurchaseAnswer::Failed(S::PurchaseFailureReason::PaymentDeclined, 6).After(PaymentSeconds));
    } else if (buy.answer == "interrupted") {
        store.ScriptPurchase(S::PurchaseAnswer::Interrupted(2.0).After(PaymentSeconds));
    } else if (buy.answer == "deferred") {
        store.ScriptPurchase(S::PurchaseAnswer::Deferred(true).After(PaymentSeconds));
    } else {
        store.ScriptPurchase(S::PurchaseAnswer::Completed().After(PaymentSeconds));
    }
    const auto firebase = std::dynamic_pointer_cast<Platform::Firebase::SimulatedFirebaseAnalytics>(
        Platform::Firebase::FirebaseAnalytics::Current());
    const auto admost =
        std::dynamic_pointer_cast<Platform::Admost::SimulatedAdmost>(Platform::Admost::AdmostSdk::Current());
    const std::size_t firebaseBefore = firebase ? firebase->Events().size() : 0;
    const std::size_t admostBefore = admost ? admost->PurchaseReports().size() : 0;
    const std::size_t callsBefore = store.Calls().size();

    if (const std::string held = MaxScreenAdsText(); !held.empty()) {
        fmt::print(out, "{}\n", held);
    }
    fmt::print(out, "inventory before: {}\n", InventoryText());
    auto events = std::make_shared<std::vector<std::string>>();
    Tradwell::BusyStateChanged().Subscribe(
        [events](const bool& busy) { events->push_back(fmt::format("BusyStateChanged({})", busy)); });
    Tradwell::Purchased().Subscribe([events](const PurchaseInfo& info, const bool& notifyUser, const bool& renewal) {
        events->push_back(fmt::format("Purchased({}, notifyUser {}, isRenewal {}, tags {})",
                                      info.purchasedProduct ? info.purchasedProduct->Id() : "-", notifyUser, renewal,
                                      Join(info.purchaseTags)));
    });
    Tradwell::Failed().Subscribe(
        [events](const std::shared_ptr<IapProduct>& product, const PurchaseFailReason& reason, const bool& notifyUser) {
            events->push_back(fmt::format("Failed({}, {}, notifyUser {})", product ? product->Id() : "-",
                                          QuillmereGames::Utilities::EnumName(reason), notifyUser));
        });
    const auto level = QuillmereGames::PlayerData::Level();
    if (!Tradwell::TryPurchase(buy.productId, {"Shop", std::to_string(level)})) {
        fmt::print(err, "longshot: the purchase module is not ready, nothing was bought\n");
        return 1;
    }
    const auto paid = [&store, callsBefore] {
        const auto& calls = store.Calls();
        return std::any_of(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end(),
                           [](const std::string& call) { return call.starts_with("Paid("); });
    };
    // Long enough for the payment, an interrupted purchase's late completion and the failure wait.
    constexpr double AnswerSeconds = 8.0;
    const int frames = static_cast<int>(AnswerSeconds / Engine::Runtime::DefaultFrameSeconds);
    for (int frame = 0; frame < frames && !(buy.quitAfterPayment && paid()); ++frame) {
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    for (const auto& event : *events) {
        fmt::print(out, "event: {}\n", event);
    }
    fmt::print(out, "inventory after: {}\n", InventoryText());
    if (const std::string left = MaxScreenAdsText(); !left.empty()) {
        fmt::print(out, "{}\n", left);
    }
    std::vector<std::string> records;
    if (firebase) {
        const auto logged = firebase->Events();
        for (std::size_t i = firebaseBefore; i < logged.size(); ++i) {
            records.push_back("Firebase " + logged[i].name);
        }
    }
    if (admost) {
        const auto reports = admost->PurchaseReports();
        for (std::size_t i = admostBefore; i < reports.size(); ++i) {
            records.push_back(fmt::format("Admost purchase {} {}", reports[i].localPrice, reports[i].isoCurrencyCode));
        }
    }
    fmt::print(out, "analytics: {}\n", records.empty() ? std::string("none") : Join(records));
    const auto& calls = store.Calls();
    const std::vector<std::string> answered(calls.begin() + static_cast<std::ptrdiff_t>(callsBefore), calls.end());
    fmt::print(out, "store: {}\n", Join(answered));
    if (buy.quitAfterPayment && paid()) {
        fmt::print(out, "quit after the payment: the store keeps the purchase until the game confirms it\n");
    }
    return 0;
}

/// The purchase module's outcome over its service, what the configured products count as owned from
/// the inventory, and the purchases the store delivered again and the game took at this start:
/// "Initialized over UnityIapService (simulated Google Play); owned none; redelivered and granted none".
std::string PurchasesText(const Purchasing& purchasing) {
    using QuillmereGames::TradwellModule::Tradwell;
    auto& module = Tradwell::Instance();
    const InitializationResult state = module.State().Value();
    std::string text = QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        text += " (" + QuillmereGames::Utilities::EnumName(module.FailureReason()) + ")";
    }
    std::vector<std::string> owned;
    if (const auto config = Tradwell::Config()) {
        for (const auto& product : config->Products()) {
            if (product && Tradwell::IsPurchased(product)) {
                owned.push_back(product->Id());
            }
        }
    }
    std::vector<std::string> redelivered;
    if (purchasing.store) {
        for (const auto& call : purchasing.store->Calls()) {
            constexpr std::string_view prefix = "ProcessPurchase(";
            constexpr std::string_view suffix = "): Complete";
            if (call.starts_with(prefix) && call.ends_with(suffix)) {
                redelivered.push_back(call.substr(prefix.size(), call.size() - prefix.size() - suffix.size()));
            }
        }
    }
    return fmt::format("{} over {}; owned {}; redelivered and granted {}", text, purchasing.name,
                       owned.empty() ? std::string("none") : Join(owned),
                       redelivered.empty() ? std::string("none") : Join(redelivered));
}

/// A banner's or MREC's state: "not loaded", or "loaded" with whether it is on screen ("loaded, showing").
std::string PartialScreenText(const QuillmereGames::LumaraModule::IAdPartialScreen& ad) {
    if (!ad.IsLoaded() && !ad.IsShowing()) {
        return "not loaded";
    }
    return fmt::format("{}, {}", ad.IsLoaded() ? "loaded" : "not loaded", ad.IsShowing() ? "showing" : "hidden");
}

/// An interstitial's or app-open ad's state: "not loaded", or "loaded" with whether a show would be
/// refused for its spacing ("loaded, not capped").
std::string FullScreenText(const QuillmereGames::LumaraModule::FullScreenFormat& ad) {
    if (!ad.IsLoaded()) {
        return "not loaded";
    }
    return ad.IsCapped() ? "loaded, capped" : "loaded, not capped";
}

/// How the banner facade's fast-banner phase went, after "; ", in whole seconds (the SDK's answers
/// reach the main thread a frame or two after their time); empty before the facade exists.
std::string FastBannerPhaseText() {
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationService;
    using QuillmereGames::LumaraModule::Services::Applovin::BusinessBannerAd;
    const auto banner = std::dynamic_pointer_cast<BusinessBannerAd>(ApplovinMediationService::Instance().Banner());
    if (!banner) {
        return {};
    }
    const auto& phase = banner->FastBannerPhase();
    const auto seconds = [](double from, double to) { return std::to_string(std::lround(to - from)); };
    if (!phase.startedAt) {
        return banner->Current() == banner->FastBanner() ? "; fast banner phase not started"
                                                         : "; no fast banner phase (no fast banner unit)";
    }
    if (!phase.endedAt) {
        return fmt::format("; fast banner phase still running after {} s",
                           seconds(*phase.startedAt, Engine::Time::RealtimeSinceStartup()));
    }
    return fmt::format("; fast banner phase ended {} after {} s",
                       phase.timedOut ? "at its timeout" : "when the banner showed",
                       seconds(*phase.startedAt, *phase.endedAt));
}

/// The ad module's service; over AppLovin MAX with the SDK's version, the key in use and how the
/// fast-banner phase went: "ApplovinMediationService (simulated MAX SDK 13.0.1, sandbox key); fast
/// banner phase ended when the banner showed after 1 s".
std::string AdServiceText() {
    using QuillmereGames::LumaraModule::Lumara;
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationService;
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinSandboxKey;
    auto* service = Lumara::Service();
    if (service == nullptr) {
        return "no service";
    }
    std::string name = QuillmereGames::Utilities::TypeNameOf(*service);
    if (name != ApplovinMediationService::ClassName) {
        return name;
    }
    const std::string_view key = ApplovinSandboxKey::KeyText();
    return fmt::format("{} (simulated MAX SDK {}, {}){}", name, service->SDKVersion(),
                       key.empty() ? std::string_view("no SDK key") : key, FastBannerPhaseText());
}

/// The ad module's outcome over its service, the no-ads state, the tester check, the first-session
/// flag and the formats' states: "Initialized over DummyMediationService; no-ads off; tester device
/// no; first session yes; banner loaded, showing; interstitial loaded, not capped; app-open not
/// loaded; MREC not loaded".
std::string AdsText() {
    using QuillmereGames::LumaraModule::Lumara;
    auto& module = Lumara::Instance();
    const InitializationResult state = module.State().Value();
    std::string text = QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        text += " (" + QuillmereGames::Utilities::EnumName(module.FailureReason()) + ")";
    }
    return fmt::format("{} over {}; no-ads {}; tester device {}; first session {}; banner {}; interstitial {}; "
                       "app-open {}; MREC {}",
                       text, AdServiceText(), Lumara::NoAds() ? "on" : "off", Lumara::IsTesterDevice() ? "yes" : "no",
                       Lumara::FirstSession() ? "yes" : "no", PartialScreenText(*Lumara::Banner()),
                       FullScreenText(*Lumara::Interstitial()), FullScreenText(*Lumara::AppOpen()),
                       PartialScreenText(*Lumara::Mrec()));
}

/// Registers the ad module's one service: AppLovin MAX (its configuration with remote
/// configuration, then the service) on the simulated SDK with the shipped default script, given
/// the SDK's sandbox key when no key is set; or the simulated ad network. False, with the reason,
/// when the script cannot be read.
bool DeclareAdNetwork(AdNetwork network, std::string& problem) {
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationService;
    using QuillmereGames::LumaraModule::Services::Applovin::ApplovinSandboxKey;
    using QuillmereGames::LumaraModule::Services::Dummy::DummyMediationService;
    // One service per run: a process that boots again (the tests) chooses afresh.
    if (network == AdNetwork::Simulated) {
        Engine::Launch::Unregister(ApplovinMediationService::ClassName);
        DummyMediationService::DeclareLaunchEntry();
        return true;
    }
    using Platform::AppLovin::SimulatedMaxSdkScript;
    const auto scriptFile = Engine::Assets::ContentRoot() / SimulatedMaxSdkScript::ContentPath;
    SimulatedMaxSdkScript script;
    try {
        script =
            Engine::JsonReader::Parse(Engine::Files::ReadAll(scriptFile).value_or("")).get<SimulatedMaxSdkScript>();
    } catch (const std::exception&) {
        problem = "the simulated MAX SDK's script " + scriptFile.string() + " cannot be read";
        return false;
    }
    if (const auto sdk =
            std::dynamic_pointer_cast<Platform::AppLovin::SimulatedMaxSdk>(Platform::AppLovin::MaxSdk::Current())) {
        script.ApplyTo(*sdk);
    }
    Engine::Launch::Unregister(DummyMediationService::ClassName);
    ApplovinMediationService::DeclareLaunchEntry();
    ApplovinSandboxKey::GiveWhenNoneIsSet();
    return true;
}

/// The loads the ad module's start asked for end after the simulated network's delays: the boot
/// waits for them, at most AdLoadLimitSeconds, before it reports the formats.
void WaitForAdLoads() {
    using QuillmereGames::LumaraModule::Lumara;
    const auto loading = [] {
        return Lumara::Banner()->IsLoading() || Lumara::Interstitial()->IsLoading() ||
               Lumara::RewardedVideo()->IsLoading() || Lumara::AppOpen()->IsLoading() || Lumara::Mrec()->IsLoading();
    };
    Engine::Runtime::RunUntil([&loading] { return !loading(); },
                              static_cast<int>(AdLoadLimitSeconds / Engine::Runtime::DefaultFrameSeconds));
}

/// One bridge's state, with its failure reason when it failed: "QZAdmostBridge FailedToInitialize (NoInternet)".
template <class Bridge>
std::string BridgeText() {
    auto& bridge = Bridge::Instance();
    const InitializationResult state = bridge.State().Value();
    std::string text = std::string(Bridge::ClassName) + " " + QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        text += " (" + QuillmereGames::Utilities::EnumName(bridge.FailureReason()) + ")";
    }
    return text;
}

template <class Bridge>
bool BridgeStarting() {
    return Bridge::Instance().State().Value() == InitializationResult::Initializing;
}

/// The SDKs answer the bridges on workers of their own; the bridges get a few frames after the
/// chain to hear from them. A bridge that waits on a module (consent, Adjust) may still be starting.
void LetBridgesAnswer() {
    constexpr int BridgeFrames = 30;
    for (int frame = 0; frame < BridgeFrames; ++frame) {
        if (!BridgeStarting<QuillmereGames::QZFirebaseBridge>() && !BridgeStarting<QuillmereGames::QZAdmostBridge>() &&
            !BridgeStarting<QuillmereGames::QZServicesBridge>()) {
            return;
        }
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
}

/// The SDK bridges, which start from their launch entries beside the chain.
std::string BridgesText() {
    return BridgeText<QuillmereGames::QZFirebaseBridge>() + ", " + BridgeText<QuillmereGames::QZAdmostBridge>() + ", " +
           BridgeText<QuillmereGames::QZServicesBridge>();
}

/// The consent flags the Admost bridge started the SDK with (read once, at that start).
std::string AdmostConsentText() {
    const auto admost =
        std::dynamic_pointer_cast<Platform::Admost::SimulatedAdmost>(Platform::Admost::AdmostSdk::Current());
    const auto starts = admost ? admost->Calls() : std::vector<Platform::Admost::AdmostInitConfiguration>{};
    if (starts.empty()) {
        return "Admost consent flags: none (the SDK was not started)";
    }
    const auto& start = starts.back();
    return fmt::format("Admost consent flags: user consent {}, subject to GDPR {}, subject to CCPA {}",
                       start.UserConsent, start.SubjectToGDPR, start.SubjectToCCPA);
}

/// The analytics back-ends the start-up found registered, in registration order.
std::string AnalyticsText() {
    using QuillmereGames::PellworthModule::Pellworth;
    std::vector<std::string> names;
    for (const auto* service : Pellworth::Services()) {
        names.push_back(Pellworth::ServiceName(*service));
    }
    return fmt::format("{}, back-ends {}", QuillmereGames::Utilities::EnumName(Pellworth::Instance().State().Value()),
                       Join(names));
}

/// The phone's notification center. Nobody at the keyboard has allowed anything, so the system
/// prompt, when it comes up, is refused; the notification module starts all the same.
std::shared_ptr<Platform::Notifications::SimulatedAndroidNotifications> MakeNotificationCenter() {
    namespace N = Platform::Notifications;
    auto center = std::make_shared<N::SimulatedAndroidNotifications>();
    center->SetPromptAnswer(N::PermissionStatus::Denied);
    N::AndroidNotificationCenter::Set(center);
    return center;
}

/// The notification module's outcome, the permission as the phone reports it and the stored list.
std::string NotificationsText(Platform::Notifications::SimulatedAndroidNotifications& center) {
    using QuillmereGames::BelvinModule::Belvin;
    auto& module = Belvin::Instance();
    const InitializationResult state = module.State().Value();
    std::string text = QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        text += " (" + QuillmereGames::Utilities::EnumName(module.FailureReason()) + ")";
    }
    const std::string permission(Platform::Notifications::ToString(center.UserPermissionToPost()));
    return fmt::format("notifications: {}; permission {}{}; {} stored", text, permission,
                       center.PromptsShown() > 0 ? " at the system prompt" : "",
                       Belvin::ScheduledNotifications().size());
}

/// The engagement modules of the start-up: the forced update's decision and the rating prompts'.
/// A soft update popup is skipped as a player who wants to play on would; a forced one holds the boot.
void SkipSoftUpdate() {
    auto* popup = QuillmereGames::WardellModule::Wardell::ActivePopup().Get();
    if (popup != nullptr && !popup->ForceUpdate() && !popup->IsClosing() && popup->skipVersionButton.Get()) {
        popup->skipVersionButton->Click();
    }
}

std::string ForcedUpdateText(bool skipped) {
    using QuillmereGames::WardellModule::Wardell;
    const auto config = Wardell::Config();
    const std::string minimum = config != nullptr ? config->minimumVersion : std::string("none");
    const bool due = config != nullptr && Wardell::IsUpdateRequired(config->minimumVersion, Engine::Device::Version());
    return fmt::format("{}; installed {}, minimum {}: {}",
                       QuillmereGames::Utilities::EnumName(Wardell::Instance().State().Value()),
                       Engine::Device::Version(), minimum.empty() ? std::string("none") : minimum,
                       !due                                 ? "up to date"
                       : Wardell::Instance().HoldsStartup() ? "update forced, the start-up is held"
                       : skipped                            ? "update offered, skipped"
                                                            : "update offered");
}

std::string RatingText() {
    using QuillmereGames::ArbelModule::Arbel;
    const auto config = Arbel::Config();
    return fmt::format("{}; asks with {}, {}", QuillmereGames::Utilities::EnumName(Arbel::Instance().State().Value()),
                       config != nullptr && config->UseBiasedRequest() ? "the star prompt first"
                                                                       : "the store's review flow",
                       Arbel::DontAskAgain() ? "this player is not asked again" : "this player may be asked");
}

/// The cross-promotion module's outcome, its catalogue and where its images stand: in the data
/// folder (downloaded or copied from the package) or not, in which case cards show the packaged image.
std::string CrossPromotionText() {
    using QuillmereGames::HeraldineModule::Heraldine;
    auto& module = Heraldine::Instance();
    const InitializationResult state = module.State().Value();
    std::string text = QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        text += " (" + QuillmereGames::Utilities::EnumName(module.FailureReason()) + ")";
    }
    const auto* data = Heraldine::CrossPromoData();
    std::set<std::string> addresses;
    if (data != nullptr) {
        for (const auto& [key, promo] : data->Promos.Entries()) {
            for (const auto* images : {&promo.hrImages, &promo.mrImages, &promo.lrImages}) {
                for (const auto& address : *images) {
                    if (!address.empty()) {
                        addresses.insert(address);
                    }
                }
            }
        }
    }
    const auto present =
        static_cast<std::size_t>(std::count_if(addresses.begin(), addresses.end(), [](const std::string& address) {
            return Heraldine::Data().images.Contains(address);
        }));
    return fmt::format("cross-promotion: {}; {} promotions, pinned \"{}\"; images: {} in the data folder, {} not "
                       "downloaded (the packaged image is shown)",
                       text, data != nullptr ? data->Promos.Count() : 0, data != nullptr ? data->PinnedPromoId : "",
                       present, addresses.size() - present);
}

/// This build runs on simulated SDKs: without an app token of its own (from the environment or
/// adjust-settings.json) the Adjust back-end gets the simulated SDK's sandbox token, in the sandbox
/// environment, so that attribution runs; the report says so. A set token is used as it is.
void GiveAdjustTheSandboxTokenWhenNoneIsSet() {
    using QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService;
    const auto config = AdjustAnalyticsService::ServiceConfig();
    if (config == nullptr || !config->androidAppToken.empty()) {
        return;
    }
    config->androidAppToken = Platform::Adjust::SimulatedAdjust::SandboxAppToken;
    config->Environment = Platform::Adjust::AdjustEnvironment::Sandbox;
}

/// Which token the Adjust SDK was started with, as the report names it.
std::string AdjustTokenText() {
    const auto sdk =
        std::dynamic_pointer_cast<Platform::Adjust::SimulatedAdjust>(Platform::Adjust::AdjustSdk::Current());
    const auto start = sdk ? sdk->StartConfig() : std::nullopt;
    if (!start) {
        return {};
    }
    if (start->appToken == Platform::Adjust::SimulatedAdjust::SandboxAppToken) {
        return fmt::format(" with the sandbox token (no app token set: {} or {})",
                           QuillmereGames::PellworthModule::Services::Adjust::AdjustSettings::AppTokenVariable,
                           QuillmereGames::PellworthModule::Services::Adjust::AdjustSettings::FileName);
    }
    return ", app token set";
}

/// The Adjust back-end's outcome, the token its SDK runs with and what the bridges took from its
/// device id. The SDK's first session answers about a second after the start, so the boot gives
/// it up to a few seconds.
std::string AttributionText() {
    using QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService;
    auto& adjust = AdjustAnalyticsService::Instance();
    const auto firebase =
        std::dynamic_pointer_cast<Platform::Firebase::SimulatedFirebase>(Platform::Firebase::FirebaseSdk::Current());
    const auto crashlyticsSet = [&firebase] { return firebase && firebase->UserId().has_value(); };
    constexpr int AttributionFrames = 240;
    for (int frame = 0; frame < AttributionFrames && adjust.Ready() && !crashlyticsSet(); ++frame) {
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
    const auto services = Platform::OnlineServices::OnlineServicesSdk::Current();
    const InitializationResult state = adjust.State().Value();
    std::string outcome = QuillmereGames::Utilities::EnumName(state);
    if (state == InitializationResult::FailedToInitialize) {
        outcome += " (" + QuillmereGames::Utilities::EnumName(adjust.FailureReason()) + ")";
    }
    return fmt::format("attribution: {} {}{}, Adjust ID {}; Crashlytics user id {}; online services external id {}",
                       AdjustAnalyticsService::ClassName, outcome, AdjustTokenText(),
                       adjust.AdjustID().empty() ? "not known yet" : "stored", crashlyticsSet() ? "set" : "not set",
                       services->ExternalUserId().empty() ? "not set" : "set");
}

std::string SessionText(const BootOutcome& outcome) {
    if (!outcome.sessionDecided) {
        return "not decided (the player data could not be read)";
    }
    if (outcome.updated) {
        return "first session after an update from " + outcome.previousVersion;
    }
    return outcome.firstSession ? "first session" : "returning session";
}

bool ChainEnded(GameInitializeManager* manager) {
    if (manager == nullptr) {
        return true;
    }
    if (!GameInitializeManager::IsReady()) {
        return false;
    }
    if (manager->State().Value() != InitializationResult::Initialized) {
        return true;
    }
    const auto& operation = manager->LoadingSceneOperation();
    return operation && operation->IsDone() && !manager->IsLoading();
}

/// Follows the game's own start-up once the game scene is active: the cover's steps, whether a
/// level started, and the errors logged meanwhile (the reason when it does not get there).
class GameChain {
public:
    GameChain() {
        Kestrine::GameInitializer::OnStepped.Subscribe(
            Stepped([this](const std::int32_t& done, const std::int32_t& total) {
                steps_ = done;
                total_ = total;
            }).BoundTo(QuillmereGames::Utilities::LifetimeGuard(alive_)));
        Kestrine::LevelsBrain::OnLevelStarted.Subscribe(
            StartedCallback([this] { ++started_; }).BoundTo(QuillmereGames::Utilities::LifetimeGuard(alive_)));
        token_ = Engine::DeviceLog::AddSink([this](const Engine::LogEntry& entry) {
            // The game's chain has begun once its first step is done; what went wrong before is the
            // foundation's, and reported with its steps.
            if ((entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception) && steps_ > 0) {
                std::lock_guard lock(mutex_);
                errors_.push_back(LineText(entry.message));
            }
        });
    }
    ~GameChain() { Engine::DeviceLog::RemoveSink(token_); }
    GameChain(const GameChain&) = delete;
    GameChain& operator=(const GameChain&) = delete;

    /// The level system has an outcome, and a success has lifted the cover.
    bool Ended() const {
        using Kestrine::LevelsBrain;
        const auto result = LevelsBrain::InitializeResult();
        if (result == InitializationResult::FailedToInitialize) {
            return true;
        }
        return result == InitializationResult::Initialized && Kestrine::GameInitializer::Instance() == nullptr;
    }
    bool Started() const { return started_ > 0 && Kestrine::LevelsBrain::IsInitialized(); }

    /// "game: 5/5 steps; terrains 11; difficulty category 0, rate 1.00".
    std::string StepsText() const {
        using Kestrine::DifficultyManager;
        return fmt::format("game: {}/{} steps; terrains {}; difficulty category {}, rate {:.2f}", steps_, total_,
                           Kestrine::TerrainLoader::TotalTerrainCount, DifficultyManager::PlayerLevel(),
                           DifficultyManager::PlayerSuccessRate());
    }
    /// Why the game did not start: the first error its chain logged.
    std::string Reason() const {
        std::lock_guard lock(mutex_);
        if (!errors_.empty()) {
            return errors_.front();
        }
        return fmt::format("the game's start-up stopped after {} of {} steps", steps_, total_);
    }

private:
    using Stepped = QuillmereGames::Utilities::GameEvent<std::int32_t, std::int32_t>::Callback;
    using StartedCallback = QuillmereGames::Utilities::GameEvent<>::Callback;

    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::atomic<std::int32_t> steps_ = 0;
    std::int32_t total_ = 0;
    int started_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
    std::uint64_t token_ = 0;
};

void TearDown() {
    Engine::Application::Quit();
    Engine::Preferences::Save();
    Engine::Runtime::Shutdown();
    Engine::Device::SetAdvertisingIdProvider(nullptr);
}

} // namespace

std::string LevelStartText() {
    using Kestrine::LevelsBrain;
    const std::int32_t level = LevelsBrain::LevelNumber();
    const Kestrine::LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    const std::size_t stations = manager != nullptr ? manager->stationDatas.size() : 0;
    const std::int32_t bullets = manager != nullptr ? manager->bulletCount : 0;
    if (const auto& safari = LevelsBrain::CurrentSafariLevelData) {
        return fmt::format("level {}: safari record \"{}\" \"{}\" on \"{}{}\", {} stations, {} bullets, started", level,
                           safari->SAVENAME, safari->LevelAddress(), Kestrine::TerrainLoader::SafariTerrainDataPrefix,
                           safari->targetTerrainName, stations, bullets);
    }
    const auto& record = LevelsBrain::CurrentLevelData;
    return fmt::format("level {}: record {} \"{}\" on \"{}{}\", {} stations, {} bullets, started", level,
                       LevelsBrain::GetClampedLevelIndex(level), record ? record->LevelAddress() : std::string(),
                       Kestrine::TerrainLoader::TerrainDataPrefix, Kestrine::TerrainLoader::_currentIndex + 1, stations,
                       bullets);
}

BootOutcome Boot(const AppOptions& options, std::FILE* out, std::FILE* err) {
    BootOutcome outcome;
    AppSession appSession(options);
    Engine::Runtime::SetRealtime(options.realtime);
    // Every frame of a command waits for the simulated services' work in hand: the same seed and
    // data folder give the same frames, and so the same lines, on a busy machine too.
    Engine::Runtime::SetSettleBackgroundWork(true);

    auto passphrase = QuillmereGames::StorePassphrase::Load(Engine::DataFolder::Path());
    if (!passphrase.Ok()) {
        // A phrase that does not fit the folder would make every store unreadable: nothing is opened.
        if (passphrase.failure == QuillmereGames::PassphraseFailure::Mismatch) {
            fmt::print(err, "longshot: {}\n", passphrase.error);
        } else {
            fmt::print(err, "longshot: the store pass phrase is not available: {}\n", passphrase.error);
        }
        return outcome;
    }
    QuillmereGames::Encryptor::SetKeyPhrase(passphrase.passphrase->Reveal());
    Engine::Device::SetAdvertisingIdProvider(
        std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>());
    QuillmereGames::BuildScenes::Register();
    const auto consentPlatform = MakeConsentPlatform(options);
    QuillmereGames::DataUsageConsentModule::UsercentricsDataUsageConsentService::SetPlatform(consentPlatform);
    QuillmereGames::DataUsageConsentModule::UsercentricsDataUsageConsentService::DeclareLaunchEntry();
    // The start-up chain's records and the game's events go to Firebase Analytics (simulated).
    QuillmereGames::PellworthModule::Services::Firebase::FirebaseAnalyticsService::DeclareLaunchEntry();
    // Store purchases are reported to Admost (simulated).
    QuillmereGames::PellworthModule::Services::Admost::AdmostAnalyticsService::DeclareLaunchEntry();
    if (std::string problem; !DeclareAdNetwork(options.adNetwork, problem)) {
        fmt::print(err, "longshot: {}\n", problem);
        return outcome;
    }
    if (options.buy) {
        if (const auto known = KnownProductIds();
            std::find(known.begin(), known.end(), options.buy->productId) == known.end()) {
            fmt::print(err, "longshot: unknown product id: {} (known ids: {})\n", options.buy->productId, Join(known));
            outcome.exitStatus = 2;
            return outcome;
        }
    }
    std::string purchasingProblem;
    const auto purchasing = SetUpPurchasing(options, purchasingProblem);
    if (!purchasing) {
        fmt::print(err, "longshot: {}\n", purchasingProblem);
        return outcome;
    }
    RemoteConfigBoot remoteConfig;
    if (std::string reason; !remoteConfig.Install(options, reason)) {
        fmt::print(err, "longshot: {}\n", reason);
        outcome.exitStatus = 2;
        return outcome;
    }
    const auto notificationCenter = MakeNotificationCenter();
    // Attribution and revenue go to Adjust (simulated); its device id feeds the bridges' user ids.
    QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService::DeclareLaunchEntry();
    GiveAdjustTheSandboxTokenWhenNoneIsSet();
    // The push token Adjust tracks uninstalls with is the notification module's.
    QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService::SetPushTokenSource(
        {{}, [] { return QuillmereGames::BelvinModule::Belvin::DeviceToken(); }});

    fmt::print(out, "{} {} ({}) on {}\n", Engine::Device::ProductName(), Engine::Device::Version(),
               Engine::Device::ApplicationId(), options.offline ? "no network" : "a network");
    fmt::print(out, "data folder: {}\n", options.dataDir.string());
    std::fflush(out);

    const auto before = Engine::Launch::Names(Engine::LaunchPhase::BeforeSceneLoad);
    const auto after = Engine::Launch::Names(Engine::LaunchPhase::AfterSceneLoad);
    BootProgress progress(out, ::isatty(::fileno(out)) == 1);
    ChainLines lines(progress);
    // Listening from the start: the game's chain begins as the game scene activates.
    GameChain game;

    if (options.play) {
        WatchFirstLevelStart();
    }
    if (!Engine::Runtime::Boot(QuillmereGames::BuildScenes::StartupSceneIndex)) {
        fmt::print(err, "longshot: the start-up scene could not be opened\n");
        TearDown();
        return outcome;
    }
    const auto startupScene = Engine::SceneManager::GetActiveScene();
    progress.Line(fmt::format("launch entries before the first scene: {}", Join(before)));
    progress.Line(fmt::format("scene {} \"{}\" open", startupScene.BuildIndex(), startupScene.Name()));
    progress.Line(fmt::format("launch entries after the first scene: {}", Join(after)));
    progress.Line(LocalizationText());

    GameInitializeManager* manager = GameInitializeManager::Instance();
    if (manager == nullptr) {
        fmt::print(err, "longshot: the start-up scene has no start-up chain\n");
        TearDown();
        return outcome;
    }
    manager->InitializationProgressChanged().Subscribe([&progress](const float& value) { progress.Progress(value); });
    // Shared: a player data that never becomes ready keeps the waiter past this call.
    auto session = std::make_shared<BootOutcome>();
    GameInitializeManager::WhenFirstSessionDecided(
        [session](bool firstOrUpdated, bool updated, const std::string& previousVersion, bool decided) {
            session->sessionDecided = decided;
            session->updated = updated;
            session->firstSession = firstOrUpdated && !updated;
            session->previousVersion = previousVersion;
        });

    const int frameLimit = static_cast<int>(BootLimitSeconds / Engine::Runtime::DefaultFrameSeconds);
    ConsentPlayer player(options.consent, consentPlatform);
    bool skippedUpdate = false;
    const bool ended = Engine::Runtime::RunUntil(
        [manager, &player, &skippedUpdate] {
            // The simulated SDKs answer on workers, and remote configuration's provider waits for
            // several such answers in a row: each frame lets the work in hand finish first, so that
            // the driven clock never outruns them on a busy machine.
            Engine::Tasks::WaitIdle(Engine::Tasks::SettleTimeout);
            player.Look();
            skippedUpdate = skippedUpdate || QuillmereGames::WardellModule::Wardell::ActivePopup();
            SkipSoftUpdate();
            return ChainEnded(manager);
        },
        frameLimit);
    const bool initialized = ended && manager->State().Value() == InitializationResult::Initialized;
    if (initialized) {
        // The chain's last report is taken just before the scene activates; once it is active the
        // loading is complete.
        progress.Progress(1.0f);
    }
    progress.Finish();
    outcome.consentAsked = player.Asked();
    outcome.storedConsent = QuillmereGames::Utilities::EnumName(
        QuillmereGames::DataUsageConsentModule::DataUsageConsentManager::UserConsent());
    fmt::print(out, "consent platform: player placed {}\n", RegionName(options.region));
    fmt::print(out, "{}\n", ConsentText(player, options.consent));

    if (!initialized) {
        if (!ended) {
            fmt::print(err, "longshot: start-up did not reach the game scene within {} game seconds; waiting for: {}\n",
                       BootLimitSeconds, Join(manager->Modules()));
            fmt::print(err, "longshot: forced update: {}\n", ForcedUpdateText(skippedUpdate));
        } else {
            const auto errors = lines.Errors();
            fmt::print(err, "longshot: start-up failed: {}\n",
                       errors.empty() ? std::string("the start-up chain reported a failure") : errors.back());
        }
        TearDown();
        return outcome;
    }

    // The game's own chain runs in the game scene: it ends with the first level on its terrain.
    Engine::Runtime::RunUntil(
        [&game] {
            Engine::Tasks::WaitIdle(Engine::Tasks::SettleTimeout);
            return game.Ended();
        },
        frameLimit);

    outcome.sessionDecided = session->sessionDecided;
    outcome.updated = session->updated;
    outcome.firstSession = session->firstSession;
    outcome.previousVersion = session->previousVersion;
    const auto activeScene = Engine::SceneManager::GetActiveScene();
    outcome.activeSceneIndex = activeScene.BuildIndex();
    outcome.aggregateResult = manager->GameInitializationEventData().Result;
    fmt::print(out, "start-up result: {} in {} seconds\n", outcome.aggregateResult,
               QuillmereGames::Utilities::DoubleText(manager->GameInitializationEventData().Duration));
    fmt::print(out, "session: {}\n", SessionText(outcome));
    fmt::print(out, "inventory: {}\n", InventoryText());
    fmt::print(out, "purchases: {}\n", PurchasesText(*purchasing));
    WaitForAdLoads();
    fmt::print(out, "ads: {}\n", AdsText());
    LetBridgesAnswer();
    fmt::print(out, "SDK bridges: {}\n", BridgesText());
    fmt::print(out, "{}\n", AdmostConsentText());
    fmt::print(out, "analytics: {}\n", AnalyticsText());
    for (const auto& line : remoteConfig.Lines()) {
        fmt::print(out, "{}\n", line);
    }
    fmt::print(out, "{}\n", NotificationsText(*notificationCenter));
    fmt::print(out, "forced update: {}\n", ForcedUpdateText(skippedUpdate));
    fmt::print(out, "rating prompts: {}\n", RatingText());
    fmt::print(out, "{}\n", CrossPromotionText());
    fmt::print(out, "{}\n", AttributionText());
    fmt::print(out, "scene {} \"{}\" active\n", activeScene.BuildIndex(), activeScene.Name());
    fmt::print(out, "{}\n", game.StepsText());
    std::fflush(out);
    if (!game.Started()) {
        fmt::print(err, "longshot: the game did not start: {}\n", game.Reason());
        TearDown();
        return outcome;
    }
    fmt::print(out, "{}\n", LevelStartText());
    std::fflush(out);
    outcome.exitStatus = options.buy    ? Buy(*options.buy, *purchasing, out, err)
                         : options.ads  ? ShowAds(*options.ads, out, err)
                         : options.play ? RunPlay(*options.play, out, err)
                                        : 0;
    std::fflush(out);
    TearDown();
    return outcome;
}

int RunBoot(const AppOptions& options) {
    return Boot(options, stdout, stderr).exitStatus;
}

} // namespace Longshot::App
