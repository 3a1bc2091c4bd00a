// The scope overlay of the game scene: raising, lowering, the immediate hide, the buttons it leaves,
// the aim marks and the helper arrow.

#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/UI/Image.h"
#include "Game/Cameras/CameraFixture.h"

using namespace Kestrine;

namespace {

// Logs the direction of every scope state change in states while tests advance the scope by known
// time steps. The event is static and outlives the test object, so SetUp subscribes after the base
// fixture is ready and TearDown unsubscribes before the base goes down. A subscription left behind
// would call Note on a destroyed object.
class ScopeCameraTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        ScopeCamera::OnScopeStateChanged.Subscribe({this, &ScopeCameraTest::Note});
    }
    void TearDown() override {
        ScopeCamera::OnScopeStateChanged.Unsubscribe({this, &ScopeCameraTest::Note});
        CameraFixture::TearDown();
    }
    void Note(const bool& rising) { states.push_back(rising); }

    void Raise() {
        scope->GetObject()->SetActive(true);
        scope->OnAnim();
    }
    bool Shown(const Engine::ObjectHandle& object) const { return object->ActiveSelf(); }

    std::vector<bool> states;
};

// The two steps bracket the limit: 0.1 s is still short of 0.11 s, and the further 0.02 s brings
// the total to 0.12 s.
TEST_F(ScopeCameraTest, TheScopeIsReadyOnlyOnceRaisedIn0Point11Seconds) {
    Raise();
    // No time has passed yet, so the event must come from within OnAnim itself, and exactly once.
    EXPECT_EQ(states, std::vector<bool>{true});
    Step(0.1);
    EXPECT_FALSE(ScopeCamera::isScopeReady) << "a release now fires nothing";
    Step(0.02);
    EXPECT_TRUE(ScopeCamera::isScopeReady);
    EXPECT_FLOAT_EQ(scope->blackBg.front()->Alpha(), 210.0f / 255.0f);
    EXPECT_FLOAT_EQ(scope->scopeImage->Alpha(), 0.94f);
    EXPECT_FLOAT_EQ(scope->xButton->Alpha(), 0.94f);
}

// The checks at 0.12 s and 0.15 s lie on either side of the 0.14 s duration. Readiness and the
// event already change within OffAnim, not when the fade ends.
TEST_F(ScopeCameraTest, LoweringTakes0Point14SecondsAndHidesTheOverlay) {
    Raise();
    Step(0.2);
    scope->OffAnim();
    EXPECT_FALSE(ScopeCamera::isScopeReady);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    Step(0.12);
    EXPECT_TRUE(scope->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(scope->blackBg.front()->Alpha(), 0.0f) << "the dark pieces fade first";
    Step(0.03);
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(scope->scopeImage->Alpha(), 0.0f);
}

TEST_F(ScopeCameraTest, LeavingDuringTheRaiseLeavesTheScopeNotReady) {
    Raise();
    Step(0.05);
    scope->OffAnim();
    // 0.3 s outlasts a whole raise and a whole lowering together (0.11 + 0.14 = 0.25), so a raise
    // still running would have set the flag by now.
    Step(0.3);
    EXPECT_FALSE(ScopeCamera::isScopeReady);
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
}

// Both starting values are needed. With false, a raise that survived the hide would set the flag
// at 0.11 s, well within the 0.25 s played; with true, the row shows that the hide does not clear
// it.
TEST_F(ScopeCameraTest, TheImmediateHideKillsARaiseAndKeepsTheFlag) {
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        ScopeCamera::isScopeReady = ready;
        Raise();
        Step(0.05);
        scope->ForceOffAnim();
        EXPECT_FALSE(scope->GetObject()->ActiveSelf());
        EXPECT_FALSE(Shown(scope->sniperButton));
        EXPECT_FALSE(Shown(scope->restartButton));
        EXPECT_EQ(states.back(), false);
        Step(0.2);
        EXPECT_EQ(ScopeCamera::isScopeReady, ready);
    }
}

TEST_F(ScopeCameraTest, TheEndOfALoweringShowsTheButtonsOnlyWhereTheyBelong) {
    struct Case {
        int level;
        bool gamePlay;
        bool walking;
        bool animalLeft;
        bool shown;
    };
    // The first row meets every condition for the buttons. Each later row breaks just one: the
    // level number, play, standing still, or an animal left at the station.
    for (const Case c :
         {Case{2, true, false, true, true}, Case{1, true, false, true, false}, Case{2, false, false, true, false},
          Case{2, true, true, true, false}, Case{2, true, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << c.gamePlay << c.walking << c.animalLeft);
        LevelsBrain::LevelNumber(c.level);
        LevelsBrain::isGamePlay = c.gamePlay;
        LevelManager* manager = MakeLevel(
            {Station({0, 0, 0}, c.animalLeft ? std::vector<Animal*>{MakeAnimal({0, 0, 20})} : std::vector<Animal*>{})});
        LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(manager);
        Raise();
        Step(0.2);
        character->isWalk = c.walking;
        // Without its agent the character cannot arrive, so it stays walking.
        character->_navMeshAgent->SetEnabled(!c.walking);
        scope->OffAnim();
        Step(0.2);
        EXPECT_EQ(Shown(scope->sniperButton), c.shown);
        EXPECT_EQ(Shown(scope->restartButton), c.shown);
        // The image has an enabled state of its own besides the object's active state, and both
        // must agree for the button to be seen.
        EXPECT_EQ(scope->sniperButton->GetComponent<Engine::Image>()->Enabled(), c.shown);
        // The rows share one runtime, so the level is destroyed, the overlay hidden and a step run
        // before the next row builds its own level.
        Engine::Object::Destroy(manager->GetObject());
        scope->ForceOffAnim();
        Step();
    }
}

TEST_F(ScopeCameraTest, TheCrossStandsForAFailOrDeadAnimalAndTheCircleForAnyOtherTarget) {
    struct Case {
        bool isActive;
        bool isFailAnimal;
        bool circle;
        bool cross;
    };
    // With isActive false both marks are off whatever the second flag says; with it true exactly
    // one of them shows.
    for (const Case c : {Case{true, true, false, true}, Case{true, false, true, false}, Case{false, true, false, false},
                         Case{false, false, false, false}}) {
        scope->AimCircleToggle(c.isActive, c.isFailAnimal);
        EXPECT_EQ(Shown(scope->aimCircle), c.circle) << c.isActive << c.isFailAnimal;
        EXPECT_EQ(Shown(scope->aimX), c.cross) << c.isActive << c.isFailAnimal;
    }
}

TEST_F(ScopeCameraTest, TheArrowPointsInTheScreensDirectionOfItsTarget) {
    Engine::Transform* eye = cameras->mainCamera->GetTransform();
    eye->SetPosition({0, 0, 0});
    eye->SetRotation(Engine::Math::Identity());
    struct Case {
        glm::vec3 target;
        float roll;
    };
    // The roll is the target's screen angle, counted from the right towards up, less 180. Up is 90
    // - 180 = -90, right is 0 - 180 = -180, and left is 180 - 180 = 0. The depth of 10 only keeps
    // the target in front of the eye.
    for (const Case c : {Case{{0, 5, 10}, -90.0f}, Case{{5, 0, 10}, -180.0f}, Case{{-5, 0, 10}, 0.0f}}) {
        // Hiding the arrow first proves that UpdateHelperArrow switches it on by itself.
        scope->ActiveHelperArrow(false);
        scope->UpdateHelperArrow(c.target);
        EXPECT_TRUE(scope->GetIsActiveArrow());
        const float roll = scope->helperArrow->GetTransform().EulerAngles().z;
        // Euler angles may read back as 270 for -90, so the difference is taken around the circle.
        EXPECT_NEAR(Engine::Math::DeltaAngle(roll, c.roll), 0.0f, 1e-3f) << c.target.x << c.target.y;
    }
    scope->ActiveHelperArrow(false);
    EXPECT_FALSE(scope->GetIsActiveArrow());
}

} // namespace
