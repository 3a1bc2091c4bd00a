/*
 * Exercises the terrain loader from its block arithmetic up to a full safari round through the
 * level system. Most cases store a level number under MYLevel, call CheckTerrain with a callback,
 * and run frames until the callback fires. They then read the loader's static state: the current
 * object handle, the index and the safari flag. Because that state only shows the newest terrain,
 * replaced ones are looked for by name across the engine's object slots. An extra frame usually
 * comes before those lookups, so that a removal can take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Storage/Preferences.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Levels/TerrainLoader.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Meta/StandInCalls.h"

namespace {

using Kestrine::LevelsBrain;
using Kestrine::TerrainLoader;

// Adds safari prototypes to the level fixture, plus helpers that drive the loader and report which
// terrain it holds.
class TerrainLoaderTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // These prototypes build nothing: the safari tests only look at the name of the created
        // object, so an empty builder is enough.
        for (const char* name : {"Jungle", "Canyon"}) {
            Engine::Prototypes::Register(std::string("SafariTerrains/SafariTerrain ") + name, [](Engine::Object&) {});
        }
        // Each safari level is a bare root with a LevelManager flagged as a jeep level. The last
        // test depends on that flag, since it expects the normal level number to stay at 1 after a
        // success.
        for (int level = 1; level <= 10; ++level) {
            Engine::Prototypes::Register(
                "SafariLevel/SafariLevel_Safari_Level" + std::to_string(level),
                [](Engine::Object& root) { root.AddComponent<Kestrine::LevelManager>()->isJeepLevel = true; });
        }
    }

    /// CheckTerrain for the stored level number; true once it answered ready.
    static bool Check(int levelNumber) {
        // The level has to be stored first: CheckTerrain takes no level argument, only the
        // callback.
        Engine::Preferences::SetInt("MYLevel", levelNumber);
        bool ready = false;
        TerrainLoader::CheckTerrain([&ready] { ready = true; });
        // A load that never answers ends at the limit of 60 and returns false, so callers wrap
        // this in ASSERT_TRUE.
        RunUntil([&] { return ready; }, 60);
        return ready;
    }

    // An unresolved handle gives an empty name, so a missing terrain fails as a readable text
    // mismatch and not as a null dereference.
    static std::string LoadedTerrain() {
        Engine::Object* terrain = TerrainLoader::_currentTerrainObject.Get();
        return terrain != nullptr ? terrain->Name() : "";
    }

    // Counts live objects by exact name. This finds leftovers and duplicates that the loader's
    // single handle can't reveal.
    static int TerrainObjectCount(const std::string& name) {
        int count = 0;
        for (std::size_t slot = 0; slot < Engine::Object::ObjectSlotCount(); ++slot) {
            Engine::Object* object = Engine::Object::ObjectAt(slot);
            // The null test must come first, as slots can be empty. The whole && chain is the
            // condition of the ?:, so each match adds exactly 1.
            count += object != nullptr && !object->IsPendingDestroy() && object->Name() == name ? 1 : 0;
        }
        return count;
    }
};

// The expected index is (level - 1) / 10, wrapped by the number of terrains.
TEST(TerrainIndex, BlocksOfTenCycleThroughTheTerrains) {
    struct Case {
        std::int64_t level;
        std::int32_t terrains;
        std::int32_t index;
    };
    // For example, level 51 of 5 terrains gives 50 / 10 = 5, which wraps to 0, and level 220 of 11
    // gives 21, which wraps to 10. With 0 terrains there is no wrapping, so level 35 stays at 3.
    for (const Case& c : {Case{1, 5, 0}, Case{10, 5, 0}, Case{11, 5, 1}, Case{50, 5, 4}, Case{51, 5, 0}, Case{1, 11, 0},
                          Case{110, 11, 10}, Case{111, 11, 0}, Case{220, 11, 10}, Case{35, 0, 3}}) {
        EXPECT_EQ(TerrainLoader::TerrainIndex(c.level, c.terrains), c.index) << c.level << " of " << c.terrains;
    }
    // With the shipped eleven terrains, level n and n + 110 share one.
    for (std::int64_t level = 1; level <= 110; ++level) {
        EXPECT_EQ(TerrainLoader::TerrainIndex(level, 11), TerrainLoader::TerrainIndex(level + 110, 11)) << level;
    }
}

TEST_F(TerrainLoaderTest, CountsTheShippedTerrainsAndAnswersReady) {
    EXPECT_TRUE(TerrainLoader::IsInitialized());
    EXPECT_EQ(TerrainLoader::TotalTerrainCount, 11);
    bool answered = false;
    // No frame runs between this call and the check, so an initialized loader has to call back
    // before WhenReady returns.
    TerrainLoader::WhenReady(
        std::function<void(QuillmereGames::InitializationResult)>([&](QuillmereGames::InitializationResult result) {
            answered = result == QuillmereGames::InitializationResult::Initialized;
        }));
    EXPECT_TRUE(answered);
}

TEST_F(TerrainLoaderTest, KeepsTheTerrainWithinItsBlockAndSwapsAtTheNext) {
    int loaded = 0;
    // Counts answers as well as real loads: the check that keeps its terrain also raises the
    // event, which is why 2 is expected after level 10 and 3 after level 11.
    TerrainLoader::OnTerrainLoaded.Subscribe(std::function<void()>([&] { ++loaded; }));
    ASSERT_TRUE(Check(3));
    EXPECT_EQ(LoadedTerrain(), "Terrain 1");
    // A copy of the handle tracks the first object. It must still match after level 10 and resolve
    // to null once level 11 has replaced the terrain.
    Engine::ObjectHandle first = TerrainLoader::_currentTerrainObject;
    ASSERT_NE(Engine::RenderSettings::Skybox(), nullptr);
    EXPECT_EQ(Engine::RenderSettings::Skybox()->Name(), "Skies/Sky_Forest");

    // Same block (a restart, the next level): the object stays and the answer comes at once.
    Engine::Preferences::SetInt("MYLevel", 10);
    bool ready = false;
    // Called directly because Check runs frames, which would hide an answer that came late.
    TerrainLoader::CheckTerrain([&] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_EQ(TerrainLoader::_currentTerrainObject.Get(), first.Get());
    EXPECT_EQ(loaded, 2);

    // Level 11 is the first of the next block: (11 - 1) / 10 = 1, which is "Terrain 2".
    ASSERT_TRUE(Check(11));
    Step();
    EXPECT_EQ(LoadedTerrain(), "Terrain 2");
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_EQ(TerrainObjectCount("Terrain 1"), 0);
    EXPECT_EQ(loaded, 3);
}

TEST_F(TerrainLoaderTest, PostProcessingValuesMoveToTheMainCamera) {
    // Level 25 gives index 2, the third terrain.
    ASSERT_TRUE(Check(25));
    Step();
    auto* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* settings = camera->GetObject()->GetComponent<Engine::PostProcessing>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->values.GetFloat("bloom"), 3.0f);
    // The values must be moved and not copied: the terrain may not keep a component of its own.
    EXPECT_EQ(TerrainLoader::_currentTerrainObject->GetComponentInChildren<Engine::PostProcessing>(true), nullptr);
}

TEST_F(TerrainLoaderTest, ShippedTerrainIsCreatedFromItsRecord) {
    // Without its prototype, "Terrain 1" can only come from its record, so the values checked
    // below belong to that record.
    Engine::Prototypes::Unregister("Terrains/Terrain 1");
    ASSERT_TRUE(Check(1)) << TerrainLoader::opHandle.Error();
    Step();
    EXPECT_EQ(LoadedTerrain(), "Terrain 1");
    auto* settings = Engine::Camera::Main()->GetObject()->GetComponent<Engine::PostProcessing>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->values.GetFloat("BloomAmount"), 0.8f);
    EXPECT_TRUE(settings->values.GetBool("Vignette"));
}

// Only the newest callback is answered: a second check for the same terrain replaces the first
// callback and starts no second creation.
TEST_F(TerrainLoaderTest, ACheckDuringACreationWaitsForIt) {
    Engine::Preferences::SetInt("MYLevel", 1);
    std::vector<std::string> answers;
    TerrainLoader::CheckTerrain([&] { answers.push_back("first"); });
    TerrainLoader::CheckTerrain([&] { answers.push_back("second"); });
    EXPECT_TRUE(answers.empty());
    RunUntil([&] { return !answers.empty(); }, 60);
    // These frames give a late "first" answer or a duplicate object time to appear before the
    // checks.
    Settle(5);
    EXPECT_EQ(answers, std::vector<std::string>{"second"});
    EXPECT_EQ(TerrainObjectCount("Terrain 1"), 1);
}

TEST_F(TerrainLoaderTest, ABlockChangeDuringACreationDropsTheOldTerrain) {
    Engine::Preferences::SetInt("MYLevel", 1);
    bool ready = false;
    TerrainLoader::CheckTerrain([] {});
    // Moves from index 0 to index 1 while the first creation is still pending, so its result is
    // outdated by the time it arrives.
    Engine::Preferences::SetInt("MYLevel", 11);
    TerrainLoader::CheckTerrain([&] { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }, 60));
    Settle(5);
    EXPECT_EQ(LoadedTerrain(), "Terrain 2");
    EXPECT_EQ(TerrainObjectCount("Terrain 1"), 0);
}

TEST_F(TerrainLoaderTest, SafariTerrainThenTheSameNormalTerrainReloadsIt) {
    ASSERT_TRUE(Check(1));
    bool safariReady = false;
    TerrainLoader::CheckSafariTerrain([&] { safariReady = true; }, "Jungle");
    ASSERT_TRUE(RunUntil([&] { return safariReady; }, 60));
    Step();
    EXPECT_TRUE(TerrainLoader::isSafariTerrain);
    // No level gives index -1, so the next normal check sees a change even for the terrain that
    // was loaded before the safari.
    EXPECT_EQ(TerrainLoader::_currentIndex, -1);
    EXPECT_EQ(LoadedTerrain(), "SafariTerrain Jungle");
    EXPECT_EQ(TerrainObjectCount("Terrain 1"), 0);

    bool answeredAtOnce = false;
    // MYLevel is still 1 here. The answer may not come at once, because "Terrain 1" was removed
    // and has to be created again.
    TerrainLoader::CheckTerrain([&] { answeredAtOnce = true; });
    EXPECT_FALSE(answeredAtOnce);
    ASSERT_TRUE(RunUntil([&] { return answeredAtOnce; }, 60));
    Step();
    EXPECT_FALSE(TerrainLoader::isSafariTerrain);
    EXPECT_EQ(LoadedTerrain(), "Terrain 1");
    EXPECT_EQ(TerrainObjectCount("SafariTerrain Jungle"), 0);
}

TEST_F(TerrainLoaderTest, MissingRecordsAreLoggedAndAnswerNothing) {
    Engine::LogCapture log;
    // The argument is a zero-based index while record names start at 1, so index 40 is reported as
    // "Terrain 41".
    EXPECT_EQ(TerrainLoader::GetTerrainData(40), nullptr);
    EXPECT_TRUE(log.Contains("[TerrainLoader] TerrainDatas/Terrain 41 doesn't exist."));
    EXPECT_EQ(TerrainLoader::GetSafariTerrainData("Moon"), nullptr);
    EXPECT_TRUE(log.Contains("[TerrainLoader] SafariTerrainDatas/SafariTerrain Moon doesn't exist."));
    EXPECT_NE(TerrainLoader::GetSafariTerrainData("Jungle"), nullptr);
}

TEST_F(TerrainLoaderTest, SafariLevelThenNormalLevelThroughTheLevelSystem) {
    ASSERT_TRUE(Boot());
    auto safari = LevelsBrain::GetSafariLevelData(1);
    ASSERT_NE(safari, nullptr);
    // Drops the calls recorded during boot, so the comparison below sees only those of the safari
    // start.
    Kestrine::StandInCalls::Clear();
    LevelsBrain::SetSafariLevel(safari);
    ASSERT_TRUE(RunUntilPlaying());
    Settle(3);
    EXPECT_EQ(LoadedTerrain(), "SafariTerrain Jungle");
    EXPECT_EQ(LevelsBrain::CurrentSafariLevelData, safari);
    EXPECT_EQ(LevelObjectCount(), 1);
    EXPECT_EQ(
        Kestrine::StandInCalls::StartingWith("MyAnalyticController.OnSafariLevelStart"),
        std::vector<std::string>{"MyAnalyticController.OnSafariLevelStart level_index=1 level_name=Safari_Level1"});

    LevelsBrain::SuccessLevel();
    EXPECT_TRUE(safari->IsPlayed());
    EXPECT_EQ(safari->CompletedLevel(), 2);
    EXPECT_EQ(LevelsBrain::LevelNumber(), 1); // a jeep level

    // Leaving the safari clears its data and returns to the stored normal level, which is still 1.
    LevelsBrain::SetNextLevel();
    EXPECT_EQ(LevelsBrain::CurrentSafariLevelData, nullptr);
    ASSERT_TRUE(RunUntilPlaying());
    Settle(3);
    EXPECT_EQ(LoadedTerrain(), "Terrain 1");
    EXPECT_EQ(TerrainObjectCount("SafariTerrain Jungle"), 0);
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, 1u);
    EXPECT_EQ(LevelObjectCount(), 1);
}

} // namespace
