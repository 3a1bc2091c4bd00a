/*
 * Checks the player's settings and the general settings asset. GameSettings keeps its values in
 * Engine::Preferences and announces writes through events, while GeneralSettings hands one loaded
 * object to its readers. The overloads of GameSettings read when called without an argument and
 * write when given one. The last test runs the launch phase and shows that remote configuration
 * writes into that same shared object.
 */
#include "Game/Interface/GameSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

class GameSettingsTest : public RuntimeFixture {};

TEST_F(GameSettingsTest, AFreshInstallReadsFullSensitivityFullVolumeAndVibrationOn) {
    EXPECT_FLOAT_EQ(GameSettings::Sensitivity(), 1.0f);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 1.0f);
    EXPECT_TRUE(GameSettings::CanVibrate());
}

// Zero doubles as the cache's empty mark, which gives a silent player no caching. Here the reads
// give 0, then 0.4 from the store, then 0.4 again although the store already holds 0.9.
TEST_F(GameSettingsTest, AStoredVolumeOfZeroIsReadFromTheStoreAgainAndStaysZero) {
    std::vector<float> announced;
    GameSettings::OnVolumeChanged().Subscribe([&](float value) { announced.push_back(value); });
    GameSettings::Volume(0.0f);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.0f);
    // Someone else changes the store: zero means "not read yet", so the next read sees it.
    Engine::Preferences::SetFloat(GameSettings::VolumeKey, 0.4f);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.4f);
    // A non-zero value is cached: the store is not asked again.
    Engine::Preferences::SetFloat(GameSettings::VolumeKey, 0.9f);
    EXPECT_FLOAT_EQ(GameSettings::Volume(), 0.4f);
    // Writes made straight to the store raise no event, so the one announcement is the 0.0 written
    // through the setter.
    EXPECT_EQ(announced, std::vector<float>{0.0f});
}

TEST_F(GameSettingsTest, EveryWriteIsStoredAndAnnouncedEvenWhenTheValueIsTheSame) {
    std::vector<float> announced;
    GameSettings::OnSensitivityChanged().Subscribe([&](float value) { announced.push_back(value); });
    // The setter does not compare with the old value, so listeners must cope with hearing 0.75
    // twice in a row.
    for (const float value : {0.5f, 0.75f, 0.75f}) {
        GameSettings::Sensitivity(value);
    }
    EXPECT_EQ(announced, (std::vector<float>{0.5f, 0.75f, 0.75f}));
    EXPECT_FLOAT_EQ(Engine::Preferences::GetFloat(GameSettings::SensitivityKey), 0.75f);
}

TEST_F(GameSettingsTest, OnlyAStoredOneMeansVibrationOn) {
    const struct {
        int stored;
        bool on;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        // Written behind the setter's back, and the getter follows each change at once: unlike a
        // non-zero volume, this value is not served from a cache.
        Engine::Preferences::SetInt(GameSettings::CanVibrateKey, c.stored);
        EXPECT_EQ(GameSettings::CanVibrate(), c.on) << c.stored;
    }
    std::vector<bool> announced;
    GameSettings::OnCanVibrateChanged().Subscribe([&](bool value) { announced.push_back(value); });
    GameSettings::CanVibrate(true);
    EXPECT_EQ(Engine::Preferences::GetInt(GameSettings::CanVibrateKey), 1);
    GameSettings::CanVibrate(false);
    EXPECT_EQ(Engine::Preferences::GetInt(GameSettings::CanVibrateKey), 0);
    EXPECT_EQ(announced, (std::vector<bool>{true, false}));
}

class GeneralSettingsTest : public RuntimeFixture {};

TEST_F(GeneralSettingsTest, TheShippedAssetIsLoadedOnceAndSharedWithEveryReader) {
    const auto first = GeneralSettings::Settings();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->intersPlace, "winpanel-end");
    // The object is shared and mutable, so a change made by one reader is what the next one gets.
    // The comparison below is of pointers, not contents.
    first->hawkEnabled = false;
    EXPECT_EQ(GeneralSettings::Settings(), first);
    EXPECT_FALSE(GeneralSettings::Settings()->hawkEnabled);
}

TEST_F(GeneralSettingsTest, WithoutTheAssetEveryReadSaysSoAndAnswersNothing) {
    // Removed before the first read, because an asset already loaded would be handed out again.
    Engine::Assets::Remove(GeneralSettings::ResourcePath);
    Engine::LogCapture log;
    EXPECT_EQ(GeneralSettings::Settings(), nullptr);
    // A failed load is not remembered as final: the second read logs its own message, hence the
    // count of two.
    EXPECT_EQ(GeneralSettings::Settings(), nullptr);
    EXPECT_EQ(log.Count("[GeneralSettings] General Settings file doesn't exist"), 2u);
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

TEST_F(GameSettingsTest, TheTuningAssetIsServedByRemoteConfigurationFromLaunch) {
    // The launch phase has to run before the list is read, since that is when the asset is
    // expected to be offered to remote configuration.
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    const auto configs = QuillmereGames::RemoteConfig::Zephyrine::ConfigList();
    // The binding is matched by class name. The iterator found points into the local list, which
    // must stay alive while the fields are used.
    const auto found = std::find_if(configs.begin(), configs.end(), [](const auto& binding) {
        return binding.ClassName() == GeneralSettingsSO::ClassName;
    });
    ASSERT_NE(found, configs.end());
    // A delivered value reaches the asset every reader shares.
    const auto field = std::find_if(found->Fields().begin(), found->Fields().end(),
                                    [](const auto& f) { return f.marker.Name == "levelMultiplybarSettings"; });
    ASSERT_NE(field, found->Fields().end());
    // This is a JSON string of two characters, not an empty array: the setting is kept as text.
    // Its remote name, levelMultiplybarSettings, also differs from the member it fills,
    // levelMultiplybarDatas.
    EXPECT_TRUE(field->write(nlohmann::json("[]")));
    EXPECT_EQ(GeneralSettings::Settings()->levelMultiplybarDatas, "[]");
}

} // namespace
} // namespace Kestrine
