/*
 * Sends ad revenue, load, error and action records through the utility that turns them into
 * analytics events, and compares the exact calls that result. Journalling services for Firebase
 * and Adjust write to one list, so the order across both can be checked. A revenue record passes
 * the eCPM thresholds, the ad revenue reports, the cumulative revenue thresholds and then the
 * total event. The revenue sum and the impression counts are static state of the module, so tests
 * either reset the fixture between cases or clear just the journal when the sum has to carry on.
 */
#include "Ads/LumaraUtility.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Support/LumaraTestSupport.h"
#include "Analytics/Pellworth.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdErrorDTO;
using QuillmereGames::LumaraModule::AdFormatType;
using QuillmereGames::LumaraModule::AdOpError;
using QuillmereGames::LumaraModule::AdRevenueDTO;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::LumaraUtility;
using QuillmereGames::LumaraModule::RevenueDataContainer;
using QuillmereGames::PellworthModule::Pellworth;

class LumaraUtilityTest : public LumaraFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, then both journals are registered so that calls to either
        // service are recorded. The ad record is rebuilt too, so a test that calls SetUp again
        // starts from fresh fields.
        LumaraFixture::SetUp();
        Pellworth::RegisterService(&JournalFirebase::Instance());
        Pellworth::RegisterService(&JournalAdjust::Instance());
        ad = MakeAd("unit-1", "INTER");
    }

    static std::shared_ptr<AdDTO> MakeAd(const char* unit, const char* format) {
        auto record = std::make_shared<AdDTO>();
        // These values come back in the expected event strings: Id as ad_unit_name, Format as
        // ad_format, Tag as ad_tag, MediationSource as ad_platform, Source as ad_source and
        // NetworkPlacement as ad_network_placement. Changing one here breaks the exact comparisons
        // below.
        record->Id = unit;
        record->Format = format;
        record->Tag = "LevelEnd";
        record->MediationSource = "AppLovin";
        record->Source = "Network";
        record->NetworkPlacement = "placement-7";
        return record;
    }
    static std::shared_ptr<AdRevenueDTO> Paid(double revenue) {
        auto record = std::make_shared<AdRevenueDTO>();
        record->Revenue(revenue);
        return record;
    }

    /// One interstitial revenue record through the pipeline with the configuration's interstitial lists.
    bool Process(double revenue, AdFormatType sender = AdFormatType::Interstitial) {
        // Every call builds a new revenue record but passes the fixture's one ad. The interstitial
        // lists are used whatever the sender is, so a test that varies the sender changes nothing
        // else. The result tells whether the record was accepted.
        return LumaraUtility::ProcessAndSendRevenueData(sender, ad, Paid(revenue),
                                                        &Config().InterstitialEcpmEventThresholds,
                                                        &Config().InterstitialCumulativeRevenueEventThresholds,
                                                        &Config().CustomInterstitialRevenueEventsToFirebase);
    }

    /// The journal's entries that begin with `start`.
    static std::vector<std::string> Calls(const std::string& start) {
        std::vector<std::string> calls;
        for (const auto& call : AdAnalytics()) {
            // This is a plain prefix match, so a longer name with the same beginning is collected
            // too: "Firebase ecpmGreaterThan100" would also pick up ecpmGreaterThan1000.
            if (call.starts_with(start)) {
                calls.push_back(call);
            }
        }
        return calls;
    }
    /// The eCPM events: Adjust's and Firebase's, in order.
    static std::vector<std::string> EcpmEvents() {
        std::vector<std::string> events;
        for (const auto& call : AdAnalytics()) {
            // The name is searched for anywhere in the entry because Adjust's entries put the
            // method name before it. Cumulative revenue events that go out through SendECPMEvent
            // do not contain it and stay out.
            if (call.find("ecpmGreaterThan") != std::string::npos) {
                // Cuts at the first space after the event name, which drops the parameters:
                // "Adjust SendECPMEvent ecpmGreaterThan500 0.6 USD" becomes "Adjust SendECPMEvent
                // ecpmGreaterThan500".
                events.push_back(call.substr(0, call.find(' ', call.find("ecpmGreaterThan"))));
            }
        }
        return events;
    }

    std::shared_ptr<AdDTO> ad;
};

TEST_F(LumaraUtilityTest, ARecordGoesThroughEveryStepInOrderWithExactParameters) {
    ASSERT_TRUE(Process(0.6));
    // A revenue of 0.6 dollars is an eCPM of 0.6 * 1000 = 600 dollars, sent as 60000 cents. It
    // passes 500 and 100 but not 1000. The sum rises from 0 to 0.6, which crosses the 50 cent
    // threshold and not the one at 100 cents.
    EXPECT_EQ(AdAnalytics(), (std::vector<std::string>{
                                 "Adjust SendECPMEvent ecpmGreaterThan500 0.6 USD",
                                 "Firebase ecpmGreaterThan500 {currency=USD:Text, value=0.6:Double, ecpm=60000:Text, "
                                 "ecpm_cumulative=0.6:Double}",
                                 "Adjust SendECPMEvent ecpmGreaterThan100 0.6 USD",
                                 "Firebase ecpmGreaterThan100 {currency=USD:Text, value=0.6:Double, ecpm=60000:Text, "
                                 "ecpm_cumulative=0.6:Double}",
                                 "Adjust SendAdRevenue 0.6 Network unit-1 LevelEnd AppLovin USD",
                                 "Firebase SendAdImpression 0.6 Network unit-1 INTER AppLovin USD "
                                 "{ad_network_placement=placement-7:Text}",
                                 "Firebase cumulativeRevenueGreaterThan50 {currency=USD:Text, value=0.6:Double}",
                                 "Adjust SendECPMEvent cumulativeRevenueGreaterThan50 0.6 USD",
                                 "Adjust cumulativeRevenueCountGreaterThan50 none",
                                 "Firebase ad_revenue_total {ad_platform=AppLovin:Text, ad_source=Network:Text, "
                                 "ad_unit_name=unit-1:Text, ad_format=INTER:Text, value=0.6:Double, currency=USD:Text, "
                                 "ad_tag=LevelEnd:Text, ad_network_placement=placement-7:Text}",
                             }));
    EXPECT_DOUBLE_EQ(Lumara::CumulativeRevenue(), 0.6);
    EXPECT_TRUE(SaidLine("Log: Revenue in dollars: 0.6"));
}

TEST_F(LumaraUtilityTest, TheEcpmThresholdsSendFromTheHighestPassedDownUnderTheCap) {
    struct Case {
        const char* name;
        double revenue;
        bool cumulative;
        std::vector<std::string> events;
    };
    // The eCPM is the revenue times 1000. 0.012 gives 12, which is under the lowest threshold. 2.5
    // gives 2500, equal to the cap, and sends nothing, so an eCPM has to be strictly below the
    // cap. With the cumulative switch off, 600 sends only the event for 500.
    const std::vector<Case> cases{
        {"e = 12 passes none", 0.012, true, {}},
        {"e = 600 passes 500 and 100",
         0.6,
         true,
         {"Adjust SendECPMEvent ecpmGreaterThan500", "Firebase ecpmGreaterThan500",
          "Adjust SendECPMEvent ecpmGreaterThan100", "Firebase ecpmGreaterThan100"}},
        {"e = 600, only the highest",
         0.6,
         false,
         {"Adjust SendECPMEvent ecpmGreaterThan500", "Firebase ecpmGreaterThan500"}},
        {"e = 2500 is at the cap", 2.5, true, {}},
    };
    for (const Case& c : cases) {
        // Each case needs an empty journal, since the size checks below expect exactly one call
        // and would otherwise count those of earlier cases.
        TearDown();
        SetUp();
        Config().CumulativeEcpmEvents = c.cumulative;
        ASSERT_TRUE(Process(c.revenue)) << c.name;
        EXPECT_EQ(EcpmEvents(), c.events) << c.name;
        EXPECT_EQ(Calls("Adjust SendAdRevenue").size(), 1u) << c.name << ": the other steps run";
        EXPECT_EQ(Calls("Firebase SendAdImpression").size(), 1u) << c.name;
        EXPECT_EQ(Calls("Firebase ad_revenue_total").size(), 1u) << c.name;
    }
    // The case at the cap is the last in the list, so its warning is read here, ahead of the next
    // reset.
    EXPECT_TRUE(
        SaidLine("Warning: ecpmInDollar (2500) is higher than maxEcpmThreshold (2500). Not sending this event."));
    TearDown();
    SetUp();
    Process(0.012);
    // No event shows that a threshold was looked at and not reached, so the log has to: 12 is
    // compared with 1000 and with 100, and both are skipped.
    for (const char* line :
         {"Log: ecpmInDollar: 12 < ecpmEventThreshold: 1000 = True",
          "Log: ecpmInDollar: 12 < ecpmEventThreshold: 100 = True", "Log: skipping this threshold..."}) {
        EXPECT_TRUE(SaidLine(line)) << line;
    }
}

TEST_F(LumaraUtilityTest, AnEcpmBeyondThe32BitRangeIsSentAsItsLargestValue) {
    // Raising the cap lets the large eCPM through. 30000 * 1000 is 30,000,000 dollars, which is
    // below the new cap, but in cents it is 3,000,000,000 and exceeds 2147483647, so the text
    // parameter is held at that limit.
    Config().MaxEcpmThreshold = std::numeric_limits<std::int32_t>::max();
    // With the cumulative switch off only the highest passed threshold, 1000, sends, which leaves
    // a single entry to inspect.
    Config().CumulativeEcpmEvents = false;
    Process(30000.0);
    const auto sent = Calls("Firebase ecpmGreaterThan1000");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("ecpm=2147483647:Text"), std::string::npos) << sent[0];
}

TEST_F(LumaraUtilityTest, CumulativeRevenueSendsEachCrossedThresholdOnceInListOrder) {
    // Starting just under the first threshold lets one record cross two: 0.49 + 0.56 = 1.05 passes
    // both 0.50 and 1.00. Each event carries the new sum of 1.05, not the 0.56 of the record.
    Lumara::CumulativeRevenue(0.49);
    Process(0.56);
    EXPECT_EQ(
        Calls("Firebase cumulativeRevenue"),
        (std::vector<std::string>{"Firebase cumulativeRevenueGreaterThan50 {currency=USD:Text, value=1.05:Double}",
                                  "Firebase cumulativeRevenueGreaterThan100 {currency=USD:Text, value=1.05:Double}"}));
    EXPECT_EQ(Calls("Adjust cumulativeRevenueCount"),
              (std::vector<std::string>{"Adjust cumulativeRevenueCountGreaterThan50 none",
                                        "Adjust cumulativeRevenueCountGreaterThan100 none"}));
    EXPECT_DOUBLE_EQ(Lumara::CumulativeRevenue(), 1.05);
    EXPECT_TRUE(SaidLine("Log: Sending the cumulative revenue events after passing threshold: 50 cents"));

    // Only the journal is cleared and the sum stays. 1.05 + 0.3 = 1.35 was already above both
    // thresholds before this record, so neither is crossed again.
    AdAnalytics().clear();
    Process(0.3);
    EXPECT_EQ(Calls("Firebase cumulativeRevenue"), std::vector<std::string>{}) << "staying above 1.00 crosses nothing";
}

TEST_F(LumaraUtilityTest, TheSameRecordTwiceIsReportedAsADuplicateAndStillCountedAndSent) {
    const auto revenue = Paid(0.01);
    const auto send = [this, &revenue] {
        // All three threshold lists are null, which the pipeline accepts: the record is still
        // counted and reported.
        LumaraUtility::ProcessAndSendRevenueData(AdFormatType::Interstitial, ad, revenue, nullptr, nullptr, nullptr);
    };
    send();
    EXPECT_EQ(Calls("Firebase ad_error_data"), std::vector<std::string>{});
    send();
    const auto errors = Calls("Firebase ad_error_data");
    ASSERT_EQ(errors.size(), 1u);
    // The reason joins a time span and the revenue with a bar. The span differs from run to run,
    // so a pattern is matched in place of fixed text, and its fraction is optional because a span
    // of whole seconds prints none.
    const std::regex expected(
        R"(Firebase ad_error_data \{ad_platform=AppLovin:Text, ad_source=Network:Text, ad_unit_name=unit-1:Text, )"
        R"(ad_format=INTER:Text, ad_tag=LevelEnd:Text, ad_error_type=RevenueDuplicate:Text, )"
        R"(ad_error_reason=\d\d:\d\d:\d\d(\.\d{7})?\|0\.01:Text\})");
    EXPECT_TRUE(std::regex_match(errors[0], expected)) << errors[0];
    // A duplicate adds an error event but takes nothing away: there are two revenue reports, and
    // the sum is 0.01 + 0.01 = 0.02.
    EXPECT_EQ(Calls("Adjust SendAdRevenue").size(), 2u);
    EXPECT_DOUBLE_EQ(Lumara::CumulativeRevenue(), 0.02);

    // Another revenue of the same unit is no duplicate.
    AdAnalytics().clear();
    LumaraUtility::ProcessAndSendRevenueData(AdFormatType::Interstitial, ad, Paid(0.02), nullptr, nullptr, nullptr);
    EXPECT_EQ(Calls("Firebase ad_error_data"), std::vector<std::string>{});
}

TEST_F(LumaraUtilityTest, ContainersAreEqualOnUnitFormatSourceAndExactRevenue) {
    const auto base = MakeAd("u", "INTER");
    const auto other = [](const char* unit, const char* format, const char* source) {
        auto record = MakeAd(unit, format);
        record->Source = source;
        return record;
    };
    const RevenueDataContainer first{base, Paid(0.01), {}};
    // Both sides are built separately, so equality rests on the values and not on shared pointers.
    // Each line below then changes a single value.
    EXPECT_TRUE(first.Equals({MakeAd("u", "INTER"), Paid(0.01), {}}));
    EXPECT_FALSE(first.Equals({other("v", "INTER", "Network"), Paid(0.01), {}}));
    EXPECT_FALSE(first.Equals({other("u", "BANNER", "Network"), Paid(0.01), {}}));
    // The source is compared with case, so "network" differs from "Network".
    EXPECT_FALSE(first.Equals({other("u", "INTER", "network"), Paid(0.01), {}}));
    // There is no tolerance on the revenue: a difference of 0.0000000001 already makes two
    // containers unequal.
    EXPECT_FALSE(first.Equals({base, Paid(0.0100000001), {}}));
    // A null revenue or a null ad on one side makes the containers unequal, and the comparison has
    // to return without reading through it.
    EXPECT_FALSE(first.Equals({base, nullptr, {}}));
    EXPECT_FALSE(first.Equals({nullptr, Paid(0.01), {}}));
}

TEST_F(LumaraUtilityTest, TimeSpansReadAsDaysHoursMinutesSecondsAndSevenFractionDigits) {
    using namespace std::chrono;
    struct Case {
        system_clock::duration span;
        const char* text;
    };
    // 26 hours become one day and 2 hours, written "1.02". The day part is left out when it is
    // zero, and so is the fraction. The fraction counts units of 100 nanoseconds, so one
    // microsecond is 10 of them and reads 0000010. A negative span gets one leading minus sign.
    for (const Case& c : {Case{seconds(0), "00:00:00"}, Case{milliseconds(1500), "00:00:01.5000000"},
                          Case{hours(26) + minutes(3) + seconds(4), "1.02:03:04"}, Case{-seconds(61), "-00:01:01"},
                          Case{microseconds(1), "00:00:00.0000010"}}) {
        EXPECT_EQ(LumaraUtility::TimeSpanText(c.span), c.text);
    }
}

TEST_F(LumaraUtilityTest, TheThirtiethFullscreenRecordSendsItsMilestoneAndABannerRecordAtThirtyDoesNot) {
    // The milestone looks at interstitial and rewarded impressions together: 20 + 10 = 30. The
    // counts are set by hand because the record is expected to meet a total that already stands at
    // 30.
    Lumara::InterstitialImpressionCount(20);
    Lumara::RewardedImpressionCount(10);
    Process(0.001, AdFormatType::Interstitial);
    EXPECT_EQ(Calls("Firebase adimpsx"), std::vector<std::string>{"Firebase adimpsx30 none"});
    EXPECT_EQ(Calls("Adjust adimpsx"), std::vector<std::string>{"Adjust adimpsx30 none"});
    const auto& all = AdAnalytics();
    // The milestone calls are the last two entries of the journal, so the one before the end has
    // to be Firebase's.
    EXPECT_EQ(all[all.size() - 2], "Firebase adimpsx30 none") << "Firebase first, then Adjust";

    for (const auto sender : {AdFormatType::Banner, AdFormatType::AppOpen, AdFormatType::Mrec}) {
        AdAnalytics().clear();
        // The sender's value is added to the amount so that each format reports a different
        // revenue. The total is still 30 here, so only the sender can be what holds the milestone
        // back.
        Process(0.002 + static_cast<double>(sender) / 1000.0, sender);
        EXPECT_EQ(Calls("Firebase adimpsx"), std::vector<std::string>{}) << QuillmereGames::Utilities::EnumName(sender);
    }
    AdAnalytics().clear();
    // The rewarded count goes up by one, which makes 20 + 11 = 31. A rewarded record may send
    // milestones, so here it is the number that prevents it.
    Lumara::RewardedImpressionCount(11);
    Process(0.01, AdFormatType::RewardedVideo);
    EXPECT_EQ(Calls("Firebase adimpsx"), std::vector<std::string>{}) << "31 is no milestone";
}

TEST_F(LumaraUtilityTest, ARevenueThatIsNoFiniteAmountAtOrAboveZeroIsRefusedWhole) {
    // A sum other than zero shows that refused records leave it untouched. A single NaN added to
    // it would make every later sum NaN as well.
    Lumara::CumulativeRevenue(0.4);
    // NaN compares false with everything and infinity is not negative, so a check for amounts
    // below 0 alone would let both through.
    for (const double revenue : {std::nan(""), -0.01, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(Process(revenue));
    }
    // A valid revenue without an ad record is refused in the same way.
    EXPECT_FALSE(
        LumaraUtility::ProcessAndSendRevenueData(AdFormatType::Banner, nullptr, Paid(0.1), nullptr, nullptr, nullptr));
    EXPECT_EQ(AdAnalytics(), std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(Lumara::CumulativeRevenue(), 0.4);
    EXPECT_TRUE(SaidLine("Error: Revenue -0.01 is not a finite amount of at least 0 US dollars; the record is not "
                         "counted or sent."));
    EXPECT_TRUE(Process(0.0)) << "a revenue of 0 is a revenue";
}

TEST_F(LumaraUtilityTest, EachSwitchOffSilencesItsStepWithItsInfoLine) {
    struct Case {
        // A pointer to the bool member lets one loop turn off a different switch in each case.
        bool LumaraConfig::*field;
        const char* line;
        const char* silenced;
    };
    // The first prefix goes as far as "ecpm" because cumulative revenue events also use
    // SendECPMEvent. A shorter prefix would find those and fail the case.
    const std::vector<Case> cases{
        {&LumaraConfig::SendEcpmEventsToAdjust, "Log: Sending ECPM events to Adjust is disabled.",
         "Adjust SendECPMEvent ecpm"},
        {&LumaraConfig::SendEcpmEventsToFirebase, "Log: Sending ECPM events to Firebase is disabled.", "Firebase ecpm"},
        {&LumaraConfig::SendAdRevenueEventsToAdjust, "Log: Sending ad revenue events to Adjust is disabled.",
         "Adjust SendAdRevenue"},
        {&LumaraConfig::SendAdRevenueEventsToFirebase, "Log: Sending ad revenue events to Firebase is disabled.",
         "Firebase SendAdImpression"},
        {&LumaraConfig::SendCumulativeRevenueEventsToAdjust,
         "Log: Sending Cumulative Revenue Events to Adjust is disabled.", "Adjust cumulativeRevenueCount"},
        {&LumaraConfig::SendCumulativeRevenueEventsToFirebase,
         "Log: Sending Cumulative Revenue Events to Firebase is disabled.", "Firebase cumulativeRevenue"},
    };
    // The number of calls with the default configuration is the baseline. The same 0.6 is used in
    // each case because it makes all six steps send, so an empty result comes from the switch and
    // not from a threshold that was missed.
    ASSERT_TRUE(Process(0.6));
    const std::size_t everything = AdAnalytics().size();
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Config().*c.field = false;
        Process(0.6);
        EXPECT_TRUE(SaidLine(c.line)) << c.line;
        EXPECT_EQ(Calls(c.silenced), std::vector<std::string>{}) << c.line;
        EXPECT_LT(AdAnalytics().size(), everything) << c.line;
    }
}

TEST_F(LumaraUtilityTest, LoadedErrorAndActionEventsNameTheFormatTheFailureAndTheAction) {
    auto banner = MakeAd("unit-b", "BANNER");
    // Only the latency is set. The loading duration keeps its default and appears as 0 in the
    // loaded event.
    banner->WaterfallLatency = 420;
    LumaraUtility::SendAdData(banner);
    auto error = std::make_shared<AdErrorDTO>();
    error->OpType = AdOpError::Load;
    error->Reason = "204";
    LumaraUtility::SendAdErrorData(banner, error);
    LumaraUtility::SendAdAction(QuillmereGames::LumaraModule::AdAction::Clicked, banner);
    const std::string common =
        "ad_platform=AppLovin:Text, ad_source=Network:Text, ad_unit_name=unit-b:Text, ad_format=BANNER:Text, "
        "ad_tag=LevelEnd:Text";
    // The loaded event carries the format in its name as well as in ad_format. The error event
    // gives the failed operation and its reason as parameters, and the click shows up in the name
    // of the last event.
    EXPECT_EQ(
        AdAnalytics(),
        (std::vector<std::string>{
            "Firebase banner_loaded {" + common + ", ad_loading_duration=0:Double, ad_waterfall_latency=420:Int64}",
            "Firebase ad_error_data {" + common + ", ad_error_type=Load:Text, ad_error_reason=204:Text}",
            "Firebase ad_clicked {" + common + "}",
        }));
    EXPECT_TRUE(SaidLine("Log: Sending ad data events to Firebase..."));
}

} // namespace
} // namespace LongshotTests::Ads
