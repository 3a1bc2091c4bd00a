/*
 * Opens the game scene as a launch would and follows the start-up chain through its step events
 * until the level system succeeds or fails. Player data must be open before the scene boots, and
 * the scenes and level objects must be registered by then. A second launch is played within one
 * test by closing the preferences, resetting the runtime and setting the key phrase again; what is
 * found afterwards must have been saved. The migration test uses the same restart without opening
 * the scene.
 */
#include "Game/Startup/GameInitializer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Foundation/Startup/BuildScenes.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"
#include "Foundation/Storage/Encryptor.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Startup/GameScenes.h"
#include "Support/RuntimeFixture.h"

namespace Kestrine {
namespace {

using QuillmereGames::InitializationResult;
using QuillmereGames::PlayerData;
using QuillmereGames::PlayerDataManager;

// Set again after each ResetForTests within a test, so that the launches before and after it work
// with the same phrase.
constexpr const char* Phrase =
    "GameInitializerTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

class GameInitializerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        QuillmereGames::Encryptor::SetKeyPhrase(Phrase);
    }

    /// Level objects of the first levels as builders: the shipped ones carry the hunt's components,
    /// whose readers come with the hunt.
    static void RegisterLevelObjects() {
        // Only levels 1 to 3 get a builder, which is enough for tests that open level 1 and, after
        // a win, level 2.
        for (int level = 1; level <= 3; ++level) {
            Engine::Prototypes::Register("Level/Level " + std::to_string(level), [](Engine::Object& root) {
                root.AddComponent<LevelManager>()->stationDatas.resize(2);
            });
        }
    }

    /// The player data open, as the foundation's start-up leaves it before the game scene.
    static void OpenPlayerData() {
        auto& playerData = PlayerDataManager::Instance();
        playerData.Initialize();
        // A failed ASSERT leaves only this helper, not the test that called it. The caller carries
        // on and fails at its own checks.
        ASSERT_TRUE(Engine::Runtime::RunUntil([] { return PlayerDataManager::IsReady(); }, 60));
    }

    /// Opens the game scene as the start-up chain hands it over, recording the cover's steps, and
    /// runs until the level system has an outcome.
    void OpenGameScene() {
        Engine::LogCapture log;
        // Subscribed before Boot, so that the first step is not missed.
        GameInitializer::OnStepped.Subscribe(
            [this](const std::int32_t& done, const std::int32_t& total) { steps.emplace_back(done, total); });
        QuillmereGames::BuildScenes::Register();
        RegisterLevelObjects();
        OpenPlayerData();
        ASSERT_TRUE(Engine::Runtime::Boot(QuillmereGames::BuildScenes::GameSceneIndex));
        // The records and objects are read on workers: each frame waits for the work in hand.
        for (int frame = 0; frame < 600 && !Settled(); ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
        // The loop also ends after 600 frames. This check tells a chain that never settled from
        // one that reached an outcome.
        ASSERT_TRUE(Settled());
        // The cover leaves with its object after the last step, so a few frames more are run
        // before a test looks for it.
        Frames(2);
        for (const auto& error : log.Messages(Engine::LogType::Error)) {
            errors += error + "\n";
        }
    }

    // A failure counts as settled too; otherwise a level that cannot load would use up the whole
    // frame limit.
    static bool Settled() {
        const auto result = LevelsBrain::InitializeResult();
        return result == InitializationResult::Initialized || result == InitializationResult::FailedToInitialize;
    }

    // Pairs of steps done and steps in total. OpenGameScene only appends, so a test that opens the
    // scene twice clears the list in between.
    std::vector<std::pair<std::int32_t, std::int32_t>> steps;
    /// The errors logged while the scene opened.
    std::string errors;
};

TEST_F(GameInitializerTest, TheGameSceneRunsTheChainInOrderAndTheFifthStepLiftsTheCover) {
    OpenGameScene();
    EXPECT_EQ(steps, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    EXPECT_EQ(GameInitializer::Instance(), nullptr) << "the cover went with its object";
    EXPECT_EQ(Engine::Object::Find(GameScenes::LoadingCoverName), nullptr);
    EXPECT_TRUE(TerrainLoader::IsInitialized());
    EXPECT_TRUE(DifficultyManager::IsInitialized());
    EXPECT_EQ(LevelsBrain::InitializeResult(), InitializationResult::Initialized) << errors;
    EXPECT_EQ(LevelsBrain::LevelNumber(), 1);
    EXPECT_EQ(MyAnalyticController::SessionCount(), 1);
    EXPECT_EQ(Engine::Application::VSyncCount(), 0);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Engine::Input::MultiTouchEnabled());

    // The difficulty shows its category and rate on the in-level interface's diagnostics panel,
    // and refreshes them with every shot.
    UIBrain* interface = UIBrain::Instance();
    ASSERT_NE(interface, nullptr);
    ASSERT_NE(interface->levelHelperDiffLevel.Get(), nullptr);
    EXPECT_EQ(interface->levelHelperDiffLevel->text, "Beginner");
    EXPECT_EQ(interface->levelHelperDiffRate->text, "1.00");
    // One reported shot moves the rate from 1.00 to 2.00, and the label shows it without a frame
    // in between.
    DifficultyManager::OnPlayerShoot(false);
    EXPECT_EQ(interface->levelHelperDiffRate->text, "2.00");
}

TEST_F(GameInitializerTest, AStepThatDoesNotReportInitializedStopsTheChainWithTheCoverUp) {
    // Put in place before the scene opens: a plain string where the level's record is expected
    // makes the level system, the last in the chain, fail.
    Engine::Assets::PutAddress("LevelDatas/Level 1", nlohmann::json("not a record"));
    OpenGameScene();
    EXPECT_EQ(LevelsBrain::InitializeResult(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(steps.size(), 4u);
    GameInitializer* initializer = GameInitializer::Instance();
    ASSERT_NE(initializer, nullptr);
    Engine::Object* cover = Engine::Object::Find(GameScenes::LoadingCoverName);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->ActiveInHierarchy());
    ASSERT_NE(initializer->fillImage.Get(), nullptr);
    // Four of five steps are done, so the bar stands at 4 / 5 = 0.8.
    EXPECT_FLOAT_EQ(initializer->fillImage->FillAmount(), 0.8f);

    // The fifth step, whoever makes it, fills the bar and takes the cover away.
    initializer->StepUp();
    // The bar has to be read before the next Step, which takes the initializer away and leaves
    // this pointer invalid.
    EXPECT_FLOAT_EQ(initializer->fillImage->FillAmount(), 1.0f);
    Step();
    EXPECT_EQ(GameInitializer::Instance(), nullptr);
}

TEST_F(GameInitializerTest, AWonLevelIsWhereTheNextLaunchOpens) {
    OpenGameScene();
    ASSERT_EQ(LevelsBrain::InitializeResult(), InitializationResult::Initialized);
    // The win below is only meaningful from a level in play.
    ASSERT_TRUE(LevelsBrain::isGamePlay);
    LevelsBrain::SuccessLevel();
    // The process ends without another save: the win has saved the level number itself.
    Engine::Preferences::Close();
    Engine::Runtime::ResetForTests();
    QuillmereGames::Encryptor::SetKeyPhrase(Phrase);

    steps.clear();
    OpenGameScene();
    ASSERT_EQ(LevelsBrain::InitializeResult(), InitializationResult::Initialized);
    EXPECT_EQ(LevelsBrain::LevelNumber(), 2);
    ASSERT_NE(LevelsBrain::CurrentLevelData, nullptr);
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelAddress(), "Level/Level 2");
    // The count goes from 1 to 2, so the first launch's session was saved as well.
    EXPECT_EQ(MyAnalyticController::SessionCount(), 2);
}

/// What an earlier version left, and what the level number becomes.
struct Migration {
    const char* name;
    bool updated;
    std::string previous;
    // No value means the old key is never written, which is not the same as a stored 0.
    std::optional<std::int32_t> preferenceLevel;
    // No value leaves the store alone; its level then reads as 1.
    std::optional<std::uint64_t> storeLevel;
    std::int32_t levelNumber;
    bool preferenceKept;
    // A level carried over from the store is set back to 1 there, while a store that was ignored
    // or refused keeps its number.
    std::uint64_t storeAfter;
    bool warned;
};

class LevelMigrationTest : public GameInitializerTest {};

// Each case writes the old values, migrates, restarts and reads back. With 12 in the preference
// and 40 in the store, the level becomes 40 and both old places are cleared. A preference of 0 is
// refused with a warning and its key removed, while 2147483647, the largest 32-bit signed value,
// is refused but stays in the store.
TEST_F(LevelMigrationTest, OlderVersionsLevelNumbersAreCarriedOverOnceAndSavedAtOnce) {
    const Migration cases[] = {
        {"from 4.3.5 the player data's level", true, "4.3.5", std::nullopt, 37, 37, false, 1, false},
        {"from 4.3.6 the preference", true, "4.3.6", 12, std::nullopt, 12, false, 1, false},
        {"a fresh install", false, "", 12, 37, 1, true, 37, false},
        {"an unparsable version", true, "4.3.x", 12, 37, 1, true, 37, false},
        {"both keys: the store's wins", true, "4.4.0", 12, 40, 40, false, 1, false},
        {"before 4.3.6 the preference is not looked at", true, "4.3.5", 12, std::nullopt, 1, true, 1, false},
        {"a preference of 0", true, "4.3.6", 0, std::nullopt, 1, false, 1, true},
        {"a stored level beyond the range", true, "4.3.5", std::nullopt, 2147483647ull, 1, false, 2147483647ull, true},
    };
    for (const auto& c : cases) {
        Engine::Runtime::ResetForTests();
        QuillmereGames::Encryptor::SetKeyPhrase(Phrase);
        // Saved values outlive ResetForTests, as the restart below relies on, so each case has to
        // clear what the one before it left.
        Engine::Preferences::DeleteAll();
        OpenPlayerData();
        if (c.preferenceLevel) {
            Engine::Preferences::SetInt(GameInitializer::OldLevelKey, *c.preferenceLevel);
        }
        if (c.storeLevel) {
            PlayerData::Level(*c.storeLevel);
        }
        Engine::Preferences::Save();
        // The old state is saved before the migration and the test saves nothing after it.
        // Whatever the restart finds changed was therefore saved by MigrateLevelNumber.
        PlayerDataManager::Save();

        // Captured only from here, so messages from opening and filling the data cannot count as
        // the migration's warning.
        Engine::LogCapture log;
        GameInitializer::MigrateLevelNumber(c.updated, c.previous);
        EXPECT_EQ(log.ContainsPart("not carried over"), c.warned) << c.name;

        // A crash now loses nothing the migration did.
        Engine::Preferences::Close();
        Engine::Runtime::ResetForTests();
        QuillmereGames::Encryptor::SetKeyPhrase(Phrase);
        OpenPlayerData();
        EXPECT_EQ(LevelsBrain::LevelNumber(), c.levelNumber) << c.name;
        EXPECT_EQ(Engine::Preferences::HasKey(GameInitializer::OldLevelKey), c.preferenceKept) << c.name;
        EXPECT_EQ(PlayerData::Level(), c.storeAfter) << c.name;
    }
}

} // namespace
} // namespace Kestrine
