#include "Purchases/Simulated/SimulationPurchasingService.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Purchases/PurchasesTestSupport.h"

namespace LongshotTests::Purchases {
namespace {

using QuillmereGames::TradwellModule::SimulationPurchasingService;

/// The simulated service over the test catalogue, with what it raised and when (real seconds
/// since the test's request, to the tenth).
class SimulationPurchasingServiceTest : public PurchasesFixture {
protected:
    static SimulationPurchasingService& Simulated() { return SimulationPurchasingService::Instance(); }

    /// Settings of the simulated service: modes by number, as the asset stores them.
    void Configure(int initMode, int restoreMode, int purchaseMode, double operationDelay = 0.0,
                   double subscriptionExpireDuration = 0.0, int failReason = 4) {
        catalogue["simulationConfig"] = {{"enabled", true},
                                         {"store", 6},
                                         {"initMode", initMode},
                                         {"restoreMode", restoreMode},
                                         {"purchaseMode", purchaseMode},
                                         {"operationDelay", operationDelay},
                                         {"subscriptionExpireDuration", subscriptionExpireDuration},
                                         {"failReason", failReason}};
        // The module's configuration is read at the launch.
        Restart();
    }

    /// The inventory, then the module over the simulated service, driven until it has an outcome.
    void StartSimulated() {
        Tuckery::Instance().Initialize();
        ASSERT_TRUE(Tuckery::Instance().Ready());
        SimulationPurchasingService::RunLaunchEntry();
        Tradwell::Instance().Initialize();
        Listen();
        Advance(1.2);
    }

    void Listen() {
        Simulated().AddBusyStateChanged([this](const bool& busy) { Heard(fmt::format("busy {}", busy)); });
        Simulated().AddPurchased([this](const PurchaseInfo& info, const bool& notifyUser, const bool& renewal) {
            Heard(fmt::format("purchased {} receipt='{}' transaction={} tags={} trial={} notify={} renewal={}",
                              info.purchasedProduct->Id(), info.receipt, info.transactionId.has_value(),
                              TagsText(info.purchaseTags), info.isFreeTrial, notifyUser, renewal));
        });
        Simulated().AddFailed([this](const std::shared_ptr<IapProduct>& product, const PurchaseFailReason& reason,
                                     const bool& notifyUser) {
            Heard(fmt::format("failed {} {} notify={}", product->Id(), QuillmereGames::Utilities::EnumName(reason),
                              notifyUser));
        });
        Simulated().AddRestoreSuccess([this] { Heard("restored"); });
        Simulated().AddRestoreFailed([this] { Heard("restore failed"); });
        Simulated().AddExpired(
            [this](const std::shared_ptr<IapProduct>& product) { Heard("expired " + product->Id()); });
    }

    void Heard(const std::string& what) {
        const double at = std::round((Engine::Time::RealtimeSinceStartup() - since) * 10.0) / 10.0;
        heard.push_back(fmt::format("{} {}", QuillmereGames::Utilities::DoubleText(at), what));
    }

    /// From now on times count from here.
    void Mark() {
        since = Engine::Time::RealtimeSinceStartup();
        heard.clear();
        log.Clear();
    }

    /// Real seconds in frames of 1/8 s, which add up without rounding.
    static void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 8.0)), 0.125); }

    std::vector<std::string> heard;
    double since = 0.0;
};

TEST_F(SimulationPurchasingServiceTest, AnOkPurchaseAnswersASecondLaterWithoutReceiptAsThePlayersOwn) {
    Configure(0, 0, 0);
    StartSimulated();
    ASSERT_TRUE(Tradwell::Instance().Ready());
    EXPECT_EQ(Simulated().Store(), IapStore::Mock);
    Mark();

    ASSERT_TRUE(Tradwell::TryPurchase("test.coins", {"Shop", "3"}));
    EXPECT_EQ(heard, std::vector<std::string>{"0 busy true"});
    Advance(1.5);

    EXPECT_EQ(heard, (std::vector<std::string>{
                         "0 busy true", "1 busy false",
                         "1 purchased test.coins receipt='' transaction=false tags=[Shop|3] trial=false notify=true "
                         "renewal=false"}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("coins"), 100);
    EXPECT_EQ(Tuckery::GetOwnedQuantity("booster"), 1) << "a user action gets its give-and-forget rewards";
}

struct DelayCase {
    const char* name;
    int purchaseMode;
    double operationDelay;
    double subscriptionExpireDuration;
    /// When the answer comes and when the subscription expires, in real seconds.
    double answerAt;
    double expiresAt;
};

class SimulatedDelayTest : public SimulationPurchasingServiceTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SimulatedDelayTest, ASubscriptionIsAnsweredAndExpiresAfterItsModesDelays) {
    const auto& c = GetParam();
    Configure(0, 0, c.purchaseMode, c.operationDelay, c.subscriptionExpireDuration);
    StartSimulated();
    Mark();

    Simulated().RequestPurchase("test.vip", {});
    Advance(c.expiresAt + 1.0);

    const auto at = [](double seconds) { return QuillmereGames::Utilities::DoubleText(seconds); };
    EXPECT_EQ(heard,
              (std::vector<std::string>{
                  "0 busy true", at(c.answerAt) + " busy false",
                  at(c.answerAt) + " purchased test.vip receipt='' transaction=false tags=[] trial=false notify=true "
                                   "renewal=false",
                  at(c.expiresAt) + " expired test.vip"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, SimulatedDelayTest,
                         ::testing::Values(DelayCase{"OkIgnoresTheDelays", 0, 3.0, 120.0, 1.0, 60.0},
                                           DelayCase{"OkDelayedWaitsAtLeastASecond", 2, 0.2, 10.0, 1.0, 60.0},
                                           DelayCase{"OkDelayedWaitsItsDelay", 2, 3.0, 10.0, 3.0, 60.0},
                                           DelayCase{"OkDelayedLastsItsDuration", 2, 3.0, 120.0, 3.0, 120.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulationPurchasingServiceTest, AFailedPurchaseGivesTheConfiguredReasonAndNoExpiry) {
    Configure(0, 0, 1, 0.0, 0.0, 4);
    StartSimulated();
    Mark();

    Simulated().RequestPurchase("test.vip", {});
    Advance(70.0);

    EXPECT_EQ(heard,
              (std::vector<std::string>{"0 busy true", "1 busy false", "1 failed test.vip UserCancelled notify=true"}));
    EXPECT_EQ(Tuckery::GetOwnedQuantity("test.vip"), 0);
}

TEST_F(SimulationPurchasingServiceTest, AFailedStartFailsTheModuleASecondLater) {
    Configure(1, 0, 0);
    Tuckery::Instance().Initialize();
    SimulationPurchasingService::RunLaunchEntry();
    Tradwell::Instance().Initialize();
    Advance(0.9);
    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::Initializing);
    Advance(0.2);

    EXPECT_EQ(Simulated().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Tradwell::Instance().State().Value(), InitializationResult::FailedToInitialize);
}

TEST_F(SimulationPurchasingServiceTest, ADelayedRestoreFailureComesAfterItsDelay) {
    Configure(0, 3, 0, 2.0);
    StartSimulated();
    Mark();

    ASSERT_TRUE(Tradwell::TryRestore());
    Advance(2.5);

    EXPECT_EQ(heard, (std::vector<std::string>{"0 busy true", "2 busy false", "2 restore failed"}));
}

TEST_F(SimulationPurchasingServiceTest, AnUnknownProductIsAnErrorAndRaisesNothing) {
    Configure(0, 0, 0);
    StartSimulated();
    Mark();

    Simulated().RequestPurchase("test.unknown", {});
    Advance(1.5);

    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(LinesOf("Tradwell-Dummy"),
              std::vector<std::string>{Line("No configured product has the id test.unknown")});
}

} // namespace
} // namespace LongshotTests::Purchases
