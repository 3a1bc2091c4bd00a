/*
 * Checks the analytics configuration from its built-in defaults through the JSON asset, the remote
 * overrides and the validation of its event table. Assets go in through Engine::Assets::Put and
 * come back through Pellworth::Config(), which gives null when a value has the wrong type. Remote
 * settings are descriptors that read and write one field of a config object passed to them. The
 * platform set on the simulated device decides which adjust token an event reports, and validation
 * depends on that too.
 */
#include "Analytics/PellworthConfig.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Generated/EventNames.h"
#include "Analytics/Models/AnalyticsEvent.h"
#include "Analytics/Pellworth.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/Device.h"
#include "Foundation/Modules/QZUtility.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames::PellworthModule {
namespace {

using Models::AnalyticsEvent;
using nlohmann::json;

class PellworthConfigTest : public RuntimeFixture {};

// Run against both a default-constructed config and the shipped asset, so a default changed in the
// code has to be changed in the asset as well, and the other way round.
void ExpectNewConfigurationValues(const PellworthConfig& config) {
    EXPECT_FALSE(config.AutoInitialize);
    EXPECT_TRUE(config.Enabled());
    EXPECT_TRUE(config.InternetRequired());
    EXPECT_TRUE(config.UseDefaultTimeoutForServices);
    EXPECT_EQ(config.CustomTimeoutForServices, 10);
    EXPECT_EQ(config.DefaultECPMEventTag, "ecpmGreaterThan");
    EXPECT_EQ(config.DefaultECPMEventFormatter, "");
    EXPECT_EQ(config.DefaultCumulativeRevenueEventTag, "cumulativeRevenueGreaterThan");
    EXPECT_EQ(config.DefaultCumulativeRevenueEventFormatter, "");
    EXPECT_EQ(config.DefaultCumulativeRevenueCountEventTag, "cumulativeRevenueCountGreaterThan");
    EXPECT_EQ(config.DefaultCumulativeRevenueCountEventFormatter, "");
    EXPECT_EQ(config.DefaultIAPEventTag, "iap_");
    EXPECT_EQ(config.DefaultLevelEventTag, "level");
    EXPECT_EQ(config.DefaultLevelEventFormatter, "");
    EXPECT_EQ(config.DefaultAdImpressionEventTag, "adimpsx");
}

// The defaults and the asset agree on the plain fields and differ in the event table: a new config
// has no events, while the asset lists one for each expected name.
TEST_F(PellworthConfigTest, TheShippedAssetHasTheNewConfigurationsTagsAndTheGeneratedLevelEvents) {
    const PellworthConfig fresh;
    ExpectNewConfigurationValues(fresh);
    EXPECT_TRUE(fresh.events.empty());

    const auto shipped = Pellworth::Config();
    ASSERT_TRUE(shipped) << "content/Config/PellworthConfig.json is missing or unreadable";
    ExpectNewConfigurationValues(*shipped);
    const auto& names = Generated::EventNames::All();
    // The table of generated names is checked at its seams: indexes 0 to 399 run from level1_start
    // to level100_restart, and the remaining 72 from level150_start to level1000_restart. A change
    // to the generated levels has to be followed here and in the asset.
    ASSERT_EQ(names.size(), 472u);
    EXPECT_EQ(names.front(), "level1_start");
    EXPECT_EQ(names[399], "level100_restart");
    EXPECT_EQ(names[400], "level150_start");
    EXPECT_EQ(names.back(), "level1000_restart");
    // Besides the level events, the events the ad module's revenue thresholds name.
    std::vector<std::string> expected(names.begin(), names.end());
    // Each of these fifteen names is one of the default tags with a number after it, such as
    // ecpmGreaterThan and 100. With the 472 level names the asset must hold 487 events.
    for (const char* name : {"ecpmGreaterThan100", "ecpmGreaterThan500", "ecpmGreaterThan1000",
                             "cumulativeRevenueGreaterThan50", "cumulativeRevenueGreaterThan100",
                             "cumulativeRevenueGreaterThan200", "cumulativeRevenueGreaterThan300",
                             "cumulativeRevenueGreaterThan500", "cumulativeRevenueCountGreaterThan50",
                             "cumulativeRevenueCountGreaterThan100", "cumulativeRevenueCountGreaterThan200",
                             "cumulativeRevenueCountGreaterThan300", "cumulativeRevenueCountGreaterThan500",
                             "adimpsx30", "adimpsx50"}) {
        expected.emplace_back(name);
    }
    // Equal sizes together with a successful lookup of each expected name mean that the asset has
    // no additional events.
    ASSERT_EQ(shipped->events.size(), expected.size());
    for (const auto& name : expected) {
        const auto found = shipped->events.find(name);
        ASSERT_NE(found, shipped->events.end()) << name;
        ASSERT_TRUE(found->second) << name;
        // The shipped entries use their own key as both token and adjust token, with conversion
        // and the iOS override switched off.
        EXPECT_EQ(*found->second, AnalyticsEvent(name, name, false, 0, false, "")) << name;
    }
    std::string message;
    ValidationSeverity severity = ValidationSeverity::Error;
    EXPECT_TRUE(PellworthConfig::ValidateEvents(&shipped->events, message, severity)) << message;
}

TEST_F(PellworthConfigTest, ListsItsRemoteKeysInDeclarationOrder) {
    // Each pair is the field name and its remote key, which is the field name with analytics in
    // front. AutoInitialize, DefaultAdImpressionEventTag and events are not in the list, so they
    // cannot be set remotely. The comparison covers the order too, so a new remote field has to be
    // added at its place in the declaration.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Enabled", "analyticsEnabled"},
        {"UseDefaultTimeoutForServices", "analyticsUseDefaultTimeoutForServices"},
        {"CustomTimeoutForServices", "analyticsCustomTimeoutForServices"},
        {"DefaultECPMEventTag", "analyticsDefaultECPMEventTag"},
        {"DefaultECPMEventFormatter", "analyticsDefaultECPMEventFormatter"},
        {"DefaultCumulativeRevenueEventTag", "analyticsDefaultCumulativeRevenueEventTag"},
        {"DefaultCumulativeRevenueEventFormatter", "analyticsDefaultCumulativeRevenueEventFormatter"},
        {"DefaultCumulativeRevenueCountEventTag", "analyticsDefaultCumulativeRevenueCountEventTag"},
        {"DefaultCumulativeRevenueCountEventFormatter", "analyticsDefaultCumulativeRevenueCountEventFormatter"},
        {"DefaultIAPEventTag", "analyticsDefaultIAPEventTag"},
        {"DefaultLevelEventTag", "analyticsDefaultLevelEventTag"},
        {"DefaultLevelEventFormatter", "analyticsDefaultLevelEventFormatter"},
    };
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& field : PellworthConfig::RemoteSettings()) {
        listed.emplace_back(std::string(field.fieldName), field.marker.Name);
        EXPECT_FALSE(field.marker.UseAsDefault) << field.marker.Name;
        EXPECT_EQ(field.marker.ParserType, Parser::None) << field.marker.Name;
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(PellworthConfigTest, RemoteValuesOfTheFieldsTypeAreTakenAndOthersRefused) {
    PellworthConfig config;
    // Looks a setting up by its remote key, not by its field name. The entry is returned as a
    // copy, so it outlives the list it was found in, and an unknown key throws, which fails the
    // test at once.
    const auto field = [](const std::string& key) {
        for (const auto& entry : PellworthConfig::RemoteSettings()) {
            if (entry.marker.Name == key) {
                return entry;
            }
        }
        throw std::logic_error("no remote key " + key);
    };
    EXPECT_TRUE(field("analyticsEnabled").write(config, false));
    EXPECT_FALSE(config.Enabled());
    EXPECT_EQ(field("analyticsEnabled").read(config), json(false));
    // The text "true" is not converted to a boolean. Enabled is false at this point, so a
    // conversion would show up as a change to true.
    EXPECT_FALSE(field("analyticsEnabled").write(config, "true"));
    EXPECT_FALSE(config.Enabled());
    EXPECT_TRUE(field("analyticsCustomTimeoutForServices").write(config, 30));
    EXPECT_EQ(config.CustomTimeoutForServices, 30);
    // A fraction is refused rather than cut to 2. 4294967296 is 2 to the power of 32, which would
    // become 0 if it were cut to 32 bits, so it is refused as well and the 30 written before
    // stays.
    EXPECT_FALSE(field("analyticsCustomTimeoutForServices").write(config, 2.5));
    EXPECT_FALSE(field("analyticsCustomTimeoutForServices").write(config, 4294967296LL));
    EXPECT_EQ(config.CustomTimeoutForServices, 30);
    EXPECT_TRUE(field("analyticsDefaultECPMEventTag").write(config, "ecpm"));
    EXPECT_EQ(config.DefaultECPMEventTag, "ecpm");
}

TEST_F(PellworthConfigTest, ReadsEveryFieldAndTheFormerNameOfTheAdjustToken) {
    // Entry a has only the former key adjustToken, b has both the former and the current key, c
    // has the iOS fields without either token, and d is null.
    Engine::Assets::Put("Config/PellworthConfig", json{{"AutoInitialize", true},
                                                       {"Enabled", false},
                                                       {"UseDefaultTimeoutForServices", false},
                                                       {"CustomTimeoutForServices", 3},
                                                       {"DefaultLevelEventTag", "lv"},
                                                       {"DefaultAdImpressionEventTag", "imp"},
                                                       {"events",
                                                        {{"a", {{"token", "ta"}, {"adjustToken", "old"}}},
                                                         {"b", {{"adjustToken", "old"}, {"_adjustToken", "new"}}},
                                                         {"c",
                                                          {{"_overrideAdjustTokenForIOS", true},
                                                           {"_adjustTokenIOS", "ios"},
                                                           {"isConversionEvent", true},
                                                           {"conversionValue", 9}}},
                                                         {"d", nullptr}}}});
    const auto config = Pellworth::Config();
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->AutoInitialize);
    EXPECT_FALSE(config->Enabled());
    EXPECT_FALSE(config->UseDefaultTimeoutForServices);
    EXPECT_EQ(config->CustomTimeoutForServices, 3);
    EXPECT_EQ(config->DefaultLevelEventTag, "lv");
    EXPECT_EQ(config->DefaultAdImpressionEventTag, "imp");
    EXPECT_EQ(config->DefaultIAPEventTag, "iap_") << "absent keys keep their defaults";
    ASSERT_EQ(config->events.size(), 4u);
    // The constructor takes the token, the adjust token, the conversion flag and value, the iOS
    // override flag and the iOS token, in that order.
    EXPECT_EQ(config->events.at("a"), AnalyticsEvent("ta", "old", false, 0, false, ""));
    EXPECT_EQ(config->events.at("b"), AnalyticsEvent("", "new", false, 0, false, "")) << "the current name wins";
    // Keys an entry leaves out fall back to empty text, false or 0, so c has two empty tokens
    // beside its iOS values.
    EXPECT_EQ(config->events.at("c"), AnalyticsEvent("", "", true, 9, true, "ios"));
    // A null entry keeps its key in the table with an empty optional, which ValidateEvents later
    // reports as an error.
    EXPECT_EQ(config->events.at("d"), std::nullopt);
}

// One bad value anywhere, even inside a single event, rejects the whole asset; no partly filled
// config is returned.
TEST_F(PellworthConfigTest, AValueOfTheWrongTypeMakesTheAssetReadAsMissing) {
    // Nothing is coerced: the text "1" is no conversion value, the number 1 is no override flag,
    // and 1.5 is no timeout. The root and each event have to be objects, and so does events
    // itself.
    const std::vector<json> bad{
        json::array(),
        json{{"Enabled", "yes"}},
        json{{"CustomTimeoutForServices", 1.5}},
        json{{"DefaultLevelEventTag", 3}},
        json{{"events", json::array()}},
        json{{"events", {{"a", "token"}}}},
        json{{"events", {{"a", {{"conversionValue", "1"}}}}}},
        json{{"events", {{"a", {{"_overrideAdjustTokenForIOS", 1}}}}}},
    };
    for (const auto& asset : bad) {
        SCOPED_TRACE(asset.dump());
        // The reset comes before Put, so each asset is read by a runtime that holds nothing from
        // the previous pass.
        Engine::Runtime::ResetForTests();
        Engine::Assets::Put("Config/PellworthConfig", asset);
        EXPECT_EQ(Pellworth::Config(), nullptr);
    }
}

// With the override on, the Android token is used on Android and the iOS token on both other
// platforms, so Other counts as iOS here. Without the override the iOS token is ignored, even when
// it is filled in.
TEST_F(PellworthConfigTest, TheAdjustTokenOfAnEntryFollowsThePlatformOnlyWithTheOverride) {
    const AnalyticsEvent overridden("t", "android", false, 0, true, "ios");
    const AnalyticsEvent plain("t", "android", false, 0, false, "ios");
    struct Case {
        Engine::RuntimePlatform platform;
        std::string overriddenToken;
    };
    for (const auto& c :
         {Case{Engine::RuntimePlatform::Android, "android"}, Case{Engine::RuntimePlatform::IPhonePlayer, "ios"},
          Case{Engine::RuntimePlatform::Other, "ios"}}) {
        Engine::Device::SetPlatform(c.platform);
        EXPECT_EQ(overridden.adjustToken(), c.overriddenToken);
        EXPECT_EQ(plain.adjustToken(), "android");
    }
}

// One table with the platform it is validated on, the exact message and the severity. The expected
// return value is not stored, because it follows from the severity.
struct ValidationCase {
    const char* name;
    EventsTable table;
    Engine::RuntimePlatform platform;
    std::string message;
    ValidationSeverity severity;
};

// Findings are appended one after another, each beginning with a line break, and validation goes
// on after an error. The reported severity is the worst one found, not the last.
TEST_F(PellworthConfigTest, ValidateEventsReportsEveryFindingOfEveryEntry) {
    // Builds a table entry with conversion off. The defaults leave the iOS override off, so most
    // rows need only the two tokens.
    const auto entry = [](std::string token, std::string adjust, bool override = false, std::string ios = "") {
        return std::optional<AnalyticsEvent>(
            AnalyticsEvent(std::move(token), std::move(adjust), false, 0, override, std::move(ios)));
    };
    using enum ValidationSeverity;
    const auto android = Engine::RuntimePlatform::Android;
    const auto iphone = Engine::RuntimePlatform::IPhonePlayer;
    // Two empty tokens share one warning instead of giving two. The check of the adjust token uses
    // the one that applies on the current platform: with the override on and no iOS token, iOS
    // reports both an empty adjust token and the missing iOS token, while Android, where "x"
    // applies, reports just the second.
    const std::vector<ValidationCase> cases{
        {"complete entries", {{"a", entry("ta", "aa")}, {"b", entry("tb", "ab", true, "ib")}}, iphone, "", None},
        {"both tokens empty",
         {{"a", entry("", "")}},
         android,
         "\n[WARNING] The adjust token and token of item \"a\" is empty.",
         Warning},
        {"only the token",
         {{"a", entry("t", "")}},
         android,
         "\n[WARNING] The adjust token of item \"a\" is empty.",
         Warning},
        {"only the adjust token",
         {{"a", entry("", "x")}},
         android,
         "\n[WARNING] The token of item \"a\" is empty.",
         Warning},
        {"empty key and no value",
         {{"", std::nullopt}},
         android,
         "\n[ERROR] There is an item with an empty key\n[ERROR] The item \"\" has null value.",
         Error},
        {"key with blanks",
         {{" a", entry("t", "x")}, {"b ", entry("t", "x")}},
         android,
         "\n[ERROR] The item \" a\" ends or starts with a space.\n[ERROR] The item \"b \" ends or starts with a space.",
         Error},
        {"tokens with blanks",
         {{"a", entry(" t", "x ")}},
         android,
         "\n[ERROR] The token of item \"a\" ends or starts with a space character."
         "\n[ERROR] The adjust token of item \"a\" ends or starts with a space character.",
         Error},
        {"a warning after an error keeps Error",
         {{"a", entry(" t", "")}},
         android,
         "\n[ERROR] The token of item \"a\" ends or starts with a space character."
         "\n[WARNING] The adjust token of item \"a\" is empty.",
         Error},
        {"override without the Android token",
         {{"a", entry("t", "", true, "i")}},
         android,
         "\n[WARNING] The adjust token of item \"a\" is empty."
         "\n[WARNING] Override token for IOS is selected yet Adjust Android Token of item \"a\" is empty.",
         Warning},
        {"override without the iOS token, on iOS",
         {{"a", entry("t", "x", true, "")}},
         iphone,
         "\n[WARNING] The adjust token of item \"a\" is empty."
         "\n[WARNING] Override token for IOS is selected yet Adjust IOS Token of item \"a\" is empty.",
         Warning},
        {"override without the iOS token, on Android",
         {{"a", entry("t", "x", true, "")}},
         android,
         "\n[WARNING] Override token for IOS is selected yet Adjust IOS Token of item \"a\" is empty.",
         Warning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Device::SetPlatform(c.platform);
        // Both outputs start with wrong values, so a row without findings passes only if
        // ValidateEvents clears the message and resets the severity itself.
        std::string message = "stale";
        ValidationSeverity severity = Error;
        // The result is true only for severity None; a single warning is enough to make it false.
        EXPECT_EQ(PellworthConfig::ValidateEvents(&c.table, message, severity), c.severity == None);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(severity, c.severity);
    }
}

// A null table pointer is allowed and counts as having no findings. The outputs are still written,
// so callers need not initialize them.
TEST_F(PellworthConfigTest, AnAbsentTableIsValid) {
    std::string message = "stale";
    ValidationSeverity severity = ValidationSeverity::Error;
    EXPECT_TRUE(PellworthConfig::ValidateEvents(nullptr, message, severity));
    EXPECT_EQ(message, "");
    EXPECT_EQ(severity, ValidationSeverity::None);
}

} // namespace
} // namespace QuillmereGames::PellworthModule
