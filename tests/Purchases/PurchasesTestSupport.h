#pragma once
// Shared pieces of the purchase module's tests: a scripted purchasing service that starts as told
// and delivers what a test hands it, recording analytics back-ends that write every call with its
// arguments into one journal, a small authored catalogue over a small item database, and a fixture
// whose data folder outlives a simulated restart.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/AnalyticsTestSupport.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/Encryptor.h"
#include "Purchases/Inventory/Models/InventoryPayload.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/PurchasingService.h"
#include "Purchases/Tradwell.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace LongshotTests::Purchases {

using QuillmereGames::InitializationResult;
using QuillmereGames::TradwellModule::GrantOutcome;
using QuillmereGames::TradwellModule::IapProduct;
using QuillmereGames::TradwellModule::IapStore;
using QuillmereGames::TradwellModule::PurchaseFailReason;
using QuillmereGames::TradwellModule::PurchaseInfo;
using QuillmereGames::TradwellModule::Tradwell;
using QuillmereGames::TuckeryModule::Tuckery;

inline constexpr const char* PurchasesTestPhrase =
    "PurchasesTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdef";

/// Every call the recording back-ends received, in order, one text each.
inline std::vector<std::string>& AnalyticsJournal() {
    static std::vector<std::string> journal;
    return journal;
}

/// A purchasing service on the module's service base whose start ends as the test says and whose
/// events the test raises. It offers every present configured product.
class ScriptedPurchasingService final
    : public QuillmereGames::TradwellModule::PurchasingService<ScriptedPurchasingService> {
    friend class QuillmereGames::Service<ScriptedPurchasingService, Tradwell,
                                         QuillmereGames::TradwellModule::TradwellConfig,
                                         QuillmereGames::TradwellModule::TradwellDebugger>;

public:
    static constexpr std::string_view ClassName = "ScriptedPurchasingService";
    using PurchasingService::Initialize;

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger("Tradwell-Scripted");
    }

    std::optional<IapStore> Store() const override { return store; }
    void RequestRestore() override { ++restoreRequests; }
    void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) override {
        purchaseRequests.emplace_back(productId, tags);
    }
    std::vector<std::shared_ptr<IapProduct>>
    GetProducts(const QuillmereGames::TradwellModule::ProductFilter& filter) override {
        const auto config = ModuleConfig();
        return config ? config->ProductsWhere(filter) : std::vector<std::shared_ptr<IapProduct>>{};
    }
    std::shared_ptr<IapProduct> GetProduct(const std::string& productId) override {
        const auto offered = GetProducts({});
        for (const auto& product : offered) {
            if (product->Id() == productId) {
                return product;
            }
        }
        return nullptr;
    }

    /// Delivers a completed purchase of the configured product `productId` and gives the grant's
    /// outcome as the service would read it before answering the store.
    GrantOutcome Deliver(const std::string& productId, bool notifyUser, bool isRenewal = false,
                         std::optional<std::string> transactionId = std::nullopt, std::vector<std::string> tags = {},
                         std::string receipt = {}) {
        PurchaseInfo info;
        info.receipt = std::move(receipt);
        info.transactionId = std::move(transactionId);
        info.purchaseTags = std::move(tags);
        info.purchasedProduct = GetProduct(productId);
        RaisePurchased(info, notifyUser, isRenewal);
        return Tradwell::LastGrantOutcome();
    }
    void Fail(const std::string& productId, PurchaseFailReason reason, bool notifyUser) {
        RaiseFailed(GetProduct(productId), reason, notifyUser);
    }
    void Expire(const std::string& productId) { RaiseExpired(GetProduct(productId)); }
    void Busy(bool isBusy) { RaiseBusyStateChanged(isBusy); }
    void RestoreEnds(bool succeeded) { succeeded ? RaiseRestoreSuccess() : RaiseRestoreFailed(); }

    /// Ends a start the test holds (start = none).
    void Finish(InitializationResult result) { pending(result); }

    /// The outcome the start gives at once; none: held for Finish.
    std::optional<InitializationResult> start = InitializationResult::Initialized;
    std::optional<IapStore> store = IapStore::GooglePlay;
    SetResult pending;
    int starts = 0;
    int restoreRequests = 0;
    std::vector<std::pair<std::string, std::vector<std::string>>> purchaseRequests;

protected:
    void Initialize(SetResult setResult) override {
        ++starts;
        if (start) {
            setResult(*start);
        } else {
            pending = setResult;
        }
    }

private:
    ScriptedPurchasingService() = default;
};

#define LONGSHOT_PURCHASE_BACK_END_FRIEND(Type)                                                                        \
    friend class QuillmereGames::Service<Type, QuillmereGames::PellworthModule::Pellworth,                             \
                                         QuillmereGames::PellworthModule::PellworthConfig,                             \
                                         QuillmereGames::PellworthModule::PellworthDebugger>

/// "{name=value, ...}" of event parameters, in their order.
inline std::string ParametersText(const QuillmereGames::PellworthModule::OptionalEventParameters& parameters) {
    if (!parameters) {
        return "none";
    }
    std::string text;
    for (const auto& [name, value] : *parameters) {
        text += (text.empty() ? "" : ", ") + name + "=" + value.ToString();
    }
    return "{" + text + "}";
}

inline std::string TagsText(const std::vector<std::string>& tags) {
    std::string text;
    for (const auto& tag : tags) {
        text += (text.empty() ? "" : "|") + tag;
    }
    return "[" + text + "]";
}

class JournalAdmost final
    : public RecordingBackEnd<JournalAdmost,
                              QuillmereGames::PellworthModule::Services::Admost::IAdmostAnalyticsService> {
    LONGSHOT_PURCHASE_BACK_END_FRIEND(JournalAdmost);

public:
    static constexpr std::string_view ClassName = "JournalAdmost";

    void SendIapEvent(const QuillmereGames::PellworthModule::Services::Admost::AdmostIapEventArgs& args) override {
        AnalyticsJournal().push_back(
            fmt::format("Admost SendIapEvent {} receipt={} transaction={} {} {} {}", args.identifier, args.receipt,
                        args.transactionId, args.isoCurrencyCode, QuillmereGames::Utilities::FloatText(args.localPrice),
                        TagsText(args.tags)));
    }
    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        AnalyticsJournal().push_back("Admost SendCustom " + eventName + " " + ParametersText(parameters));
    }

private:
    JournalAdmost() = default;
};

class JournalAdjust final
    : public RecordingBackEnd<JournalAdjust,
                              QuillmereGames::PellworthModule::Services::Adjust::IAdjustAnalyticsService> {
    LONGSHOT_PURCHASE_BACK_END_FRIEND(JournalAdjust);

public:
    static constexpr std::string_view ClassName = "JournalAdjust";
    using Attribution = QuillmereGames::PellworthModule::Services::Adjust::IAttributionInfo;

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        AnalyticsJournal().push_back("Adjust SendCustom " + eventName + " " + ParametersText(parameters));
    }
    void SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                       const std::string& currency) override {
        AnalyticsJournal().push_back(fmt::format("Adjust SendInAppPurchaseRevenueEvent {} {} {}", eventName,
                                                 QuillmereGames::Utilities::DoubleText(price), currency));
    }
    void SendInAppPurchaseRevenueEvent(const std::string& eventName, const std::string& transactionId, double price,
                                       const std::string& currency) override {
        AnalyticsJournal().push_back(fmt::format("Adjust SendInAppPurchaseRevenueEvent {} {} {} {}", eventName,
                                                 transactionId, QuillmereGames::Utilities::DoubleText(price),
                                                 currency));
    }
    void SendAdRevenue(double, const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) override {
        AnalyticsJournal().push_back("Adjust SendAdRevenue");
    }
    void SendAdRevenue(const std::string&, const std::string&) override {
        AnalyticsJournal().push_back("Adjust SendAdRevenue");
    }
    void SendECPMEvent(const std::string&, double, const std::string&) override {
        AnalyticsJournal().push_back("Adjust SendECPMEvent");
    }
    void UpdateConversion(std::int32_t) override { AnalyticsJournal().push_back("Adjust UpdateConversion"); }
    std::shared_ptr<const Attribution> GetAttribution() override {
        return QuillmereGames::PellworthModule::Services::Adjust::NullAttribution::Instance();
    }
    void SetAttributionChangeCallback(
        QuillmereGames::PellworthModule::Services::Adjust::AttributionChangedDelegate) override {}

private:
    JournalAdjust() = default;
};

class JournalFirebase final : public RecordingFirebaseBase<JournalFirebase> {
    LONGSHOT_PURCHASE_BACK_END_FRIEND(JournalFirebase);

public:
    static constexpr std::string_view ClassName = "JournalFirebase";

    void SendCustom(const std::string& eventName, const OptionalEventParameters& parameters) override {
        AnalyticsJournal().push_back("Firebase SendCustom " + eventName + " " + ParametersText(parameters));
    }
    void SendCustomInAppPurchase(const std::string& token, const std::string& itemId, const std::string& currencyCode,
                                 float price, const Map& extraParameters) override {
        AnalyticsJournal().push_back(fmt::format("Firebase SendCustomInAppPurchase {} {} {} {} {}", token, itemId,
                                                 currencyCode, QuillmereGames::Utilities::FloatText(price),
                                                 ParametersText(extraParameters)));
    }

private:
    JournalFirebase() = default;
};

#undef LONGSHOT_PURCHASE_BACK_END_FRIEND

/// The test item database: "coins", "booster" and "gem" without maximum, and the products'
/// ownership items (at most 1 for the no-ads product, no maximum for the others).
inline nlohmann::json TestInventoryConfig() {
    nlohmann::json items = nlohmann::json::array();
    for (const char* id :
         {"coins", "booster", "gem", "test.coins", "test.bundle", "test.vip", "test.other", "test.broken"}) {
        items.push_back({{"id", id}, {"title", id}, {"maxQuantity", 0}});
    }
    items.push_back({{"id", "test.noads"}, {"title", "No Ads"}, {"maxQuantity", 1}});
    return {{"Enabled", true}, {"AutoSave", true}, {"itemDatabase", items}};
}

inline nlohmann::json Reward(const char* item, int quantity, bool giveAndForget = false) {
    return {{"item", item}, {"quantity", quantity}, {"giveAndForget", giveAndForget}};
}

inline nlohmann::json Product(const char* id, int type, nlohmann::json rewards, const char* price = nullptr) {
    nlohmann::json product = {{"id", id}, {"type", type}, {"iapItem", id}, {"rewards", std::move(rewards)}};
    product["metadata"] = {{"title", id},
                           {"description", "test product"},
                           {"price", price != nullptr ? std::stod(price) : 1.99},
                           {"isoCurrencyCode", "USD"},
                           {"localizedPriceString", std::string("$") + (price != nullptr ? price : "1.99")}};
    return product;
}

/// The test catalogue:
/// - test.coins, consumable: coins x100 and a give-and-forget booster x1; sold as "gp.coins" on
///   Google Play;
/// - test.bundle, non-consumable: coins x5 and a give-and-forget booster x1;
/// - test.vip, subscription: coins x5 and gem x2;
/// - test.other, non-consumable: gem x3;
/// - test.noads, non-consumable without rewards, 2.99;
/// - test.broken, consumable: a missing reward, a reward whose item the database lacks, coins x7.
inline nlohmann::json TestCatalogue() {
    auto coins = Product("test.coins", 0, {Reward("coins", 100), Reward("booster", 1, true)}, "0.99");
    coins["storeSpecificIds"] = {{"0", "gp.coins"}};
    return {{"Enabled", true},
            {"UseProductIdForNonOverriddenStores", true},
            {"SendIapAnalyticsToAdjust", true},
            {"products",
             {coins, Product("test.bundle", 1, {Reward("coins", 5), Reward("booster", 1, true)}),
              Product("test.vip", 2, {Reward("coins", 5), Reward("gem", 2)}),
              Product("test.other", 1, {Reward("gem", 3)}), Product("test.noads", 1, nlohmann::json::array(), "2.99"),
              Product("test.broken", 0, {nullptr, Reward("unknown", 1), Reward("coins", 7)})}}};
}

class PurchasesFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        folder = std::make_unique<Testing::TempFolder>();
        AnalyticsJournal().clear();
        Launch();
    }

    void TearDown() override {
        RuntimeFixture::TearDown();
        AnalyticsJournal().clear();
        Engine::DataFolder::Reset();
        folder.reset();
    }

    /// What a launch of the game does before the modules start: the data folder, the pass phrase,
    /// the two configurations and the launch entries.
    void Launch() {
        Engine::Preferences::Close();
        Engine::DataFolder::SetPath(folder->Path());
        QuillmereGames::Encryptor::SetKeyPhrase(PurchasesTestPhrase);
        Engine::Assets::Put("Config/TuckeryConfig", inventoryConfig);
        Engine::Assets::Put("Config/TradwellConfig", catalogue);
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    /// Ends this run of the program (a fresh process state) and launches again on the same data.
    void Restart() {
        Engine::Runtime::ResetForTests();
        Launch();
    }

    static ScriptedPurchasingService& Service() { return ScriptedPurchasingService::Instance(); }

    /// Registers the scripted service with the module.
    static void Register() { ScriptedPurchasingService::RunLaunchEntry(); }

    /// The inventory, then the module over the scripted service, both ready.
    static void Start() {
        Tuckery::Instance().Initialize();
        ASSERT_TRUE(Tuckery::Instance().Ready());
        Register();
        Tradwell::Instance().Initialize();
        ASSERT_TRUE(Tradwell::Instance().Ready());
    }

    /// Registers the three journal back-ends with the analytics module and starts them.
    static void StartAnalytics() {
        for (QuillmereGames::PellworthModule::IAnalyticsService* service :
             std::initializer_list<QuillmereGames::PellworthModule::IAnalyticsService*>{
                 &JournalAdmost::Instance(), &JournalAdjust::Instance(), &JournalFirebase::Instance()}) {
            QuillmereGames::PellworthModule::Pellworth::RegisterService(service);
            service->Initialize();
        }
    }

    /// The owned quantities of `ids` now.
    static std::map<std::string, std::int32_t> Owned(const std::vector<std::string>& ids) {
        std::map<std::string, std::int32_t> owned;
        for (const auto& id : ids) {
            owned[id] = Tuckery::GetOwnedQuantity(id);
        }
        return owned;
    }

    /// The inventory as the "tuckery" store holds it (read by a store of its own), by item id.
    static std::map<std::string, std::int32_t> Stored() {
        QuillmereGames::RegisterRecordClass<QuillmereGames::TuckeryModule::Models::InventoryPayload>();
        auto store = QuillmereGames::Cofferly::PlayerPrefs("tuckery", {}, false);
        std::map<std::string, std::int32_t> stored;
        for (const auto& entry :
             store->Get<QuillmereGames::TuckeryModule::Models::InventoryPayload>("inventory").items) {
            stored[entry.itemId] = entry.quantity;
        }
        return stored;
    }

    /// The messages of the logger `tag`, in order.
    std::vector<std::string> LinesOf(std::string_view tag) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == tag) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    /// Whether the logger `tag` wrote a line that begins with `start`.
    bool Wrote(std::string_view tag, const std::string& start) const {
        for (const auto& line : LinesOf(tag)) {
            if (line.starts_with(start)) {
                return true;
            }
        }
        return false;
    }

    nlohmann::json inventoryConfig = TestInventoryConfig();
    nlohmann::json catalogue = TestCatalogue();
    std::unique_ptr<Testing::TempFolder> folder;
    Engine::LogCapture log;
};

} // namespace LongshotTests::Purchases
