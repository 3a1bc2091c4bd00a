/*
 * Drives the hawk button and the flight it launches through a bare shot scene. SetUp arranges a
 * scene in which a click is allowed and counts flights, wins and achievements from static events.
 * A test then builds the button, adds targets, starts a level, usually forces the timer to ready,
 * and clicks. Fly plays the flight to its completion event, after which the tests read the button,
 * the time scale, the animals and the stored preferences. The order matters: settings and
 * purchases come before the button, and the level start comes before the timer is overridden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Analytics/MyAnalyticController.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Foundation/Storage/Encryptor.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/EagleButtonController.h"
#include "Game/Animals/EagleMechanic.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Interface/LevelMissionsBrain.h"
#include "Game/Shot/ShotFixture.h"
#include "Meta/StandInCalls.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/Simulated/SimulationPurchasingService.h"
#include "Purchases/Tradwell.h"
#include "UI/Localization/ILocalizeService.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {
namespace {

using QuillmereGames::TradwellModule::SimulationPurchasingService;
using QuillmereGames::TradwellModule::Tradwell;
using QuillmereGames::TuckeryModule::Tuckery;

constexpr const char* Phrase =
    "EagleTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh";

/// The one text the button asks for, in English.
class LevelLeftTexts final : public QuillmereGames::Localization::ILocalizeService {
public:
    std::string ActiveLanguage() const override { return "en"; }
    void InitializeDefault() override {}
    void Change(const std::string&) override {}
    void ChangeBySystemLanguage(Engine::SystemLanguage) override {}
    // Falls back only when TryGet finds nothing; the one known key ignores the fallback.
    std::string Get(std::string_view key, std::string_view fallback) const override {
        std::string text;
        return TryGet(key, text) ? text : std::string(fallback);
    }
    bool TryGet(std::string_view key, std::string& value) const override {
        // An unknown key empties the caller's value and counts as not found, because the result is
        // judged by whether the text is empty.
        value = key == "InGame_LevelLeft" ? "Levels left: %x%" : "";
        return !value.empty();
    }
    void InvokeLanguageChangeWhenReady() override {}
};

// Holds the button and the counters that the event handlers raise. The counters only grow within a
// scene, so tests compare them with an earlier value or rely on a fresh fixture.
class EagleTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // Set before any button is built; the test for the switched-off hawk turns it back off
        // before calling MakeButton.
        GeneralSettings::Settings()->hawkEnabled = true;
        EagleMechanic::RegisterTemplate();
        QuillmereGames::Localization::Polyglen::Instance()->MainService(std::make_shared<LevelLeftTexts>());
        // A hidden scope button or a raised scope refuses the click, so both are put in the
        // permitting state here.
        cameras->_scopeCamera->sniperButton->SetActive(true);
        ScopeCamera::isScopeReady = false;
        EagleMechanic::OnEagleStarted.Subscribe([this] { ++started; });
        EagleMechanic::OnEagleCompleted.Subscribe([this] { ++completed; });
        // Keeps key and reward in order of arrival, so a test can check that a kill is rewarded
        // once and with the right amount.
        Animal::OnInLevelAchivement.Subscribe(
            [this](const std::string& key, const std::int32_t& reward) { achievements.emplace_back(key, reward); });
        LevelsBrain::OnLevelCompleted.Subscribe([this] { ++wins; });
    }

    /// The inventory and the purchase module over the simulated store, ready; with `owned` the
    /// inventory holds the weekly subscription.
    void StartPurchases(bool owned) {
        // The key phrase is in place before the inventory initializes.
        QuillmereGames::Encryptor::SetKeyPhrase(Phrase);
        Tuckery::Instance().Initialize();
        // Waits at most 100 steps of 0.1 s, that is 10 s, so an inventory that never gets ready
        // fails the assertion below instead of hanging the run.
        for (int frame = 0; frame < 100 && !Tuckery::Instance().Ready(); ++frame) {
            Step(0.1);
        }
        ASSERT_TRUE(Tuckery::Instance().Ready());
        // The subscription enters the inventory before the purchase module starts, so ownership is
        // already settled when the module and later the button come up.
        if (owned) {
            Tuckery::AddItem("com.fernhollow.longshot.subs.weekly", 1);
        }
        SimulationPurchasingService::RunLaunchEntry();
        Tradwell::Instance().Initialize();
        for (int frame = 0; frame < 100 && !Tradwell::Instance().Ready(); ++frame) {
            Step(0.1);
        }
        ASSERT_TRUE(Tradwell::Instance().Ready());
    }

    EagleButtonController* MakeButton() {
        Engine::Object* screen = Engine::Object::Create("GameplayUIController");
        hawkButton = EagleButtonController::Build(*screen);
        // Gives the new component one frame before a test reads or changes it.
        Step();
        return hawkButton;
    }

    /// The button's part of a level start (the level manager's would walk the character off).
    void StartLevel(int level) {
        // The number must be set first, because the handler chooses between lock, hint and timer
        // by level. Calling the handler directly leaves the other subscribers of the level start
        // event alone.
        LevelsBrain::LevelNumber(level);
        hawkButton->OnLevelStarted();
    }

    /// Clicks the button and, when a hawk went out, plays the flight to its end; true when one went.
    bool Fly() {
        // Remembering the count lets Fly be used again after an earlier flight: only a completion
        // after this click ends the loop.
        const int before = completed;
        hawkButton->button->Click();
        // An empty handle right after the click means the button refused it, so there is nothing
        // to wait for.
        if (!hawkButton->_currentEagle) {
            return false;
        }
        // The frame limit turns a flight that never ends into a false result.
        for (int frame = 0; frame < 2000 && completed == before; ++frame) {
            Step();
        }
        return completed > before;
    }

    /// A fresh process and scene for the next row of a table.
    void Again() {
        // The old scene goes down before the counters are cleared, so nothing raised during
        // TearDown leaks into the next row. hawkButton is not reset here; call MakeButton again
        // before using it.
        TearDown();
        started = completed = wins = 0;
        achievements.clear();
        SetUp();
    }

    float Alpha() const { return hawkButton->canvasGroup->alpha; }
    std::string Timer() const { return hawkButton->timerText->text; }
    static bool Shown(const Engine::ObjectHandle& handle) { return handle->ActiveSelf(); }

    EagleButtonController* hawkButton = nullptr;
    int started = 0;
    int completed = 0;
    int wins = 0;
    std::vector<std::pair<std::string, std::int32_t>> achievements;
};

// One row of the cooldown table. The owned flag has an effect only when purchases is true, and
// seconds is the full length of the cooldown expected after a flight.
struct CooldownCase {
    const char* name;
    bool purchases;
    bool owned;
    int seconds;
};

class EagleCooldownTest : public EagleTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(EagleCooldownTest, AfterAFlightTheCounterCountsDownWholeSecondsOfGameTimeUntilTheHawkIsReady) {
    const CooldownCase& row = GetParam();
    // Purchases have to be ready before the button exists, since IsSubscripted is checked straight
    // after MakeButton.
    if (row.purchases) {
        StartPurchases(row.owned);
    }
    MakeButton();
    EXPECT_EQ(hawkButton->IsSubscripted, row.owned);
    Target(glm::vec3(0.0f, 0.0f, 20.0f));
    // A second target survives the flight. With only one, the station would be cleared and the
    // level would be won or the character would walk on, disturbing the cooldown.
    Target(glm::vec3(2.0f, 0.0f, 20.0f));
    // A stored 1 marks the taught flight as done, which keeps the hint out of the test.
    Engine::Preferences::SetInt("hawk_tutorial", 1);
    StartLevel(10);
    // Zero means a ready hawk, not a cooldown that has just begun; a value such as 3 means 3 s
    // have already passed.
    hawkButton->SetTimer(0.0f);
    ASSERT_TRUE(Fly());
    Step(); // the flight's end is in this frame's timeline; the count starts with the next

    // The list opens with the full count and gains one entry per second. With 5 s it collects 5,
    // then 4, 3, 2 and 1 from the four passes of the loop.
    std::vector<std::string> shown{Timer()};
    for (int second = 1; second < row.seconds; ++second) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            Step(0.25);
        }
        shown.push_back(Timer());
        // Checked at each second, so a hawk that is ready too early is reported with the second at
        // which it happened.
        ASSERT_FALSE(hawkButton->isTimeReady) << second;
    }
    std::vector<std::string> expected;
    for (int left = row.seconds; left >= 1; --left) {
        expected.push_back(std::to_string(left));
    }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(Shown(hawkButton->timerParent));
    // The last second is played apart from the loop, because at its end the label is hidden and
    // the hawk is ready instead of showing 0.
    for (int quarter = 0; quarter < 4; ++quarter) {
        Step(0.25);
    }
    EXPECT_TRUE(hawkButton->isTimeReady);
    EXPECT_FALSE(Shown(hawkButton->timerParent));
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(Engine::Preferences::GetFloat("currentTime", -1.0f), 0.0f);
}

// Only an owned subscription shortens the cooldown, from 120 s to 5 s. The last row never starts
// the purchase module and must still get the long cooldown.
INSTANTIATE_TEST_SUITE_P(Ownership, EagleCooldownTest,
                         ::testing::Values(CooldownCase{"Subscribed", true, true, 5},
                                           CooldownCase{"NotSubscribed", true, false, 120},
                                           CooldownCase{"ProductNotToBeHad", false, false, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EagleTest, TheCooldownStandsStillWhileTheGameIsPaused) {
    MakeButton();
    StartLevel(10);
    hawkButton->SetTimer(3.0f);
    EXPECT_EQ(Timer(), "117");
    // Frames go on but game time stands still, so a counter fed by real time would move during
    // these 120 steps and fail the exact comparison.
    Engine::Time::SetTimeScale(0.0);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
    }
    EXPECT_EQ(hawkButton->currentTime, 3.0f);
    Engine::Time::SetTimeScale(1.0);
    // One second of game time takes currentTime from 3 to 4, so the label goes from 117 to 116 and
    // the ring fills to 4 / 120, about 0.033.
    for (int quarter = 0; quarter < 4; ++quarter) {
        Step(0.25);
    }
    EXPECT_EQ(hawkButton->currentTime, 4.0f);
    EXPECT_EQ(Timer(), "116");
    EXPECT_NEAR(hawkButton->fillImage->FillAmount(), 4.0f / 120.0f, 1e-6f);
}

TEST_F(EagleTest, BeforeLevelFiveTheButtonShowsTheLockWithTheLevelsLeftAndIgnoresClicks) {
    MakeButton();
    Target(glm::vec3(0.0f, 0.0f, 20.0f));
    LevelsBrain::LevelNumber(4);
    // Raising the event itself, unlike StartLevel, also proves that the button is subscribed to
    // it.
    LevelsBrain::OnLevelStarted.Raise();

    EXPECT_TRUE(Shown(hawkButton->lockParent));
    EXPECT_FALSE(Shown(hawkButton->timerParent));
    EXPECT_FALSE(Shown(hawkButton->tutorialParent));
    // The hawk opens on level 5, so on level 4 the %x% in the text becomes 5 - 4 = 1.
    EXPECT_EQ(hawkButton->lockerText->text, "Levels left: 1");
    EXPECT_FALSE(hawkButton->bgImage->Enabled());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(Fly());
    EXPECT_EQ(started, 0);
    // A click on the locked button must not use up the lesson, which is still due on level 5.
    EXPECT_FALSE(Engine::Preferences::HasKey("hawk_tutorial"));
}

TEST_F(EagleTest, TheHintTeachesTheFirstFlightOnLevelsFiveToEightOnly) {
    struct Row {
        int level;
        bool hint;
    };
    MakeButton();
    // The rows sit on the edges of the range: 5 and 8 are the first and last levels with a hint, 9
    // is the first without.
    for (const Row row : {Row{5, true}, Row{8, true}, Row{9, false}, Row{40, false}}) {
        // Cleared before each row so that readiness can come only from the hint, which hands out
        // the first flight without a cooldown.
        hawkButton->isTimeReady = false;
        StartLevel(row.level);
        EXPECT_EQ(Shown(hawkButton->tutorialParent), row.hint) << row.level;
        EXPECT_EQ(hawkButton->isTimeReady, row.hint) << row.level;
        EXPECT_EQ(hawkButton->isTutorial, row.hint) << row.level;
        // Ends the lesson by hand, so the next row does not inherit it from this one.
        hawkButton->isTutorial = false;
    }
}

TEST_F(EagleTest, TheTaughtFlightSetsPlayOnAgainAndLaterLevelsShowNoHint) {
    MakeButton();
    Target(glm::vec3(0.0f, 0.0f, 20.0f));
    // One animal stays alive, so the level goes on and the return of isGamePlay can be seen. The
    // next test covers the flight that ends the level.
    Target(glm::vec3(2.0f, 0.0f, 20.0f));
    StartLevel(6);
    ASSERT_TRUE(hawkButton->isTimeReady);
    // The tutorial holds play while it points at the button.
    LevelsBrain::isGamePlay = false;

    ASSERT_TRUE(Fly());

    EXPECT_TRUE(LevelsBrain::isGamePlay);
    EXPECT_FALSE(Shown(hawkButton->tutorialParent));
    EXPECT_EQ(Engine::Preferences::GetInt("hawk_tutorial"), 1);
    // Level 7 is still within the hint's range, so it is the stored hawk_tutorial that suppresses
    // the hint here, and the running cooldown shows in its place.
    StartLevel(7);
    EXPECT_FALSE(Shown(hawkButton->tutorialParent));
    EXPECT_FALSE(hawkButton->isTimeReady);
    EXPECT_TRUE(Shown(hawkButton->timerParent));
}

TEST_F(EagleTest, ATaughtFlightThatWinsTheLevelLeavesPlayOff) {
    MakeButton();
    // With a single station and a single target the flight clears the level, so the end of the
    // lesson must not switch play on again after the win.
    manager->stationDatas.resize(1);
    Target(glm::vec3(0.0f, 0.0f, 20.0f));
    StartLevel(6);

    ASSERT_TRUE(Fly());

    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(LevelsBrain::isGamePlay);
    // The win has already moved the level number on from 6 to 7.
    EXPECT_EQ(LevelsBrain::LevelNumber(), 7);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(hawkButton->canTimerTick);
}

TEST_F(EagleTest, AClickThatIsRefusedSendsNoHawkAndKeepsItReady) {
    struct Row {
        const char* why;
        std::function<void()> arrange;
    };
    // Each row breaks one condition of an otherwise acceptable click. The lambdas look up
    // character, cameras, manager and the button only when called, so they reach the objects of
    // the scene that Again has just built.
    const Row rows[] = {
        {"walking", [this] { character->isWalk = true; }},
        {"scope up", [] { ScopeCamera::isScopeReady = true; }},
        {"scope button hidden", [this] { cameras->_scopeCamera->sniperButton->SetActive(false); }},
        {"only passive animals",
         [this] { manager->stationDatas[0].animalMoves.front()->animalType = AnimalType::PassiveAnimal; }},
        {"a hawk already out",
         [this] {
             // Fills the handle the button checks without going through a click, so the hawk
             // counts as out although none was launched.
             hawkButton->_currentEagle =
                 Engine::Handle<EagleMechanic>(Engine::Object::Create("Hawk")->AddComponent<EagleMechanic>());
         }},
    };
    for (const Row& row : rows) {
        Again();
        MakeButton();
        Target(glm::vec3(0.0f, 0.0f, 20.0f));
        Engine::Preferences::SetInt("hawk_tutorial", 1);
        StartLevel(10);
        hawkButton->SetTimer(0.0f);
        // Runs last, when the hawk is ready and the level started, so the row's own condition is
        // the only reason left for a refusal.
        row.arrange();
        // Counted after the arrangement, so a start raised while arranging is not blamed on the
        // click.
        const int hawksBefore = started;

        hawkButton->button->Click();

        EXPECT_EQ(started, hawksBefore) << row.why;
        EXPECT_TRUE(hawkButton->isTimeReady) << row.why;
        EXPECT_EQ(Alpha(), 1.0f) << row.why;
    }
}

TEST_F(EagleTest, TheFlightEasesTheTimeScaleFreezesTheTargetAndKillsItWithAHundredOnAllOrgans) {
    MakeButton();
    auto* target = Target(glm::vec3(0.0f, 0.0f, 20.0f));
    Target(glm::vec3(2.0f, 0.0f, 20.0f));
    Engine::Preferences::SetInt("hawk_tutorial", 1);
    StartLevel(10);
    hawkButton->SetTimer(0.0f);
    // Drops the calls recorded during setup, leaving only those the click causes.
    StandInCalls::Clear();
    // Stands in the scene to be hidden by the launch and shown again when the flight ends.
    Engine::Object* missions = Engine::Object::Create("LevelMissions");
    missions->AddComponent<LevelMissionsBrain>();

    hawkButton->button->Click();
    EXPECT_FALSE(missions->ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.25);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(cameras->_scopeCamera->sniperButton->ActiveSelf());
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnHawkExecuted"),
              std::vector<std::string>{"MyAnalyticController.OnHawkExecuted level_index=10 event=hawk_executed"});
    // The button empties _currentEagle when the flight ends, so a separate handle is needed to
    // watch the hawk's root being hidden first and destroyed later.
    const Engine::ObjectHandle hawkRoot(hawkButton->_currentEagle->GetObject());
    Engine::Object* hawk = hawkButton->_currentEagle->eagleObj.Get();
    const float startHeight = hawk->GetTransform().Position().y;
    EXPECT_FLOAT_EQ(startHeight, character->GetTransform()->Position().y + 5.0f);

    // Starts at the scale set by the click, so the loop can only lower it.
    double lowest = 1.25;
    double frozenAt = -1.0;
    const double begin = Engine::Time::GameTime();
    // Bounded by 20 s of game time, which runs at the eased scale and not with the number of
    // frames.
    while (completed == 0 && Engine::Time::GameTime() - begin < 20.0) {
        Step();
        lowest = std::min(lowest, Engine::Time::TimeScale());
        // Records only the first frame in which the target's agent is slowed to 0.01; the negative
        // start value marks that it has not happened yet.
        if (frozenAt < 0.0 && target->_agent && target->_agent->speed == 0.01f) {
            frozenAt = Engine::Time::GameTime() - begin;
        }
    }
    ASSERT_EQ(completed, 1);
    // The scale is sampled once per frame and may miss the exact minimum, hence the tolerance.
    EXPECT_NEAR(lowest, 0.2, 0.02);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0);
    EXPECT_NEAR(frozenAt, 0.55 + 1.3, 0.05);
    // The exact list also rules out a second hit or a hit on a single organ.
    EXPECT_EQ(target->hits, (std::vector<std::pair<int, OrganType>>{{100, OrganType::All}}));
    EXPECT_TRUE(target->isDeath());
    EXPECT_EQ(achievements, (std::vector<std::pair<std::string, std::int32_t>>{{"Archivement_Hawk", 200}}));
    EXPECT_TRUE(cameras->_scopeCamera->sniperButton->ActiveSelf());
    EXPECT_TRUE(missions->ActiveSelf());
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Timer(), "120");
    EXPECT_FALSE(hawkButton->_currentEagle);
    ASSERT_TRUE(hawkRoot);
    EXPECT_FALSE(hawkRoot->ActiveSelf());
    // The root is only inactive when the flight completes; its destruction follows within these
    // frames.
    Frames(70);
    EXPECT_FALSE(hawkRoot);
}

TEST_F(EagleTest, TheHawkFliesAtTheFirstLivingMainAnimalABossIncluded) {
    MakeButton();
    // Leaves one station, so killing its only animal also wins the level.
    manager->stationDatas.resize(1);
    TestAnimal made;
    auto* boss = MakeVariant<BossAnimal>(glm::vec3(0.0f, 0.0f, 20.0f), made);
    boss->isBossAnimal = true;
    // Equal to the damage of the hawk's single hit, so one flight is enough to kill the boss.
    boss->lifeCount = 100;
    Step();
    Engine::Preferences::SetInt("hawk_tutorial", 1);
    StartLevel(10);
    hawkButton->SetTimer(0.0f);

    ASSERT_TRUE(Fly());

    EXPECT_TRUE(boss->isDeath());
    EXPECT_EQ(achievements.size(), 1u);
    EXPECT_EQ(wins, 1);
}

TEST_F(EagleTest, AStationTheFlightClearsWinsOnTheLastStationElseTheCharacterWalksOnAfterOnePointThreeSeconds) {
    // Expected outcome for a number of stations and targets. No row both wins and walks: a win
    // ends the level, and walking on needs a cleared station with another after it.
    struct Row {
        const char* name;
        int stations;
        int targets;
        bool boss;
        int wins;
        bool walks;
    };
    // A dead boss wins on its own 1.3 s after its death; the flight's end comes before that.
    for (const Row row :
         {Row{"last station", 1, 1, false, 1, false}, Row{"station before the last", 2, 1, false, 0, true},
          Row{"animals left", 2, 2, false, 0, false}, Row{"dead boss listed first", 2, 1, true, 1, false}}) {
        // Wins, subscriptions and stations would otherwise carry over from the previous row.
        Again();
        MakeButton();
        manager->stationDatas.resize(static_cast<std::size_t>(row.stations));
        for (int index = 0; index < row.targets; ++index) {
            const glm::vec3 at(2.0f * static_cast<float>(index), 0.0f, 20.0f);
            if (row.boss) {
                TestAnimal made;
                MakeVariant<BossAnimal>(at, made)->isBossAnimal = true;
            } else {
                Target(at);
            }
        }
        Engine::Preferences::SetInt("hawk_tutorial", 1);
        StartLevel(10);
        hawkButton->SetTimer(0.0f);
        int left = 0;
        Character::OnLeaveStationMove.Subscribe([&left] { ++left; });

        ASSERT_TRUE(Fly()) << row.name;
        // Read straight after the flight, before the boss's own delayed win could arrive, so in
        // the boss row the win comes from the flight's end.
        EXPECT_EQ(wins, row.wins) << row.name;
        // The 1.3 s delay falls between 70 and 80 frames: after 70 nobody may have left, and after
        // 10 more the character must be walking if the row says so.
        Frames(70);
        EXPECT_EQ(left, 0) << row.name;
        Frames(10);
        EXPECT_EQ(left > 0, row.walks) << row.name;
    }
}

TEST_F(EagleTest, TheButtonHidesOnJeepLevelsUnderTheScopeInTheBulletCameraAndAfterTheEnd) {
    MakeButton();
    StartLevel(10);
    ScopeCamera::OnScopeStateChanged.Raise(true);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(hawkButton->canvasGroup->blocksRaycasts);
    ScopeCamera::OnScopeStateChanged.Raise(false);
    EXPECT_EQ(Alpha(), 1.0f);

    // Puts the button in the middle of a cooldown, so that the bullet camera has a running timer
    // to stop.
    hawkButton->SetTimer(10.0f);
    SniperShoot::OnSlowmotionExecuted.Raise();
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(hawkButton->canTimerTick);

    // Starts the level afresh, so the hiding checked next belongs to the finish event and not to
    // the bullet camera.
    StartLevel(10);
    LevelsBrain::OnLevelFinished.Raise();
    EXPECT_EQ(Alpha(), 0.0f);

    manager->isJeepLevel = true;
    StartLevel(10);
    EXPECT_EQ(Alpha(), 0.0f);
    // Lowering the scope brings the button back on an ordinary level, but it must not do so on a
    // jeep level.
    ScopeCamera::OnScopeStateChanged.Raise(false);
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(EagleTest, WithTheHawkSwitchedOffTheButtonIsNotThere) {
    // Undoes what SetUp switched on, and has to come before the button is built.
    GeneralSettings::Settings()->hawkEnabled = false;
    MakeButton();
    EXPECT_FALSE(hawkButton->GetObject()->ActiveSelf());
}

TEST_F(EagleTest, TheCatalogueCountsTheFlightsAndMarksTheThird) {
    // Lets the scene's first frame pass, so that the Clear after it also removes whatever that
    // frame recorded.
    Step();
    StandInCalls::Clear();
    for (int flight = 0; flight < 4; ++flight) {
        MyAnalyticController::OnHawkExecuted();
    }
    EXPECT_EQ(Engine::Preferences::GetInt("hawk_count"), 4);
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.hawk_executed_3times").size(), 1u);
    // Two flights fill entries 0 and 1, so the marker at index 2 is recorded ahead of the third
    // flight's own entry. The fourth flight must not add another.
    EXPECT_EQ(StandInCalls::All()[2], "MyAnalyticController.hawk_executed_3times");
    EXPECT_EQ(StandInCalls::StartingWith("MyAnalyticController.OnHawkExecuted").size(), 4u);
}

} // namespace
} // namespace Kestrine
