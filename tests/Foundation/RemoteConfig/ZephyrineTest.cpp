/*
 * Runs the Zephyrine module against scripted providers and checks what ends up in the
 * configuration's fields, in the cache and in the log. Most tests seed the cache, script the
 * provider's answers, start the module and compare. A start waits for consent, sets up the fields
 * from the cache, starts the providers, and copies their values into cache and fields once they
 * have all reported. Clearing a provider's answerAtOnce holds the module between the last two
 * stages. Registrations, cache and assets are process-wide, so tests that loop over cases reset
 * the runtime and install everything again.
 */
#include "Foundation/RemoteConfig/Zephyrine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/RemoteConfig/RemoteConfigTestSupport.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Foundation/Startup/GameConfig.h"
#include "Foundation/Startup/StartupLinks.h"

namespace QuillmereGames::RemoteConfig {
namespace {

using LongshotTests::FakeModule;
using LongshotTests::FakeProvider;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::Mood;
using LongshotTests::TestRemoteConfig;

class ZephyrineTest : public LongshotTests::RemoteConfigFixture {
protected:
    /// Fills the cache as the last run left it (this build's version unless told otherwise).
    static void PutCache(const StoredMap& entries, const std::string& version = Engine::Device::Version()) {
        // Edits the module's own cache and saves it, so it must run before the start that is to
        // read it. The version is an ordinary entry in the same map: assigning storedValues wipes
        // it, so it has to be set afterwards. Without a matching version the module would empty
        // the cache before using it.
        const auto cache = Zephyrine::Cofferly();
        cache->storedValues = entries;
        cache->Set(Zephyrine::VersionKey, version);
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(cache->Save());
    }

    std::shared_ptr<TestRemoteConfig> config = std::make_shared<TestRemoteConfig>();
};

TEST_F(ZephyrineTest, AnOnlineStartGivesEveryServedFieldItsProvidersValueAndSavesIt) {
    // The provider answers at once by default, so the whole start, including the copying of these
    // values, is over when Start returns.
    provider.answers = {{"testFlag", true},
                        {"testCount", 42},
                        {"testBig", std::int64_t{1} << 40},
                        {"testRatio", 1.5f},
                        {"testShare", 0.75},
                        {"testLabel", "remote"},
                        {"testMood", std::int64_t{2}},
                        {"testIds", "[\"x\",\"y\"]"},
                        {"testToken", "remote-secret"}};
    Start(config);

    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
    EXPECT_TRUE(config->flag);
    EXPECT_EQ(config->count, 42);
    EXPECT_EQ(config->big, std::int64_t{1} << 40);
    EXPECT_EQ(config->ratio, 1.5f);
    EXPECT_EQ(config->share, 0.75);
    EXPECT_EQ(config->label, "remote");
    EXPECT_EQ(config->mood, Mood::Angry);
    EXPECT_EQ(config->ids, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(config->token, "remote-secret");
    // Its key is blank, so no provider serves it and the editor value stays.
    EXPECT_EQ(config->unnamed, "blank");

    // Reopened from the preference store, which proves that the values were saved and not merely
    // held in the live cache.
    const StoredMap saved = LongshotTests::RemoteConfigFixture::SavedCache();
    EXPECT_EQ(saved.at("___version___"), StoredValue(Engine::Device::Version()));
    EXPECT_EQ(saved.at("testCount"), StoredValue(42));
    EXPECT_EQ(saved.at("testMood"), StoredValue(std::int64_t{2})) << "the provider's width is cached as given";
    EXPECT_EQ(saved.at("testIds"), StoredValue("[\"x\",\"y\"]"));
    // Each key was asked in the type of its field.
    const auto asked = [this](const std::string& key) {
        // Finds the first request for the key. A key that was never asked for falls back to
        // Composite, which none of the checks below expects, so a missing request fails as well.
        const auto found = std::find_if(provider.asked.begin(), provider.asked.end(),
                                        [&key](const auto& entry) { return entry.second == key; });
        return found == provider.asked.end() ? RemoteValueType::Composite : found->first;
    };
    EXPECT_EQ(asked("testRatio"), RemoteValueType::Float);
    EXPECT_EQ(asked("testMood"), RemoteValueType::Enumeration);
    EXPECT_EQ(asked("testLabel"), RemoteValueType::String);
    EXPECT_TRUE(capture.Contains(FormattedLine("Remote setting field \"testCount\" is provided by Fake")));
}

TEST_F(ZephyrineTest, AKeySeenForTheFirstTimeIsCachedWithItsEditorValueBeforeAnyProviderAnswers) {
    // The provider stays in Initializing, so what is seen below comes from the field setup alone.
    provider.answerAtOnce.reset();
    Start(config);

    const auto cache = Zephyrine::Cofferly();
    EXPECT_EQ(cache->storedValues.at("testCount"), StoredValue(3));
    EXPECT_EQ(cache->storedValues.at("testMood"), StoredValue(0)) << "an enumeration enters as its 32-bit number";
    // A JSON field is cached as its text, not as a structured value.
    EXPECT_EQ(cache->storedValues.at("testIds"), StoredValue("[\"a\"]"));
    EXPECT_EQ(Zephyrine::DefaultValue("testLabel"), std::optional<StoredValue>("editor"));
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initializing);
    EXPECT_TRUE(capture.Contains(FormattedLine("Remote variable field \"testCount (count - cache id: testCount)\" is "
                                               "waiting for configuration with default value: 3")));
}

TEST_F(ZephyrineTest, ACachedValueIsWrittenIntoTheFieldAndBecomesItsDefault) {
    // The mood is given as a 32-bit 1, the width in which the module itself enters an enumeration.
    // A 64-bit number would be refused, as a later test shows.
    PutCache({{"testCount", 9}, {"testLabel", "cached"}, {"testIds", "[\"c\"]"}, {"testMood", 1}});
    provider.answerAtOnce.reset();
    Start(config);

    EXPECT_EQ(config->count, 9);
    EXPECT_EQ(config->label, "cached");
    EXPECT_EQ(config->ids, std::vector<std::string>{"c"});
    EXPECT_EQ(config->mood, Mood::Alert);
    EXPECT_EQ(Zephyrine::DefaultValue("testCount"), std::optional<StoredValue>(9));
    // A provider that cannot fetch hands back its defaults: the last value obtained.
    provider.Finish(Result::FailedToInitialize);
    // The fake has no scripted answers, so it falls back to Zephyrine::DefaultValue. That is now
    // the cached 9 and not the editor's 3, which keeps last run's value alive through a failed
    // fetch.
    EXPECT_EQ(config->count, 9);
    EXPECT_EQ(LongshotTests::RemoteConfigFixture::SavedCache().at("testLabel"), StoredValue("cached"));
    EXPECT_TRUE(capture.Contains(FormattedLine("Initialized service 1/1: Fake; Status: FailedToInitialize")));
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
}

TEST_F(ZephyrineTest, AVersionChangeEmptiesTheCacheBeforeTheFieldsAreSetUp) {
    // Any version other than the running one will do. The order matters: were the fields set up
    // before the cache is emptied, count would become 9 and so would its default.
    PutCache({{"testCount", 9}, {"forgotten", "old"}}, "0.0.1");
    provider.answerAtOnce.reset();
    Start(config);

    EXPECT_EQ(config->count, 3) << "the editor value stays";
    EXPECT_EQ(Zephyrine::DefaultValue("testCount"), std::optional<StoredValue>(3));
    const auto cache = Zephyrine::Cofferly();
    EXPECT_FALSE(cache->Has("forgotten"));
    EXPECT_EQ(cache->storedValues.at("___version___"), StoredValue(Engine::Device::Version()));
}

TEST_F(ZephyrineTest, CacheIdsUseTheKeyOrElseTheAssetAndFieldNames) {
    struct Case {
        const char* key;
        const char* id;
    };
    // A key made up of spaces or tabs counts as missing and gives "GameConfig_sceneId". A key with
    // other characters is used as it stands, surrounding spaces included.
    for (const Case& c : {Case{"gameSceneId", "gameSceneId"}, Case{"", "GameConfig_sceneId"},
                          Case{" \t ", "GameConfig_sceneId"}, Case{" key ", " key "}}) {
        EXPECT_EQ(ZephyrineUtility::GetCacheId(c.key, "GameConfig", "sceneId"), c.id) << '"' << c.key << '"';
    }
}

TEST_F(ZephyrineTest, AFieldWithABlankKeyHasNoProviderAndOnlyEverReceivesCachedValues) {
    // The field's key is two spaces, so its cache id is built from the class name and the field
    // name.
    PutCache({{"TestRemoteConfig_unnamed", "from cache"}});
    Start(config);

    EXPECT_EQ(config->unnamed, "from cache");
    EXPECT_TRUE(capture.Contains(FormattedLine("Remote setting field \"  \" doesn't have a provider")));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("TestRemoteConfig_unnamed"), StoredValue("from cache"));
}

/// Two fields that share one key; the second takes only values from 2 up.
struct SharedKeyConfig {
    static constexpr std::string_view ClassName = "SharedKeyConfig";
    std::int32_t first = 1;
    std::int32_t second = 2;
    // Static because RemoteSettings takes no arguments and has no instance to ask. It outlives a
    // runtime reset, so a test that changes it must put it back.
    static bool secondIsDefault;
    static const RemoteFields<SharedKeyConfig>& RemoteSettings() {
        // The list is rebuilt on each call so that a changed secondIsDefault takes effect. The
        // reference returned earlier refers to the same object and sees the new contents.
        static RemoteFields<SharedKeyConfig> fields;
        // Refuses 1, the value the first field puts under the shared key, and accepts its own 2
        // and the provider's 7.
        const auto fromTwo = [](const nlohmann::json& value) -> std::optional<std::int32_t> {
            const auto number = ConfigValues::AsInt32(value);
            return number && *number >= 2 ? number : std::nullopt;
        };
        fields = {MakeRemoteField("first", "shared", Parser::None, &SharedKeyConfig::first, ConfigValues::AsInt32),
                  MakeRemoteField("second", "shared", Parser::None, &SharedKeyConfig::second, fromTwo)};
        fields[1].marker.UseAsDefault = secondIsDefault;
        return fields;
    }
};
bool SharedKeyConfig::secondIsDefault = false;

// The first field enters 1 under "shared". The second refuses it, which is reported, and
// overwrites the entry with 2. The default is kept apart from the entry: it stays 1 unless the
// second field is marked UseAsDefault, which makes it 2. The provider's 7 suits both fields and
// replaces the entry.
TEST_F(ZephyrineTest, SharedKeysShareOneCacheEntryAndUseAsDefaultPicksTheDefault) {
    struct Case {
        bool secondIsDefault;
        std::int32_t expectedDefault;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.secondIsDefault);
        Engine::Runtime::ResetForTests();
        InstallReadyConsent();
        // Leaves nothing but the version entry, so no value from an earlier case reaches the
        // fields.
        PutCache({});
        PutZephyrineConfig({{"shared", "Fake"}});
        SharedKeyConfig::secondIsDefault = c.secondIsDefault;
        auto shared = std::make_shared<SharedKeyConfig>();
        FakeProvider fake;
        fake.answerAtOnce.reset();
        Zephyrine::RegisterService("Fake", &fake);
        Zephyrine::RegisterConfig(shared);
        Engine::LogCapture log;
        Zephyrine::Instance().Initialize();

        // The first field created the entry; the second refused its value and put its own there.
        EXPECT_TRUE(ExceptionIn(log, "Re-adding shared to cache"));
        EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("shared"), StoredValue(2));
        EXPECT_EQ(Zephyrine::DefaultValue("shared"), std::optional<StoredValue>(c.expectedDefault));
        fake.answers = {{"shared", 7}};
        fake.Finish(Result::Initialized);
        EXPECT_EQ(shared->first, 7);
        EXPECT_EQ(shared->second, 7);
        EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("shared"), StoredValue(7));
        // RegisterService keeps a plain pointer, so the module has to be reset while `fake` still
        // exists.
        Engine::Runtime::ResetForTests();
    }
    SharedKeyConfig::secondIsDefault = false;
}

TEST_F(ZephyrineTest, RemoteJsonThatCannotBeReadKeepsTheFieldAndStaysCached) {
    struct Case {
        StoredValue remote;
        std::vector<std::string> expected;
        const char* line;
    };
    // Lists in lists past the reader's depth limit: refused like any unreadable text.
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // Declared outside the loop because one case keeps a pointer into its text.
    const std::string deepLine = "Couldn't parse ids: " + deep;
    // A valid object is refused as well, since the field takes a list. Empty text is the quiet
    // case: the field keeps its value and nothing is reported.
    for (const Case& c :
         {Case{"not json", {"a"}, "Couldn't parse ids: not json"},
          Case{"{\"an\":\"object\"}", {"a"}, "Couldn't parse ids: {\"an\":\"object\"}"},
          Case{deep, {"a"}, deepLine.c_str()}, Case{"", {"a"}, nullptr}, Case{"[\"ok\"]", {"ok"}, nullptr}}) {
        SCOPED_TRACE(ZephyrineUtility::ValueText(c.remote));
        Engine::Runtime::ResetForTests();
        InstallReadyConsent();
        PutCache({});
        PutZephyrineConfig(LongshotTests::ProviderMap("Fake"));
        auto fresh = std::make_shared<TestRemoteConfig>();
        FakeProvider fake;
        fake.answers = {{"testIds", c.remote}};
        Zephyrine::RegisterService("Fake", &fake);
        Zephyrine::RegisterConfig(fresh);
        Engine::LogCapture log;
        Zephyrine::Instance().Initialize();

        EXPECT_EQ(fresh->ids, c.expected);
        // The cache takes the provider's text even when the field could not, so cache and field
        // may differ after a bad answer.
        EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testIds"), c.remote);
        if (c.line != nullptr) {
            EXPECT_TRUE(ExceptionIn(log, c.line)) << c.line;
            // The same bad text must be reported once, not again at a later stage of the start.
            const auto errors = log.Messages(Engine::LogType::Error);
            EXPECT_EQ(std::count_if(
                          errors.begin(), errors.end(),
                          [](const std::string& error) { return error.find("Couldn't parse") != std::string::npos; }),
                      1);
        } else {
            EXPECT_FALSE(log.ContainsPart("Couldn't parse"));
        }
        Engine::Runtime::ResetForTests();
    }
}

TEST_F(ZephyrineTest, ACachedJsonTextNestedTooDeepIsRefusedLikeAnyUnreadableText) {
    // Far past the limit of 64, so the reader has to stop at the limit and not follow the nesting
    // to its end.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    PutCache({{"testIds", deep}});
    provider.answerAtOnce.reset();
    Start(config);

    EXPECT_EQ(config->ids, std::vector<std::string>{"a"});
    // The space before the colon sets this message apart: it is logged for text from the cache,
    // while text from a provider gives "Couldn't parse ids:".
    EXPECT_TRUE(Exception("Couldn't parse ids : " + deep));
    EXPECT_TRUE(capture.ContainsPart("nesting deeper than 64 arrays and objects"));
    EXPECT_EQ(capture.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testIds"), StoredValue(deep));
}

TEST_F(ZephyrineTest, UnusableCachedValuesAreReportedAndReplacedOrLeft) {
    // The 64-bit 2 is a valid mood, so its width is the sole reason for refusing it. The provider
    // never answers here, so nothing overwrites the results of the field setup.
    PutCache({{"testIds", "[broken"}, {"testCount", "not a number"}, {"testMood", std::int64_t{2}}});
    provider.answerAtOnce.reset();
    Start(config);

    // Unreadable JSON text: the editor value stays and so does the text.
    EXPECT_EQ(config->ids, std::vector<std::string>{"a"});
    EXPECT_TRUE(Exception("Couldn't parse ids : [broken"));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testIds"), StoredValue("[broken"));
    // A value of the wrong type: replaced by the field's value.
    EXPECT_EQ(config->count, 3);
    EXPECT_TRUE(Exception("Re-adding testCount to cache"));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testCount"), StoredValue(3));
    // An enumeration cached in another width is not applied: the entry is reset to the field's number.
    EXPECT_EQ(config->mood, Mood::Calm);
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testMood"), StoredValue(0));
}

TEST_F(ZephyrineTest, AnswersThatCannotBeUsedKeepTheFieldAndReportWhy) {
    // Two different refusals: "seven" has the wrong type for an Int32 field, whereas 9 is a number
    // but lies outside the moods 0 to 2.
    provider.answers = {{"testCount", "seven"}, {"testMood", std::int64_t{9}}};
    provider.throwFor = "testLabel";
    PutCache({{"testLabel", "cached"}});
    Start(config);

    EXPECT_EQ(config->count, 3);
    EXPECT_TRUE(Exception("Couldn't set value to config field"));
    EXPECT_EQ(config->mood, Mood::Calm) << "the field refuses a number outside the enumeration";
    // A provider that throws: the old entry is kept and written.
    EXPECT_TRUE(Exception("Couldn't update cache"));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testLabel"), StoredValue("cached"));
    // The field already received this value from the cache during setup, before the provider was
    // asked.
    EXPECT_EQ(config->label, "cached");
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized) << "no error leaves the module";
}

TEST_F(ZephyrineTest, WithoutAProviderTheStartFailsWithNoServiceAndNoFieldChanges) {
    // The cached 9 shows how early the start gives up: had the fields been set up before the check
    // for services, count would have changed.
    PutCache({{"testCount", 9}});
    Zephyrine::RegisterConfig(config);
    Zephyrine::Instance().Initialize();

    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Zephyrine::Instance().FailureReason(), FailureReason::NoService);
    EXPECT_TRUE(capture.Contains(Line("There is no service registered!")));
    EXPECT_EQ(config->count, 3) << "not even the cache is applied";
}

TEST_F(ZephyrineTest, ProvidersAreStartedInRegistrationOrderAndCountedWhateverTheirOutcome) {
    FakeProvider second;
    second.answerAtOnce.reset();
    provider.answerAtOnce = Result::FailedToInitialize;
    Zephyrine::RegisterService("Fake", &provider);
    // No key in the map names "Second", yet the module must wait for it: a start is complete when
    // each registered provider has reported, whatever it serves. The failure of "Fake" is counted
    // as 1/2 and holds nothing up.
    Zephyrine::RegisterService("Second", &second);
    Zephyrine::RegisterConfig(config);
    Zephyrine::Instance().Initialize();

    EXPECT_TRUE(capture.Contains(FormattedLine("Initialized service 1/2: Fake; Status: FailedToInitialize")));
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initializing);
    second.Finish(Result::Initialized);
    EXPECT_TRUE(capture.Contains(FormattedLine("Initialized service 2/2: Second; Status: Initialized")));
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
    EXPECT_EQ(provider.starts, 1);
    EXPECT_EQ(second.starts, 1);
}

TEST_F(ZephyrineTest, RegistrationKeepsTheFirstProviderAndEachConfigurationOnce) {
    FakeProvider other;
    Zephyrine::RegisterService("Fake", &provider);
    Zephyrine::RegisterService("Fake", &other);
    Zephyrine::RegisterConfig(config);
    Zephyrine::RegisterConfig(config);
    // A null configuration is reported and skipped, so the list still holds the one registered
    // above.
    Zephyrine::RegisterConfig(std::shared_ptr<TestRemoteConfig>());

    ASSERT_EQ(Zephyrine::Services().size(), 1u);
    EXPECT_EQ(Zephyrine::Services()[0].second, &provider);
    EXPECT_EQ(Zephyrine::ConfigList().size(), 1u);
    EXPECT_TRUE(capture.Contains(Line("Fake is registered to Zephyrine")));
    EXPECT_TRUE(capture.Contains(Line("Fake is already added to Zephyrine")));
    EXPECT_TRUE(capture.Contains(Line("You can't register a null object!")));
}

TEST_F(ZephyrineTest, KeysWithoutAUsableProviderKeepTheirFieldsAndCache) {
    nlohmann::json map = LongshotTests::ProviderMap("Fake");
    // Three ways to have no usable provider: no entry, a name nobody registered and a blank name.
    // Absent and blank are reported alike; the unknown name gets a line of its own.
    map.erase("testCount");
    map["testLabel"] = "Nobody";
    map["testShare"] = " ";
    PutZephyrineConfig(map);
    // The provider would have answers for these keys, so the unchanged fields show that the map
    // decides and not what a provider can offer.
    provider.answers = {{"testCount", 8}, {"testLabel", "remote"}, {"testShare", 0.9}};
    Start(config);

    EXPECT_EQ(config->count, 3);
    EXPECT_EQ(config->label, "editor");
    EXPECT_EQ(config->share, 0.25);
    EXPECT_TRUE(capture.Contains(FormattedLine("Remote setting field \"testCount\" doesn't have a provider")));
    EXPECT_TRUE(capture.Contains(FormattedLine("Remote setting field \"testShare\" doesn't have a provider")));
    EXPECT_TRUE(capture.Contains(
        FormattedLine("Remote setting field \"testLabel\" has an invalid provider! (provider: Nobody)")));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testLabel"), StoredValue("editor"));
}

// A start that failed offline is made up for once the connection returns. The field then goes from
// the editor's 3 to last run's 9, while the provider's 11 goes to the cache alone, so values do
// not change to fresh ones in the middle of a run.
TEST_F(ZephyrineTest, ALateStartAppliesLastRunsValuesAndOnlyCachesTheNewOnes) {
    PutCache({{"testCount", 9}});
    provider.answers = {{"testCount", 11}};
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    Start(config);
    EXPECT_EQ(Zephyrine::Instance().FailureReason(), FailureReason::NoInternet);
    EXPECT_EQ(config->count, 3) << "offline, the fields keep their editor values";
    EXPECT_EQ(provider.starts, 0);

    // The result is not needed: the call makes sure the manager exists before the connection
    // changes.
    InternetConnectionManager::Instance();
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Runtime::RunUntil([] { return Zephyrine::Instance().Ready(); }, 600);

    // RunUntil gives up at its bound, so success has to be asserted before the values are read.
    ASSERT_TRUE(Zephyrine::Instance().Ready());
    EXPECT_EQ(config->count, 9) << "the late start applies last run's value";
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testCount"), StoredValue(11));
    EXPECT_EQ(LongshotTests::RemoteConfigFixture::SavedCache().at("testCount"), StoredValue(11));
    EXPECT_TRUE(capture.Contains(FormattedLine("LateInitialized service 1/1: Fake; Status: Initialized")));
    EXPECT_TRUE(capture.Contains(
        FormattedLine("Remote setting field \"testCount\" is provided by Fake [LATE INITIALIZE - CACHE UPDATE ONLY]")));
}

TEST_F(ZephyrineTest, TheStartWaitsForConsentWhateverItsOutcome) {
    std::vector<std::string> starts;
    // Hides the fixture's module of the same name, which is already Initialized. This one stays
    // pending, and setting it below replaces the fixture's entry.
    auto consent = std::make_shared<FakeModule>("DataUsageConsentManager", starts);
    consent->answerAtOnce.reset();
    // The capture shares ownership, which keeps the module alive while plain pointers to it are
    // handed out.
    StartupModules::Set(ModuleType::DataUsageConsentManager, [consent] {
        return StartupModule{consent.get(), consent.get()};
    });
    Start(config);

    EXPECT_TRUE(capture.Contains(Line("DataUsageConsentManager is required for Zephyrine. Will continue after "
                                      "DataUsageConsentManager initialization")));
    EXPECT_EQ(provider.starts, 0);
    EXPECT_TRUE(starts.empty()) << "the module does not start consent itself";
    // Even a failed consent step releases the start: the module waits for an outcome, not for
    // success.
    consent->Finish(Result::FailedToInitialize);
    EXPECT_EQ(provider.starts, 1);
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
}

TEST_F(ZephyrineTest, SecretsAreRedactedInTheWaitingLineAndTheDumps) {
    PutCache({{"testToken", "cached-secret"}});
    Start(config);
    Zephyrine::Instance().LogDefaultVariables();
    // The two dumps cover the defaults and the cache, which both hold the token by now, so each
    // has to redact it separately.
    Zephyrine::Instance().LogCachedVariables();

    EXPECT_TRUE(capture.Contains(FormattedLine("Remote variable field \"testToken (token - cache id: testToken)\" is "
                                               "waiting for configuration with default value: <redacted>")));
    EXPECT_TRUE(capture.Contains(Line("testToken = <redacted>")));
    EXPECT_TRUE(capture.Contains(Line("testLabel = editor")));
    EXPECT_TRUE(capture.Contains(Line("testCount = 3")));
    EXPECT_TRUE(capture.Contains(Line("___version___ = " + Engine::Device::Version())));
    EXPECT_FALSE(capture.ContainsPart("cached-secret"));
    EXPECT_FALSE(capture.ContainsPart("editor-secret"));
    // Redaction applies to the log; the field itself gets the real value.
    EXPECT_EQ(config->token, "cached-secret");
}

/// A configuration whose only field is a secret that travels as JSON.
struct SecretListConfig {
    static constexpr std::string_view ClassName = "SecretListConfig";
    std::vector<std::string> keys{"editor-key"};
    static const RemoteFields<SecretListConfig>& RemoteSettings() {
        static const RemoteFields<SecretListConfig> fields = [] {
            RemoteFields<SecretListConfig> list{
                MakeRemoteField("keys", "secretKeys", Parser::JSON, &SecretListConfig::keys, ConfigValues::AsStrings)};
            // Sensitivity is not an argument of MakeRemoteField, so the marker is changed before
            // the list becomes constant.
            list[0].marker.Sensitive = true;
            return list;
        }();
        return fields;
    }
};

TEST_F(ZephyrineTest, AnUnreadableSecretIsReportedWithoutItsText) {
    PutZephyrineConfig({{"secretKeys", "Fake"}});
    // Both texts lack their closing quote and bracket, so parsing fails once for the cached text
    // and once for the provider's answer. The two messages below differ by the space before the
    // colon.
    PutCache({{"secretKeys", "[\"cached-key"}});
    provider.answers = {{"secretKeys", "[\"remote-key"}};
    const auto secret = std::make_shared<SecretListConfig>();
    Zephyrine::RegisterService("Fake", &provider);
    Zephyrine::RegisterConfig(secret);
    Zephyrine::Instance().Initialize();

    EXPECT_TRUE(Exception("Couldn't parse keys : <redacted>"));
    EXPECT_TRUE(Exception("Couldn't parse keys: <redacted>"));
    EXPECT_EQ(secret->keys, std::vector<std::string>{"editor-key"});
    // Searches every captured line, so a parser's error detail that quotes the text would fail
    // here too.
    EXPECT_FALSE(capture.ContainsPart("cached-key"));
    EXPECT_FALSE(capture.ContainsPart("remote-key"));
}

TEST_F(ZephyrineTest, ValidatingTheAssetDropsConfigurationsThatAreGone) {
    auto gone = std::make_shared<TestRemoteConfig>();
    Zephyrine::RegisterConfig(config);
    Zephyrine::RegisterConfig(gone);
    // The list does not own its configurations. The entry for the destroyed one stays, expired,
    // until OnValidate removes it, hence the count of 2 just below.
    gone.reset();
    ASSERT_EQ(Zephyrine::ConfigList().size(), 2u);
    Zephyrine::Config()->OnValidate();
    ASSERT_EQ(Zephyrine::ConfigList().size(), 1u);
    EXPECT_FALSE(Zephyrine::ConfigList()[0].Expired());
}

TEST_F(ZephyrineTest, ToolingSetsAKeysProviderInTheAssetTheModuleReadsInEveryRun) {
    // Two runs of the process: the second must edit its own asset, not the one of the first run.
    for (const char* provider : {"First", "Second"}) {
        SCOPED_TRACE(provider);
        Engine::Runtime::ResetForTests();
        // Has to follow the reset and come before the updates, so that each run edits a map that
        // starts out with "Fake" throughout.
        PutZephyrineConfig(LongshotTests::ProviderMap("Fake"));
        RemoteProviderUtilities::UpdateRemoteVariable("testCount", provider);
        // The key is not in the map yet, so an update must add entries as well as replace them;
        // testLabel checks that the others are left alone.
        RemoteProviderUtilities::UpdateRemoteVariable("newKey", provider);
        ASSERT_TRUE(Zephyrine::Config());
        EXPECT_EQ(Zephyrine::Config()->settingProviderMap.at("testCount"), provider);
        EXPECT_EQ(Zephyrine::Config()->settingProviderMap.at("newKey"), provider);
        EXPECT_EQ(Zephyrine::Config()->settingProviderMap.at("testLabel"), "Fake");
    }
    Engine::Runtime::ResetForTests();
}

TEST_F(ZephyrineTest, TheDebuggerShowsEachProvidersReadinessAndTheTwoDumpButtons) {
    FakeProvider second;
    second.answerAtOnce.reset();
    Zephyrine::RegisterService("Fake", &provider);
    Zephyrine::RegisterService("Second", &second);
    // Started directly, not through the module, so that one provider is ready and the other is
    // not. Both are registered before the panel is filled, because its entries are made from the
    // registered providers.
    provider.Initialize();
    ZephyrineDebugger::Instance().PopulatePanel();

    const auto fake = DebugPanel::Find("Zephyrine", "Fake");
    ASSERT_TRUE(fake);
    // Five above the smallest 32-bit integer.
    EXPECT_EQ(fake->sortPriority, -2147483643);
    EXPECT_TRUE(fake->required);
    EXPECT_EQ(std::get<bool>(fake->getter()), true);
    EXPECT_EQ(std::get<bool>(DebugPanel::Find("Zephyrine", "Second")->getter()), false);
    const auto defaults = DebugPanel::Find("Zephyrine", "Log Default Variables");
    const auto cached = DebugPanel::Find("Zephyrine", "Log Cached Variables");
    ASSERT_TRUE(defaults && cached);
    EXPECT_EQ(defaults->sortPriority, 1);
    EXPECT_EQ(cached->sortPriority, 2);
    EXPECT_FALSE(cached->required);
    // Filled after the panel was built: the button has to read the cache when it is pressed. The
    // nested map shows that structured values are printed as JSON.
    PutCache({{"someKey", StoredValue(StoredMap{{"inner", 1}})}});
    cached->callback();
    EXPECT_TRUE(capture.Contains(Line("someKey = {\"inner\":1}")));
}

TEST_F(ZephyrineTest, ModulesAndTheChainRegisterTheirConfigurationsThroughTheInstalledSteps) {
    // Connects the registration steps of StartupLinks and ModuleLaunch to the module. It must come
    // first, as the configurations below reach Zephyrine only through those steps.
    Zephyrine::InstallRegistrations();
    const auto game = std::make_shared<GameConfig>();
    StartupLinks::RegisterRemotely(game);
    // The null object travels the whole way and is refused by the module itself, so the list ends
    // up with GameConfig alone.
    ModuleLaunch::RegisterRemotely(std::shared_ptr<ZephyrineConfig>());

    const auto list = Zephyrine::ConfigList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ClassName(), "GameConfig");
    // Asserted, not just expected, because the next checks index the first field.
    ASSERT_EQ(list[0].Fields().size(), GameConfig::RemoteSettings().size());
    EXPECT_EQ(list[0].Fields()[0].marker.Name, "gameSceneId");
    EXPECT_EQ(list[0].Fields()[0].valueType, RemoteValueType::Int32);
    EXPECT_TRUE(capture.Contains(Line("You can't register a null object!")));
}

} // namespace
} // namespace QuillmereGames::RemoteConfig
