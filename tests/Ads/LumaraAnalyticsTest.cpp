/*
 * Follows one paid interstitial impression from the ad record to the simulated Firebase and Adjust
 * SDKs and compares everything that arrives there. SetUp installs the SDKs and the Adjust
 * configuration before the services launch, then pumps frames until Adjust is ready. The test
 * sends the revenue first and the load data second through LumaraUtility, and both services
 * receive the result by their own routes. Events are turned into text before they are compared, so
 * that names, order, values and value types all count.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Ads/AdDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/LumaraUtility.h"
#include "Ads/Support/LumaraTestSupport.h"
#include "Analytics/Services/Adjust/AdjustAnalyticsService.h"
#include "Analytics/Services/Firebase/FirebaseAnalyticsService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Tasks.h"
#include "Platform/Adjust/SimulatedAdjust.h"
#include "Platform/Admost/SimulatedAdmost.h"
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"

namespace LongshotTests::Ads {
namespace {

using Platform::Firebase::LoggedEvent;
using Platform::Firebase::Parameter;
using QuillmereGames::LumaraModule::AdDTO;
using QuillmereGames::LumaraModule::AdFormatType;
using QuillmereGames::LumaraModule::AdRevenueDTO;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::LumaraUtility;
using QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService;
using QuillmereGames::PellworthModule::Services::Firebase::FirebaseAnalyticsService;

/// The ad records through the game's own Firebase and Adjust back-ends, down to the simulated SDKs.
class LumaraAnalyticsTest : public LumaraFixture {
protected:
    void SetUp() override {
        LumaraFixture::SetUp();
        firebase = std::make_shared<Platform::Firebase::SimulatedFirebaseAnalytics>();
        Platform::Firebase::FirebaseAnalytics::Set(firebase);
        adjust = std::make_shared<Platform::Adjust::SimulatedAdjust>();
        Platform::Adjust::AdjustSdk::Set(adjust);
        Platform::Admost::AdmostSdk::Set(std::make_shared<Platform::Admost::SimulatedAdmost>());
        // Must be in place before the Adjust service is launched and initialised below, as it
        // holds the app token.
        Engine::Assets::Put("Config/AdjustAnalyticsServiceConfig", nlohmann::json{{"androidAppToken", "testtoken123"}});
        FirebaseAnalyticsService::RunLaunchEntry();
        AdjustAnalyticsService::RunLaunchEntry();
        AdjustAnalyticsService::Instance().Initialize();
        // Start-up work alternates between background tasks and the main thread. Each round waits
        // for the tasks to finish, then steps a frame to handle their results, which may in turn
        // start more work.
        for (int frame = 0; frame < 3; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
        // A fatal failure in SetUp keeps the test body from running, so a service that never got
        // ready is reported here and not as a list of absent events.
        ASSERT_TRUE(AdjustAnalyticsService::Instance().Ready());
    }

    /// An event as text: "name {parameter=value:text|long|double, ...}", or "name none".
    static std::string Written(const LoggedEvent& event) {
        // An event without a parameter list differs from one with an empty list: the first is
        // written "name none", the second "name {}". The adimpsx30 event below is expected with an
        // empty list.
        if (!event.parameters) {
            return event.name + " none";
        }
        // Indexed by the position of the value's type in the parameter's variant, so the order
        // must follow that of the variant: text, whole number, double.
        static const char* const kinds[] = {"text", "long", "double"};
        std::string text;
        for (const Parameter& parameter : *event.parameters) {
            text += (text.empty() ? "" : ", ") + parameter.Name() + "=" + parameter.ValueText() + ":" +
                    kinds[parameter.GetValue().index()];
        }
        return event.name + " {" + text + "}";
    }
    // Comparing texts makes a mismatch readable in the output, and the type suffix keeps a double
    // 0 apart from a whole 0.
    static std::vector<std::string> Written(const std::vector<LoggedEvent>& events) {
        std::vector<std::string> texts;
        for (const auto& event : events) {
            texts.push_back(Written(event));
        }
        return texts;
    }

    std::shared_ptr<Platform::Firebase::SimulatedFirebaseAnalytics> firebase;
    std::shared_ptr<Platform::Adjust::SimulatedAdjust> adjust;
};

TEST_F(LumaraAnalyticsTest, AnInterstitialImpressionReachesFirebaseAndAdjustWithExactNamesParametersAndTypes) {
    // Puts the impression count at 30, for which the events below include adimpsx30.
    Lumara::InterstitialImpressionCount(30);
    auto ad = std::make_shared<AdDTO>();
    ad->Id = "unit-1";
    ad->Format = "INTER";
    ad->Tag = "LevelEnd";
    ad->MediationSource = "AppLovin";
    ad->Source = "Network";
    ad->NetworkPlacement = "placement-7";
    auto revenue = std::make_shared<AdRevenueDTO>();
    // The single amount behind all the figures below: 0.6 times 100000 gives the ecpm of 60000,
    // which is above both the 500 and the 100 threshold, so both events are sent, the higher one
    // first.
    revenue->Revenue(0.6);
    const auto& config = Config();
    ASSERT_TRUE(LumaraUtility::ProcessAndSendRevenueData(
        AdFormatType::Interstitial, ad, revenue, &config.InterstitialEcpmEventThresholds,
        &config.InterstitialCumulativeRevenueEventThresholds, &config.CustomInterstitialRevenueEventsToFirebase));
    // Sends the load data of the same record, which is why inter_loaded comes last in the expected
    // list.
    LumaraUtility::SendAdData(ad);

    // The ecpm travels as text while ecpm_cumulative is a double, and the comparison would notice
    // a swap of the two types.
    const std::vector<Parameter> ecpm{{"currency", "USD"}, {"value", 0.6}, {"ecpm", "60000"}, {"ecpm_cumulative", 0.6}};
    const std::vector<Parameter> adParameters{
        {"ad_platform", "AppLovin"}, {"ad_source", "Network"}, {"ad_unit_name", "unit-1"}, {"ad_format", "INTER"}};
    // Starts from the four shared parameters and appends the rest, because the order of parameters
    // is part of the compared text.
    std::vector<Parameter> custom = adParameters;
    for (const Parameter& extra : std::vector<Parameter>{
             {"value", 0.6}, {"currency", "USD"}, {"ad_tag", "LevelEnd"}, {"ad_network_placement", "placement-7"}}) {
        custom.push_back(extra);
    }
    std::vector<Parameter> loaded = adParameters;
    // The record never went through a load, so both timings are zero, but the duration is a double
    // and the latency a whole number.
    for (const Parameter& extra : std::vector<Parameter>{
             {"ad_tag", "LevelEnd"}, {"ad_loading_duration", 0.0}, {"ad_waterfall_latency", std::int64_t{0}}}) {
        loaded.push_back(extra);
    }
    // Listed in the order of sending. The ad_impression event leaves out the tag, while the custom
    // ad_revenue_total event carries both the tag and the network placement.
    const std::vector<LoggedEvent> expected{
        {"ecpmGreaterThan500", ecpm},
        {"ecpmGreaterThan100", ecpm},
        {"ad_impression", std::vector<Parameter>{{"ad_platform", "AppLovin"},
                                                 {"ad_source", "Network"},
                                                 {"ad_unit_name", "unit-1"},
                                                 {"ad_format", "INTER"},
                                                 {"value", 0.6},
                                                 {"currency", "USD"},
                                                 {"ad_network_placement", "placement-7"}}},
        {"cumulativeRevenueGreaterThan50", std::vector<Parameter>{{"currency", "USD"}, {"value", 0.6}}},
        {"ad_revenue_total", custom},
        {"adimpsx30", std::vector<Parameter>{}},
        {"inter_loaded", loaded},
    };
    EXPECT_EQ(Written(firebase->Events()), Written(expected));

    std::vector<std::string> tracked;
    // Revenue is optional on an Adjust event: with it the text is token, amount and currency,
    // without it the token alone.
    for (const auto& event : adjust->Events()) {
        tracked.push_back(event.eventToken +
                          (event.revenue
                               ? " " + QuillmereGames::Utilities::DoubleText(*event.revenue) + " " + event.currency
                               : std::string()));
    }
    // Adjust hears of the thresholds and the impression count but not of ad_impression,
    // ad_revenue_total or inter_loaded. It also gets a cumulative count event, without revenue,
    // that Firebase does not.
    EXPECT_EQ(tracked, (std::vector<std::string>{"ecpmGreaterThan500 0.6 USD", "ecpmGreaterThan100 0.6 USD",
                                                 "cumulativeRevenueGreaterThan50 0.6 USD",
                                                 "cumulativeRevenueCountGreaterThan50", "adimpsx30"}));
    // The impression's revenue also reaches Adjust once as an ad revenue record, separate from the
    // events above.
    const auto revenues = adjust->AdRevenues();
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].revenue, 0.6);
    EXPECT_EQ(revenues[0].currency, "USD");
    EXPECT_EQ(revenues[0].adRevenueNetwork, "Network");
    EXPECT_EQ(revenues[0].adRevenueUnit, "unit-1");
    // The placement is the game's own tag, not the record's network placement "placement-7".
    EXPECT_EQ(revenues[0].adRevenuePlacement, "LevelEnd");
}

} // namespace
} // namespace LongshotTests::Ads
