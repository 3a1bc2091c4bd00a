/*
 * Checks the purchasing module around the grant itself: how it starts, which service it keeps, how
 * it answers requests and lookups, which events it passes on and what its debugger shows. The
 * scripted service stands at one end, counting starts and recording requests, and the static
 * Tradwell calls at the other. Several tests depend on the order of Register, the start of the
 * inventory and the start of the module, so they run these steps by hand; the rest call Start.
 * Exact log texts are compared in many places, so a changed message breaks tests here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Launch.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Runtime/ReachabilityTestSupport.h"
#include "Foundation/Startup/StartupModules.h"
#include "PurchasesTestSupport.h"

namespace LongshotTests::Purchases {
namespace {

using QuillmereGames::DebugPanel;
using QuillmereGames::FailureReason;
using QuillmereGames::TradwellModule::TradwellDebugger;

class TradwellTest : public PurchasesFixture {
protected:
    /// The device loses the network, and the module hears of it at the next poll.
    static void GoOffline() { LongshotTests::GoOfflineAndWait(); }
};

// Register is left out on purpose, while the inventory is started so that the module has nothing
// else to wait for. An exception from Initialize would fail the test as well.
TEST_F(TradwellTest, WithoutAServiceTheStartFailsWithNoServiceAndItsErrorAndThrowsNothing) {
    Tuckery::Instance().Initialize();

    Tradwell::Instance().Initialize();

    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Tradwell::Instance().FailureReason(), FailureReason::NoService);
    // The comparison fixes the order: the line with the failure reason comes before the error
    // about the missing service.
    EXPECT_EQ(
        LinesOf("Tradwell"),
        (std::vector<std::string>{
            Line("Initializing..."), FormattedLine("Initialization failed with reason: NoService. It took 0 seconds."),
            Line("No Tradwell Service present in release mode! Please import a tradwell service")}));
}

TEST_F(TradwellTest, TheServiceStartsOnceTheInventoryHasAnOutcomeAndTheModuleTakesItsResult) {
    Register();
    // With no preset result the service does not finish by itself, which keeps the module in
    // Initializing until Finish is called.
    Service().start.reset();

    // The module starts before the inventory here. It has to log that it waits and must not start
    // the service until the inventory has an outcome.
    Tradwell::Instance().Initialize();
    EXPECT_TRUE(Wrote("Tradwell", "Tuckery is required for Tradwell. Will continue after Tuckery initialization"));
    EXPECT_EQ(Service().starts, 0);
    Tuckery::Instance().Initialize();
    EXPECT_EQ(Service().starts, 1);
    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::Initializing);

    Service().Finish(InitializationResult::FailedToInitialize);

    // The module takes over the service's result as it is, a failure included. The Service
    // Initialized line is written in that case too.
    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Wrote("Tradwell", "Service Initialized"));
}

// The module waits for an outcome of the inventory, not for a success. Purchases are refused
// later, at delivery, if the inventory is still not ready.
TEST_F(TradwellTest, AFailedInventoryDoesNotHoldTheServiceBack) {
    inventoryConfig["Enabled"] = false;
    Restart();
    Tuckery::Instance().Initialize();
    Register();

    Tradwell::Instance().Initialize();

    EXPECT_TRUE(Tradwell::Instance().Ready());
    EXPECT_EQ(Service().starts, 1);
}

TEST_F(TradwellTest, OfflineTheStartFailsWithNoInternetAndRunsAgainOnceOnline) {
    Tuckery::Instance().Initialize();
    Register();
    // Has to come before Initialize, because the module must find the network missing at its first
    // attempt.
    GoOffline();

    Tradwell::Instance().Initialize();
    EXPECT_EQ(Tradwell::Instance().FailureReason(), FailureReason::NoInternet);
    EXPECT_EQ(Service().starts, 0);
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The test does not call Initialize again: the retry has to come from the module once the
    // network is back. The 600 bounds the wait, so a missing retry fails the check below instead
    // of hanging.
    Engine::Runtime::RunUntil([] { return Tradwell::Instance().Ready(); }, 600);

    EXPECT_TRUE(Tradwell::Instance().Ready());
    // One start in total, so the offline attempt gave up before it reached the service.
    EXPECT_EQ(Service().starts, 1);
}

/// A second purchasing service, to show that only the first registration counts.
class SecondService final : public QuillmereGames::TradwellModule::PurchasingService<SecondService> {
    // The constructor is private, so the base that creates the single instance needs this access.
    friend class QuillmereGames::Service<SecondService, Tradwell, QuillmereGames::TradwellModule::TradwellConfig,
                                         TradwellDebugger>;

public:
    static constexpr std::string_view ClassName = "SecondService";
    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }
    std::optional<IapStore> Store() const override { return IapStore::Mock; }
    void RequestRestore() override {}
    void RequestPurchase(const std::string&, const std::vector<std::string>&) override {}
    std::vector<std::shared_ptr<IapProduct>>
    GetProducts(const QuillmereGames::TradwellModule::ProductFilter&) override {
        return {};
    }
    std::shared_ptr<IapProduct> GetProduct(const std::string&) override { return nullptr; }

protected:
    // Reports success at once. Had the module started this service it would be Ready, so the later
    // check that it is not shows it was never started.
    void Initialize(SetResult setResult) override { setResult(InitializationResult::Initialized); }

private:
    SecondService() = default;
};

TEST_F(TradwellTest, TheFirstServiceToRegisterIsKeptAndTheChainStartsThisModule) {
    Register();
    SecondService::RunLaunchEntry();
    // A null registration must not clear or replace the service that is already kept.
    Tradwell::RegisterService(nullptr);

    EXPECT_EQ(Tradwell::Service(), &Service());
    Tuckery::Instance().Initialize();
    Tradwell::Instance().Initialize();
    EXPECT_EQ(Service().starts, 1);
    EXPECT_FALSE(SecondService::Instance().Ready());
    // The startup chain gets the module itself as both handler and waiter, so it starts and waits
    // for the same instance whichever service is registered.
    const auto module = QuillmereGames::StartupModules::Get(QuillmereGames::ModuleType::Tradwell);
    EXPECT_EQ(module.handler, &Tradwell::Instance());
    EXPECT_EQ(module.waiter, &Tradwell::Instance());
}

// A service is registered but nothing is initialized, so the refusals come from the module's own
// state. Requests answer false, the list is an empty optional and the single product is null.
TEST_F(TradwellTest, BeforeTheModuleIsReadyRequestsAndLookupsAreRefusedWithTheirTexts) {
    Register();

    EXPECT_FALSE(Tradwell::TryPurchase("test.coins", {"Shop", "1"}));
    EXPECT_FALSE(Tradwell::TryRestore());
    EXPECT_FALSE(Tradwell::GetProducts().has_value());
    EXPECT_EQ(Tradwell::GetProduct("test.coins"), nullptr);

    // Refused requests are dropped, not queued: none has reached the service.
    EXPECT_TRUE(Service().purchaseRequests.empty());
    EXPECT_EQ(Service().restoreRequests, 0);
    // One line per call, in call order. The two requests put their own name in front, the two
    // lookups share one text.
    EXPECT_EQ(LinesOf("Tradwell"),
              (std::vector<std::string>{
                  Line("TryPurchase: Attempted to use module before initialization. This might crash the app..."),
                  Line("TryRestore: Attempted to use module before initialization. This might crash the app..."),
                  Line("Attempted to use module before initialization. This might crash the app... Returning NULL"),
                  Line("Attempted to use module before initialization. This might crash the app... Returning NULL")}));
}

TEST_F(TradwellTest, WhenReadyRequestsGoToTheServiceAndLookupsAnswerFromIt) {
    Start();

    EXPECT_TRUE(Tradwell::TryPurchase("test.coins", {"Shop", "12"}));
    EXPECT_TRUE(Tradwell::TryRestore());
    // The filter leaves out test.coins and test.broken; the other four keep their catalogue order.
    const auto owned = Tradwell::GetProducts([](const IapProduct& product) { return IsOwnedType(product.Type()); });
    const auto product = Tradwell::GetProduct("test.noads");

    // Stops here if the request is missing, because the next lines index into the list.
    ASSERT_EQ(Service().purchaseRequests.size(), 1u);
    EXPECT_EQ(Service().purchaseRequests[0].first, "test.coins");
    EXPECT_EQ(Service().purchaseRequests[0].second, (std::vector<std::string>{"Shop", "12"}));
    EXPECT_EQ(Service().restoreRequests, 1);
    // An empty optional means that the lookup was refused, which differs from a list without
    // matches; it must not be dereferenced below.
    ASSERT_TRUE(owned.has_value());
    std::vector<std::string> ids;
    for (const auto& p : *owned) {
        ids.push_back(p->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"test.bundle", "test.vip", "test.other", "test.noads"}));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->Metadata().LocalizedPriceString(), "$2.99");
    EXPECT_EQ(Tradwell::GetProduct("test.unknown"), nullptr);
}

// Being offline blocks just the lookups. A purchase request is still handed to the service, and
// ownership is answered from the inventory, which needs no network.
TEST_F(TradwellTest, OfflineTheLookupsAnswerNullWithTheirTextsWhileRequestsAndOwnershipStillAnswer) {
    Start();
    Tuckery::SetOwnedQuantity("test.noads", 1);
    GoOffline();
    log.Clear();

    EXPECT_FALSE(Tradwell::GetProducts().has_value());
    EXPECT_EQ(Tradwell::GetProduct("test.noads"), nullptr);
    EXPECT_TRUE(Tradwell::TryPurchase("test.coins", {}));
    // The product is taken from the service directly, because the module's own lookup answers null
    // while offline.
    EXPECT_TRUE(Tradwell::IsPurchased(Service().GetProduct("test.noads")));

    // Two lines for four calls: the purchase request and the ownership question log nothing under
    // this logger.
    EXPECT_EQ(LinesOf("Tradwell"),
              (std::vector<std::string>{Line("There is no internet connection, can't get products. Returning NULL"),
                                        Line("There is no internet connection, can't get product. Returning NULL")}));
    EXPECT_EQ(Service().purchaseRequests.size(), 1u);
}

struct OwnershipCase {
    const char* name;
    /// The product asked about; empty: none.
    const char* product;
    // Takes the ownership item away from the product before asking, which is an error case of its
    // own and not the same as holding none.
    bool withoutOwnershipItem;
    int held;
    bool purchased;
    /// The Error written, or empty.
    const char* error;
};

class TradwellOwnershipTest : public TradwellTest, public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(TradwellOwnershipTest, IsPurchasedAsksTheInventoryForTheOwnershipItem) {
    const OwnershipCase& c = GetParam();
    // The module itself need not have started.
    Tuckery::Instance().Initialize();
    // Set in each row, also where no product is passed, so the NoProduct row shows that a held
    // item does not matter without a product.
    Tuckery::SetOwnedQuantity("test.bundle", c.held);
    std::shared_ptr<IapProduct> product;
    if (*c.product != '\0') {
        // The row's product name decides only whether there is a product at all; the one used is
        // always the second of the catalogue, test.bundle. It is copied because SetIapItem below
        // would otherwise change the product inside the shared configuration.
        product = std::make_shared<IapProduct>(*Tradwell::Config()->Products()[1]);
        if (c.withoutOwnershipItem) {
            product->SetIapItem(nullptr);
        }
    }
    log.Clear();

    EXPECT_EQ(Tradwell::IsPurchased(product), c.purchased);

    const auto lines = LinesOf("Tradwell");
    if (*c.error != '\0') {
        EXPECT_EQ(lines, std::vector<std::string>{Line(c.error)});
    } else {
        // A plain not held is a normal answer and must leave the log empty.
        EXPECT_TRUE(lines.empty());
    }
}

// Any amount above 0 counts as purchased, so 1 and 2 give the same answer. The last two rows hold
// 1 and are still false, each with its own error text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TradwellOwnershipTest,
    ::testing::Values(OwnershipCase{"Held", "test.bundle", false, 1, true, ""},
                      OwnershipCase{"HeldTwice", "test.bundle", false, 2, true, ""},
                      OwnershipCase{"NotHeld", "test.bundle", false, 0, false, ""},
                      OwnershipCase{"NoProduct", "", false, 1, false, "product is null, returning false"},
                      OwnershipCase{"NoOwnershipItem", "test.bundle", true, 1, false,
                                    "test.bundle has null IapItem, returning false"}),
    [](const ::testing::TestParamInfo<OwnershipCase>& info) { return std::string(info.param.name); });

TEST_F(TradwellTest, TheServicesOtherEventsReachTheGamesHandlersInAttachOrder) {
    // All the handlers write into one list, so the order across different events can be checked as
    // well as the texts.
    std::vector<std::string> heard;
    Tradwell::BusyStateChanged().Subscribe([&heard](const bool& busy) { heard.push_back(busy ? "busy" : "idle"); });
    Tradwell::RestoreSuccess().Subscribe([&heard] { heard.push_back("restored"); });
    Tradwell::RestoreFailed().Subscribe([&heard] { heard.push_back("restore failed"); });
    Tradwell::Expired().Subscribe([&heard](const std::shared_ptr<IapProduct>& product) {
        heard.push_back("expired " + product->Id() + " held " +
                        std::to_string(Tuckery::GetOwnedQuantity(product->IapItem()->Id())));
    });
    // The handlers are attached before the start and must still hear the service's events
    // afterwards.
    Start();
    // Gives the expiry something to take back: the handler would report held 1 if it ran before
    // the expiry step.
    Tuckery::SetOwnedQuantity("test.vip", 1);

    Service().Busy(true);
    Service().RestoreEnds(true);
    Service().RestoreEnds(false);
    Service().Expire("test.vip");
    Service().Busy(false);

    // The expiry step has taken the product back before the handler hears of it.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"busy", "restored", "restore failed", "expired test.vip held 0", "idle"}));
}

TEST_F(TradwellTest, WithAutoInitializeTheLaunchStartsTheModuleAfterTheFirstScene) {
    // The inventory is set to start by itself too, since the module waits for its outcome and the
    // test starts neither by hand.
    inventoryConfig["AutoInitialize"] = true;
    catalogue["AutoInitialize"] = true;
    Engine::Runtime::ResetForTests();
    // The service registers before the first scene, as a real one does.
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "ScriptedPurchasingService",
                             &ScriptedPurchasingService::RunLaunchEntry);

    Launch();

    EXPECT_TRUE(Wrote("Tradwell", "Auto Initializing"));
    EXPECT_TRUE(Tradwell::Instance().Ready());
    // The module's launch entry belongs to the phase after the first scene, while the service
    // registers in the phase before it. In the other order the module would start without a
    // service and fail with NoService.
    const auto after = Engine::Launch::Names(Engine::LaunchPhase::AfterSceneLoad);
    EXPECT_NE(std::find(after.begin(), after.end(), "Tradwell"), after.end());
}

TEST_F(TradwellTest, TheDebuggerShowsTheServiceARestoreButtonAndEachProduct) {
    Start();
    Tuckery::SetOwnedQuantity("test.noads", 1);

    TradwellDebugger::Instance().PopulatePanel();

    const auto service = DebugPanel::Find("Tradwell", "ScriptedPurchasingService");
    ASSERT_TRUE(service.has_value());
    EXPECT_TRUE(service->required);
    // The lowest 32-bit integer plus 5; the restore entry below has plus 6, so the two stand next
    // to each other.
    EXPECT_EQ(service->sortPriority, -2147483643);
    EXPECT_EQ(service->ValueText(), "True");
    const auto restore = DebugPanel::Find("Tradwell", "TryRestore");
    ASSERT_TRUE(restore.has_value());
    EXPECT_EQ(restore->sortPriority, -2147483642);
    // Runs the button's action, which has to go through the module to the service and count as one
    // restore request.
    restore->callback();
    EXPECT_EQ(Service().restoreRequests, 1);

    std::vector<std::string> views;
    std::vector<std::string> buttons;
    for (const auto& entry : DebugPanel::Entries("Tradwell")) {
        // The required entries are the fixed ones checked above. Skipping them leaves the entries
        // built from the products and the refresh button.
        if (entry.required) {
            continue;
        }
        (entry.kind == QuillmereGames::DebugEntry::Kind::View ? views : buttons)
            .push_back(entry.name +
                       (entry.kind == QuillmereGames::DebugEntry::Kind::View ? " " + entry.ValueText() : ""));
        // Each product has a view and a button of the same name, so the kind is checked before the
        // callback is run.
        if (entry.kind == QuillmereGames::DebugEntry::Kind::Button && entry.name == "test.bundle") {
            entry.callback();
        }
    }
    // The views show ownership: test.noads is the one product held, so it alone reads True.
    EXPECT_EQ(views, (std::vector<std::string>{"test.coins False", "test.bundle False", "test.vip False",
                                               "test.other False", "test.noads True", "test.broken False"}));
    // The last button does not belong to a product, so the list is one longer than the list of
    // views.
    EXPECT_EQ(buttons, (std::vector<std::string>{"test.coins", "test.bundle", "test.vip", "test.other", "test.noads",
                                                 "test.broken", "RefreshOptionalContainer"}));
    ASSERT_EQ(Service().purchaseRequests.size(), 1u);
    EXPECT_EQ(Service().purchaseRequests[0].first, "test.bundle");
    // A purchase started from the debugger carries no further arguments, unlike one that names the
    // shop it came from.
    EXPECT_TRUE(Service().purchaseRequests[0].second.empty());
}

} // namespace
} // namespace LongshotTests::Purchases
