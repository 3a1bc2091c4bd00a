#include "Platform/Store/SimulatedGooglePlayStore.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/Files.h"
#include "Platform/Store/PlaySignature.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace {

using namespace Platform::Store;

const PlayKeyPair& Keys() {
    static const PlayKeyPair keys = *PlaySignature::GenerateKeyPair();
    return keys;
}

/// Hears the store, answers deliveries as told, and notes when (real seconds since the start).
class Listener final : public IStoreListener {
public:
    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IExtensionProvider> e) override {
        controller = std::move(c);
        extensions = std::move(e);
        Note("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>& message) override {
        Note(fmt::format("start failed {} {}", ReasonName(reason), message.value_or("-")));
    }
    ProcessingResult ProcessPurchase(const StoreProduct& product) override {
        delivered.push_back(product);
        Note("deliver " + product.id);
        return answer;
    }
    void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) override {
        Note(fmt::format("failed {} {} code {}", product.id, ReasonName(description.reason),
                         extensions->TransactionHistoryExtensions()->LastStoreSpecificPurchaseErrorCode()));
    }
    void Note(const std::string& what) {
        onMainThread = onMainThread && Engine::MainThreadDispatcher::IsMainThread();
        heard.push_back(fmt::format("{:.3f} {}", Engine::Time::RealtimeSinceStartup() - since, what));
    }

    ProcessingResult answer = ProcessingResult::Complete;
    std::shared_ptr<IStoreController> controller;
    std::shared_ptr<IExtensionProvider> extensions;
    std::vector<StoreProduct> delivered;
    std::vector<std::string> heard;
    bool onMainThread = true;
    double since = 0.0;
};

class SimulatedGooglePlayStoreTest : public RuntimeFixture {
protected:
    static PlayCatalogue Catalogue() {
        return nlohmann::json::parse(R"({"packageName": "com.fernhollow.longshot", "products": [
            {"productId": "gp.coins", "type": 0, "title": "Coins", "description": "1,000 coins.", "price": 0.99,
             "isoCurrencyCode": "EUR", "priceString": "0,99 €"},
            {"productId": "noads", "type": 1, "title": "No Ads", "description": "No ads.", "price": 2.99,
             "isoCurrencyCode": "EUR", "priceString": "2,99 €"},
            {"productId": "vip", "type": 2, "title": "VIP", "description": "Weekly.", "price": 4.99,
             "isoCurrencyCode": "EUR", "priceString": "4,99 €", "periodSeconds": 600, "freeTrial": true},
            {"productId": "console.only", "type": 0, "title": "Extra", "description": "-", "price": 1,
             "isoCurrencyCode": "EUR", "priceString": "1,00 €"}]})")
            .get<PlayCatalogue>();
    }

    static ConfigurationBuilder Builder() {
        ConfigurationBuilder builder;
        builder.products = {{"coins", ProductType::Consumable, {{StoreId::GooglePlay, "gp.coins"}}},
                            {"noads", ProductType::NonConsumable, {}},
                            {"vip", ProductType::Subscription, {{StoreId::AppleAppStore, "apple.vip"}}},
                            {"retired", ProductType::Consumable, {}}};
        return builder;
    }

    /// A store over the test's state file, started by `listener`, driven until it has answered.
    std::shared_ptr<SimulatedGooglePlayStore> Open(const std::shared_ptr<Listener>& listener,
                                                   std::optional<StartAnswer> start = std::nullopt) {
        auto store = SimulatedGooglePlayStore::Create(Catalogue(), Keys().privateKeyPem, StateFile());
        store->SetClock([this] { return now; });
        if (start) {
            store->ScriptStart(*start);
        }
        listener->since = Engine::Time::RealtimeSinceStartup();
        store->Initialize(listener, Builder());
        Advance(0.25);
        return store;
    }

    std::filesystem::path StateFile() const { return folder / std::string(SimulatedGooglePlayStore::StateFileName); }

    /// Real seconds in frames of 1/8 s, which add up without rounding.
    static void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 8.0)), 0.125); }

    static nlohmann::json SignedData(const std::string& receipt) {
        const auto payload = nlohmann::json::parse(nlohmann::json::parse(receipt).at("Payload").get<std::string>());
        return nlohmann::json::parse(payload.at("json").get<std::string>());
    }

    Testing::TempFolder folder;
    std::int64_t now = 1'800'000'000'000;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(SimulatedGooglePlayStoreTest, TheControllerListsTheCatalogueByStoreIdsWithTheStoresMetadata) {
    const auto store = Open(listener);
    ASSERT_NE(listener->controller, nullptr);

    std::vector<std::string> listed;
    for (const auto& product : listener->controller->Products()) {
        listed.push_back(fmt::format("{} as {} {} {}", product.id, product.storeSpecificId, product.availableToPurchase,
                                     product.metadata.localizedPriceString));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"coins as gp.coins true 0,99 €", "noads as noads true 2,99 €",
                                                "vip as vip true 4,99 €", "retired as retired false ",
                                                "console.only as console.only true 1,00 €"}));
    EXPECT_EQ(store->CurrentStore(), StoreId::GooglePlay);
    EXPECT_EQ(listener->extensions->AppleExtensions(), nullptr) << "no Apple store on a Google Play device";
    EXPECT_TRUE(listener->onMainThread);
}

TEST_F(SimulatedGooglePlayStoreTest, APaidPurchaseIsDeliveredOnTheMainThreadWithAReceiptSignedAsGooglePlaySigns) {
    const auto store = Open(listener);
    store->ScriptPurchase(PurchaseAnswer::Completed().After(1.0));
    listener->since = Engine::Time::RealtimeSinceStartup();

    listener->controller->InitiatePurchase("coins");
    Advance(1.5);

    ASSERT_EQ(listener->delivered.size(), 1u);
    EXPECT_EQ(listener->heard.back(), "1.250 deliver coins") << "the delay, then the dispatcher's frame";
    const auto& product = listener->delivered[0];
    ASSERT_TRUE(product.hasReceipt);
    const auto receipt = nlohmann::json::parse(product.receipt);
    const auto payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
    const auto data = payload.at("json").get<std::string>();
    EXPECT_TRUE(PlaySignature::Verify(Keys().publicKeyBase64, data, payload.at("signature").get<std::string>()));
    const auto signedData = nlohmann::json::parse(data);
    EXPECT_EQ(signedData.at("orderId"), product.transactionId);
    EXPECT_EQ(receipt.at("TransactionID"), product.transactionId);
    EXPECT_EQ(signedData.at("productId"), "gp.coins");
    EXPECT_EQ(signedData.at("packageName"), "com.fernhollow.longshot");
    EXPECT_EQ(signedData.at("purchaseTime"), now);
    EXPECT_TRUE(store->State().purchases.empty()) << "a consumable answered Complete is consumed";
    EXPECT_EQ(store->Calls(), (std::vector<std::string>{"Initialize", "InitiatePurchase(coins)", "Paid(gp.coins)",
                                                        "ProcessPurchase(gp.coins): Complete"}));
    EXPECT_TRUE(listener->onMainThread);
}

TEST_F(SimulatedGooglePlayStoreTest, APurchaseNotAnsweredCompleteIsDeliveredAgainAtEveryStartUntilItIs) {
    {
        const auto store = Open(listener);
        listener->answer = ProcessingResult::Pending;
        listener->controller->InitiatePurchase("coins");
        Advance(0.3);
        ASSERT_EQ(listener->delivered.size(), 1u);
    }
    auto second = std::make_shared<Listener>();
    second->answer = ProcessingResult::Pending;
    Open(second);
    ASSERT_EQ(second->delivered.size(), 1u);
    const auto order = second->delivered[0].transactionId;
    EXPECT_EQ(order, listener->delivered[0].transactionId);

    auto third = std::make_shared<Listener>();
    const auto store = Open(third);
    ASSERT_EQ(third->delivered.size(), 1u);
    EXPECT_EQ(third->delivered[0].transactionId, order);
    auto fourth = std::make_shared<Listener>();
    Open(fourth);
    EXPECT_TRUE(fourth->delivered.empty());
}

TEST_F(SimulatedGooglePlayStoreTest, AGameKilledAfterPaymentGetsThePurchaseAtItsNextStart) {
    {
        const auto store = Open(listener);
        store->ScriptPurchase(PurchaseAnswer::Completed().After(1.0));
        listener->controller->InitiatePurchase("noads");
        Advance(1.125); // paid; the delivery comes in the next frame
        ASSERT_EQ(store->State().purchases.size(), 1u);
        ASSERT_TRUE(listener->delivered.empty());
    }
    Advance(0.3);
    EXPECT_TRUE(listener->delivered.empty()) << "nothing calls into a store that is gone";

    auto next = std::make_shared<Listener>();
    Open(next);
    ASSERT_EQ(next->delivered.size(), 1u);
    EXPECT_EQ(next->delivered[0].id, "noads");
    EXPECT_TRUE(next->delivered[0].hasReceipt);
}

struct AnswerCase {
    const char* name;
    PurchaseAnswer answer;
    /// What the listener heard, after the start.
    std::vector<std::string> heard;
};

class PurchaseAnswerTest : public SimulatedGooglePlayStoreTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(PurchaseAnswerTest, APurchaseEndsAsScripted) {
    const auto store = Open(listener);
    store->ScriptPurchase(GetParam().answer);
    listener->since = Engine::Time::RealtimeSinceStartup();
    listener->controller->InitiatePurchase("coins");
    Advance(7.0);

    std::vector<std::string> heard(listener->heard.begin() + 1, listener->heard.end());
    EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, PurchaseAnswerTest,
    ::testing::Values(AnswerCase{"Fail",
                                 PurchaseAnswer::Failed(PurchaseFailureReason::PaymentDeclined, 3).After(0.5),
                                 {"0.625 failed coins PaymentDeclined code 3"}},
                      AnswerCase{"InterruptedThenCompleted",
                                 PurchaseAnswer::Interrupted(2.0),
                                 {"0.125 failed coins Unknown code 0", "2.250 deliver coins"}},
                      AnswerCase{"InterruptedForGood",
                                 PurchaseAnswer::Interrupted(std::nullopt),
                                 {"0.125 failed coins Unknown code 0"}},
                      AnswerCase{"Never", PurchaseAnswer::Never(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedGooglePlayStoreTest, AnOwnedProductOrAnUnlistedOneCannotBeBought) {
    const auto store = Open(listener);
    listener->since = Engine::Time::RealtimeSinceStartup();
    listener->controller->InitiatePurchase("noads");
    listener->controller->InitiatePurchase("retired");
    Advance(0.25);
    listener->controller->InitiatePurchase("noads");
    Advance(0.25);

    std::vector<std::string> heard(listener->heard.begin() + 1, listener->heard.end());
    EXPECT_EQ(heard, (std::vector<std::string>{"0.125 failed retired ProductUnavailable code 4", "0.250 deliver noads",
                                               "0.375 failed noads DuplicateTransaction code 7"}));
}

TEST_F(SimulatedGooglePlayStoreTest, ADeferredPurchaseIsReportedAndSettledAtTheNextStart) {
    for (const bool approve : {true, false}) {
        SCOPED_TRACE(approve);
        Engine::Files::Delete(StateFile());
        auto first = std::make_shared<Listener>();
        std::vector<std::string> deferred;
        {
            auto store = SimulatedGooglePlayStore::Create(Catalogue(), Keys().privateKeyPem, StateFile());
            auto builder = Builder();
            builder.googlePlayDeferredListener = [&deferred](const StoreProduct& p) { deferred.push_back(p.id); };
            store->Initialize(first, builder);
            Advance(0.2);
            store->ScriptPurchase(PurchaseAnswer::Deferred(approve));
            first->controller->InitiatePurchase("noads");
            Advance(0.2);
        }
        EXPECT_EQ(deferred, std::vector<std::string>{"noads"});
        EXPECT_TRUE(first->delivered.empty());

        auto next = std::make_shared<Listener>();
        const auto store = Open(next);
        EXPECT_EQ(next->delivered.size(), approve ? 1u : 0u);
        EXPECT_TRUE(store->State().deferred.empty());
    }
}

TEST_F(SimulatedGooglePlayStoreTest, AFailedStartGivesItsReasonAndMessage) {
    const auto store =
        Open(listener, StartAnswer::Failure(InitializationFailureReason::AppNotKnown, "no such app").After(0.5));
    Advance(0.5);
    auto other = std::make_shared<Listener>();
    Open(other, StartAnswer::Failure(InitializationFailureReason::NoProductsAvailable));

    EXPECT_EQ(listener->heard, std::vector<std::string>{"0.625 start failed AppNotKnown no such app"});
    EXPECT_EQ(other->heard, std::vector<std::string>{"0.125 start failed NoProductsAvailable -"});
    EXPECT_EQ(listener->controller, nullptr);
}

TEST_F(SimulatedGooglePlayStoreTest, ARestoreHandsBackEveryHeldPurchaseThenAnswersOnce) {
    const auto store = Open(listener);
    listener->controller->InitiatePurchase("noads");
    listener->controller->InitiatePurchase("vip");
    Advance(0.3);
    store->ScriptRestore(RestoreAnswer::Success().After(1.0));
    store->ScriptRestore(RestoreAnswer::Failure("no connection"));
    std::vector<std::string> answers;
    const auto google = listener->extensions->GooglePlayStoreExtensions();
    google->RestoreTransactions(
        [&](bool ok, const std::string& message) { answers.push_back(fmt::format("{} {}", ok, message)); });
    Advance(1.2);
    EXPECT_EQ(listener->delivered.size(), 4u) << "both again";
    google->RestoreTransactions(
        [&](bool ok, const std::string& message) { answers.push_back(fmt::format("{} {}", ok, message)); });
    Advance(0.2);

    EXPECT_EQ(answers, (std::vector<std::string>{"true ", "false no connection"}));
    EXPECT_EQ(listener->delivered.size(), 4u);
}

TEST_F(SimulatedGooglePlayStoreTest, ASubscriptionStartsInItsTrialAndIsActiveUntilItsDeviceClockTime) {
    const auto store = Open(listener);
    EXPECT_FALSE(listener->controller->Subscription("vip").has_value()) << "never bought";
    listener->controller->InitiatePurchase("vip");
    Advance(0.3);

    const auto info = listener->controller->Subscription("vip");
    ASSERT_TRUE(info.has_value());
    EXPECT_TRUE(info->isSubscribed);
    EXPECT_TRUE(info->isFreeTrial);
    now += 600'000;
    EXPECT_FALSE(listener->controller->Subscription("vip")->isSubscribed);
    EXPECT_FALSE(listener->controller->Subscription("vip")->isFreeTrial);
    EXPECT_FALSE(listener->controller->Subscription("coins").has_value());
}

TEST_F(SimulatedGooglePlayStoreTest, AnUnreadableStateFileIsKeptAsideOnceAndTheStoreStartsEmpty) {
    ASSERT_TRUE(Engine::Files::WriteAtomic(StateFile(), std::string_view("{\"version\": 1, \"purchases\": [")));
    const auto store = Open(listener);
    EXPECT_EQ(store->KeptAsideName(), "google-play-store.json.corrupt");
    EXPECT_EQ(Engine::Files::ReadAll(folder / "google-play-store.json.corrupt"), "{\"version\": 1, \"purchases\": [");
    listener->controller->InitiatePurchase("noads");
    Advance(0.3);
    EXPECT_EQ(PlayStoreState::Parse(*Engine::Files::ReadAll(StateFile())), store->State());
    EXPECT_EQ(store->State().purchases.size(), 1u);
}

TEST(PlayStoreStateTest, TheReaderTakesOnlyAWholeStateWithinItsBounds) {
    PlayStoreState state;
    state.purchases.push_back({"GPA.1", "noads", 17, "tok", false});
    state.subscriptions.push_back({"vip", true, 99});
    state.deferred.push_back({{"GPA.2", "coins", 18, "tok2", true}, false});
    state.nextOrder = 3;
    const auto written = state.Write();
    EXPECT_EQ(PlayStoreState::Parse(written), state);

    auto json = nlohmann::json::parse(written);
    const auto with = [&](const std::function<void(nlohmann::json&)>& change) {
        auto copy = json;
        change(copy);
        return PlayStoreState::Parse(copy.dump()).has_value();
    };
    EXPECT_FALSE(with([](auto& j) { j["version"] = 2; }));
    EXPECT_FALSE(with([](auto& j) { j["extra"] = 1; }));
    EXPECT_FALSE(with([](auto& j) { j.erase("deferred"); }));
    EXPECT_FALSE(with([](auto& j) { j["nextOrder"] = 0; }));
    EXPECT_FALSE(with([](auto& j) { j["purchases"][0]["purchaseTime"] = 1.5; }));
    EXPECT_FALSE(with([](auto& j) { j["purchases"][0]["orderId"] = std::string(257, 'x'); }));
    EXPECT_FALSE(with([](auto& j) { j["subscriptions"][0]["freeTrial"] = 1; }));
    EXPECT_FALSE(with([](auto& j) {
        j["purchases"] = nlohmann::json::array();
        for (std::size_t i = 0; i <= PlayStoreState::MaxEntries; ++i) {
            j["purchases"].push_back(j.at("deferred")[0]["purchase"]);
        }
    }));
    EXPECT_FALSE(PlayStoreState::Parse("").has_value());
}

TEST(PlaySignatureTest, OnlyTheSigningKeysSignatureOfTheSameDataVerifies) {
    const auto other = PlaySignature::GenerateKeyPair();
    ASSERT_TRUE(other.has_value());
    const auto signature = PlaySignature::Sign(Keys().privateKeyPem, "{\"orderId\":\"GPA.1\"}");
    ASSERT_TRUE(signature.has_value());

    EXPECT_TRUE(PlaySignature::Verify(Keys().publicKeyBase64, "{\"orderId\":\"GPA.1\"}", *signature));
    EXPECT_FALSE(PlaySignature::Verify(Keys().publicKeyBase64, "{\"orderId\":\"GPA.2\"}", *signature));
    EXPECT_FALSE(PlaySignature::Verify(other->publicKeyBase64, "{\"orderId\":\"GPA.1\"}", *signature));
    EXPECT_FALSE(PlaySignature::Verify("not a key", "{\"orderId\":\"GPA.1\"}", *signature));
    EXPECT_FALSE(PlaySignature::Verify(Keys().publicKeyBase64, "{\"orderId\":\"GPA.1\"}", "AAAA"));
    EXPECT_TRUE(PlaySignature::IsUsablePublicKey(Keys().publicKeyBase64));
    EXPECT_FALSE(PlaySignature::IsUsablePublicKey(Keys().publicKeyBase64.substr(4)));
    EXPECT_FALSE(PlaySignature::Sign("no key", "data").has_value());
}

} // namespace

namespace {

TEST(ShippedPlayCatalogueTest, ListsEveryConfiguredProductWithItsTypeAndPrice) {
    const auto content = std::filesystem::path(LONGSHOT_CONTENT_DIR);
    const auto catalogue =
        nlohmann::json::parse(*Engine::Files::ReadAll(content / "Store/GooglePlayCatalogue.json")).get<PlayCatalogue>();
    const auto config = nlohmann::json::parse(*Engine::Files::ReadAll(content / "Config/TradwellConfig.json"));

    EXPECT_EQ(catalogue.packageName, "com.fernhollow.longshot");
    ASSERT_EQ(catalogue.products.size(), config.at("products").size());
    for (std::size_t i = 0; i < catalogue.products.size(); ++i) {
        const auto& product = config.at("products")[i];
        SCOPED_TRACE(product.at("id").get<std::string>());
        EXPECT_EQ(catalogue.products[i].productId, product.at("id"));
        EXPECT_EQ(static_cast<int>(catalogue.products[i].type), product.at("type"));
        EXPECT_EQ(catalogue.products[i].metadata.localizedPriceString,
                  product.at("metadata").at("localizedPriceString"));
    }
}

TEST(ShippedPlayCatalogueTest, ACatalogueRecordWithAnUnknownTypeOrABadPeriodIsRefused) {
    const auto read = [](const char* product) {
        return nlohmann::json::parse(std::string(R"({"packageName": "p", "products": [)") + product + "]}")
            .get<PlayCatalogue>();
    };
    const char* base = R"("productId": "a", "title": "t", "description": "d", "price": 1, "isoCurrencyCode": "EUR",
                          "priceString": "1 €")";
    EXPECT_NO_THROW(read((std::string("{") + base + R"(, "type": 2, "periodSeconds": 60})").c_str()));
    EXPECT_ANY_THROW(read((std::string("{") + base + R"(, "type": 3})").c_str()));
    EXPECT_ANY_THROW(read((std::string("{") + base + R"(, "type": 2, "periodSeconds": 0})").c_str()));
    EXPECT_ANY_THROW(read((std::string("{") + base + "}").c_str()));
}

} // namespace
