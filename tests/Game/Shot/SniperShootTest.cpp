/*
 * Fires the rifle by touch and release and checks what reaches the animals, the bullet counters,
 * the level events and the cameras. The usual path is to place animals with Target, run one Step
 * so that the scene takes them in, and call Release, whose second Step is the frame that fires.
 * Shots and Hits are differences from totals read in SetUp, because the difficulty's counters are
 * static. Tests that loop over cases in new scenes call TearDown and SetUp themselves, so whatever
 * SetUp prepares must bear being prepared several times in one test.
 */
#include "Game/Shot/SniperShoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/Animal.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Audio/PlayingAudioData.h"
#include "Game/Interface/FatalShootPanel.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/Traps.h"
#include "Game/Shot/Bullet.h"
#include "Game/Shot/ShotFixture.h"

namespace Kestrine {
namespace {

using HitList = std::vector<std::pair<int, OrganType>>;

// Keeps what the three level events announce, in order of arrival, so that a test can compare
// whole lists after a shot. The handlers capture the test object and write straight into its
// lists.
class SniperShootTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        // The looping tests run SetUp again on the same object. Without clearing, the achievement
        // of the first ray case would still be in the list when the next case expects none.
        achievements.clear();
        failures.clear();
        nextStation.clear();
        Animal::OnInLevelAchivement.Subscribe(
            [this](const std::string& key, const std::int32_t& reward) { achievements.emplace_back(key, reward); });
        LevelsBrain::OnLevelFailed.Subscribe(std::function<void(const std::int32_t&, const std::string&)>(
            [this](const std::int32_t& stage, const std::string& reason) {
                // Stage and reason become one string, so a failure is compared as "1 out_of_ammo".
                failures.push_back(std::to_string(stage) + " " + reason);
            }));
        SniperShoot::OnGoToNextStation.Subscribe(
            std::function<void(const bool&)>([this](const bool& value) { nextStation.push_back(value); }));
    }

    std::vector<std::pair<std::string, std::int32_t>> achievements;
    std::vector<std::string> failures;
    std::vector<bool> nextStation;
};

// The animal stands 4 m aside with a body 1 m wide, so the ray along x = 0 passes it. The miss
// still costs a bullet, 5 to 4, and the untouched animal runs.
TEST_F(SniperShootTest, AMissCountsOneShotWithoutAHitAndTheStationFlees) {
    RecordingAnimal* aside = Target({4.0f, 0.0f, 10.0f});
    Step();
    Release();
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Hits(), 0);
    EXPECT_EQ(manager->bulletCount, 4);
    EXPECT_EQ(manager->usedBulletCount, 1);
    EXPECT_TRUE(aside->hits.empty());
    EXPECT_EQ(aside->animalMoveMoveState, AnimalMoveState::Run);
}

TEST_F(SniperShootTest, TheRayCollectsLiveAnimalsUpToAFailAnimalOrTheGround) {
    struct Case {
        const char* name;
        bool failInFront;
        bool deadInFront;
        bool wallBetween;
        HitList front;
        HitList behind;
        int hits;
    };
    const Case cases[] = {
        {"two live main animals", false, false, false, {{1, OrganType::All}}, {{1, OrganType::All}}, 2},
        // The bullet stops in the animal that must not be shot.
        {"a fail animal in front", true, false, false, {{1, OrganType::All}}, {}, 1},
        {"a dead animal in front", false, true, false, {}, {{1, OrganType::All}}, 1},
        {"ground between", false, false, true, {{1, OrganType::All}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Both hearts sit aside, so a body hit of power 1 on OrganType::All is the only hit
        // expected here. A life of 0 makes the front animal dead before the shot.
        RecordingAnimal* front = Target({0.0f, 0.0f, 8.0f}, false, c.deadInFront ? 0 : 1,
                                        c.failInFront ? AnimalType::FailAnimal : AnimalType::MainAnimal);
        RecordingAnimal* behind = Target({0.0f, 0.0f, 14.0f}, false);
        // A live main animal off the line stays behind, so killing the ones under the cross does
        // not clear the station.
        Target({5.0f, 0.0f, 10.0f});
        if (c.wallBetween) {
            // At z = 11 the wall stands between the animals at 8 and 14: the ray meets the front
            // one first and ends before the second.
            Wall(11.0f);
        }
        Step();
        Release();
        EXPECT_EQ(front->hits, c.front);
        EXPECT_EQ(behind->hits, c.behind);
        EXPECT_EQ(Hits(), c.hits);
        // One release counts as many shots as animals it strikes: two pierced animals give 2 shots
        // and 2 hits. Only a miss counts a shot without a hit.
        EXPECT_EQ(Shots(), c.hits == 0 ? 1 : c.hits);
        // Piercing needs two animals struck by one release. Only the first case has 1 + 1 = 2; the
        // others strike one animal and must earn no achievement.
        const bool piercing = c.front.size() + c.behind.size() > 1;
        EXPECT_EQ(achievements.size(), piercing ? 1u : 0u);
        if (piercing) {
            EXPECT_EQ(achievements.front(), std::make_pair(std::string("Archivement_PiercingShot"), std::int32_t{500}));
        }
    }
}

TEST_F(SniperShootTest, AHeartHitCountsThreeAndTheHeartABodyHitOne) {
    const struct {
        bool heartOnLine;
        HitList hits;
    } cases[] = {{true, {{3, OrganType::Heart}}}, {false, {{1, OrganType::All}}}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        // Five lives let the animal survive either hit, so the power can be read from what is
        // left: 5 - 3 = 2 after the heart, 5 - 1 = 4 after the body.
        RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f}, c.heartOnLine, 5);
        Target({5.0f, 0.0f, 10.0f});
        Step();
        Release();
        EXPECT_EQ(animal->hits, c.hits) << "heart on line " << c.heartOnLine;
        EXPECT_EQ(animal->lifeCount, 5 - c.hits.front().first);
    }
}

TEST_F(SniperShootTest, EveryReleaseSoundsTheRifleAndAnOrganHitLabelsItsOrgan) {
    for (const bool heartOnLine : {true, false}) {
        SCOPED_TRACE(heartOnLine);
        TearDown();
        SetUp();
        FatalShootPanel::RegisterTemplate(UIBrain::FatalShootPanelTemplate);
        Target({0.0f, 0.0f, 10.0f}, heartOnLine, 5);
        Target({5.0f, 0.0f, 10.0f});
        Step();
        Release();
        const auto& playing = AudioBrain::Instance()->PlayingAudios();
        // The sound is recognised by the name of the object that carries its source. An entry
        // without a source is passed over before that name is read.
        EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [](const PlayingAudioData& sound) {
            return sound.AudioSource && sound.AudioSource->GetObject()->Name() == "RifleShot";
        }));
        EXPECT_EQ(Engine::Object::FindObjectsOfType<FatalShootPanel>(true).size(), heartOnLine ? 1u : 0u);
        EXPECT_EQ(manager->heartShotsCountInLevel, heartOnLine ? 1 : 0);
    }
}

// One ray goes through both animals, but only the rear heart lies on it; the front one's is 0.4 m
// above. The organ must be credited to its own animal, so the front takes 1 and the rear 3. Both
// keep lives left of their 5.
TEST_F(SniperShootTest, AnOrganBehindTheFirstAnimalIsNoOrganHitForIt) {
    RecordingAnimal* front = Target({0.0f, 0.0f, 8.0f}, false, 5);
    RecordingAnimal* behind = Target({0.0f, 0.0f, 14.0f}, true, 5);
    Step();
    Release();
    EXPECT_EQ(front->hits, (HitList{{1, OrganType::All}}));
    EXPECT_EQ(behind->hits, (HitList{{3, OrganType::Heart}}));
}

TEST_F(SniperShootTest, ClearingAStationThatIsNotTheLastSendsTheCharacterOnAfterOnePointThreeSeconds) {
    Engine::Object* next = Engine::Object::Create("Station 1");
    next->GetTransform().SetPosition({0.0f, 0.0f, 3.0f});
    manager->stationDatas[1].target = next;
    Target({0.0f, 0.0f, 10.0f}, false);
    Step();
    Release();
    // The event comes with the shot itself, while stationIndex changes only after the delay. That
    // is why the clock is read here, before the wait.
    EXPECT_EQ(nextStation, std::vector<bool>{false});
    EXPECT_TRUE(failures.empty());
    const double shotAt = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([this] { return manager->stationIndex == 1; }, 2.0));
    EXPECT_NEAR(Engine::Time::GameTime() - shotAt, SniperShoot::GoToNextStationDelay, 0.05);
}

TEST_F(SniperShootTest, TheLastBulletFailsOutOfAmmoUnlessTheLevelIsDrivenFromAJeep) {
    for (bool jeep : {false, true}) {
        TearDown();
        SetUp();
        manager->isJeepLevel = jeep;
        manager->bulletCount = 1;
        // With three stations, index 1 is not the last one, so the shot is not a final shot.
        manager->stationIndex = 1;
        manager->stationDatas.resize(3);
        manager->stationDatas[1] = manager->stationDatas[0];
        // A body hit takes 1 of 5 lives, so the animal survives while the only bullet is spent.
        // The station is not cleared, which leaves the empty rifle as the outcome.
        Target({0.0f, 0.0f, 10.0f}, false, 5);
        // The station was copied before Target made its animal. Taking the moves again gives
        // station 1 the list as it stands now.
        manager->stationDatas[1].animalMoves = manager->stationDatas[0].animalMoves;
        Step();
        Release();
        EXPECT_EQ(failures, jeep ? std::vector<std::string>{} : std::vector<std::string>{"1 out_of_ammo"})
            << "jeep " << jeep;
        EXPECT_EQ(manager->bulletCount, 0);
    }
}

// One station, one animal and one bullet make this shot both the last chance and the win, so
// running out of ammunition must not be reported first. The release only launches the bullet and
// stops the time scale; the heart hit of power 3 arrives at the impact.
TEST_F(SniperShootTest, AFinalShotWithTheLastBulletFliesInTheBulletCameraAndWinsTheLevel) {
    manager->stationDatas.resize(1);
    manager->bulletCount = 1;
    RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f}, true);
    Step();
    std::vector<int> slowMotion;
    SniperShoot::OnSlowmotionExecuted.Subscribe([&] { slowMotion.push_back(1); });
    Release();
    EXPECT_EQ(slowMotion.size(), 1u);
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0);
    EXPECT_TRUE(animal->hits.empty()) << "the bullet hits at its impact";
    EXPECT_NE(Engine::Object::FindFirstObjectOfType<Bullet>(), nullptr);
    EXPECT_EQ(rifle->distance, 10);
    // Play ends on a win and on a failure alike, so the checks after the wait are what tell them
    // apart.
    ASSERT_TRUE(RunUntil([] { return !LevelsBrain::isGamePlay; }, 10.0));
    EXPECT_EQ(animal->hits, (HitList{{3, OrganType::Heart}}));
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(LevelsBrain::isLevelFailed);
    EXPECT_EQ(LevelsBrain::completedLevelCount, 1);
}

TEST_F(SniperShootTest, AReleaseOverAButtonBeforeTheScopeIsReadyOrDuringTheStationDelayFiresNothing) {
    Engine::Object* canvas = Engine::CreateUIObject("Buttons");
    canvas->AddComponent<Engine::Canvas>();
    Engine::Object* button = Engine::CreateUIObject("Button", canvas);
    auto* rect = Engine::RectTransform::Of(button);
    // Anchors and pivot at 0 put the button's corner at the origin, so it covers 0 to 100 on both
    // axes: the touch at (50, 50) is on it and the one at (700, 300) is not.
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->sizeDelta = {100.0f, 100.0f};
    button->AddComponent<Engine::Image>();
    RecordingAnimal* animal = Target({0.0f, 0.0f, 10.0f});
    Step();
    const struct {
        const char* name;
        bool ready;
        glm::vec2 at;
        bool stageDelay;
    } cases[] = {{"over a button", true, {50.0f, 50.0f}, false},
                 {"scope not ready", false, {700.0f, 300.0f}, false},
                 {"station delay", true, {700.0f, 300.0f}, true}};
    // The cases share one scene on purpose: a shot in any of them would leave fewer than 5 bullets
    // for the checks that follow.
    for (const auto& c : cases) {
        character->_onStageDelay = c.stageDelay;
        Release(c.ready, c.at);
        EXPECT_EQ(manager->bulletCount, 5) << c.name;
        EXPECT_TRUE(animal->hits.empty()) << c.name;
    }
    character->_onStageDelay = false;
    Release();
    EXPECT_EQ(manager->bulletCount, 4) << "the same release fires once nothing holds it";
}

// The animal is out of the line, so the shot misses and the station stays in play while the recoil
// runs out. The accepted range is 0.32 to 0.38 seconds.
TEST_F(SniperShootTest, TheRecoilHoldsTheNextShotForAThirdOfASecondOfGameTime) {
    Target({4.0f, 0.0f, 10.0f});
    Step();
    Release();
    ASSERT_TRUE(rifle->_onShoot);
    const double firedAt = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([this] { return !rifle->_onShoot; }, 1.0));
    EXPECT_NEAR(Engine::Time::GameTime() - firedAt, 0.35, 0.03);
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

/// A trap that counts how often it is set off.
class CountingTrap : public Trap {
public:
    int fired = 0;
    // The base's ActivateTrap is not called, so setting this trap off changes nothing but the
    // count.
    void ActivateTrap() override { ++fired; }
};

TEST_F(SniperShootTest, AShotAtATrapSetsItOffCountsAHitAndStopsTheRay) {
    Engine::Object* object = Engine::Object::Create("Trap");
    object->SetLayer(GameLayers::Trap);
    object->GetTransform().SetPosition({0.0f, 0.0f, 6.0f});
    object->AddComponent<Engine::BoxCollider>();
    auto* trap = object->AddComponent<CountingTrap>();
    RecordingAnimal* behind = Target({0.0f, 0.0f, 10.0f});
    Step();
    // The rifle already knows of the trap after a plain frame, before any touch.
    EXPECT_TRUE(rifle->isTrap);
    Release();
    EXPECT_EQ(trap->fired, 1);
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_EQ(Shots(), 1);
    EXPECT_EQ(Hits(), 1);
}

TEST_F(SniperShootTest, ATrappedAnimalTurnsTheViewToTheCharacterCamera) {
    RecordingAnimal* trapped = Target({4.0f, 0.0f, 10.0f});
    Target({-4.0f, 0.0f, 10.0f});
    Step();
    cameras->OnScopeCamera();
    Step();
    // Guards the test's own start: if the character camera were already on, the check after Trap
    // would pass without any switch.
    ASSERT_FALSE(cameras->characterCamera->IsActiveAndEnabled());
    // No Step follows, so the cameras must change within this call.
    trapped->Trap();
    EXPECT_TRUE(cameras->characterCamera->IsActiveAndEnabled());
    EXPECT_FALSE(cameras->aimCamera->IsActiveAndEnabled());
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

// The station is the last, as in the bullet camera test, but the animal struck is a passive one.
// The hit therefore lands in the release itself, with no Bullet object and with time running at
// its normal scale.
TEST_F(SniperShootTest, AFinalShotThatCollectsNoMainAnimalIsAPlainHit) {
    manager->stationDatas.resize(1);
    RecordingAnimal* passive = Target({0.0f, 0.0f, 10.0f}, false, 1, AnimalType::PassiveAnimal);
    Step();
    Release();
    EXPECT_EQ(passive->hits, (HitList{{1, OrganType::All}}));
    EXPECT_EQ(Engine::Object::FindFirstObjectOfType<Bullet>(), nullptr);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0);
}

} // namespace
} // namespace Kestrine
