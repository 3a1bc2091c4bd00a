#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Image.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/StandInCalls.h"
#include "UI/Framework/Ravensk.h"

namespace {

using Kestrine::LevelsBrain;
using Kestrine::StandInCalls;
using QuillmereGames::InitializationResult;
using QuillmereGames::RavenskCore::Ravensk;

// Every level event and every stand-in call, in the order they happened.
class Journal {
public:
    // Hooks the level events up to the shared list and then empties it, so a test sees only what
    // happens after the journal is built. Where it is built therefore decides what is counted:
    // before the boot it also catches the first start, after the boot it doesn't.
    Journal() {
        Subscribe(LevelsBrain::OnLevelStarted, "OnLevelStarted");
        Subscribe(LevelsBrain::OnLevelCompleted, "OnLevelCompleted");
        Subscribe(LevelsBrain::OnLevelDestroyed, "OnLevelDestroyed");
        Subscribe(LevelsBrain::OnLevelRestarted, "OnLevelRestarted");
        Subscribe(LevelsBrain::OnLevelFinished, "OnLevelFinished");
        Subscribe(LevelsBrain::OnLevelSkipped, "OnLevelSkipped");
        // This event carries arguments, so it has its own handler that adds them to the entry,
        // such as "OnLevelFailed 1 out_of_ammo".
        LevelsBrain::OnLevelFailed.Subscribe(std::function<void(const std::int32_t&, const std::string&)>(
            [](const std::int32_t& stage, const std::string& reason) {
                StandInCalls::Record("OnLevelFailed " + std::to_string(stage) + " " + reason);
            }));
        StandInCalls::Clear();
    }

    // Copies the entries from the given position to the end. The position is clamped to the size,
    // so a mark of 5 in a list since cut down to 3 gives an empty result instead of reading past
    // the end.
    static std::vector<std::string> Since(std::size_t from) {
        const auto& all = StandInCalls::All();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    // The position the next entry will get. Passed to Since later, it leaves out everything
    // recorded so far.
    static std::size_t Mark() { return StandInCalls::All().size(); }
    // Compares whole entries. "OnLevelStarted" therefore doesn't count
    // "MyAnalyticController.OnLevelStarted level_index=1", and tests can check the event and its
    // analytics call separately.
    static std::size_t Count(const std::string& entry) {
        const auto& all = StandInCalls::All();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), entry));
    }

private:
    // The name is captured by value because the handler is called long after this function has
    // returned.
    static void Subscribe(LevelsBrain::Event& event, std::string name) {
        event.Subscribe(std::function<void()>([name] { StandInCalls::Record(name); }));
    }
};

class LevelsBrainTest : public LevelFixture {};

// Records repeat after 110: level 111 uses record 1 and level 220 uses record 110. The end of
// terrain is the last record of the block of ten that holds the following level, not the given
// one. So 9 gives 10, but 10 gives 20 because 11 comes next, and 110 wraps to 1 and gives 10.
TEST(LevelRecordRules, RecordAndEndOfTerrainRecordFollowTheNumber) {
    struct Case {
        std::int64_t level;
        std::int32_t record;
        std::int32_t next;
        std::int32_t endOfTerrain;
    };
    for (const Case& c :
         {Case{1, 1, 2, 10}, Case{9, 9, 10, 10}, Case{10, 10, 11, 20}, Case{100, 100, 101, 110},
          Case{109, 109, 110, 110}, Case{110, 110, 1, 10}, Case{111, 1, 2, 10}, Case{220, 110, 1, 10}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelsBrain::GetClampedLevelIndex(c.level), c.record);
        EXPECT_EQ(LevelsBrain::GetClampedLevelIndex(c.level + 1), c.next);
        EXPECT_EQ(LevelsBrain::EndOfTerrainLevelIndex(c.level), c.endOfTerrain);
    }
}

// The number is corrected when it is read. The test writes the preference directly, so values of 0
// and -7 get into storage and still read as 1.
TEST_F(LevelsBrainTest, StoredNumberBelowOneOrMissingReadsAsOne) {
    EXPECT_EQ(LevelsBrain::LevelNumber(), 1);
    for (const int stored : {0, -7}) {
        Engine::Preferences::SetInt("MYLevel", stored);
        EXPECT_EQ(LevelsBrain::LevelNumber(), 1) << stored;
    }
    Engine::Preferences::SetInt("MYLevel", 37);
    EXPECT_EQ(LevelsBrain::LevelNumber(), 37);
}

TEST_F(LevelsBrainTest, LoadsTheRecordsOfTheStoredLevel) {
    struct Case {
        int level;
        std::uint64_t current;
        std::uint64_t next;
        std::uint64_t endOfTerrain;
    };
    for (const Case& c : {Case{110, 110, 1, 10}, Case{111, 1, 2, 10}, Case{109, 109, 110, 110},
                          Case{100, 100, 101, 110}, Case{1, 1, 2, 10}}) {
        SCOPED_TRACE(c.level);
        Engine::Runtime::ResetForTests();
        BuildScene();
        // The stored number has to be in place before the boot, because the first load picks its
        // records from it. The reset above comes first so that the case before leaves no loaded
        // level behind.
        Engine::Preferences::SetInt("MYLevel", c.level);
        ASSERT_TRUE(Boot());
        Settle();
        // An assertion, since the lines below follow all three records.
        ASSERT_TRUE(LevelsBrain::CurrentLevelData && LevelsBrain::NextLevelData && LevelsBrain::EndOfTerrainLevelData);
        EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, c.current);
        EXPECT_EQ(LevelsBrain::NextLevelData->LevelId, c.next);
        EXPECT_EQ(LevelsBrain::EndOfTerrainLevelData->LevelId, c.endOfTerrain);
        ASSERT_NE(LevelsBrain::currentLevelManager.Get(), nullptr);
        // The object is named after the record and not the stored number, so a stored 111 creates
        // "Level 1".
        EXPECT_EQ(LevelsBrain::currentLevelManager->GetObject()->Name(), "Level " + std::to_string(c.current));
    }
}

TEST_F(LevelsBrainTest, FirstLoadMakesTheSystemReadyWithoutALoadingScreen) {
    Journal journal;
    std::vector<InitializationResult> answers;
    LevelsBrain::WhenReady(
        std::function<void(InitializationResult)>([&](InitializationResult result) { answers.push_back(result); }));
    LevelsBrain::Initialize();
    LevelsBrain::Initialize(); // while the first load is under way: nothing more
    // Sampled again on every check until play begins, because a screen that opened and closed
    // during the load would not be found afterwards.
    bool loadingScreenSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        loadingScreenSeen = loadingScreenSeen || Ravensk::Instance()->FindFirst<Kestrine::LevelLoadingController>();
        return LevelsBrain::isGamePlay;
    }));
    Settle();
    EXPECT_FALSE(loadingScreenSeen);
    // One answer, although Initialize was called twice.
    EXPECT_EQ(answers, std::vector<InitializationResult>{InitializationResult::Initialized});
    EXPECT_TRUE(LevelsBrain::IsInitialized());
    EXPECT_TRUE(LevelsBrain::isLevelLoaded);
    EXPECT_EQ(LevelObjectCount(), 1);
    EXPECT_EQ(Journal::Count("OnLevelStarted"), 1u);
    EXPECT_EQ(Journal::Count("MyAnalyticController.OnLevelStarted level_index=1"), 1u);
    EXPECT_NE(Ravensk::Instance()->FindFirst<Kestrine::GameplayUIController>(), nullptr);

    // Late: answered inside the call.
    bool late = false;
    LevelsBrain::WhenReady(std::function<void(InitializationResult)>(
        [&](InitializationResult result) { late = result == InitializationResult::Initialized; }));
    EXPECT_TRUE(late);
}

TEST_F(LevelsBrainTest, FirstLoadShowsStarterOfferFromTheSecondSession) {
    for (const int session : {1, 2}) {
        SCOPED_TRACE(session);
        Engine::Runtime::ResetForTests();
        BuildScene();
        // Set between building the scene and booting, because the offer is decided during the
        // first load. Session 1 must record no offer call at all; session 2 records the
        // preparation, with only the starter bundle flag true, and then the opening.
        Kestrine::MyAnalyticController::SessionCount(session);
        ASSERT_TRUE(Boot());
        const auto offers = StandInCalls::StartingWith("OfferController.");
        if (session == 1) {
            EXPECT_TRUE(offers.empty());
        } else {
            EXPECT_EQ(offers, (std::vector<std::string>{"OfferController.PrepareOffer isNoAds=false isOutOfAmmo=false "
                                                        "isStarterBundle=true isRareAnimalGotAway=false",
                                                        "OfferController.Open"}));
        }
    }
}

// The second call arrives while the load of level 5 is still under way. It must neither move on to
// level 6 nor start a second load, so one level object, one start event and record 5 are left.
TEST_F(LevelsBrainTest, TwoSetLevelsLeaveOneObjectAndOneStart) {
    ASSERT_TRUE(Boot());
    Journal journal;
    LevelsBrain::SetCustomLevel(5);
    LevelsBrain::SetNextLevel();
    ASSERT_TRUE(RunUntilPlaying());
    Settle();
    EXPECT_EQ(LevelObjectCount(), 1);
    EXPECT_EQ(Journal::Count("OnLevelStarted"), 1u);
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, 5u);
    EXPECT_EQ(Ravensk::Instance()->FindFirst<Kestrine::LevelLoadingController>(), nullptr);
}

TEST_F(LevelsBrainTest, LaterLoadsShowTheLoadingScreenFollowingTheCreation) {
    ASSERT_TRUE(Boot());
    // A tree record: read on a worker first, so the creation passes half way before it ends.
    Engine::Prototypes::Unregister("Level/Level 1");
    Engine::Assets::PutAddress("Level/Level 1", nlohmann::json{{"name", "Level 1"}});
    LevelsBrain::RestartLevel();
    // Held through a handle because the screen goes away while the loop below is still asking for
    // it; the handle then gives null.
    const Engine::Handle<Kestrine::LevelLoadingController> loading(
        Ravensk::Instance()->FindFirst<Kestrine::LevelLoadingController>());
    ASSERT_NE(loading.Get(), nullptr);
    EXPECT_TRUE(loading->GetObject()->ActiveSelf());
    std::vector<float> fills;
    ASSERT_TRUE(RunUntil([&] {
        auto* screen = loading.Get();
        if (auto* fill = screen != nullptr ? screen->fillImage.Get() : nullptr) {
            fills.push_back(fill->FillAmount());
            // The screen may not have its operation yet in the first frames. As soon as it has
            // one, it must be the very operation the level system is waiting for.
            if (screen->_opHandle.IsValid()) {
                EXPECT_TRUE(screen->_opHandle == LevelsBrain::opHandle);
            }
        }
        return LevelsBrain::isGamePlay;
    }));
    // Looks for exactly one half among the sampled fills, which proves that the bar followed the
    // creation and didn't just jump from empty to full.
    EXPECT_NE(std::find(fills.begin(), fills.end(), 0.5f), fills.end());
    Settle(2);
    EXPECT_EQ(Ravensk::Instance()->FindFirst<Kestrine::LevelLoadingController>(), nullptr);
}

// The journal is built before the analytics controller is initialized, and the list expects the
// completed event ahead of the controller's entry for it. Changing the set-up order can change the
// expected order.
TEST_F(LevelsBrainTest, SuccessAdvancesTheNumberAndRaisesInOrder) {
    Journal journal;
    Kestrine::MyAnalyticController::Initialize();
    ASSERT_TRUE(Boot());
    StandInCalls::Clear();
    LevelsBrain::SuccessLevel();
    LevelsBrain::SuccessLevel(); // reported twice: acts once
    // The entries still name level 1, although the stored number is already 2 when the call
    // returns.
    EXPECT_EQ(Journal::Since(0), (std::vector<std::string>{
                                     "OnLevelFinished",
                                     "OnLevelCompleted",
                                     "MyAnalyticController.OnLevelCompleted level_index=1",
                                     "MyAnalyticController.SendPlayerDifficulty level_index=1",
                                     "GameMissionsBrain.StepUpCustomMission complete-level 1",
                                 }));
    EXPECT_EQ(LevelsBrain::LevelNumber(), 2);
    EXPECT_EQ(LevelsBrain::completedLevelCount, 1);
    EXPECT_FALSE(LevelsBrain::isGamePlay);
}

TEST_F(LevelsBrainTest, SuccessScreensOpenAfterTheirGameTime) {
    struct Case {
        LevelFlags flags;
        double seconds;
    };
    for (const Case& c : {Case{{}, 0.2}, Case{{false, true, false}, 2.2}, Case{{false, true, true}, 3.2}}) {
        SCOPED_TRACE(c.seconds);
        Engine::Runtime::ResetForTests();
        Engine::Preferences::DeleteAll(); // the previous case won level 1
        BuildScene();
        RegisterLevel(1, c.flags);
        ASSERT_TRUE(Boot());
        LevelsBrain::SuccessLevel();
        double elapsed = 0.0;
        auto opened = [] { return !StandInCalls::StartingWith("LootboxController.Open").empty(); };
        // The limit of 10 game seconds ends the loop if the screen never opens, so the test fails
        // instead of hanging.
        while (!opened() && elapsed < 10.0) {
            Step(0.01);
            elapsed += 0.01;
        }
        EXPECT_TRUE(opened());
        EXPECT_NEAR(elapsed, c.seconds, 0.035);
    }
}

// The wait for the success screens runs on game time. With the time scale at 0, even 120 frames
// open nothing; once it is back at 1, 20 frames are enough, and the screen opens exactly once.
TEST_F(LevelsBrainTest, SuccessWaitsWhileTheGameIsPaused) {
    ASSERT_TRUE(Boot());
    LevelsBrain::SuccessLevel();
    Engine::Time::SetTimeScale(0.0);
    Frames(120);
    EXPECT_TRUE(StandInCalls::StartingWith("LootboxController.Open").empty());
    Engine::Time::SetTimeScale(1.0);
    Frames(20);
    EXPECT_EQ(StandInCalls::StartingWith("LootboxController.Open").size(), 1u);
}

// With the first flag set, a win opens the win screen instead of the lootbox and leaves both the
// number and the completed count alone. The skip is what advances them, from 1 to 2 and from 0 to
// 1. It takes effect here because the level has already ended.
TEST_F(LevelsBrainTest, JeepLevelWinKeepsTheNumberAndSkipAdvancesIt) {
    RegisterLevel(1, {true, false, false});
    ASSERT_TRUE(Boot());
    LevelsBrain::SuccessLevel();
    Frames(30);
    EXPECT_EQ(LevelsBrain::LevelNumber(), 1);
    EXPECT_EQ(LevelsBrain::completedLevelCount, 0);
    EXPECT_EQ(StandInCalls::StartingWith("WinController.Open").size(), 1u);
    EXPECT_TRUE(StandInCalls::StartingWith("LootboxController.").empty());

    LevelsBrain::SkipLevel();
    EXPECT_EQ(LevelsBrain::LevelNumber(), 2);
    EXPECT_EQ(LevelsBrain::completedLevelCount, 1);
}

// The first failure decides the level: the second reason and the later success leave no entry. The
// fail screen opens before the event is raised, and the finished event follows the failed one. The
// number stays at 1, so the same level is played again.
TEST_F(LevelsBrainTest, FailureRaisesInOrderAndIsGuarded) {
    Journal journal;
    Kestrine::MyAnalyticController::Initialize();
    ASSERT_TRUE(Boot());
    StandInCalls::Clear();
    LevelsBrain::FailLevel(1, "out_of_ammo");
    LevelsBrain::FailLevel(1, "player_dead");
    LevelsBrain::SuccessLevel();
    EXPECT_EQ(Journal::Since(0), (std::vector<std::string>{
                                     "FailController.Open",
                                     "OnLevelFailed 1 out_of_ammo",
                                     "MyAnalyticController.OnLevelFailed level_index=1 fail_stage=1 "
                                     "fail_reason=out_of_ammo",
                                     "OnLevelFinished",
                                     "MyAnalyticController.SendPlayerDifficulty level_index=1",
                                 }));
    EXPECT_EQ(LevelsBrain::LevelNumber(), 1);
    EXPECT_TRUE(LevelsBrain::isLevelFailed);
}

TEST_F(LevelsBrainTest, SkipAfterTheEndAdvancesAndLeadsToTheSuccessScreens) {
    ASSERT_TRUE(Boot());
    Journal journal;
    LevelsBrain::SkipLevel(); // during play: nothing
    EXPECT_TRUE(Journal::Since(0).empty());
    LevelsBrain::FailLevel(0, "fail_animal_killed");
    // Marks the end of the failure's entries, so the list below holds only what the skip caused.
    const std::size_t mark = Journal::Mark();
    LevelsBrain::SkipLevel();
    // The mission step names level 1, the one that was skipped, though the stored number becomes
    // 2. No completed event is raised, yet the lootbox still opens a few frames later.
    EXPECT_EQ(Journal::Since(mark), (std::vector<std::string>{
                                        "OnLevelSkipped",
                                        "OnLevelFinished",
                                        "GameMissionsBrain.StepUpCustomMission complete-level 1",
                                    }));
    EXPECT_EQ(LevelsBrain::LevelNumber(), 2);
    EXPECT_EQ(LevelsBrain::completedLevelCount, 1);
    Frames(20);
    EXPECT_EQ(StandInCalls::StartingWith("LootboxController.Open").size(), 1u);
}

// A restart in the middle of play raises the restarted and finished events before the old level is
// destroyed. The load that follows is reported to analytics as an ordinary start.
TEST_F(LevelsBrainTest, RestartDuringPlayReportsARestart) {
    ASSERT_TRUE(Boot());
    Journal journal;
    LevelsBrain::RestartLevel();
    ASSERT_TRUE(RunUntilPlaying());
    const auto events = Journal::Since(0);
    // At least four entries are needed before the first four are copied out below.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(events.begin(), events.begin() + 4),
        (std::vector<std::string>{"OnLevelRestarted", "OnLevelFinished",
                                  "MyAnalyticController.SendPlayerDifficulty level_index=1", "OnLevelDestroyed"}));
    EXPECT_EQ(events.back(), "OnLevelStarted");
    EXPECT_EQ(Journal::Count("MyAnalyticController.OnLevelStarted level_index=1"), 1u);
}

// The counterpart to a restart during play: the level has already ended, so neither the restarted
// nor the finished event is raised again. Here it is the load that analytics counts as a restart,
// in place of a start, while the plain started event is still raised once.
TEST_F(LevelsBrainTest, RestartAfterFailureCountsAsARestartLoad) {
    ASSERT_TRUE(Boot());
    LevelsBrain::FailLevel(1, "out_of_ammo");
    // Built after the failure, so the finished event raised by that failure is not counted below.
    Journal journal;
    LevelsBrain::RestartLevel();
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(Journal::Count("OnLevelRestarted"), 0u);
    EXPECT_EQ(Journal::Count("OnLevelFinished"), 0u);
    EXPECT_EQ(Journal::Count("MyAnalyticController.OnLevelRestarted level_index=1"), 1u);
    EXPECT_EQ(Journal::Count("MyAnalyticController.OnLevelStarted level_index=1"), 0u);
    EXPECT_EQ(Journal::Count("OnLevelStarted"), 1u);
    EXPECT_FALSE(LevelsBrain::isLevelFailed);
    EXPECT_EQ(LevelObjectCount(), 1);
}

TEST_F(LevelsBrainTest, CustomLevelFinishesTheLevelAndLoadsTheTarget) {
    ASSERT_TRUE(Boot());
    Journal journal;
    LevelsBrain::SetCustomLevel(23);
    EXPECT_EQ(Journal::Since(0).front(), "OnLevelFinished");
    // The number changes within the call itself, before the target level has loaded.
    EXPECT_EQ(LevelsBrain::LevelNumber(), 23);
    ASSERT_TRUE(RunUntilPlaying());
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, 23u);
}

// The first load needs four things: the level record, the level object, the terrain record and the
// terrain object. Each case spoils one of them, and each must end in a single failed answer, no
// play and a log line naming the part.
TEST_F(LevelsBrainTest, AMissingRecordOrObjectFailsTheFirstLoad) {
    struct Case {
        const char* name;
        // Run after the scene is built, which would otherwise put the spoiled entry back, and
        // before the load starts.
        std::function<void()> breakIt;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"record", [] { Engine::Assets::PutAddress("LevelDatas/Level 1", nlohmann::json("not a record")); },
         "LevelDatas/Level 1"},
        // The shipped level object carries components without readers in this build.
        {"object", [] { Engine::Prototypes::Unregister("Level/Level 1"); }, "Level object Level/Level 1"},
        {"terrain record", [] { Engine::Assets::Remove("TerrainDatas/Terrain 1"); },
         "[TerrainLoader] TerrainDatas/Terrain 1 doesn't exist."},
        {"terrain object",
         [] {
             // The creation throws here, so the case also shows that an exception ends in a failed
             // answer and does not escape from the load.
             Engine::Prototypes::Register("Terrains/Terrain 1", [](Engine::Object&) { throw std::runtime_error("x"); });
         },
         "[TerrainLoader] Terrain object Terrains/Terrain 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        BuildScene();
        c.breakIt();
        Engine::LogCapture log;
        std::vector<InitializationResult> answers;
        LevelsBrain::WhenReady(
            std::function<void(InitializationResult)>([&](InitializationResult result) { answers.push_back(result); }));
        LevelsBrain::Initialize();
        // Waits for the answer and not for play, because play never begins in these cases.
        ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
        EXPECT_EQ(answers, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
        EXPECT_FALSE(LevelsBrain::IsInitialized());
        EXPECT_FALSE(LevelsBrain::isGamePlay);
        EXPECT_TRUE(log.ContainsPart(c.logged));
    }
}

TEST_F(LevelsBrainTest, MissingSafariRecordIsLoggedAndAnswersNothing) {
    Engine::LogCapture log;
    EXPECT_EQ(LevelsBrain::GetSafariLevelData(999), nullptr);
    EXPECT_TRUE(log.Contains("[LevelsBrain] SafariLevelDatas/SafariLevel 999 doesn't exist."));
    EXPECT_NE(LevelsBrain::GetSafariLevelData(1), nullptr);
}

TEST_F(LevelsBrainTest, CountsTheMainAnimalsStillAtTheStation) {
    ASSERT_TRUE(Boot());
    auto* manager = LevelsBrain::currentLevelManager.Get();
    ASSERT_NE(manager, nullptr);
    // The count looks at the station this index points to, and the animals below are added to that
    // same station.
    manager->stationIndex = 1;
    auto add = [&](Kestrine::AnimalType type) {
        auto* animal = Engine::Object::Create("Animal")->AddComponent<Kestrine::NonAggressiveAnimal>();
        animal->animalType = type;
        manager->stationDatas[1].animalMoves.emplace_back(animal);
        return animal;
    };
    add(Kestrine::AnimalType::MainAnimal);
    add(Kestrine::AnimalType::PassiveAnimal);
    auto* gone = add(Kestrine::AnimalType::MainAnimal);
    add(Kestrine::AnimalType::FailAnimal);
    // Four animals were added, but only the two main ones count; passive and fail animals are left
    // out.
    EXPECT_EQ(LevelsBrain::GetAnimalCount(), 2);
    Engine::Object::Destroy(gone->GetObject());
    // The destruction takes effect when a frame runs. The entry stays in the station's list, so
    // the count has to pass over animals that no longer exist, and it drops from 2 to 1.
    Step();
    EXPECT_EQ(LevelsBrain::GetAnimalCount(), 1);
}

TEST_F(LevelsBrainTest, BootWinBootAgainOpensAtLevelTwo) {
    ASSERT_TRUE(Boot());
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, 1u);
    LevelsBrain::SuccessLevel();
    Frames(20);
    // A new process over the same data folder.
    Engine::Preferences::Close();
    Engine::Runtime::ResetForTests();
    BuildScene();
    ASSERT_TRUE(Boot());
    EXPECT_EQ(LevelsBrain::LevelNumber(), 2);
    EXPECT_EQ(LevelsBrain::CurrentLevelData->LevelId, 2u);
    // The level number survives the new start, but the completed count begins again at 0 because
    // it covers a single run.
    EXPECT_EQ(LevelsBrain::completedLevelCount, 0);
}

} // namespace
