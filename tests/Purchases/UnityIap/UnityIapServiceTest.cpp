/*
 * Runs the purchase service against a simulated Google Play store and checks the events it raises,
 * the rewards it grants, its answers to the store and its log lines. A test starts a "process"
 * with StartStore, scripts the store's next answer, makes a request, and moves time with Advance.
 * Purchases travel from the store through Interposer to the service; its events land as text in
 * the fixture's heard list. Kill followed by StartStore plays a restart: the objects are new,
 * while the data folder and the store's state file carry over.
 */
#include "Purchases/UnityIap/UnityIapService.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/StorageFaults.h"
#include "Foundation/Bridges/QZServicesBridge.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Platform/Store/PlaySignature.h"
#include "Platform/Store/SimulatedGooglePlayStore.h"
#include "Purchases/PurchasesTestSupport.h"
#include "Purchases/SubscriptionsContainer.h"

namespace LongshotTests::Purchases {
namespace {

namespace Store = Platform::Store;
using QuillmereGames::FailureReason;
using QuillmereGames::TradwellModule::SubscriptionsContainer;
using QuillmereGames::TradwellModule::UnityIapService;

// Generated on the first call and then kept, so the public key that SetUp writes to the settings
// matches the private key that StartStore gives the store.
const Store::PlayKeyPair& Keys() {
    static const Store::PlayKeyPair keys = *Store::PlaySignature::GenerateKeyPair();
    return keys;
}

/// Stands between the store and the service and may change what the store delivers, or the
/// service's answer, on the way: a receipt altered in transit, the answer lost with a dying process.
class Interposer final : public Store::IStorePurchasing, public Store::IStoreListener {
public:
    explicit Interposer(std::shared_ptr<Store::SimulatedGooglePlayStore> store) : store_(std::move(store)) {}

    // The store is given the interposer itself as listener, so self must be set before the service
    // gets this far. The service's own listener is held weakly, and callbacks are dropped once it
    // is gone.
    void Initialize(std::weak_ptr<Store::IStoreListener> listener, Store::ConfigurationBuilder builder) override {
        listener_ = std::move(listener);
        // The copy has to come before the move on the next line; a test later reads the configured
        // products from it.
        builder_ = builder;
        store_->Initialize(self, std::move(builder));
    }
    Store::StoreId CurrentStore() const override { return store_->CurrentStore(); }

    void OnInitialized(std::shared_ptr<Store::IStoreController> c,
                       std::shared_ptr<Store::IExtensionProvider> e) override {
        if (auto l = listener_.lock())
            l->OnInitialized(std::move(c), std::move(e));
    }
    void OnInitializeFailed(Store::InitializationFailureReason r, const std::optional<std::string>& m) override {
        if (auto l = listener_.lock())
            l->OnInitializeFailed(r, m);
    }
    // The service sees an altered copy, while receipts keeps what the store sent. Likewise answers
    // records what the service said even when loseAnswer makes the store hear Pending. With no
    // listener left the purchase stays pending.
    Store::ProcessingResult ProcessPurchase(const Store::StoreProduct& product) override {
        auto delivered = product;
        if (alter) {
            alter(delivered);
        }
        receipts.push_back(product.receipt);
        const auto l = listener_.lock();
        const auto result = l ? l->ProcessPurchase(delivered) : Store::ProcessingResult::Pending;
        answers.push_back(result == Store::ProcessingResult::Complete ? "Complete" : "Pending");
        return loseAnswer ? Store::ProcessingResult::Pending : result;
    }
    void OnPurchaseFailed(const Store::StoreProduct& p, const Store::PurchaseFailureDescription& d) override {
        if (auto l = listener_.lock())
            l->OnPurchaseFailed(p, d);
    }

    // A strong reference to itself, so the object is never freed until somebody resets this; Kill
    // and the fixture's destructor do so.
    std::shared_ptr<Interposer> self;
    // Empty unless a test sets it, in which case deliveries pass unchanged.
    std::function<void(Store::StoreProduct&)> alter;
    bool loseAnswer = false;
    // Receipts as the store issued them, in order of delivery, whether or not the service accepted
    // them.
    std::vector<std::string> receipts;
    std::vector<std::string> answers;
    Store::ConfigurationBuilder builder_;

private:
    std::shared_ptr<Store::SimulatedGooglePlayStore> store_;
    std::weak_ptr<Store::IStoreListener> listener_;
};

// Tests compare the whole heard list where they can, so an extra, missing or misplaced event fails
// them as well as a wrong one.
class UnityIapServiceTest : public PurchasesFixture {
protected:
    // The store's side of the catalogue differs from the game's: test.coins is sold here as
    // gp.coins, test.other and test.broken are absent, and console.extra is unknown to the game.
    static Store::PlayCatalogue PlayCatalogue() {
        Store::PlayCatalogue catalogue;
        catalogue.packageName = "com.fernhollow.longshot";
        const auto add = [&](const char* id, Store::ProductType type, const char* price) {
            catalogue.products.push_back({id, type, {std::string("Store ") + id, "from the store", 1.5, "EUR", price}});
        };
        add("gp.coins", Store::ProductType::Consumable, "0,99 €");
        add("test.bundle", Store::ProductType::NonConsumable, "1,99 €");
        add("test.vip", Store::ProductType::Subscription, "4,99 €");
        add("test.noads", Store::ProductType::NonConsumable, "2,99 €");
        add("console.extra", Store::ProductType::Consumable, "9,99 €");
        return catalogue;
    }

    // Replaces the whole file, so a call without a key also drops the key that SetUp wrote. Call
    // it before StartStore for the new process to start with it.
    void Settings(std::optional<std::string> key, bool validate = true) {
        nlohmann::json settings = {{"validateReceipts", validate}};
        if (key) {
            settings["googlePlayPublicKey"] = *key;
        }
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder->Path() / "purchase-settings.json", settings.dump()));
    }

    /// A process: the store over the data folder's state, then the inventory and the module over the service.
    void StartStore(std::optional<Store::StartAnswer> start = std::nullopt) {
        // The state file lies in the data folder, which is why a purchase left unconfirmed by one
        // process is still there for the next.
        store = Store::SimulatedGooglePlayStore::Create(PlayCatalogue(), Keys().privateKeyPem,
                                                        folder->Path() / "google-play-store.json");
        // The answer must be scripted before the steps below can start the store.
        if (start) {
            store->ScriptStart(*start);
        }
        interposer = std::make_shared<Interposer>(store);
        // Must precede the start of the service, because Initialize passes self on as the store's
        // listener.
        interposer->self = interposer;
        Service().SetPlatform(interposer);
        QuillmereGames::QZServicesBridge::Instance().Initialize();
        Tuckery::Instance().Initialize();
        UnityIapService::RunLaunchEntry();
        Tradwell::Instance().Initialize();
        // Registered before time moves, so that the expiries and redeliveries of the start are
        // heard too.
        Listen();
        // The bridge, the store's start and its redeliveries.
        Advance(1.0);
    }

    /// The process dies: nothing more of it runs, and the next one starts on the same data.
    void Kill() {
        // The self-reference goes first, otherwise resetting the fixture's pointer would leave the
        // old interposer and its store alive. The check allows a Kill before the first StartStore.
        if (interposer) {
            interposer->self.reset();
        }
        interposer.reset();
        store.reset();
        Restart();
        heard.clear();
    }

    static UnityIapService& Service() { return UnityIapService::Instance(); }

    void Listen() {
        // Each event becomes one line of text, in the order raised, so a single comparison covers
        // the order, the arguments and the absence of other events.
        Service().AddBusyStateChanged([this](const bool& busy) { Heard(fmt::format("busy {}", busy)); });
        Service().AddPurchased([this](const PurchaseInfo& info, const bool& notifyUser, const bool& renewal) {
            Heard(fmt::format("purchased {} trial={} notify={} renewal={} tags={}", info.purchasedProduct->Id(),
                              info.isFreeTrial, notifyUser, renewal, TagsText(info.purchaseTags)));
        });
        Service().AddFailed([this](const std::shared_ptr<IapProduct>& product, const PurchaseFailReason& reason,
                                   const bool& notifyUser) {
            // The product may be null in a failure, and is then written as "null".
            Heard(fmt::format("failed {} {} notify={}", product ? product->Id() : "null",
                              QuillmereGames::Utilities::EnumName(reason), notifyUser));
        });
        Service().AddRestoreSuccess([this] { Heard("restored"); });
        Service().AddRestoreFailed([this] { Heard("restore failed"); });
        Service().AddExpired([this](const std::shared_ptr<IapProduct>& product) { Heard("expired " + product->Id()); });
    }

    // Puts the seconds since the last Mark, with three decimals, before the text. Without a Mark,
    // since is 0 and the time is that since startup, so such tests compare through Untimed.
    void Heard(const std::string& what) {
        heard.push_back(fmt::format("{:.3f} {}", Engine::Time::RealtimeSinceStartup() - since, what));
    }
    // Clears the log along with the events, so later checks with LinesOf see just what the step
    // under test wrote.
    void Mark() {
        since = Engine::Time::RealtimeSinceStartup();
        heard.clear();
        log.Clear();
    }

    /// Real seconds in frames of 1/8 s, the workers' answers let through.
    static void Advance(double seconds) {
        // Advance(1.5) makes 12 frames and Advance(1.125) makes 9. Waiting for idle workers before
        // each step ties their answers to a fixed frame, without which the exact times in the
        // expectations would vary from run to run.
        for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 8.0)); ++frame) {
            ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5)));
            Step(0.125);
        }
    }

    // The default for the tests is receipt checks on, with the key that matches the store's
    // signatures. The base is set up first, since Settings writes into its folder.
    void SetUp() override {
        PurchasesFixture::SetUp();
        Settings(Keys().publicKeyBase64);
    }

    // The interposer keeps itself alive as the store's listener for the life of a "process"; the
    // test's end is the end of the last one.
    ~UnityIapServiceTest() override {
        if (interposer) {
            interposer->self.reset();
        }
    }

    std::shared_ptr<Store::SimulatedGooglePlayStore> store;
    std::shared_ptr<Interposer> interposer;
    std::vector<std::string> heard;
    double since = 0.0;
};

/// What was heard, without the times.
std::vector<std::string> Untimed(const std::vector<std::string>& heard) {
    std::vector<std::string> lines;
    for (const auto& line : heard) {
        // Cuts after the first space, so "1.250 busy false" becomes "busy false"; this relies on
        // Heard putting the time first.
        lines.push_back(line.substr(line.find(' ') + 1));
    }
    return lines;
}

// Covers the start with nothing owned. The expiries come in catalogue order and include
// test.other, which the store does not list, while the consumable test.coins does not expire.
TEST_F(UnityIapServiceTest, TheStartHandsOnPerStoreIdsTakesTheStoresMetadataAndExpiresWhatIsNotOwned) {
    StartStore();
    ASSERT_TRUE(Tradwell::Instance().Ready());

    std::vector<std::string> catalogue;
    for (const auto& product : interposer->builder_.products) {
        const auto google = product.storeIds.find(Store::StoreId::GooglePlay);
        // A product configured without a Google Play id would show as "-"; the expectation has
        // none, as products without an id of their own use the game's id.
        catalogue.push_back(product.id + "=" + (google != product.storeIds.end() ? google->second : "-"));
    }
    EXPECT_EQ(catalogue,
              (std::vector<std::string>{"test.coins=gp.coins", "test.bundle=test.bundle", "test.vip=test.vip",
                                        "test.other=test.other", "test.noads=test.noads", "test.broken=test.broken"}));
    // Looked up by the game's id although the store lists the price under gp.coins, so the
    // metadata has been mapped back.
    EXPECT_EQ(Service().GetProduct("test.coins")->Metadata().LocalizedPriceString(), "0,99 €");
    EXPECT_EQ(Service().GetProduct("test.noads")->Metadata().Title(), "Store test.noads");
    // Receiptless non-consumables always expire; the inactive subscription was not listed active.
    EXPECT_EQ(Untimed(heard),
              (std::vector<std::string>{"expired test.bundle", "expired test.other", "expired test.noads"}));
    EXPECT_TRUE(Wrote("Tradwell-Unity",
                      "Product \"console.extra\" is defined in app store, but not in game. Is this intentional?"));
    EXPECT_EQ(Service().Store(), IapStore::GooglePlay);
}

TEST_F(UnityIapServiceTest, AnInactiveSubscriptionListedActiveExpiresAtTheStart) {
    // Listed before the start, as if left by an earlier process. The store reports no receipt for
    // it, so test.vip now expires in its catalogue place and leaves the active list.
    SubscriptionsContainer::AddSubscription("test.vip");
    StartStore();
    EXPECT_EQ(Untimed(heard), (std::vector<std::string>{"expired test.bundle", "expired test.vip", "expired test.other",
                                                        "expired test.noads"}));
    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty());
}

TEST_F(UnityIapServiceTest, AFailedStoreStartFailsTheServiceWithThirdParty) {
    // Both the reason and the optional message have to reach the log line, and the failure has to
    // carry on to Tradwell's state.
    StartStore(Store::StartAnswer::Failure(Store::InitializationFailureReason::AppNotKnown, "unknown package"));
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(
        Wrote("Tradwell-Unity", "Failed to initialize UnityIapService. Reason: AppNotKnown; Message: unknown package"));
    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::FailedToInitialize);
}

TEST_F(UnityIapServiceTest, ChecksWithoutAUsableKeyFailTheStartWithInvalidConfig) {
    // Checks stay on while the key is taken away, so the start itself fails instead of a later
    // purchase.
    Settings(std::nullopt);
    StartStore();
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::InvalidConfig);
    EXPECT_TRUE(Wrote("Tradwell-Unity", std::string(UnityIapService::NoUsableKeyLine)));
}

TEST_F(UnityIapServiceTest, APurchaseIsGrantedAndConfirmedOnceAndASecondRequestMeanwhileIsDropped) {
    StartStore();
    Mark();
    store->ScriptPurchase(Store::PurchaseAnswer::Completed().After(1.0));
    ASSERT_TRUE(Tradwell::TryPurchase("test.coins", {"Shop", "4"}));
    // Returns true although the service is busy and drops the request: the result does not tell
    // that a purchase has begun. The missing events for test.noads show the drop.
    ASSERT_TRUE(Tradwell::TryPurchase("test.noads", {"Shop", "4"}));
    Advance(1.5);

    // The scripted second plus two frames of 0.125 gives 1.250. The busy state ends before the
    // purchase is announced, so listeners to the purchase find the service free.
    EXPECT_EQ(heard, (std::vector<std::string>{"0.000 busy true", "1.250 busy false",
                                               "1.250 purchased test.coins trial=false notify=true renewal=false "
                                               "tags=[Shop|4]"}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 100);
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Complete"});
    // Answering Complete consumes the coins at the store, leaving nothing to redeliver.
    EXPECT_TRUE(store->State().purchases.empty());
    EXPECT_FALSE(Service().IsBusy());
}

TEST_F(UnityIapServiceTest, OfflineAPurchaseFailsAtOnceAndLeavesTheBusyStateAlone) {
    StartStore();
    QuillmereGames::InternetConnectionManager::Instance();
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    // Gives the loss of connection time to be noticed, and the Mark after it keeps whatever that
    // raises out of the comparison.
    Advance(3.0);
    Mark();
    Service().RequestPurchase("test.coins", {});
    // An unknown id raises no event, since there is no product to report; it leaves only a log
    // line.
    Service().RequestPurchase("test.unknown", {});
    EXPECT_EQ(heard, std::vector<std::string>{"0.000 failed test.coins Unknown notify=true"});
    EXPECT_EQ(LinesOf("Tradwell-Unity"),
              (std::vector<std::string>{Line("Purchase failed: NO NETWORK"),
                                        Line("No configured product has the id test.unknown")}));
    EXPECT_FALSE(Service().IsBusy());
}

struct InterruptedCase {
    const char* name;
    // Seconds until the store completes the purchase after all; empty means that it never does.
    std::optional<double> completesAfter;
    std::vector<std::string> heard;
};

class InterruptedPurchaseTest : public UnityIapServiceTest, public ::testing::WithParamInterface<InterruptedCase> {};

// The store first answers with an interruption that may still turn into a purchase. The service
// stays busy meanwhile and reports a failure only once the wait has run out.
TEST_P(InterruptedPurchaseTest, StoreCodeZeroWaitsFiveSecondsForTheCompletion) {
    StartStore();
    Mark();
    store->ScriptPurchase(Store::PurchaseAnswer::Interrupted(GetParam().completesAfter));
    Service().RequestPurchase("test.coins", {});
    Advance(1.0);
    // One second in, both cases are still waiting: one completes at 2 s, the other gives up after
    // 5 s.
    Service().RequestPurchase("test.noads", {});
    Advance(6.0);

    EXPECT_EQ(heard, GetParam().heard);
    EXPECT_FALSE(Service().IsBusy());
    // A dropped request raises no event, so the store's call list is what shows that it never got
    // there.
    EXPECT_EQ(std::count(store->Calls().begin(), store->Calls().end(), "InitiatePurchase(test.noads)"), 0)
        << "dropped while waiting";
}

// The completion at 2.0 s is heard two frames later, at 2.250. Without one, the failure comes in
// the first frame after five seconds, at 5.125.
INSTANTIATE_TEST_SUITE_P(
    Completion, InterruptedPurchaseTest,
    ::testing::Values(InterruptedCase{"CompletesInTime",
                                      2.0,
                                      {"0.000 busy true", "2.250 busy false",
                                       "2.250 purchased test.coins trial=false notify=true renewal=false tags=[]"}},
                      InterruptedCase{
                          "NeverCompletes",
                          std::nullopt,
                          {"0.000 busy true", "5.125 busy false", "5.125 failed test.coins Unknown notify=true"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnityIapServiceTest, ARestoreHasOneOutcomeAndOneBusyEndAndASubscriptionsSecondDeliveryIsARenewal) {
    // The first purchase happens before the Mark, so the list holds the restore alone. The
    // redelivered subscription was granted already, hence renewal=true. Unlike in a purchase, the
    // busy state ends after the outcome is raised.
    StartStore();
    Service().RequestPurchase("test.vip", {});
    Advance(0.5);
    Mark();
    Service().RequestRestore();
    Advance(0.5);

    EXPECT_EQ(heard, (std::vector<std::string>{"0.000 busy true",
                                               "0.125 purchased test.vip trial=false notify=false renewal=true tags=[]",
                                               "0.125 restored", "0.125 busy false"}));
}

struct ReceiptCase {
    const char* name;
    // Changes the product on its way to the service; earlier holds the receipts delivered before
    // the purchase under test.
    std::function<void(Store::StoreProduct&, const std::vector<std::string>& earlier)> alter;
    // The service is configured with the public key of a different pair, while the store goes on
    // signing with its own.
    bool otherKey;
    // Whether the service should accept the receipt and grant the coins.
    bool holds;
};

class ReceiptTest : public UnityIapServiceTest, public ::testing::WithParamInterface<ReceiptCase> {};

// A refused receipt must end the busy state, raise one failure, grant nothing and leave the
// purchase pending at the store.
TEST_P(ReceiptTest, OnlyAReceiptSignedForThisVeryPurchaseGrants) {
    if (GetParam().otherKey) {
        Settings(Store::PlaySignature::GenerateKeyPair()->publicKeyBase64);
    }
    StartStore();
    // An earlier purchase whose receipt another delivery may carry.
    Service().RequestPurchase("test.bundle", {});
    Advance(0.5);
    // A copy, because the list grows with the next delivery. It holds the receipt of test.bundle
    // even where the key is wrong, as the interposer records it before the service answers.
    const auto earlier = interposer->receipts;
    Mark();
    // Set only now, so that the earlier purchase went through unaltered. It refers to locals of
    // this test and so must not be called after the test body ends.
    interposer->alter = [&](Store::StoreProduct& product) { GetParam().alter(product, earlier); };
    // Compared as a difference, so the check does not depend on the starting amount.
    const auto coinsBefore = Tuckery::GetOwnedQuantity("coins");
    Service().RequestPurchase("test.coins", {});
    Advance(0.5);

    if (GetParam().holds) {
        EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), coinsBefore + 100);
        EXPECT_EQ(interposer->answers.back(), "Complete");
        return;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"0.000 busy true", "0.250 busy false",
                                               "0.250 failed test.coins SignatureInvalid notify=true"}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), coinsBefore);
    EXPECT_EQ(interposer->answers.back(), "Pending") << "nothing lost to a wrong key";
    EXPECT_EQ(LinesOf("Tradwell-Unity").back(), Line("The receipt does not hold for the purchase of test.coins"));
    // "Payload" is a field name inside the receipt, so finding it in a line would mean that the
    // receipt was printed.
    for (const auto& line : LinesOf("Tradwell-Unity")) {
        EXPECT_EQ(line.find("Payload"), std::string::npos) << "no receipt in the log";
    }
}

// The altered receipt and the foreign key fail the signature. The receipt of test.bundle is
// properly signed, so only comparing it with the delivered product can refuse it. The last case
// delivers an empty receipt.
INSTANTIATE_TEST_SUITE_P(
    Receipts, ReceiptTest,
    ::testing::Values(
        ReceiptCase{"Valid", [](Store::StoreProduct&, const auto&) {}, false, true},
        ReceiptCase{"Tampered",
                    [](Store::StoreProduct& p, const auto&) {
                        // The signed data says another time; the signature stays.
                        auto receipt = nlohmann::json::parse(p.receipt);
                        // The receipt is JSON nested in strings: Payload holds a document whose
                        // json field holds the signed data. Each layer is parsed on the way in and
                        // dumped again on the way out.
                        auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
                        auto data = nlohmann::json::parse(payload["json"].get<std::string>());
                        // One unit is enough: the data stays well formed and names the same
                        // product, so nothing but the signature can give it away.
                        data["purchaseTime"] = data["purchaseTime"].get<std::int64_t>() + 1;
                        payload["json"] = data.dump();
                        receipt["Payload"] = payload.dump();
                        p.receipt = receipt.dump();
                    },
                    false, false},
        ReceiptCase{"SignedByAnotherKey", [](Store::StoreProduct&, const auto&) {}, true, false},
        ReceiptCase{"AnotherPurchasesReceipt",
                    [](Store::StoreProduct& p, const auto& earlier) { p.receipt = earlier.at(0); }, false, false},
        ReceiptCase{"None", [](Store::StoreProduct& p, const auto&) { p.receipt.clear(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnityIapServiceTest, AGameKilledAfterPaymentGetsThePurchaseOnceAtItsNextStartWithItsRewards) {
    StartStore();
    store->ScriptPurchase(Store::PurchaseAnswer::Completed().After(1.0));
    Service().RequestPurchase("test.coins", {"Shop", "2"});
    // Nine frames end one frame before the 1.250 s at which such a purchase is heard.
    Advance(1.125); // paid; the delivery has not come yet
    ASSERT_EQ(store->State().purchases.size(), 1u);
    Kill();

    StartStore();
    // The tags given with the request are gone with the process that held them, and a purchase
    // delivered at the start does not notify the user.
    EXPECT_EQ(Untimed(heard).back(), "purchased test.coins trial=false notify=false renewal=false tags=[]");
    EXPECT_EQ(Stored()["coins"], 100);
    EXPECT_EQ(Stored()["booster"], 1) << "a consumable's give-and-forget rewards come with every first grant";
    // A second restart shows that the purchase was confirmed: the coins stay at 100 instead of
    // reaching 200.
    Kill();
    StartStore();
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 100);
    EXPECT_TRUE(store->State().purchases.empty());
}

TEST_F(UnityIapServiceTest, AFailedSaveAnswersPendingAndTheNextStartGrants) {
    StartStore();
    // Fails just the commit of the preferences, so the payment goes through but the grant cannot
    // be saved.
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceCommit;
    });
    Service().RequestPurchase("test.coins", {});
    Advance(0.5);
    // Lifted before the restart, so that the next process can save.
    Engine::StorageFaults::Clear();
    // Answering Complete here would consume a purchase whose rewards were never stored; Pending
    // keeps it at the store for another delivery.
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Pending"});
    Kill();

    StartStore();
    // This is a new interposer, so the list holds the answers of the second process alone.
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Complete"});
    EXPECT_EQ(Stored()["coins"], 100);
}

// The subscription may be listed active only once its grant is saved. Were it listed earlier, the
// redelivery would pass for a renewal instead of the first purchase.
TEST_F(UnityIapServiceTest, ASubscriptionWhoseGrantFailedIsAFirstPurchaseAgainAtItsRedelivery) {
    StartStore();
    Engine::StorageFaults::Set([](Engine::StorageStep step, const std::filesystem::path&) {
        return step == Engine::StorageStep::PreferenceCommit;
    });
    Service().RequestPurchase("test.vip", {});
    Advance(0.5);
    Engine::StorageFaults::Clear();
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Pending"});
    EXPECT_TRUE(SubscriptionsContainer::ActiveSubscriptions().empty()) << "not active while not granted";
    Kill();

    StartStore();
    EXPECT_EQ(Untimed(heard).back(), "purchased test.vip trial=false notify=false renewal=false tags=[]");
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Complete"});
    EXPECT_EQ(Stored()["gem"], 2);
}

TEST_F(UnityIapServiceTest, ARedeliveryOfAGrantedPurchaseIsAnsweredCompleteWithoutASecondGrant) {
    StartStore();
    // The service answers Complete but the store hears Pending, so it delivers the same purchase
    // again at the next start.
    interposer->loseAnswer = true; // granted and saved, but the process dies before the store hears
    Service().RequestPurchase("test.coins", {});
    Advance(0.5);
    EXPECT_EQ(Stored()["coins"], 100);
    Kill();

    StartStore();
    // The repeat must still be answered Complete, or the store would go on delivering it; the
    // coins remain at 100.
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Complete"});
    EXPECT_EQ(Stored()["coins"], 100);
    EXPECT_TRUE(store->State().purchases.empty());
}

TEST_F(UnityIapServiceTest, ADeliveryOfAProductTheGameLacksStaysPendingAndRaisesNothing) {
    StartStore();
    Mark();
    // The store sells test.coins as usual, but the service receives an id that its catalogue does
    // not have.
    interposer->alter = [](Store::StoreProduct& product) { product.id = "test.retired"; };
    Service().RequestPurchase("test.coins", {});
    Advance(0.5);

    // No failure and no busy end are heard: the delivery cannot be matched to a product, so the
    // request stays open.
    EXPECT_EQ(heard, std::vector<std::string>{"0.000 busy true"});
    EXPECT_EQ(interposer->answers, std::vector<std::string>{"Pending"});
    EXPECT_EQ(LinesOf("Tradwell-Unity"),
              std::vector<std::string>{Line("The store delivered a product the game lacks: test.retired")});
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 0);
}

TEST_F(UnityIapServiceTest, APurchaseWithoutAStoreEndsAtOnceAsUnavailable) {
    // The store never reports either success or failure of its start. A request then fails within
    // the call itself, without any Advance, and unlike the offline case it switches the busy state
    // on and off.
    StartStore(Store::StartAnswer::Never());
    Mark();
    Service().RequestPurchase("test.coins", {});
    Service().RequestPurchase("test.unknown", {});

    EXPECT_EQ(heard, (std::vector<std::string>{"0.000 busy true", "0.000 busy false",
                                               "0.000 failed test.coins PurchasingUnavailable notify=true"}));
    EXPECT_FALSE(Service().IsBusy());
    EXPECT_EQ(LinesOf("Tradwell-Unity"),
              std::vector<std::string>{Line("No configured product has the id test.unknown")});
}

TEST_F(UnityIapServiceTest, ADeferredPurchaseIsReportedToFirebaseWhenAskedFor) {
    for (const bool send : {false, true}) {
        SCOPED_TRACE(send);
        // Set before StartStore, so that the new process starts with this value.
        catalogue["SendDeferredEvents"] = send;
        Kill();
        // Removes the deferred purchase of the first pass, which would otherwise carry over into
        // the second.
        Engine::Files::Delete(folder->Path() / "google-play-store.json");
        AnalyticsJournal().clear();
        StartAnalytics();
        StartStore();
        store->ScriptPurchase(Store::PurchaseAnswer::Deferred(true));
        Service().RequestPurchase("test.noads", {});
        Advance(0.5);

        std::vector<std::string> deferred;
        for (const auto& line : AnalyticsJournal()) {
            if (line.find("DeferredPurchase") != std::string::npos) {
                deferred.push_back(line);
            }
        }
        // The transaction id is empty in the event, as the purchase has not been completed.
        EXPECT_EQ(deferred, send ? std::vector<std::string>{"Firebase SendCustom playStoreDeferredPurchase "
                                                            "{productId=test.noads, transactionId=}"}
                                 : std::vector<std::string>{});
        EXPECT_TRUE(Service().IsBusy()) << "a deferred purchase changes no state";
    }
}

// The failure is the only event: the busy state is not touched, just as for an offline purchase.
TEST_F(UnityIapServiceTest, OfflineARestoreFailsAtOnce) {
    StartStore();
    QuillmereGames::InternetConnectionManager::Instance();
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Advance(3.0);
    Mark();
    Service().RequestRestore();
    EXPECT_EQ(heard, std::vector<std::string>{"0.000 restore failed"});
    EXPECT_EQ(LinesOf("Tradwell-Unity"), std::vector<std::string>{Line("Restore failed: NO NETWORK")});
}

} // namespace
} // namespace LongshotTests::Purchases
