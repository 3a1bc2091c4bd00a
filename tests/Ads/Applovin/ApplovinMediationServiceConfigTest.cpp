/*
 * Checks how the MAX service's config is read from JSON, which values its getters derive from it,
 * and how the SDK key is laid over it. Config values arrive by three routes: the shipped asset,
 * remote fields that write one value at a time, and settings taken from a file or the environment.
 * The asset refuses a wrongly typed value by throwing, while a remote field refuses it by
 * returning false and keeping the old value. The settings touch the key alone, and leave the
 * asset's key in place when they hold none.
 */
#include "Ads/Applovin/ApplovinMediationServiceConfig.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Ads/Applovin/ApplovinSettings.h"
#include "Engine/Storage/Files.h"
#include "Support/TempFolder.h"

namespace LongshotTests::Ads {
namespace {

using QuillmereGames::LumaraModule::Services::Applovin::ApplovinMediationServiceConfig;
using QuillmereGames::LumaraModule::Services::Applovin::ApplovinSettings;
using QuillmereGames::LumaraModule::Services::Applovin::BannerPosition;
using Ids = std::vector<std::string>;
using Json = nlohmann::json;

TEST(ApplovinMediationServiceConfigTest, TheShippedAssetHoldsNoKeyAndTheAndroidIds) {
    // An unreadable asset is replaced by the text null, which parses but carries no ids, so the
    // checks below cannot pass on a missing file.
    const auto json = Json::parse(
        Engine::Files::ReadAll(std::string(LONGSHOT_CONTENT_DIR) + "/Config/ApplovinMediationServiceConfig.json")
            .value_or("null"));
    const auto config = json.get<ApplovinMediationServiceConfig>();
    // The asset ships without an SDK key. The key is supplied at run time by the settings tested
    // further down.
    EXPECT_EQ(config.ApplicationID(), "");
    EXPECT_FALSE(config.BannerID().empty());
    EXPECT_FALSE(config.InterstitialID().empty());
    EXPECT_FALSE(config.RewardedVideoID().empty());
    EXPECT_FALSE(config.AppOpenID().empty());
    EXPECT_FALSE(config.MrecID().empty());
    // Fast units for the three formats the facades run as multi-unit ads.
    EXPECT_TRUE(config.UseFastBanner());
    EXPECT_TRUE(config.UseInterstitialRevenueOptimization());
    EXPECT_TRUE(config.UseRewardedVideoRevenueOptimization());
    // Two ids, because the fast unit and the main unit both take part.
    // UnitListsFollowTheFastIdAndTheExtraSwitch shows the order and the trimming.
    EXPECT_EQ(config.BannerAdUnitIds().size(), 2u);
    EXPECT_EQ(config.BannerPlacement(), BannerPosition::BottomCenter);
}

TEST(ApplovinMediationServiceConfigTest, ANewAssetCarriesTheDefaults) {
    // An empty object names no field, so each getter reports its default. A changed default has to
    // be changed here as well.
    const auto config = Json::object().get<ApplovinMediationServiceConfig>();
    EXPECT_EQ(config.ApplicationID(), "");
    EXPECT_TRUE(config.UseExtraBannerFeatures());
    EXPECT_TRUE(config.UseExtraInterstitialFeatures());
    EXPECT_TRUE(config.UseExtraRewardedVideoFeatures());
    EXPECT_FLOAT_EQ(config.FastBannerTimeout(), 5.0f);
    EXPECT_EQ(config.BannerPlacement(), BannerPosition::BottomCenter);
    EXPECT_EQ(config.BannerVerticalOffset(), 0);
    EXPECT_FLOAT_EQ(config.FirstInterstitialTimeout(), 10.0f);
    EXPECT_FLOAT_EQ(config.InterstitialForceSwitchInterval(), 60.0f);
    EXPECT_FLOAT_EQ(config.FirstRewardedVideoTimeout(), 10.0f);
    EXPECT_FLOAT_EQ(config.RewardedVideoForceSwitchInterval(), 120.0f);
    EXPECT_FLOAT_EQ(config.BannerInitialPollDelay(), 5.0f);
    EXPECT_FLOAT_EQ(config.BannerRevenuePollInterval(), 10.0f);
    EXPECT_FLOAT_EQ(config.BannerForceSwitchInterval(), 20.0f);
    EXPECT_TRUE(config.MuteAudio);
    EXPECT_FALSE(config.VerboseLogging);
    EXPECT_TRUE(config.AdaptiveBanner);
    EXPECT_FLOAT_EQ(config.BannerBackgroundColor.a, 1.0f);
    EXPECT_FLOAT_EQ(config.BannerBackgroundColor.r, 1.0f);
    EXPECT_FALSE(config.IsChildApp());
}

TEST(ApplovinMediationServiceConfigTest, GettersReadTheAndroidSet) {
    // Android and iOS values differ on purpose, so a getter that read the iOS set would be caught.
    // A placement may be given as a number or as a name: 1 reads as TopCenter, and "TopRight" as
    // itself.
    const auto config = Json{{"_androidBannerAdUnitID", "ab"},    {"_iosBannerAdUnitID", "ib"},
                             {"androidBannerPlacement", 1},       {"iosBannerPlacement", "TopRight"},
                             {"androidBannerVerticalOffset", 40}, {"_androidFirstInterstitialTimeout", 0},
                             {"_iosFirstInterstitialTimeout", 3}, {"_androidRewardedVideoForceSwitchInterval", -1},
                             {"androidFastBannerTimeout", 0.5}}
                            .get<ApplovinMediationServiceConfig>();
    EXPECT_EQ(config.BannerID(), "ab");
    EXPECT_EQ(config.BannerPlacement(), BannerPosition::TopCenter);
    EXPECT_EQ(config.iosBannerPlacement, BannerPosition::TopRight);
    EXPECT_EQ(config.BannerVerticalOffset(), 40);
    // A time limit of zero or less switches its feature off: the first interstitial timeout is 0
    // and the rewarded switch interval is -1. Values that are not given keep their defaults, so
    // the interstitial switch at 60 and the first rewarded timeout at 10 stay on.
    EXPECT_FALSE(config.UseFirstInterstitialTimeout());
    EXPECT_TRUE(config.InterstitialForceSwitchEnabled());
    EXPECT_FALSE(config.RewardedVideoForceSwitchEnabled());
    EXPECT_TRUE(config.FastBannerTimeoutEnabled());
    EXPECT_TRUE(config.UseFirstRewardedVideoTimeout());
}

TEST(ApplovinMediationServiceConfigTest, AValueOfTheWrongTypeRefusesTheAsset) {
    // Each entry is wrong in one way: a number for the key, a placement number out of range, an
    // unknown placement name, a colour with three channels, a fractional offset, and an array
    // where an object belongs. All must end in a type_error; another kind of JSON exception would
    // fail the test.
    for (const Json& json :
         {Json{{"_maxSdkKey", 5}}, Json{{"androidBannerPlacement", 9}}, Json{{"androidBannerPlacement", "Bottom"}},
          Json{{"BannerBackgroundColor", {1, 1, 1}}}, Json{{"androidBannerVerticalOffset", 1.5}}, Json::array()}) {
        EXPECT_THROW((void)json.get<ApplovinMediationServiceConfig>(), nlohmann::json::type_error) << json.dump();
    }
}

// One row of the unit list table: the stored ids and the extra switch go in, and the fast flag and
// the two expected lists come out. The name is printed when a check fails.
struct UnitListCase {
    const char* name;
    bool extra;
    std::string main;
    std::string fast;
    bool useFast;
    Ids banner;
    Ids fullScreen;
};

// The banner list is trimmed and has no id twice; the full-screen lists keep the main id as stored
// and may hold it twice.
TEST(ApplovinMediationServiceConfigTest, UnitListsFollowTheFastIdAndTheExtraSwitch) {
    // In "padded main" the banner list trims " main " to "main", while the full-screen list keeps
    // the spaces. In "fast equals main" the fast id " main" trims to "main", so the banner list
    // drops the repeat and the full-screen list holds it twice. A blank fast id counts as none,
    // and with the extra switch off a fast id that is set is ignored.
    const UnitListCase cases[] = {
        {"no fast id", true, "main", "", false, {"main"}, {"main"}},
        {"blank fast id", true, "main", " \t ", false, {"main"}, {"main"}},
        {"fast id in front", true, "main", " fast ", true, {"fast", "main"}, {"fast", "main"}},
        {"padded main", true, " main ", "fast", true, {"fast", "main"}, {"fast", " main "}},
        {"fast equals main", true, "main", " main", true, {"main"}, {"main", "main"}},
        {"extra off", false, " main", "fast", false, {"main"}, {" main"}},
    };
    for (const auto& c : cases) {
        // A new config for each row, so nothing carries over. All three formats get the same ids,
        // which lets one row check the banner rule and the full-screen rule side by side.
        ApplovinMediationServiceConfig config;
        config._enableAndroidExtraBannerFeatures = c.extra;
        config._enableAndroidExtraInterstitialFeatures = c.extra;
        config._enableAndroidExtraRewardedVideoFeatures = c.extra;
        config._androidBannerAdUnitID = c.main;
        config.androidFastBannerAdUnitId = c.fast;
        config._androidInterstitialAdUnitID = c.main;
        config._androidFastInterstitialAdUnitId = c.fast;
        config._androidRewardedVideoAdUnitID = c.main;
        config._androidFastRewardedVideoAdUnitId = c.fast;

        EXPECT_EQ(config.UseFastBanner(), c.useFast) << c.name;
        EXPECT_EQ(config.UseBannerRevenueOptimization(), c.useFast) << c.name;
        EXPECT_EQ(config.UseInterstitialRevenueOptimization(), c.useFast) << c.name;
        EXPECT_EQ(config.UseRewardedVideoRevenueOptimization(), c.useFast) << c.name;
        EXPECT_EQ(config.BannerAdUnitIds(), c.banner) << c.name;
        EXPECT_EQ(config.InterstitialAdUnitIds(), c.fullScreen) << c.name;
        EXPECT_EQ(config.RewardedVideoAdUnitIds(), c.fullScreen) << c.name;
    }
}

TEST(ApplovinMediationServiceConfigTest, TheFastBannerIdIsTrimmed) {
    ApplovinMediationServiceConfig config;
    // Newlines and tabs are trimmed as well as spaces, and an id made of blanks alone becomes
    // empty, which reads as no fast unit.
    config.androidFastBannerAdUnitId = "\n fast\t";
    EXPECT_EQ(config.FastBannerId(), "fast");
    config.androidFastBannerAdUnitId = "   ";
    EXPECT_EQ(config.FastBannerId(), "");
}

TEST(ApplovinMediationServiceConfigTest, RemoteValuesWriteOnlyWhatFits) {
    ApplovinMediationServiceConfig config;
    // The map points at the field descriptions themselves, so it relies on RemoteSettings handing
    // out a collection that outlives the loop.
    std::map<std::string, const QuillmereGames::RemoteField<ApplovinMediationServiceConfig>*> byKey;
    for (const auto& field : ApplovinMediationServiceConfig::RemoteSettings()) {
        EXPECT_FALSE(field.marker.UseAsDefault) << field.marker.Name;
        byKey[field.marker.Name] = &field;
    }
    // A name used twice would replace its earlier entry and lower this count, so the check covers
    // unique names as well as the number of fields. Adding or removing a remote field means
    // changing it.
    EXPECT_EQ(byKey.size(), 24u);
    EXPECT_TRUE(byKey.at("androidBannerPlacement")->write(config, Json("TopLeft")));
    EXPECT_EQ(config.BannerPlacement(), BannerPosition::TopLeft);
    // A refused write returns false and must leave the config as it was: after the 12 the
    // placement is still TopLeft. Reading gives the number 0 although the value was written by
    // name.
    EXPECT_FALSE(byKey.at("androidBannerPlacement")->write(config, Json(12)));
    EXPECT_EQ(config.BannerPlacement(), BannerPosition::TopLeft);
    EXPECT_EQ(byKey.at("androidBannerPlacement")->read(config), Json(0));
    EXPECT_TRUE(byKey.at("adaptiveBannerEnabled")->write(config, Json(false)));
    EXPECT_FALSE(config.AdaptiveBanner);
    // Text is not converted to a number, even when it holds one.
    EXPECT_FALSE(byKey.at("androidFastBannerTimeout")->write(config, Json("7")));
    EXPECT_TRUE(byKey.at("bannerForceSwitchInterval")->write(config, Json(2.5)));
    EXPECT_FLOAT_EQ(config.BannerForceSwitchInterval(), 2.5f);
    // The SDK key has no remote field, so a remote value cannot replace it.
    EXPECT_FALSE(byKey.contains("maxSdkKey"));
}

// Runs the settings against a temporary folder and a made-up environment, so the outcome does not
// depend on the machine's own variables or files.
class ApplovinSettingsTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE needs that. A failed write ends this helper and marks the
    // test failed, but the caller still runs on.
    void WriteSettings(const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(folder / std::string(ApplovinSettings::FileName), text).ok);
    }
    static ApplovinSettings::Environment Env(std::map<std::string, std::string> values) {
        // The values are captured by copy, so the lookup stays valid after Env returns. A name
        // that is not in the map gives nullopt, which keeps an unset variable apart from one set
        // to an empty string.
        return [values](std::string_view name) -> std::optional<std::string> {
            const auto found = values.find(std::string(name));
            return found != values.end() ? std::optional<std::string>(found->second) : std::nullopt;
        };
    }
    Testing::TempFolder folder;
};

TEST_F(ApplovinSettingsTest, TheEnvironmentWinsOverTheFileAndTheKeyIsKeptUnchanged) {
    WriteSettings(R"({"sdkKey": " file key "})");
    struct Case {
        std::map<std::string, std::string> env;
        std::string key;
    };
    // The three rows are no variable, an empty one and a filled one. The empty variable counts as
    // not set, so the file's key is used, and its surrounding spaces must survive.
    for (const auto& c : {Case{{}, " file key "}, Case{{{"LONGSHOT_MAX_SDK_KEY", ""}}, " file key "},
                          Case{{{"LONGSHOT_MAX_SDK_KEY", "env-key"}}, "env-key"}}) {
        const auto settings = ApplovinSettings::Load(folder.Path(), Env(c.env));
        EXPECT_TRUE(settings.problems.empty());
        ApplovinMediationServiceConfig config;
        // A key is already in the config, so the check proves that the settings replace it and do
        // not merely fill a gap.
        config._maxSdkKey = "asset";
        settings.ApplyTo(config);
        EXPECT_EQ(config.ApplicationID(), c.key);
    }
}

TEST_F(ApplovinSettingsTest, NoSettingsLeaveTheAssetsKey) {
    const auto settings = ApplovinSettings::Load(folder.Path(), Env({}));
    ApplovinMediationServiceConfig config;
    config._maxSdkKey = "asset";
    settings.ApplyTo(config);
    EXPECT_EQ(config.ApplicationID(), "asset");
    EXPECT_TRUE(settings.problems.empty());
}

TEST_F(ApplovinSettingsTest, ABadFileGivesNoKeyAndAProblemThatQuotesNothing) {
    // The texts are a key of the wrong type, an array instead of an object, and an object without
    // its closing brace. Each must give exactly one problem, and since the file may hold a real
    // key, the message must not repeat any of its content.
    for (const std::string text : {R"({"sdkKey": 12345})", R"(["secret-key"])", R"({"sdkKey": "secret-key")"}) {
        WriteSettings(text);
        const auto settings = ApplovinSettings::Load(folder.Path(), Env({}));
        EXPECT_FALSE(settings.sdkKey.has_value()) << text;
        ASSERT_EQ(settings.problems.size(), 1u) << text;
        EXPECT_EQ(settings.problems[0].find("secret"), std::string::npos);
        EXPECT_EQ(settings.problems[0].find("12345"), std::string::npos);
    }
}

} // namespace
} // namespace LongshotTests::Ads
