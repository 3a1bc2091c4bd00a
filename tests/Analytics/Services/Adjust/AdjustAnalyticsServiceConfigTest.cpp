// The Adjust back-end's configuration: the asset, its remote fields with the sensitive marks, the
// check of a remote preinstall path, and the real values from the settings file or the environment.

#include "Analytics/Services/Adjust/AdjustAnalyticsServiceConfig.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/PellworthConfig.h"
#include "Analytics/Services/Adjust/AdjustSettings.h"
#include "Analytics/Services/Adjust/AdjustTestSupport.h"
#include "Engine/Storage/Files.h"
#include "Foundation/Modules/QZUtility.h"

namespace AdjustTesting {
namespace {

using QuillmereGames::PellworthModule::PellworthConfig;
using QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsServiceConfig;
using QuillmereGames::PellworthModule::Services::Adjust::AdjustSettings;
using QuillmereGames::PellworthModule::Services::Adjust::AdjustUrlStrategy;

using AssetConfig = AdjustAnalyticsServiceConfig;

TEST(AdjustAnalyticsServiceConfigTest, TheShippedAssetHoldsNoRealTokenOrSecret) {
    // ReadAll gives an optional. An unreadable file becomes the JSON text null, so the parser
    // still gets valid input and the result is judged by what follows.
    const auto json = nlohmann::json::parse(
        Engine::Files::ReadAll(std::string(LONGSHOT_CONTENT_DIR) + "/Config/AdjustAnalyticsServiceConfig.json")
            .value_or("null"));
    const AssetConfig config = json.get<AssetConfig>();
    // No placeholder either: a token of zeros would pass the empty-token check and start the SDK.
    EXPECT_EQ(config.androidAppToken, "");
    EXPECT_EQ(config.iosAppToken, "");
    for (std::int64_t value : {config.secretId, config.info1, config.info2, config.info3, config.info4}) {
        EXPECT_EQ(value, 0);
    }
    // The shipped table must equal the one built in code, order included, so a change to either
    // side has to be made to both.
    EXPECT_EQ(config.partnerSharingDictonary, AssetConfig::DefaultPartnerSharing());
    EXPECT_FLOAT_EQ(config.iapPriceRevenueFactor, 0.85f);
    EXPECT_EQ(config.AdjustLogLevel, Platform::Adjust::AdjustLogLevel::Suppress);
}

// An empty object is a legal asset: keys that are absent leave the built-in values alone instead
// of throwing, unlike keys that hold the wrong type.
TEST(AdjustAnalyticsServiceConfigTest, ANewAssetCarriesTheDefaults) {
    const AssetConfig config = nlohmann::json::object().get<AssetConfig>();
    EXPECT_EQ(config.androidAppToken, "");
    EXPECT_TRUE(config.launchDeferredDeeplink);
    EXPECT_TRUE(config.adServicesInfoReading);
    EXPECT_TRUE(config.idfaInfoReading);
    EXPECT_TRUE(config.skAdNetworkHandling);
    EXPECT_EQ(config.Environment, Platform::Adjust::AdjustEnvironment::Production);
    EXPECT_EQ(config.urlStrategy, AdjustUrlStrategy::Default);
    ASSERT_EQ(config.partnerSharingDictonary.size(), 10u);
    EXPECT_EQ(config.partnerSharingDictonary.front(),
              (std::pair<std::string, std::string>{"apple_ads", "weoN4Lb_MjWLuu"}));
    // The strategy travels to the SDK as lower-case text without separators, so the enumerator's
    // spelling cannot be used directly.
    EXPECT_EQ(AssetConfig::UrlStrategyText(AdjustUrlStrategy::DataResidencyUS), "dataresidencyus");
}

TEST(AdjustAnalyticsServiceConfigTest, AValueOfTheWrongTypeMakesTheAssetUnreadable) {
    // One case for each kind of mismatch: a number given as text, an enumerator name that does not
    // exist, a partner whose value is a number, and 1e300, which is a valid double but far beyond
    // the range of a float. They all surface as the same exception type, so a caller needs one
    // handler.
    for (const auto& json : {nlohmann::json{{"secretId", "7"}}, nlohmann::json{{"AdjustLogLevel", "Loud"}},
                             nlohmann::json{{"partnerSharingDictonary", {{"facebook", 1}}}},
                             nlohmann::json{{"iapPriceRevenueFactor", 1e300}}}) {
        EXPECT_THROW(json.get<AssetConfig>(), nlohmann::json::type_error) << json.dump();
    }
}

// Fixes the remote key names, their order and the sensitive subset. Renaming a key here without
// renaming it on the remote side would cut that setting off, and a secret that loses its mark
// would no longer be in the second list.
TEST(AdjustAnalyticsServiceConfigTest, RemoteKeysInOrderWithTheSecretsMarkedSensitive) {
    std::vector<std::string> keys;
    std::vector<std::string> sensitive;
    for (const auto& field : AssetConfig::RemoteSettings()) {
        keys.push_back(field.marker.Name);
        EXPECT_FALSE(field.marker.UseAsDefault);
        if (field.marker.Sensitive) {
            sensitive.push_back(field.marker.Name);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"adjustAndroidToken",
                                              "adjustIosToken",
                                              "adjustDeeplink",
                                              "iapPriceRevenueFactor",
                                              "adjustLogLevel",
                                              "adjustEventBuffering",
                                              "adjustSendInBackground",
                                              "adjustLaunchDeferredDeeplink",
                                              "adjustNeedsCost",
                                              "adjustCoppaCompliant",
                                              "adjustLinkMe",
                                              "adjustDefaultTracker",
                                              "adjustUrlStrategy",
                                              "adjustStartDelay",
                                              "adjustSecretId",
                                              "adjustInfo1",
                                              "adjustInfo2",
                                              "adjustInfo3",
                                              "adjustInfo4",
                                              "adjustPreinstallTracking",
                                              "adjustPreinstallFilePath",
                                              "adjustPlayStoreKidsApp",
                                              "adjustAdServicesInfoReading",
                                              "adjustIdfaInfoReading",
                                              "adjustSkAdNetworkHandling",
                                              "adjustPartnerSharingDictonary"}));
    EXPECT_EQ(sensitive, (std::vector<std::string>{"adjustAndroidToken", "adjustIosToken", "adjustSecretId",
                                                   "adjustInfo1", "adjustInfo2", "adjustInfo3", "adjustInfo4"}));
}

// Finds a remote field by its key. It returns a reference into the table from RemoteSettings,
// which the tests go on using after the call, so that table has to outlive it. An unknown key
// throws, which fails the test with the key's name rather than reading a wrong field.
const QuillmereGames::RemoteField<AssetConfig>& FieldOf(std::string_view key) {
    for (const auto& field : AssetConfig::RemoteSettings()) {
        if (field.marker.Name == key) {
            return field;
        }
    }
    throw std::out_of_range(std::string(key));
}

TEST(AdjustAnalyticsServiceConfigTest, RemoteValuesAreWrittenOnlyWhenTheyFit) {
    AssetConfig config;
    // The number is 2^53 + 1, the first whole number that a double cannot hold. If the value
    // passed through floating point on the way, it would arrive as 9007199254740992 and the next
    // expectation would fail.
    EXPECT_TRUE(FieldOf("adjustSecretId").write(config, 9007199254740993LL));
    EXPECT_EQ(config.secretId, 9007199254740993LL) << "64-bit values arrive whole";
    // A fraction is refused rather than cut to 1, and the false result is how the caller learns
    // that nothing was taken.
    EXPECT_FALSE(FieldOf("adjustSecretId").write(config, 1.5));
    EXPECT_TRUE(FieldOf("adjustUrlStrategy").write(config, "India"));
    EXPECT_EQ(config.urlStrategy, AdjustUrlStrategy::India);
    // An unknown name is refused in the same way as a wrong type, with a false result and no
    // exception, unlike reading a whole asset.
    EXPECT_FALSE(FieldOf("adjustUrlStrategy").write(config, "Mars"));
    EXPECT_TRUE(FieldOf("iapPriceRevenueFactor").write(config, 0.7));
    EXPECT_FLOAT_EQ(config.iapPriceRevenueFactor, 0.7f);

    const auto& partners = FieldOf("adjustPartnerSharingDictonary");
    EXPECT_EQ(partners.marker.ParserType, QuillmereGames::Parser::JSON);
    // The write replaces the whole table instead of merging: the ten default partners are gone and
    // one pair is left.
    EXPECT_TRUE(partners.write(config, nlohmann::json{{"tiktok_san", "6-qobRfu"}}));
    EXPECT_EQ(config.partnerSharingDictonary,
              (QuillmereGames::PellworthModule::Services::Adjust::PartnerSharingTable{{"tiktok_san", "6-qobRfu"}}));
    // Written as an object but read back as an array of pairs. A plain nlohmann object sorts its
    // keys, so an array is the form that can carry the table's own order.
    EXPECT_EQ(partners.read(config), nlohmann::json::parse(R"([["tiktok_san", "6-qobRfu"]])"));
}

TEST(AdjustAnalyticsServiceConfigTest, ThePartnerTableKeepsItsOrderThroughRemoteConfiguration) {
    // Remote configuration keeps the value as JSON text and writes the parsed text back.
    AssetConfig config;
    const auto& partners = FieldOf("adjustPartnerSharingDictonary");
    // Dumping and parsing again goes through real text, so a form that survives only in memory
    // would be caught here.
    ASSERT_TRUE(partners.write(config, nlohmann::json::parse(partners.read(config).dump())));
    EXPECT_EQ(config.partnerSharingDictonary, AssetConfig::DefaultPartnerSharing());
    EXPECT_EQ(config.partnerSharingDictonary.front().first, "apple_ads");
}

TEST(AdjustAnalyticsServiceConfigTest, PreinstallPathsMustLieUnderTheAssetsPrefix) {
    struct Case {
        std::string path;
        bool accepted;
    };
    // Each refusal breaks one rule: the prefix itself names no file below it, etcetera shares the
    // letters but not the folder, a path with ".." can climb out again, and a relative path has no
    // fixed root. The empty path is accepted because it means that no file is set.
    const std::vector<Case> cases{
        {"", true},
        {"/system/etc/adjust.preinstall", true},
        {"/system/etc/vendor/adjust.preinstall", true},
        {"/system/etc", false},
        {"/system/etcetera/adjust.preinstall", false},
        {"/system/etc/../../data/secret", false},
        {"system/etc/adjust.preinstall", false},
        {"/data/local/adjust.preinstall", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssetConfig::IsAcceptablePreinstallPath(c.path, "/system/etc"), c.accepted) << c.path;
    }
    // An empty prefix accepts no path, rather than matching every one as a plain starts-with test
    // would.
    EXPECT_FALSE(AssetConfig::IsAcceptablePreinstallPath("/system/etc/adjust.preinstall", ""));
    // A slash at the end of the prefix makes no difference, so the folder boundary is not demanded
    // twice.
    EXPECT_TRUE(AssetConfig::IsAcceptablePreinstallPath("/system/etc/adjust.preinstall", "/system/etc/"));
}

class AdjustPreinstallRemoteTest : public AdjustFixture {};

TEST_F(AdjustPreinstallRemoteTest, ARefusedRemotePathWarnsAndKeepsTheAssetValue) {
    AssetConfig config;
    config.preinstallFilePathPrefix = "/system/etc";
    config.preinstallFilePath = "/system/etc/shipped.preinstall";
    const auto& field = FieldOf("adjustPreinstallFilePath");
    // The refusal leaves the field as it was and logs a warning that names the kept value; the
    // refused path itself does not appear in that line.
    EXPECT_FALSE(field.write(config, "/data/../etc/passwd"));
    EXPECT_EQ(config.preinstallFilePath, "/system/etc/shipped.preinstall");
    EXPECT_TRUE(Wrote("Remote adjustPreinstallFilePath is refused: it must be empty or an absolute path without \"..\" "
                      "under \"/system/etc\". Keeping \"/system/etc/shipped.preinstall\"."));
    EXPECT_TRUE(field.write(config, "/system/etc/other.preinstall"));
    EXPECT_EQ(config.preinstallFilePath, "/system/etc/other.preinstall");
    // Empty text is a real value here: it clears the shipped path instead of meaning that nothing
    // was sent.
    EXPECT_TRUE(field.write(config, ""));
    EXPECT_EQ(config.preinstallFilePath, "");
}

class AdjustSettingsTest : public AdjustFixture {
protected:
    // Writes the settings file to the place where Load looks for it below the fixture's folder.
    // The ASSERT ends only this helper, so a failed write is recorded but the test goes on.
    void WriteSettings(const std::string& text) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(AdjustSettings::SettingsPath(folder.Path()), text).ok);
    }
    static AdjustSettings::Environment Env(std::map<std::string, std::string> values) {
        return [values](std::string_view name) -> std::optional<std::string> {
            const auto found = values.find(std::string(name));
            return found != values.end() ? std::optional<std::string>(found->second) : std::nullopt;
        };
    }
};

TEST_F(AdjustSettingsTest, TheFileGivesTheValuesAndTheEnvironmentWins) {
    WriteSettings(R"({"appToken": "filetoken123", "secretId": 4, "info1": 111, "info2": 222, "info3": 333,
                      "info4": 9223372036854775807, "eventTokens": {"level1_start": "a1b2c3"}})");
    // The variables cover four situations: one that overrides the file, a negative number, an
    // empty text that must leave the file's 4 in place, and an event table that has to be joined
    // with the one from the file.
    const auto settings =
        AdjustSettings::Load(folder.Path(), Env({{"LONGSHOT_ADJUST_APP_TOKEN", "envtoken456"},
                                                 {"LONGSHOT_ADJUST_INFO2", "-5"},
                                                 {"LONGSHOT_ADJUST_SECRET_ID", ""},
                                                 {"LONGSHOT_ADJUST_EVENT_TOKENS", R"({"iap_noads": "z9y8x7"})"}}));
    EXPECT_TRUE(settings.problems.empty());
    AssetConfig config;
    settings.ApplyTo(config);
    EXPECT_EQ(config.androidAppToken, "envtoken456");
    EXPECT_EQ(config.secretId, 4) << "an empty variable counts as not set";
    EXPECT_EQ(config.info1, 111);
    EXPECT_EQ(config.info2, -5);
    // The largest 64-bit signed value, which shows that the file's numbers are not passed through
    // a double either.
    EXPECT_EQ(config.info4, 9223372036854775807LL);

    PellworthConfig pellworth;
    // The entry exists beforehand with its own token, so the checks below can tell that only the
    // Adjust token is changed by ApplyTo.
    pellworth.events["level1_start"] =
        QuillmereGames::PellworthModule::Models::AnalyticsEvent("level1_start", "level1_start", false, 0, false, "");
    settings.ApplyTo(pellworth);
    EXPECT_EQ(pellworth.events.at("level1_start")->_adjustToken, "a1b2c3");
    EXPECT_EQ(pellworth.events.at("level1_start")->token, "level1_start");
    // This event was not in the configuration. ApplyTo creates an entry for it, with the event
    // name as its general token and the value from the environment as its Adjust token.
    ASSERT_TRUE(pellworth.events.at("iap_noads").has_value());
    EXPECT_EQ(pellworth.events.at("iap_noads")->_adjustToken, "z9y8x7");
    EXPECT_EQ(pellworth.events.at("iap_noads")->token, "iap_noads");
}

TEST_F(AdjustSettingsTest, AnUnreadableFileIsReportedWithoutItsContentAndNotUsed) {
    WriteSettings(R"({"appToken": "leaked-token-value", "secretId": "not a number"})");
    const auto settings = AdjustSettings::Load(folder.Path(), Env({}));
    ASSERT_EQ(settings.problems.size(), 1u);
    // The token itself was well formed, yet it is dropped: one bad value rejects the whole file,
    // so half-read settings are never applied.
    EXPECT_FALSE(settings.appToken.has_value());
    EXPECT_TRUE(log.ContainsPart("adjust-settings.json"));
    EXPECT_FALSE(log.ContainsPart("leaked-token-value"));

    const auto bad = AdjustSettings::Load(folder.Path(), Env({{"LONGSHOT_ADJUST_INFO3", "12abc"}}));
    // Two problems, because the bad file from above is still on disk and is reported again beside
    // the variable. The text 12abc is not read as 12.
    EXPECT_EQ(bad.problems.size(), 2u);
    EXPECT_FALSE(bad.info3.has_value());
}

TEST_F(AdjustSettingsTest, TokensNestedTooDeepAreRefusedLikeAnyUnreadableText) {
    // A hundred nested arrays are well-formed JSON, so only a limit on depth can refuse them. The
    // same text goes into the file and into the variable to cover both readers.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    WriteSettings(R"({"appToken": "leaked-token-value", "eventTokens": )" + deep + "}");
    const auto settings = AdjustSettings::Load(
        folder.Path(), Env({{"LONGSHOT_ADJUST_EVENT_TOKENS", R"({"level1_start": )" + deep + "}"}}));
    EXPECT_EQ(
        settings.problems,
        (std::vector<std::string>{
            "The Adjust settings file adjust-settings.json is not a JSON object.",
            "The environment variable LONGSHOT_ADJUST_EVENT_TOKENS is not a JSON object of event names to texts."}));
    EXPECT_FALSE(settings.appToken.has_value());
    EXPECT_TRUE(settings.eventTokens.empty());
    // Every problem is logged as an error with the same text and in the same order, the file first
    // and then the environment. None of the texts quotes the values.
    EXPECT_EQ(log.Messages(Engine::LogType::Error), settings.problems);
}

TEST_F(AdjustSettingsTest, TheServiceStartsWithTheSettingsToken) {
    WriteSettings(R"({"appToken": "releasetoken", "secretId": 42})");
    Service().Initialize();
    ASSERT_TRUE(sdk->StartConfig().has_value());
    EXPECT_EQ(sdk->StartConfig()->appToken, "releasetoken");
    EXPECT_EQ(sdk->StartConfig()->appSecret->secretId, 42);
    // The token reaches the SDK but must not show up in the log, not even after a successful
    // start.
    EXPECT_FALSE(log.ContainsPart("releasetoken"));
}

// Guards an order of writes: remote values go into the fields first, and the settings are applied
// over them when the service starts. With the order reversed, a token cached by an earlier run
// would win over the one that was set.
TEST_F(AdjustSettingsTest, SetValuesWinOverWhatRemoteConfigurationCachedInAnEarlierRun) {
    WriteSettings(R"({"appToken": "releasetoken", "info2": 7, "eventTokens": {"level1_start": "a1b2c3"}})");
    const auto config = AdjustAnalyticsService::ServiceConfig();
    ASSERT_NE(config, nullptr);
    // Remote configuration writes the values of an earlier run, made without these settings, into
    // the fields before the service starts.
    for (const auto& field : AssetConfig::RemoteSettings()) {
        if (field.marker.Name == "adjustAndroidToken") {
            ASSERT_TRUE(field.write(*config, "sandbox0sim0"));
        }
        if (field.marker.Name == "adjustInfo2") {
            // Zero is written over a field whose setting is 7, so a cached zero must be replaced
            // just like any other value.
            ASSERT_TRUE(field.write(*config, 0));
        }
    }
    if (const auto pellworth = QuillmereGames::PellworthModule::Pellworth::Config()) {
        // The index operator adds an entry if there is none; one without a value is skipped, so
        // only an existing event gets the stale token.
        if (auto& entry = pellworth->events["level1_start"]) {
            entry->_adjustToken = "level1_start";
        }
    }
    Service().Initialize();
    ASSERT_EQ(State(), InitializationResult::Initialized);
    ASSERT_TRUE(sdk->StartConfig().has_value());
    EXPECT_EQ(sdk->StartConfig()->appToken, "releasetoken");
    EXPECT_EQ(sdk->StartConfig()->appSecret->info2, 7);
    // Sends through the real path to show that the restored event token is the one used, not
    // merely the one stored.
    Service().SendCustom("level1_start", std::nullopt);
    ASSERT_EQ(sdk->Events().size(), 1u);
    EXPECT_EQ(sdk->Events()[0].eventToken, "a1b2c3");
}

/// The service over the asset as it ships, with nothing set in the environment or the data folder.
class AdjustShippedAssetTest : public AdjustFixture {
protected:
    nlohmann::json Config() const override {
        return nlohmann::json::parse(
            Engine::Files::ReadAll(std::string(LONGSHOT_CONTENT_DIR) + "/Config/AdjustAnalyticsServiceConfig.json")
                .value_or("null"));
    }
};

TEST_F(AdjustShippedAssetTest, WithoutAnyTokenTheStartFailsWithInvalidConfigAndNothingIsSent) {
    // A precondition, not a result: a token from the surroundings would let the start succeed and
    // make the rest of the test meaningless.
    ASSERT_FALSE(AdjustSettings::Load(folder.Path()).appToken.has_value()) << "a token is set for this process";
    // Called before the start so that there is a held call, which the failed start must not send.
    Service().SendCustom("level1_start", std::nullopt);
    Service().Initialize();
    EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), QuillmereGames::FailureReason::InvalidConfig);
    EXPECT_TRUE(Wrote(AdjustAnalyticsService::InvalidAppTokenLine));
    EXPECT_FALSE(sdk->StartConfig().has_value());
    EXPECT_TRUE(sdk->Events().empty());
}

} // namespace
} // namespace AdjustTesting
