/*
 * Checks the level timer, the level events and the loading of levels, each with its own fixture.
 * The timer tests advance simulated time and send pause notices, then compare the duration that
 * StopLevelTimer returns. The event tests send level events through recording Adjust and Firebase
 * modules and check that extra parameters are used up by the send. The loading tests boot a start
 * scene and then load and unload prefab and scene levels, of which only one can be current at a
 * time.
 */
#include "Foundation/Levels/LevelUtility.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/AnalyticsTestSupport.h"
#include "Analytics/PellworthUtility.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Foundation/Levels/LevelBaseSO.h"
#include "Foundation/Levels/PrefabLevelBase.h"
#include "Foundation/Levels/SceneLevelBase.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Foundation/Startup/PlayerData.h"
#include "Foundation/Startup/PlayerDataManager.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Foundation/Storage/Encryptor.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

using LongshotTests::LevelEvent;
using LongshotTests::Line;
using LongshotTests::RecordingAdjust;
using LongshotTests::RecordingFirebase;
using PellworthModule::EventParameters;

class LevelUtilityTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The capture begins after the base set-up, so it holds what this test logs and not what
        // preparing the runtime wrote.
        log = std::make_unique<Engine::LogCapture>();
        // The pause state follows the platform's notices once its object exists.
        PauseStateManager::LaunchEntry();
    }
    void TearDown() override {
        // The capture is released before the base class tears the runtime down, in reverse order
        // of SetUp.
        log.reset();
        RuntimeFixture::TearDown();
    }

    /// `seconds` of real time in whole frames.
    static void Wait(double seconds) { Step(seconds); }
    // Sends the same notice for pause and resume; the flag tells them apart, so a pause needs two
    // calls to become a closed interval.
    static void Pause(bool paused) { Engine::Application::NotifyPause(paused); }

    bool Logged(const std::string& message) const { return log->Contains(Line(message)); }

    std::unique_ptr<Engine::LogCapture> log;
};

// 15 + 20 + 25 gives 60 seconds of real time, and the closed pause of 20 is taken off, which
// leaves 40.
TEST_F(LevelUtilityTest, SixtySecondsWithATwentySecondPauseMeasureForty) {
    LevelUtility::StartLevelTimer();
    Wait(15);
    Pause(true);
    Wait(20);
    Pause(false);
    Wait(25);
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 40.0);
    EXPECT_TRUE(log->ContainsPart("Level had been paused for 20 seconds."));
    EXPECT_TRUE(log->ContainsPart(". Duration: 40"));
}

// Only closed intervals are subtracted. Here 10 + 5 seconds pass and the pause is still open at
// the stop, so the result is the full 15.
TEST_F(LevelUtilityTest, APauseStillOpenAtTheStopIsNotSubtracted) {
    LevelUtility::StartLevelTimer();
    Wait(10);
    Pause(true);
    Wait(5);
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 15.0);

    // Its start stays pending (the resume comes while no timer runs) and the next pause start
    // replaces it.
    Pause(false);
    // The second measurement lasts 3 + 4 + 1 = 8 seconds with a pause of 4, so 4 remain. If the
    // old pending start were used instead of being replaced, the interval would reach back before
    // this timer began.
    LevelUtility::StartLevelTimer();
    Wait(3);
    Pause(true);
    Wait(4);
    Pause(false);
    Wait(1);
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 4.0);
}

TEST_F(LevelUtilityTest, PausesWhileNoTimerRunsAreIgnored) {
    // A finished measurement comes first, so the pause below meets a timer that has stopped and
    // not one that was never used.
    LevelUtility::StartLevelTimer();
    LevelUtility::StopLevelTimer();
    Pause(true);
    Wait(30);
    Pause(false);
    LevelUtility::StartLevelTimer();
    Wait(10);
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 10.0);
    // The duration alone would not show that an interval was recorded and then clipped to nothing,
    // so the missing log line is checked as well.
    EXPECT_FALSE(log->ContainsPart("Level had been paused"));
}

TEST_F(LevelUtilityTest, ACompletedPauseLeavesNoStartBehindForTheNextMeasurement) {
    LevelUtility::StartLevelTimer();
    Pause(true);
    Wait(5);
    Pause(false);
    // Confirms that the resume closed the pause into an interval, the condition under which its
    // start must be forgotten.
    ASSERT_EQ(LevelUtility::CurrentLevelTimeStat().PauseIntervals.size(), 1u);
    Wait(5);
    LevelUtility::StopLevelTimer();

    // Paused while no timer runs (ignored), then a resume once the next timer runs: had the first
    // pause's start stayed behind, the resume would close it into an interval.
    log->Clear();
    // The 7 seconds before the start lie outside the measurement. What counts is 3 + 2 = 5, with
    // nothing subtracted although a resume arrives in between.
    Pause(true);
    Wait(7);
    LevelUtility::StartLevelTimer();
    Wait(3);
    Pause(false);
    EXPECT_TRUE(LevelUtility::CurrentLevelTimeStat().PauseIntervals.empty());
    EXPECT_FALSE(log->ContainsPart("Level had been paused"));
    Wait(2);
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 5.0);
}

// The 30 second pause ends before the second start. Subtracting it whole from the 10 measured
// seconds would give -20, so a pause may count only as far as it overlaps the measured time.
TEST_F(LevelUtilityTest, StartingTwiceMeasuresFromTheSecondStartAndIsNeverNegative) {
    LevelUtility::StartLevelTimer();
    Pause(true);
    Wait(30);
    Pause(false);
    LevelUtility::StartLevelTimer();
    Wait(10);
    EXPECT_EQ(LevelUtility::CurrentLevelTimeStat().PauseIntervals.size(), 1u) << "the pause is kept";
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 10.0) << "but counts only inside the measured time";
}

TEST_F(LevelUtilityTest, StoppingATimerThatWasNeverStartedGivesZero) {
    // Stopping without a start must return zero and log the reason instead of measuring from an
    // empty start time.
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 0.0);
    EXPECT_TRUE(Logged("Timer has not been started."));

    LevelUtility::StartLevelTimer();
    Wait(2);
    LevelUtility::StopLevelTimer();
    // The first stop ends the 2 second measurement, so the second one has no running timer and
    // must not return 2 again.
    EXPECT_DOUBLE_EQ(LevelUtility::StopLevelTimer(), 0.0) << "stopped twice";
    EXPECT_TRUE(log->ContainsPart(". Duration: 0"));
}

TEST_F(LevelUtilityTest, TheTimerLinesNameTheTimes) {
    LevelUtility::StartLevelTimer();
    const auto started = LevelUtility::CurrentLevelTimeStat().StartTime;
    // The start time can be empty, so it is asserted before it is dereferenced in the next check.
    ASSERT_TRUE(started);
    EXPECT_TRUE(Logged("Timer has started at " + LevelUtility::DateTimeText(*started) + "."));
    // A fixed date shows the layout: month before day, two digits for each part and a four digit
    // year. The hour 09 shows the leading zero.
    EXPECT_EQ(LevelUtility::DateTimeText(std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} +
                                         std::chrono::hours{9} + std::chrono::minutes{41} + std::chrono::seconds{7}),
              "12/30/2026 09:41:07");
}

class LevelAnalyticsTest : public LongshotTests::AnalyticsFixture {
protected:
    // The order matters: the key phrase is set before the player data is initialised, and both
    // receivers are launched before the prerequisites are finished and the analytics module
    // starts.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The player data the level count lives in.
        data = std::make_unique<Testing::TempDataFolder>();
        Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase);
        PlayerDataManager::Instance().Initialize();
        // A fatal assertion, because the level count used by the level-up test lives in this data.
        ASSERT_TRUE(PlayerDataManager::IsReady());
        RecordingAdjust::RunLaunchEntry();
        RecordingFirebase::RunLaunchEntry();
        FinishPrerequisites();
        PellworthModule::Pellworth::Instance().Initialize();
    }
    // The temporary folder is released last, so it still exists while the base class tears down
    // whatever may use it.
    void TearDown() override {
        AnalyticsFixture::TearDown();
        data.reset();
    }

    std::unique_ptr<Testing::TempDataFolder> data;
};

TEST_F(LevelAnalyticsTest, LevelEventsGoToAdjustAndFirebaseAndConsumeTheirParameters) {
    // Parameters are not passed to the send call; they are stored beforehand in a slot for that
    // kind of event, and the matching send picks them up.
    LevelUtility::LevelStartExtraParameters() = EventParameters{{"attempt", 2}};
    LevelUtility::SendLevelStartEvents(12);
    LevelUtility::LevelCompleteExtraParameters() = EventParameters{{"duration", 40.0}};
    LevelUtility::SendLevelCompleteEvents(12);
    LevelUtility::LevelFailExtraParameters() = EventParameters{{"reason", "bullets"}, {"station", 3}};
    LevelUtility::SendLevelFailEvents(13);

    // Adjust gets one event name per send, built from the level number and the action, with no
    // value attached. The extra parameters do not reach it in this record.
    EXPECT_EQ(RecordingAdjust::Instance().received,
              (std::vector<LongshotTests::ReceivedEvent>{{"level12_start", std::nullopt},
                                                         {"level12_complete", std::nullopt},
                                                         {"level13_fail", std::nullopt}}));
    EXPECT_EQ(RecordingFirebase::Instance().calls,
              (std::vector<std::string>{"SendLevelStart", "SendLevelEnd", "SendLevelEnd"}));
    // Complete and fail both go to Firebase as SendLevelEnd and differ in the success flag: true
    // for level 12, false for level 13.
    EXPECT_EQ(RecordingFirebase::Instance().levelEvents,
              (std::vector<LevelEvent>{
                  {"SendLevelStart", "level12", std::nullopt, EventParameters{{"attempt", 2}}},
                  {"SendLevelEnd", "level12", true, EventParameters{{"duration", 40.0}}},
                  {"SendLevelEnd", "level13", false, EventParameters{{"reason", "bullets"}, {"station", 3}}}}));
    // Each slot must be empty after its own send, or old parameters would be attached to a later
    // level.
    EXPECT_FALSE(LevelUtility::LevelStartExtraParameters());
    EXPECT_FALSE(LevelUtility::LevelCompleteExtraParameters());
    EXPECT_FALSE(LevelUtility::LevelFailExtraParameters());

    // Parameters are consumed: the next events go without them.
    LevelUtility::SendLevelFailEvents(14);
    EXPECT_EQ(RecordingFirebase::Instance().levelEvents.back(), (LevelEvent{"SendLevelEnd", "level14", false, {}}));
}

TEST_F(LevelAnalyticsTest, LevelUpCountsTheLevelAndClearsItsParametersWhetherOrNotItSends) {
    // The starting level is read instead of assumed, so the checks are relative to whatever fresh
    // player data contains.
    const std::uint64_t before = PlayerData::Level();
    LevelUtility::LevelUpExtraParameters() = EventParameters{{"coins", 5}};
    // With both flags false the level is still counted and the parameters are still cleared, but
    // nothing is sent.
    LevelUtility::LevelUp(false, false);
    EXPECT_EQ(PlayerData::Level(), before + 1);
    EXPECT_FALSE(LevelUtility::LevelUpExtraParameters());
    EXPECT_TRUE(RecordingAdjust::Instance().received.empty());

    // Different values in the two rounds show which set was sent: the event must carry 7, not the
    // 5 that was dropped with the silent level-up.
    LevelUtility::LevelUpExtraParameters() = EventParameters{{"coins", 7}};
    LevelUtility::LevelUp(true, false);
    // The event names the level after counting. Two level-ups have happened, so it is the starting
    // value plus 2, although only the second one was sent.
    EXPECT_EQ(RecordingAdjust::Instance().received,
              (std::vector<LongshotTests::ReceivedEvent>{
                  {PellworthModule::PellworthUtility::GetLevelEventName(before + 2, "up"), std::nullopt}}));
    // A single recorded call also proves that the first, silent level-up did not reach Firebase.
    EXPECT_EQ(RecordingFirebase::Instance().calls, std::vector<std::string>{"SendLevelUp"});
    EXPECT_EQ(RecordingFirebase::Instance().levelEvents,
              (std::vector<LevelEvent>{
                  {"SendLevelUp", std::to_string(before + 2), std::nullopt, EventParameters{{"coins", 7}}}}));
    EXPECT_FALSE(LevelUtility::LevelUpExtraParameters());
    EXPECT_TRUE(log->ContainsPart("Level is now " + std::to_string(before + 2)));
}

/// A level object's behaviour that counts its hooks.
class CountingLevel final : public LevelBehaviourBase {
public:
    void Initialize() override { ++initialized; }
    void Dispose() override { ++disposed; }
    inline static int initialized = 0;
    inline static int disposed = 0;
};

class LevelKitTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        log = std::make_unique<Engine::LogCapture>();
        // Static counters outlive a single test, so they are set back before each one.
        CountingLevel::initialized = 0;
        CountingLevel::disposed = 0;
        // The path used here must match the one given to PrefabLevelBase, since the prefab is
        // looked up by that text.
        Engine::Prototypes::Register<CountingLevel>("Level/Level 1",
                                                    [](Engine::Object& root) { root.AddComponent<CountingLevel>(); });
        // The two scenes use separate build indexes: 0 is booted as the start scene and 4 is the
        // one a scene level loads on top of it.
        Engine::SceneManager::Register(0, "Start", [] {});
        Engine::SceneManager::Register(4, "Hunt", [] {});
        ASSERT_TRUE(Engine::Runtime::Boot(0));
    }
    void TearDown() override {
        log.reset();
        RuntimeFixture::TearDown();
    }

    bool Logged(const std::string& message) const { return log->Contains(Line(message)); }

    std::unique_ptr<Engine::LogCapture> log;
};

TEST_F(LevelKitTest, APrefabLevelIsLoadedByItsObjectAndUnloadedWithIt) {
    int loaded = 0;
    int loading = 0;
    int unloaded = 0;
    auto level = std::make_shared<PrefabLevelBase>("Level/Level 1");
    // The first callback reports the finished load and the second one its beginning. For a prefab
    // level both have run by the time LoadLevel returns, so no frame is needed before the checks.
    LevelUtility::LoadLevel(
        level, [&] { ++loaded; }, [&] { ++loading; });
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(CountingLevel::initialized, 1);
    ASSERT_NE(level->BehaviourBase(), nullptr);
    EXPECT_EQ(LevelUtility::CurrentLevel(), level);

    // A second load while a level is current is refused with a log line. The count staying at 1
    // shows that the refused level was not built.
    LevelUtility::LoadLevel(std::make_shared<PrefabLevelBase>("Level/Level 1"));
    EXPECT_TRUE(Logged("Current Level is not unloaded!"));
    EXPECT_EQ(CountingLevel::initialized, 1);

    LevelUtility::UnloadCurrentLevel([&] { ++unloaded; });
    // Unloading is given a frame before the checks, because the object's disposal and the callback
    // need not happen inside the call.
    Step();
    EXPECT_EQ(CountingLevel::disposed, 1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(LevelUtility::CurrentLevel(), nullptr);
    // Unloading with no current level only logs. It is called without a callback, which must be
    // accepted too.
    LevelUtility::UnloadCurrentLevel();
    EXPECT_TRUE(Logged("CurrentLevel is already null"));
}

TEST_F(LevelKitTest, ASceneLevelLoadsAdditivelyWithProgressAndUnloads) {
    std::vector<float> progress;
    // Subscribed before the load starts, so early progress values are not missed. Only their
    // presence is checked, not their number or size.
    SceneLevelBase::LevelLoadingProgress().Subscribe([&](float value) { progress.push_back(value); });
    bool loaded = false;
    bool unloaded = false;
    // The second argument of the level asks for its scene to become the active one, which is what
    // the build index check below relies on.
    LevelUtility::LoadLevel(std::make_shared<SceneLevelBase>(4, true), [&] { loaded = true; });
    // Scene loading spans several frames, so the test runs 60 of them and stops if the level is
    // still not loaded.
    Frames(60);
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().BuildIndex(), 4);
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 2) << "loaded beside the start scene";

    LevelUtility::UnloadCurrentLevel([&] { unloaded = true; });
    Frames(60);
    EXPECT_TRUE(unloaded);
    // Back to one scene: the start scene stays loaded while the level's scene is removed.
    EXPECT_EQ(Engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(LevelUtility::CurrentLevel(), nullptr);
}

TEST_F(LevelKitTest, LevelAssetsReadTheirDescriptions) {
    // Reads the asset from JSON by its field names, so renaming a field changes the data format as
    // well as the code.
    const auto scene =
        nlohmann::json{{"Level", {{"_sceneIndex", 4}, {"_setAsActiveScene", true}}}}.get<SceneLevelBaseSO>();
    EXPECT_EQ(scene.Level->_sceneIndex, 4);
    EXPECT_TRUE(scene.Level->_setAsActiveScene);
    const auto prefab = nlohmann::json{{"Level", {{"_levelPrefab", "Level/Level 1"}}}}.get<PrefabLevelBaseSO>();
    EXPECT_EQ(prefab.Level->_levelPrefab, "Level/Level 1");
    // Text where a number belongs must fail with a JSON exception instead of leaving a default
    // scene index behind.
    EXPECT_THROW((nlohmann::json{{"Level", {{"_sceneIndex", "four"}}}}.get<SceneLevelBaseSO>()),
                 nlohmann::json::exception);
}

} // namespace
} // namespace QuillmereGames
