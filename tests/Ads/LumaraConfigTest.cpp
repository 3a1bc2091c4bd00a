#include "Ads/LumaraConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Ads/Lumara.h"
#include "Engine/Assets/Assets.h"
#include "Foundation/RemoteConfig/RemoteConfigTestSupport.h"
#include "Purchases/Inventory/Item.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::LumaraConfig;
using QuillmereGames::LumaraModule::ValidationSeverity;
using Json = nlohmann::json;
using Thresholds = std::vector<std::int32_t>;

class LumaraConfigTest : public RemoteConfigFixture {
protected:
    /// Authors the analytics configuration with exactly these events.
    static void PutAnalyticsEvents(const std::vector<std::string>& names) {
        Json events = Json::object();
        for (const auto& name : names) {
            events[name] = {{"token", name}};
        }
        Engine::Assets::Put("Config/PellworthConfig", Json{{"Enabled", true}, {"events", events}});
    }

    /// Remote configuration with every key of LumaraConfig served by the fake provider, started
    /// over `config` with the provider's `answers`.
    void StartRemote(const std::shared_ptr<LumaraConfig>& config,
                     std::map<std::string, QuillmereGames::StoredValue> answers) {
        Json map = Json::object();
        for (const auto& field : LumaraConfig::RemoteSettings()) {
            map[field.marker.Name] = "Fake";
        }
        PutZephyrineConfig(map);
        provider.state = QuillmereGames::InitializationResult::NotInitialized;
        provider.answers = std::move(answers);
        Zephyrine::RegisterService("Fake", &provider);
        Zephyrine::RegisterConfig(config);
        Zephyrine::Instance().Initialize();
        Settle(8);
    }

    FakeProvider provider;
};

TEST_F(LumaraConfigTest, ANewAssetLoadsEveryFormatButTheAppOpenAdAndOpensNoDebugger) {
    const LumaraConfig fresh;
    EXPECT_TRUE(fresh.Enabled());
    EXPECT_TRUE(fresh.InternetRequired());
    EXPECT_FALSE(fresh.AutoInitialize);
    EXPECT_FALSE(fresh.AutoLoadAppOpenAfterInit);
    for (const bool autoLoad :
         {fresh.AutoLoadBannerAfterInit, fresh.AutoShowBannerAfterLoad, fresh.AutoLoadInterstitialAfterInit,
          fresh.AutoLoadInterstitialAfterClose, fresh.AutoLoadRewardedVideoAfterInit,
          fresh.AutoLoadRewardedVideoAfterClose, fresh.AutoLoadAppOpenAfterClose, fresh.AutoLoadMrecAfterInit}) {
        EXPECT_TRUE(autoLoad);
    }
    EXPECT_FALSE(fresh.OpenMediationDebuggerOnTestDevices);
    EXPECT_EQ(fresh.NoAdsItem, nullptr);
    EXPECT_TRUE(fresh.TestDeviceIds.empty());
    EXPECT_EQ(fresh.BannerEcpmEventThresholds, (Thresholds{100, 500, 1000}));
    EXPECT_EQ(fresh.MrecCumulativeRevenueEventThresholds, (Thresholds{50, 100, 200, 300, 500}));
    EXPECT_EQ(fresh.AdImpressionCountEventThresholds, (Thresholds{30, 50}));
    EXPECT_TRUE(fresh.CustomBannerRevenueEventsToFirebase.empty());
    EXPECT_EQ(fresh.CustomAppOpenRevenueEventsToFirebase, std::vector<std::string>{"ad_revenue_total"});
    EXPECT_EQ(fresh.FullscreenAdWrapperIntersBeforeForcedRewarded, 2);
    EXPECT_EQ(fresh.MaxEcpmThreshold, 2500);
    EXPECT_EQ(LumaraConfig::RemoteSettings().size(), 25u);
}

TEST_F(LumaraConfigTest, TheShippedAssetHasTheNewAssetValuesAndNamesTheNoAdsItem) {
    const auto shipped = Lumara::Config();
    ASSERT_NE(shipped, nullptr) << "content/Config/LumaraConfig.json is missing or unreadable";
    ASSERT_NE(shipped->NoAdsItem, nullptr);
    EXPECT_EQ(shipped->NoAdsItem->Id(), "com.fernhollow.longshot.noads");
    const LumaraConfig fresh;
    EXPECT_EQ(shipped->AutoInitialize, fresh.AutoInitialize);
    for (const auto& field : LumaraConfig::RemoteSettings()) {
        EXPECT_EQ(field.read(*shipped), field.read(fresh)) << field.fieldName;
    }
    // The fields without a remote key.
    const auto lists = [](const LumaraConfig& c) {
        return Json{c.BannerEcpmEventThresholds,
                    c.BannerCumulativeRevenueEventThresholds,
                    c.CustomBannerRevenueEventsToFirebase,
                    c.InterstitialEcpmEventThresholds,
                    c.InterstitialCumulativeRevenueEventThresholds,
                    c.CustomInterstitialRevenueEventsToFirebase,
                    c.RewardedVideoEcpmEventThresholds,
                    c.RewardedVideoCumulativeRevenueEventThresholds,
                    c.CustomRewardedVideoRevenueEventsToFirebase,
                    c.AppOpenEcpmEventThresholds,
                    c.AppOpenCumulativeRevenueEventThresholds,
                    c.CustomAppOpenRevenueEventsToFirebase,
                    c.MrecEcpmEventThresholds,
                    c.MrecCumulativeRevenueEventThresholds,
                    c.CustomMrecRevenueEventsToFirebase,
                    c.CumulativeEcpmEvents,
                    c.MaxEcpmThreshold,
                    c.AdImpressionCountEventThresholds};
    };
    EXPECT_EQ(lists(*shipped), lists(fresh));
}

TEST_F(LumaraConfigTest, AnAssetWithAValueOfTheWrongTypeReadsAsMissing) {
    for (const Json& wrong :
         {Json{{"AutoLoadBannerAfterInit", 1}}, Json{{"InterstitialShowCap", 1.5}},
          Json{{"BannerEcpmEventThresholds", {100, "500"}}}, Json{{"TestDeviceIds", {1}}}, Json{{"NoAdsItem", 5}}}) {
        Engine::Assets::Put("Config/LumaraConfig", wrong);
        EXPECT_EQ(Engine::Assets::Load<LumaraConfig>("Config/LumaraConfig"), nullptr) << wrong.dump();
    }
    Engine::Assets::Put("Config/LumaraConfig", Json{{"NoAdsItem", "no.such.item"}, {"InterstitialShowCap", 30}});
    const auto config = Engine::Assets::Load<LumaraConfig>("Config/LumaraConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->NoAdsItem, nullptr) << "an id the item database does not hold is no item";
    EXPECT_EQ(config->InterstitialShowCap, 30);
}

TEST_F(LumaraConfigTest, RemoteValuesOverrideTheAssetAndTheTesterListArrivesAsJson) {
    auto config = std::make_shared<LumaraConfig>();
    StartRemote(config, {{"adsEnabled", false},
                         {"autoLoadAppOpenAfterInit", true},
                         {"interstitialShowCap", 45},
                         {"openMediationDebuggerOnTestDevices", true},
                         {"adsTestDevices", "[\"device-a\",\"device-b\"]"}});
    EXPECT_FALSE(config->Enabled());
    EXPECT_TRUE(config->AutoLoadAppOpenAfterInit);
    EXPECT_EQ(config->InterstitialShowCap, 45);
    EXPECT_TRUE(config->OpenMediationDebuggerOnTestDevices);
    EXPECT_EQ(config->TestDeviceIds, (std::vector<std::string>{"device-a", "device-b"}));
    EXPECT_TRUE(config->AutoLoadBannerAfterInit) << "a key the provider does not answer keeps its value";
}

TEST_F(LumaraConfigTest, AMalformedTesterListKeepsTheValueItHad) {
    for (const char* malformed : {"[\"device-a\",", "[1, 2]", "\"device-a\""}) {
        TearDown();
        SetUp();
        auto config = std::make_shared<LumaraConfig>();
        config->TestDeviceIds = {"kept"};
        StartRemote(config, {{"adsTestDevices", malformed}, {"appOpenShowCap", 12}});
        EXPECT_EQ(config->TestDeviceIds, std::vector<std::string>{"kept"}) << malformed;
        EXPECT_EQ(config->AppOpenShowCap, 12) << "the other keys still apply";
    }
}

struct CheckCase {
    const char* name;
    bool (*check)(const Thresholds*, std::string&, ValidationSeverity&);
    std::vector<std::string> events;
    std::optional<Thresholds> thresholds;
    bool valid;
    ValidationSeverity severity;
    std::string message;
};

TEST_F(LumaraConfigTest, TheThresholdChecksNameWhatIsMissing) {
    const std::string missing = "These events are missing in Pellworth.Events:\n";
    const std::vector<std::string> revenue{"cumulativeRevenueGreaterThan50", "cumulativeRevenueGreaterThan100"};
    const std::vector<std::string> counts{"cumulativeRevenueCountGreaterThan50",
                                          "cumulativeRevenueCountGreaterThan100"};
    std::vector<std::string> both = revenue;
    both.insert(both.end(), counts.begin(), counts.end());
    const std::vector<CheckCase> cases{
        {"only the 500 event missing",
         &LumaraConfig::ValidateEcpmEvents,
         {"ecpmGreaterThan100", "ecpmGreaterThan1000"},
         Thresholds{100, 500, 1000},
         false,
         ValidationSeverity::Error,
         missing + "ecpmGreaterThan500"},
        {"every eCPM event present",
         &LumaraConfig::ValidateEcpmEvents,
         {"ecpmGreaterThan100", "ecpmGreaterThan500"},
         Thresholds{100, 500},
         true,
         ValidationSeverity::None,
         ""},
        {"an empty eCPM list",
         &LumaraConfig::ValidateEcpmEvents,
         {},
         Thresholds{},
         false,
         ValidationSeverity::Warning,
         "The list is empty. Thus, eCPM events will not be sent for this ad type."},
        {"no eCPM list",
         &LumaraConfig::ValidateEcpmEvents,
         {},
         std::nullopt,
         false,
         ValidationSeverity::Warning,
         "The list is empty. Thus, eCPM events will not be sent for this ad type."},
        {"count events missing, revenue events present", &LumaraConfig::ValidateCumulativeRevenueEvents, revenue,
         Thresholds{50, 100}, false, ValidationSeverity::Warning,
         "\n\n" + missing + "cumulativeRevenueCountGreaterThan50\ncumulativeRevenueCountGreaterThan100"},
        {"revenue events missing, count events present", &LumaraConfig::ValidateCumulativeRevenueEvents, counts,
         Thresholds{50, 100}, false, ValidationSeverity::Error,
         missing + "cumulativeRevenueGreaterThan50\ncumulativeRevenueGreaterThan100\n\n"},
        {"both missing: the count run is the last to fail",
         &LumaraConfig::ValidateCumulativeRevenueEvents,
         {},
         Thresholds{50},
         false,
         ValidationSeverity::Warning,
         missing + "cumulativeRevenueGreaterThan50\n\n" + missing + "cumulativeRevenueCountGreaterThan50"},
        {"both present", &LumaraConfig::ValidateCumulativeRevenueEvents, both, Thresholds{50, 100}, true,
         ValidationSeverity::None, ""},
        {"an empty cumulative list", &LumaraConfig::ValidateCumulativeRevenueEvents, both, Thresholds{}, false,
         ValidationSeverity::Warning,
         "The list is empty. Thus, Cumulative Revenue events will not be sent for this ad type.\n\nThe list is "
         "empty. Thus, Cumulative Revenue Count events will not be sent for this ad type."},
        {"an impression count missing",
         &LumaraConfig::ValidateAdImpressionCountEventThresholds,
         {"adimpsx50"},
         Thresholds{30, 50},
         false,
         ValidationSeverity::Error,
         missing + "adimpsx30"},
        {"an empty impression list",
         &LumaraConfig::ValidateAdImpressionCountEventThresholds,
         {},
         Thresholds{},
         false,
         ValidationSeverity::Warning,
         "The list is empty. Thus, Ad Impression Count events will not be sent for this ad type."},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        PutAnalyticsEvents(c.events);
        std::string message = "stale";
        ValidationSeverity severity = ValidationSeverity::Error;
        const Thresholds* list = c.thresholds ? &*c.thresholds : nullptr;
        EXPECT_EQ(c.check(list, message, severity), c.valid) << c.name;
        EXPECT_EQ(severity, c.severity) << c.name;
        EXPECT_EQ(message, c.message) << c.name;
    }
}

TEST_F(LumaraConfigTest, AMissingNoAdsItemIsAnError) {
    std::string message;
    ValidationSeverity severity = ValidationSeverity::None;
    EXPECT_FALSE(LumaraConfig::ValidateNoAds(nullptr, message, severity));
    EXPECT_EQ(message, "NoAds Item is null.");
    EXPECT_EQ(severity, ValidationSeverity::Error);
    EXPECT_TRUE(LumaraConfig::ValidateNoAds(QuillmereGames::TuckeryModule::Item::Create("noads", "No ads", 1), message,
                                            severity));
    EXPECT_EQ(message, "");
    EXPECT_EQ(severity, ValidationSeverity::None);
}

TEST_F(LumaraConfigTest, EveryCheckPassesOnTheShippedContent) {
    const auto config = Lumara::Config();
    ASSERT_NE(config, nullptr);
    std::string message;
    ValidationSeverity severity = ValidationSeverity::None;
    EXPECT_TRUE(LumaraConfig::ValidateNoAds(config->NoAdsItem, message, severity)) << message;
    for (const auto* list : {&config->BannerEcpmEventThresholds, &config->InterstitialEcpmEventThresholds,
                             &config->RewardedVideoEcpmEventThresholds, &config->AppOpenEcpmEventThresholds,
                             &config->MrecEcpmEventThresholds}) {
        EXPECT_TRUE(LumaraConfig::ValidateEcpmEvents(list, message, severity)) << message;
    }
    for (const auto* list :
         {&config->BannerCumulativeRevenueEventThresholds, &config->InterstitialCumulativeRevenueEventThresholds,
          &config->RewardedVideoCumulativeRevenueEventThresholds, &config->AppOpenCumulativeRevenueEventThresholds,
          &config->MrecCumulativeRevenueEventThresholds}) {
        EXPECT_TRUE(LumaraConfig::ValidateCumulativeRevenueEvents(list, message, severity)) << message;
    }
    EXPECT_TRUE(LumaraConfig::ValidateAdImpressionCountEventThresholds(&config->AdImpressionCountEventThresholds,
                                                                       message, severity))
        << message;
}

} // namespace
} // namespace LongshotTests::Ads
