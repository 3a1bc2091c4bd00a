#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Foundation/Logging/LogTestSupport.h"
#include "PurchasesTestSupport.h"

namespace LongshotTests::Purchases {
namespace {

class TradwellAnalyticsTest : public PurchasesFixture {
protected:
    void SetUp() override {
        PurchasesFixture::SetUp();
        Start();
        StartAnalytics();
    }
};

const std::vector<std::string> UserPurchaseCalls{
    "Admost SendIapEvent gp.coins receipt=RECEIPT-7f3a transaction=GPA.1 USD 0.99 [Shop|12]",
    "Adjust SendInAppPurchaseRevenueEvent iap_total 0.9900000095367432 USD",
    "Adjust SendInAppPurchaseRevenueEvent iap_coins 0.9900000095367432 USD",
    "Firebase SendCustomInAppPurchase iap_coins test.coins USD 0.99 none",
};

TEST_F(TradwellAnalyticsTest, APurchaseThePlayerMadeGoesToAdmostThenAdjustThenFirebase) {
    Service().Deliver("test.coins", true, false, "GPA.1", {"Shop", "", " \t", "12"}, "RECEIPT-7f3a");

    EXPECT_EQ(AnalyticsJournal(), UserPurchaseCalls);
    EXPECT_TRUE(log.Contains(Line("Purchase analytics:\nPurchase Tags: Shop, 12\nPurchased Product: test.coins")));
    // The receipt reaches Admost and no log.
    EXPECT_FALSE(log.ContainsPart("RECEIPT-7f3a"));
}

struct SwitchCase {
    const char* name;
    const char* field;
    /// The journal's entries of the back-end the switch turns off begin with this.
    const char* backEnd;
};

class TradwellAnalyticsSwitchTest : public TradwellAnalyticsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TradwellAnalyticsSwitchTest, EachBackEndHearsOfPurchasesOnlyUnderItsSwitch) {
    const SwitchCase& c = GetParam();
    Tradwell::Config()->SendIapAnalyticsToAdjust = true;
    bool* field = std::string(c.field) == "SendIapAnalyticsToAdmost" ? &Tradwell::Config()->SendIapAnalyticsToAdmost
                  : std::string(c.field) == "SendIapAnalyticsToAdjust"
                      ? &Tradwell::Config()->SendIapAnalyticsToAdjust
                      : &Tradwell::Config()->SendIapAnalyticsToFirebase;
    *field = false;

    Service().Deliver("test.coins", true, false, "GPA.1", {"Shop", "12"}, "RECEIPT-7f3a");
    Service().Fail("test.noads", PurchaseFailReason::UserCancelled, true);

    std::vector<std::string> expected;
    for (const auto& call : UserPurchaseCalls) {
        if (!call.starts_with(c.backEnd)) {
            expected.push_back(call);
        }
    }
    for (const char* failure : {"Adjust SendCustom iap_noads_usercancelled {productId=test.noads, "
                                "isoCurrencyCode=USD, price=2.99}",
                                "Firebase SendCustom iap_noads_usercancelled {productId=test.noads, "
                                "isoCurrencyCode=USD, price=2.99}"}) {
        if (!std::string(failure).starts_with(c.backEnd)) {
            expected.push_back(failure);
        }
    }
    EXPECT_EQ(AnalyticsJournal(), expected);
}

INSTANTIATE_TEST_SUITE_P(Switches, TradwellAnalyticsSwitchTest,
                         ::testing::Values(SwitchCase{"Admost", "SendIapAnalyticsToAdmost", "Admost"},
                                           SwitchCase{"Adjust", "SendIapAnalyticsToAdjust", "Adjust"},
                                           SwitchCase{"Firebase", "SendIapAnalyticsToFirebase", "Firebase"}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

TEST_F(TradwellAnalyticsTest, APurchaseThePlayerDidNotMakeNowIsReportedNowhere) {
    Service().Deliver("test.coins", false, false, "GPA.1", {}, "RECEIPT-7f3a");
    Service().Deliver("test.vip", false, true);

    EXPECT_TRUE(AnalyticsJournal().empty());
    EXPECT_TRUE(log.Contains(Line("Purchase analytics:\nPurchase Tags: N/A\nPurchased Product: test.coins")));
}

TEST_F(TradwellAnalyticsTest, ARenewalThePlayerMadeIsReportedLikeAnyPurchase) {
    Service().Deliver("test.vip", true, true);

    ASSERT_EQ(AnalyticsJournal().size(), 4u);
    EXPECT_EQ(AnalyticsJournal()[3], "Firebase SendCustomInAppPurchase iap_vip test.vip USD 1.99 none");
}

TEST_F(TradwellAnalyticsTest, ACancelIsLoggedAndGoesToAdjustThenFirebaseWithItsThreeParameters) {
    std::vector<std::string> heard;
    Tradwell::Failed().Subscribe(
        [&heard](const std::shared_ptr<IapProduct>& product, const PurchaseFailReason& reason, const bool& notifyUser) {
            heard.push_back(product->Id() + " " + QuillmereGames::Utilities::EnumName(reason) +
                            (notifyUser ? " for the player" : "") + " after " +
                            std::to_string(AnalyticsJournal().size()) + " calls");
        });

    Service().Fail("test.noads", PurchaseFailReason::UserCancelled, true);

    EXPECT_EQ(
        AnalyticsJournal(),
        (std::vector<std::string>{
            "Adjust SendCustom iap_noads_usercancelled {productId=test.noads, isoCurrencyCode=USD, price=2.99}",
            "Firebase SendCustom iap_noads_usercancelled {productId=test.noads, isoCurrencyCode=USD, price=2.99}"}));
    const auto errors = log.Messages(Engine::LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        Line("Purchase fail analytics:\nProduct: test.noads\nfail reason: UserCancelled")),
              errors.end());
    // The analytics come first, then the game's handlers.
    EXPECT_EQ(heard, std::vector<std::string>{"test.noads UserCancelled for the player after 2 calls"});
}

TEST_F(TradwellAnalyticsTest, AFailureThePlayerDidNotCauseIsLoggedAndSentNowhere) {
    Service().Fail("test.coins", PurchaseFailReason::PaymentDeclined, false);

    EXPECT_TRUE(AnalyticsJournal().empty());
    EXPECT_TRUE(log.Contains(Line("Purchase fail analytics:\nProduct: test.coins\nfail reason: PaymentDeclined")));
}

TEST_F(TradwellAnalyticsTest, AStoreWithoutIapStoreGivesAdmostAnEmptyIdentifierAndTheRestGoesOn) {
    Service().store.reset();
    bool handlerHeard = false;
    Tradwell::Purchased().Subscribe([&handlerHeard](const PurchaseInfo&, bool, bool) { handlerHeard = true; });

    Service().Deliver("test.coins", true, false, "GPA.1", {"Shop", "12"}, "RECEIPT-7f3a");

    ASSERT_EQ(AnalyticsJournal().size(), 4u);
    EXPECT_EQ(AnalyticsJournal()[0], "Admost SendIapEvent  receipt=RECEIPT-7f3a transaction=GPA.1 USD 0.99 [Shop|12]");
    EXPECT_TRUE(handlerHeard);
}

TEST_F(TradwellAnalyticsTest, AnotherStoreGetsTheProductIdWhereItHasNoIdOfItsOwn) {
    Service().store = IapStore::AppleAppStore;

    Service().Deliver("test.coins", true, false, std::nullopt, {}, "");

    ASSERT_FALSE(AnalyticsJournal().empty());
    EXPECT_EQ(AnalyticsJournal()[0], "Admost SendIapEvent test.coins receipt= transaction= USD 0.99 []");
}

} // namespace
} // namespace LongshotTests::Purchases
