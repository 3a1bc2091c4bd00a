/*
 * Checks the start-up configuration from three sides: loading it from the JSON asset, deciding by
 * a stored random draw whether start-up analytics are sent, and changing it through its remote
 * fields. Loading tests put a record under Config/GameConfig before they call
 * QZUtility::LoadConfig. The sampling tests share one preferences key with the configuration, and
 * the remote tests call a field's read and write directly on a local object. A short last test
 * covers the event built from one module's initialization data.
 */
#include "Foundation/Startup/GameConfig.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/ModuleInitializationData.h"
#include "StartupTestSupport.h"

namespace QuillmereGames {
namespace {

using LongshotTests::FormattedLine;
using nlohmann::json;

class GameConfigTest : public LongshotTests::StartupFixture {};

// Shared by the default-constructed object and the shipped asset, so the two cannot drift apart
// unnoticed. The draw starts at -1, outside the 0 to 1 range of a real draw, so it cannot be
// mistaken for one.
void ExpectDefaults(const GameConfig& config) {
    EXPECT_EQ(config.DataType, DataType::PlayerPrefs);
    EXPECT_FALSE(config.AutoSave);
    EXPECT_FALSE(config.DisableAutoLoadNextSceneOnDebug);
    EXPECT_EQ(config.sceneId, 1);
    EXPECT_FALSE(config.OpenDebugMenuOnTestDevices);
    EXPECT_TRUE(config.TestDeviceIds.empty());
    EXPECT_TRUE(config.IsLumaraInitializationEssential);
    EXPECT_FALSE(config.IsInternetRequiredForBelvin);
    EXPECT_EQ(config.GameInitializationAnalyticsSendRatio, 1.0);
    EXPECT_EQ(config._gameInitializationRandom, -1.0f);
    EXPECT_TRUE(config.CustomProcesses.empty());
}

TEST_F(GameConfigTest, TheShippedAssetHoldsTheDefaultsOfANewConfiguration) {
    ExpectDefaults(GameConfig{});
    const auto shipped = QZUtility::LoadConfig<GameConfig>();
    ASSERT_TRUE(shipped);
    ExpectDefaults(*shipped);
    // Equality here compares the pointers, so a second load has to hand back the same object, not
    // an equal copy.
    EXPECT_EQ(shipped, QZUtility::LoadConfig<GameConfig>()) << "one shared instance";
}

TEST_F(GameConfigTest, ReadsEveryFieldAndKeepsTheDefaultOfAnAbsentOne) {
    Engine::Assets::Put("Config/GameConfig", json{{"DataType", 1},
                                                  {"AutoSave", true},
                                                  {"sceneId", 3},
                                                  {"TestDeviceIds", {"a", "b"}},
                                                  {"IsLumaraInitializationEssential", false},
                                                  {"GameInitializationAnalyticsSendRatio", 0.25},
                                                  {"CustomProcesses", {"LevelLoad"}}});
    const auto config = QZUtility::LoadConfig<GameConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DataType, DataType::PersistentData);
    EXPECT_TRUE(config->AutoSave);
    EXPECT_EQ(config->sceneId, 3);
    EXPECT_EQ(config->TestDeviceIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(config->IsLumaraInitializationEssential);
    EXPECT_EQ(config->GameInitializationAnalyticsSendRatio, 0.25);
    EXPECT_EQ(config->CustomProcesses, std::vector<std::string>{"LevelLoad"});
    EXPECT_FALSE(config->OpenDebugMenuOnTestDevices);
    EXPECT_FALSE(config->IsInternetRequiredForBelvin);
}

TEST_F(GameConfigTest, DataTypeReadsByNameOrNumberAndTestDeviceIdsNullIsEmpty) {
    Engine::Assets::Put("Config/GameConfig", json{{"DataType", "PersistentData"}, {"TestDeviceIds", nullptr}});
    const auto config = QZUtility::LoadConfig<GameConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->DataType, DataType::PersistentData);
    EXPECT_TRUE(config->TestDeviceIds.empty());
}

TEST_F(GameConfigTest, AValueOfTheWrongTypeMakesTheAssetReadAsMissing) {
    // One bad value rejects the whole record instead of falling back to that field's default.
    // 3000000000 is a whole number but exceeds the 32-bit maximum 2147483647, 1 is refused for a
    // boolean, and 2 is not an accepted DataType number.
    const json bad[] = {
        json{{"sceneId", 1.5}},
        json{{"sceneId", 3000000000LL}},
        json{{"AutoSave", 1}},
        json{{"DataType", "Cloud"}},
        json{{"DataType", 2}},
        json{{"TestDeviceIds", {1, 2}}},
        json{{"CustomProcesses", "LevelLoad"}},
        json{{"GameInitializationAnalyticsSendRatio", "half"}},
        json::array(),
    };
    for (const auto& record : bad) {
        Engine::Assets::Put("Config/GameConfig", record);
        EXPECT_EQ(QZUtility::LoadConfig<GameConfig>(), nullptr) << record.dump();
    }
}

TEST_F(GameConfigTest, SamplingComparesTheRatioWithTheInstallationsStoredDraw) {
    struct Case {
        float storedDraw;
        double ratio;
        bool sends;
    };
    // Sending needs draw <= ratio, equality included: 0.5 against 0.5 sends, 0.5 against 0.49 does
    // not, and 0 against 0 still does. These draws are exact in float, so widening them to double
    // cannot upset the equal cases.
    const Case cases[] = {{0.5f, 0.5, true}, {0.5f, 0.49, false}, {0.0f, 0.0, true},
                          {1.0f, 1.0, true}, {0.75f, 1.0, true},  {0.75f, 0.0, false}};
    for (const auto& c : cases) {
        // Storing the draw first makes the result predictable: the method takes an existing value
        // instead of making one, and copies it into _gameInitializationRandom.
        ASSERT_TRUE(Engine::Preferences::SetFloat(GameConfig::SendRatioRandomKey, c.storedDraw));
        GameConfig config;
        config.GameInitializationAnalyticsSendRatio = c.ratio;
        EXPECT_EQ(config.SendGameInitializationAnalytics(), c.sends) << c.storedDraw << " / " << c.ratio;
        EXPECT_EQ(config._gameInitializationRandom, c.storedDraw);
    }
}

TEST_F(GameConfigTest, TheDrawIsMadeOnceAndSurvivesARestart) {
    // The key has to be absent at the start, or the test would read an older draw and prove
    // nothing about making one.
    ASSERT_FALSE(Engine::Preferences::HasKey(GameConfig::SendRatioRandomKey));
    GameConfig first;
    first.GameInitializationAnalyticsSendRatio = 1.0;
    EXPECT_TRUE(first.SendGameInitializationAnalytics()) << "a ratio of 1 always sends";
    ASSERT_TRUE(Engine::Preferences::HasKey(GameConfig::SendRatioRandomKey));
    const float draw = Engine::Preferences::GetFloat(GameConfig::SendRatioRandomKey);
    EXPECT_GE(draw, 0.0f);
    EXPECT_LE(draw, 1.0f);
    EXPECT_EQ(first._gameInitializationRandom, draw);
    ASSERT_TRUE(Engine::Preferences::Save());

    // Closing after the save leaves the second object to get the draw from what was saved. Its
    // ratio is set to that very draw, so the equal case has to send; a fresh draw would most
    // likely differ and fail the last checks.
    Engine::Preferences::Close();
    GameConfig second;
    second.GameInitializationAnalyticsSendRatio = draw;
    EXPECT_TRUE(second.SendGameInitializationAnalytics());
    EXPECT_EQ(second._gameInitializationRandom, draw);
    EXPECT_EQ(Engine::Preferences::GetFloat(GameConfig::SendRatioRandomKey), draw);
}

TEST_F(GameConfigTest, ListsItsRemoteSettingsInDeclarationOrder) {
    std::vector<std::string> listed;
    // A star after the parser type would mark a field with UseAsDefault; no expected entry has
    // one.
    for (const auto& field : GameConfig::RemoteSettings()) {
        listed.push_back(std::string(field.fieldName) + "=" + field.marker.Name + ":" +
                         Utilities::EnumName(field.marker.ParserType) + (field.marker.UseAsDefault ? "*" : ""));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "sceneId=gameSceneId:None",
                          "OpenDebugMenuOnTestDevices=openDebugMenuOnTestDevices:None",
                          "TestDeviceIds=gameTestDeviceIds:JSON",
                          "IsLumaraInitializationEssential=IsLumaraInitializationEssential:None",
                          "IsInternetRequiredForBelvin=IsInternetRequiredForBelvin:None",
                          "GameInitializationAnalyticsSendRatio=GameInitializationAnalyticsSendRatio:None",
                      }));
}

// Looks a field up by its remote name, which may differ from the member name: gameSceneId finds
// sceneId. The reference stays valid only as long as the list behind RemoteSettings() does. A
// mistyped key throws, so a test cannot go on with the wrong field.
const RemoteField<GameConfig>& RemoteField(std::string_view key) {
    for (const auto& field : GameConfig::RemoteSettings()) {
        if (field.marker.Name == key) {
            return field;
        }
    }
    throw std::logic_error("no remote field " + std::string(key));
}

TEST_F(GameConfigTest, ARemoteSceneIdIsTakenOnlyWhenItNamesAGameScene) {
    BuildScenes::Register();
    const auto& field = RemoteField("gameSceneId");
    GameConfig config;
    struct Case {
        json value;
        bool taken;
    };
    // 0 and 9 have the right type but name no game scene; "1" and 1.0 have the wrong type, even
    // though 1.0 equals a valid id.
    const Case cases[] = {{json(0), false}, {json(9), false}, {json("1"), false}, {json(1.0), false}, {json(1), true}};
    for (const auto& c : cases) {
        config.sceneId = 1;
        Engine::LogCapture log;
        EXPECT_EQ(field.write(config, c.value), c.taken) << c.value.dump();
        EXPECT_EQ(config.sceneId, 1);
        if (c.value.is_number_integer() && !c.taken) {
            EXPECT_TRUE(log.Contains(FormattedLine("Remote gameSceneId " + c.value.dump() +
                                                   " does not name a game scene; keeping scene 1.")));
        }
    }
    // Id 4 becomes acceptable once a scene is registered under it, so the check follows the
    // registered scenes and not a fixed range.
    Engine::SceneManager::Register(4, "Safari", [] {});
    EXPECT_TRUE(field.write(config, json(4)));
    EXPECT_EQ(config.sceneId, 4);
    EXPECT_EQ(field.read(config), json(4));
}

TEST_F(GameConfigTest, RemoteFieldsReadAndWriteTheirValuesAndRefuseOtherTypes) {
    GameConfig config;
    const auto& ids = RemoteField("gameTestDeviceIds");
    EXPECT_EQ(ids.read(config), json::array());
    EXPECT_TRUE(ids.write(config, json{"device-a", "device-b"}));
    EXPECT_EQ(config.TestDeviceIds, (std::vector<std::string>{"device-a", "device-b"}));
    // A bare string is not taken as a list of one, and the refused write leaves both earlier ids
    // in place.
    EXPECT_FALSE(ids.write(config, json("device-a")));
    EXPECT_EQ(config.TestDeviceIds.size(), 2u);

    const auto& essential = RemoteField("IsLumaraInitializationEssential");
    EXPECT_TRUE(essential.write(config, json(false)));
    EXPECT_FALSE(config.IsLumaraInitializationEssential);
    EXPECT_FALSE(essential.write(config, json(1)));
    EXPECT_FALSE(config.IsLumaraInitializationEssential);

    const auto& ratio = RemoteField("GameInitializationAnalyticsSendRatio");
    EXPECT_TRUE(ratio.write(config, json(0.3)));
    EXPECT_EQ(config.GameInitializationAnalyticsSendRatio, 0.3);
    // A whole number is accepted for a floating-point setting, whereas the boolean setting above
    // refuses 1.
    EXPECT_TRUE(ratio.write(config, json(1)));
    EXPECT_EQ(config.GameInitializationAnalyticsSendRatio, 1.0);
}

TEST(ModuleInitializationDataTest, NamesItsEventAndBuildsItsTwoParameters) {
    const ModuleInitializationData data{"Zephyrine", "FailedToInitialize", 1.5};
    EXPECT_EQ(data.EventName(), "Zephyrine_Initialization");
    const AnalyticsParameters expected{{"InitializationResult", AnalyticsParameter(std::string("FailedToInitialize"))},
                                       {"Duration", AnalyticsParameter(1.5)}};
    EXPECT_EQ(data.Parameters(), expected);
}

} // namespace
} // namespace QuillmereGames
