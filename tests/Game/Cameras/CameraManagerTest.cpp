// The camera manager's look input, station ranges, extra zoom, scope timer and the two small
// camera components, on the game scene's rig with the look pad.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/CameraBrain.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Tween/Tweens.h"
#include "Game/Cameras/CameraFixture.h"
#include "Game/Cameras/CameraPosSynchronizer.h"
#include "Game/Cameras/CinematicCameraTrigger.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Interface/GameSettingsController.h"
#include "Game/Levels/LevelDataSO.h"

using namespace Kestrine;

namespace {

// Starts each test in free look with the camera settled. DragBy measures a finished turn,
// smoothing included, while HoldAt measures the rate of turning while the finger is down.
class CameraManagerTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        cameras->OnCharacterCamera();
        Frames(20);
        // Set after the switch to free look, and wide enough that the limits don't cut short the
        // drags measured below. Tests about limits set their own values over these.
        cameras->_clamp = 80.0f;
        character->_yClamps = glm::vec2(-80.0f, 80.0f);
    }

    /// Drags from the screen's middle by `by` pixels in `frames` frames of one physics step each,
    /// then lets the smoothing settle.
    void DragBy(glm::vec2 by, int frames = 20) {
        // The movement is split evenly: 200 pixels in 20 frames is 10 pixels per physics step.
        glm::vec2 at = AtWidth(0.5f);
        Engine::EventSystem::PointerDown(at);
        Step(Engine::Time::FixedStep);
        for (int i = 0; i < frames; ++i) {
            at += by / static_cast<float>(frames);
            Engine::EventSystem::PointerMove(at);
            Step(Engine::Time::FixedStep);
        }
        // The last move's speed is read in the next step; the end of the drag would zero it.
        Step(Engine::Time::FixedStep);
        Engine::EventSystem::PointerUp(at);
        Frames(150, Engine::Time::FixedStep);
    }

    /// Holds the finger at `share` of the width for `frames` frames, moving it by `move` each one;
    /// returns the yaw's change per physics step.
    float HoldAt(float share, glm::vec2 move, int frames = 10) {
        glm::vec2 at = AtWidth(share);
        Engine::EventSystem::PointerDown(at);
        Step(Engine::Time::FixedStep);
        // Read after the step that follows the press, so whatever that first step turned is not
        // counted.
        const float from = Yaw();
        const double since = Engine::Time::FixedTime();
        for (int i = 0; i < frames; ++i) {
            at += move;
            Engine::EventSystem::PointerMove(at);
            Step(Engine::Time::FixedStep);
        }
        // Divides by the physics steps that really ran, not by the number of frames. With none the
        // result is 0 instead of a division by zero.
        const int steps = FixedSteps(since);
        Engine::EventSystem::PointerUp(at);
        return steps > 0 ? (Yaw() - from) / static_cast<float>(steps) : 0.0f;
    }
};

TEST_F(CameraManagerTest, ADragTurnsYawByTheLookSpeedTimesTheSettingAndPitchWithoutIt) {
    // Free look: 0.03 degrees per pixel sideways, times the player's setting; 0.02 up and down.
    for (const float sensitivity : {1.0f, 2.0f}) {
        SCOPED_TRACE(sensitivity);
        GameSettings::Sensitivity(sensitivity);
        // Back to no rotation, so the second sensitivity is measured from zero and not from the
        // end of the first drag.
        Pivot().SetLocalRotation(Engine::Math::Identity());
        // Expected yaw is 200 * 0.03 = 6 degrees, or 12 at sensitivity 2. Pitch is 100 * 0.02 = 2
        // degrees in the negative direction both times, since the setting must not touch it.
        DragBy({200.0f, 100.0f});
        EXPECT_NEAR(Yaw(), 6.0f * sensitivity, 0.05f);
        EXPECT_NEAR(Pitch(), -2.0f, 0.02f);
    }
}

TEST_F(CameraManagerTest, AtAScreenEdgeThePressedPadTurnsAFixedStepWhateverTheDrag) {
    struct Case {
        float share;
        glm::vec2 move;
        float sensitivity;
        // Yaw change in degrees per physics step, 0.228 at the edges with its sign giving the
        // side. It stays the same when the finger moves and when the sensitivity doubles, and is 0
        // in the middle of the screen.
        float perStep;
    };
    for (const Case c : {Case{0.95f, {0, 0}, 1.0f, 0.456f * 0.5f}, Case{0.95f, {-4, 6}, 2.0f, 0.456f * 0.5f},
                         Case{0.05f, {3, 0}, 2.0f, -0.456f * 0.5f}, Case{0.5f, {0, 0}, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.share);
        GameSettings::Sensitivity(c.sensitivity);
        Pivot().SetLocalRotation(Engine::Math::Identity());
        // Clears the look value carried over from the previous case, which would otherwise add to
        // this one's rate.
        cameras->lookAt = glm::vec2(0.0f);
        EXPECT_NEAR(HoldAt(c.share, c.move), c.perStep, 1e-3f);
    }
}

TEST_F(CameraManagerTest, NothingTurnsWithoutAPressWhileWalkingOrWithTheSettingsOpen) {
    struct Case {
        bool walking;
        bool settingsOpen;
        bool gamePlay;
    };
    // The first case blocks nothing and has no press; each of the others sets one condition that
    // must stop the input despite a press.
    for (const Case c :
         {Case{false, false, true}, Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        character->isWalk = c.walking;
        GameSettingsController::isOpened = c.settingsOpen;
        LevelsBrain::isGamePlay = c.gamePlay;
        Pivot().SetLocalRotation(Engine::Math::Identity());
        const glm::quat before = Pivot().LocalRotation();
        if (c.walking || c.settingsOpen || !c.gamePlay) {
            // A press at the edge would turn at once if anything were read.
            EXPECT_FLOAT_EQ(HoldAt(0.95f, {0, 0}), 0.0f);
        } else {
            Frames(30, Engine::Time::FixedStep);
            EXPECT_EQ(pad->touchInput, glm::vec2(0.0f));
        }
        // Compared exactly, without a tolerance, because no turn at all may happen, not even a
        // small one.
        EXPECT_EQ(Pivot().LocalRotation(), before);
    }
    // A static flag that outlives this test, so it is put back for the tests that run later.
    GameSettingsController::isOpened = false;
}

TEST_F(CameraManagerTest, ATapLeavesThePadPressedAndTheEndOfADragZeroesIt) {
    Engine::EventSystem::Tap(AtWidth(0.5f));
    Step();
    EXPECT_TRUE(pad->IsPressed());
    Engine::EventSystem::Drag(AtWidth(0.5f), AtWidth(0.7f));
    // Checked without a step in between, so the end of the drag itself has to clear the pad, not
    // the next update.
    EXPECT_FALSE(pad->IsPressed());
    EXPECT_EQ(pad->touchInput, glm::vec2(0.0f));
    Step();
    EXPECT_EQ(pad->LookInput(), glm::vec2(0.0f));
    // A paused frame gives no speed rather than a division by zero.
    Engine::EventSystem::PointerDown(AtWidth(0.5f));
    Engine::EventSystem::PointerMove(AtWidth(0.6f));
    Engine::Time::SetTimeScale(0.0);
    Step();
    EXPECT_EQ(pad->touchInput, glm::vec2(0.0f));
}

TEST_F(CameraManagerTest, AStationsRangeIsItsWidestLiveMainAnimalPlusTwelve) {
    // The expected angle is measured from the pivot, so its position is needed. With the eye above
    // the origin the widest case would be atan2(10, 16) = 32 degrees, plus 12 gives 44.
    const glm::vec3 eye = Pivot().Position();
    // Move radius 6 along the heading (+z): the aim point of an animal at (10, 0, 10) is (10, 0, 16).
    const float widest = std::atan2(10.0f - eye.x, 16.0f - eye.z) * Engine::Math::Rad2Deg + 12.0f;
    struct Case {
        AnimalType type;
        bool dead;
        float clamp;
    };
    // Only a living main animal widens the range. A dead one, or one of another type, leaves it at
    // 13, and the passive animal straight ahead in each station adds nothing.
    for (const Case c : {Case{AnimalType::MainAnimal, false, widest}, Case{AnimalType::MainAnimal, true, 13.0f},
                         Case{AnimalType::PassiveAnimal, false, 13.0f}, Case{AnimalType::FailAnimal, false, 13.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Animal* animal = MakeAnimal({10, 0, 10}, c.type);
        animal->lifeCount = c.dead ? 0 : 1;
        LevelManager* manager =
            MakeLevel({Station({0, 0, 0}, {animal, MakeAnimal({0, 0, 30}, AnimalType::PassiveAnimal)})});
        LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(manager);
        // Zeroed so that the change is visible: it must still be 0 at 0.6 s after ActionStart and
        // be set by 0.7 s.
        cameras->_clamp = 0.0f;
        cameras->ActionStart();
        Step(0.6);
        EXPECT_EQ(cameras->_clamp, 0.0f) << "not before 0.65 s";
        Step(0.1);
        EXPECT_NEAR(cameras->_clamp, c.clamp, 0.01f);
        // The level goes before the next case builds its own, and the step lets the removal take
        // effect.
        Engine::Object::Destroy(manager->GetObject());
        Step();
    }
}

TEST_F(CameraManagerTest, LimitsHoldAndTheRecordsClampsApplyFromTheSecondStationOn) {
    auto record = std::make_shared<LevelDataSO>();
    record->overrideClamps = true;
    record->horizontalClamps = {{-5.0f, 7.0f}};
    record->verticalClamps = {{-3.0f, 4.0f}};
    LevelsBrain::CurrentLevelData = record;
    LevelManager* manager = MakeLevel({Station({0, 0, 0}), Station({0, 0, 10})});
    LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(manager);
    // The first station uses this as a limit to both sides, so 13 and -13 are expected there,
    // while the second uses the record's own -5 and 7.
    cameras->_clamp = 13.0f;
    struct Case {
        int station;
        float share;
        float yaw;
    };
    for (const Case c : {Case{0, 0.95f, 13.0f}, Case{0, 0.05f, -13.0f}, Case{1, 0.95f, 7.0f}, Case{1, 0.05f, -5.0f}}) {
        SCOPED_TRACE(c.station);
        manager->stationIndex = c.station;
        Pivot().SetLocalRotation(Engine::Math::Identity());
        // 100 steps of 0.228 degrees would turn 22.8 degrees, more than any of the limits, so the
        // yaw must end exactly on the limit.
        HoldAt(c.share, {0, 0}, 100);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3f);
    }
    // Far up: the record's upper pitch at the second station, the character's at the first.
    for (const int station : {1, 0}) {
        manager->stationIndex = station;
        Pivot().SetLocalRotation(Engine::Math::Identity());
        // 4000 pixels at 0.02 make 80 degrees, well past the record's 4 and as far as the
        // character's own upper limit of 80.
        DragBy({0.0f, -4000.0f});
        EXPECT_NEAR(Pitch(), station == 1 ? 4.0f : 80.0f, 1e-3f);
    }
}

TEST_F(CameraManagerTest, TheScopeZoomsInOverItsTimeAndBackInHalfOfIt) {
    // Compared with the count after ResetExtraZoom, to show that a reset with no zoom active
    // starts no tween.
    const std::size_t running = Engine::Tweens::ActiveCount();
    cameras->ResetExtraZoom();
    EXPECT_EQ(Engine::Tweens::ActiveCount(), running) << "nothing to zoom out of";
    cameras->OnScopeCamera();
    Step(0.3);
    cameras->OnScopeTargetingAnimal();
    EXPECT_TRUE(cameras->_isExtaZoomEnabled);
    // The zoom goes from 30 to 18 degrees in 0.2 s: partway here, finished at 0.21 s. Going back
    // takes 0.1 s, so it is still short of 30 at 0.09 s and done at 0.11 s.
    Step(0.1);
    const float halfway = cameras->aimCamera->fieldOfView;
    EXPECT_LT(halfway, 30.0f);
    EXPECT_GT(halfway, 18.0f);
    Step(0.11);
    EXPECT_FLOAT_EQ(cameras->aimCamera->fieldOfView, 18.0f);
    cameras->ResetExtraZoom();
    EXPECT_TRUE(cameras->_isExtaZoomEnabled) << "off when the zoom-out ends";
    Step(0.09);
    EXPECT_LT(cameras->aimCamera->fieldOfView, 30.0f);
    Step(0.02);
    EXPECT_FLOAT_EQ(cameras->aimCamera->fieldOfView, 30.0f);
    EXPECT_FALSE(cameras->_isExtaZoomEnabled);
}

TEST_F(CameraManagerTest, TheScopeRisesAQuarterSecondAfterTheSwitchAndNotOverAnotherView) {
    // Gives the scope a mask of its own, so the check on the main camera shows that the scope's
    // layers were applied.
    cameras->onScopeLayers = Engine::LayerMask::Of(3);
    cameras->OnScopeCamera();
    EXPECT_TRUE(cameras->IsAimCameraActive());
    EXPECT_FALSE(cameras->characterCamera->GetObject()->ActiveSelf());
    // The view switches at once, but the overlay waits: it is hidden at 0.2 s and up at 0.26 s.
    Step(0.2);
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
    Step(0.06);
    EXPECT_TRUE(scope->GetObject()->ActiveSelf());
    EXPECT_EQ(cameras->mainCamera->cullingMask.value, cameras->onScopeLayers.value);
    cameras->OnCharacterCamera();
    Step(0.2);
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
    cameras->OnScopeCamera();
    // Leaves the scope before its quarter second is over. By the check at 0.4 s the overlay would
    // have risen if the switch had not cancelled it.
    Step(0.1);
    cameras->OnMoveCamera();
    Step(0.3);
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
    EXPECT_FALSE(ScopeCamera::isScopeReady);
}

TEST_F(CameraManagerTest, TheScopeTimerReturnsToFreeLookAfterItsDelayInRealTime) {
    cameras->OnScopeCamera();
    Step(0.3);
    Engine::Time::SetTimeScale(0.25);
    Frames(150, 0.018); // 2.7 s of real time
    EXPECT_TRUE(cameras->IsAimCameraActive());
    // Brings the real time to 2.7 + 0.36 = 3.06 s, past the 3 s delay set in the fixture. At a
    // quarter of the speed that is only 0.765 s of game time, so a timer in game time would still
    // be waiting.
    Frames(20, 0.018);
    EXPECT_FALSE(cameras->IsAimCameraActive());
    EXPECT_TRUE(cameras->characterCamera->IsActiveAndEnabled());
    // A finger on the screen keeps the scope up.
    Engine::Time::SetTimeScale(1.0);
    cameras->OnScopeCamera();
    Step(0.3);
    Engine::EventSystem::PointerDown(AtWidth(0.5f));
    // 6 s, twice the delay, with the finger held down throughout.
    Frames(300, 0.02);
    EXPECT_TRUE(cameras->IsAimCameraActive());
    Engine::EventSystem::PointerUp(AtWidth(0.5f));
}

TEST_F(CameraManagerTest, LeavingACinematicTriggerRestoresTimeScaleOne) {
    Engine::Object* view = Engine::Object::Create("Cinematic");
    view->SetActive(false);
    auto* trigger = Engine::Object::Create("Trigger")->AddComponent<CinematicCameraTrigger>();
    trigger->camVir = view;
    auto* player = character->GetComponent<Engine::Collider>();
    // Called directly with the character's collider, so no physics step is needed to enter or
    // leave.
    trigger->OnTriggerEnter(player);
    EXPECT_FLOAT_EQ(static_cast<float>(Engine::Time::TimeScale()), 0.4f);
    EXPECT_TRUE(view->ActiveSelf());
    // Changed while inside, to show that leaving sets the scale to 1 whatever it was, instead of
    // returning to a remembered value.
    Engine::Time::SetTimeScale(0.1);
    trigger->OnTriggerExit(player);
    EXPECT_DOUBLE_EQ(Engine::Time::TimeScale(), 1.0);
    EXPECT_FALSE(view->ActiveSelf());
}

TEST_F(CameraManagerTest, ThePositionSynchronizerTakesTheTurnAndTheOffsetOneAndAHalfMetresOn) {
    Engine::Object* reference = Engine::Object::Create("Reference");
    reference->GetTransform().SetLocalEulerAngles({10, 20, 0});
    reference->AddComponent<Engine::VirtualCamera>()->followOffset = {1, 2, -6};
    Engine::Object* own = Engine::Object::Create("Own");
    auto* synchronizer = own->AddComponent<CameraPosSynchronizer>();
    own->AddComponent<Engine::VirtualCamera>();
    synchronizer->refCamera = reference;
    // Both cameras and the reference must be in place before this call. It copies the turn and
    // takes the offset from (1, 2, -6) to (1, 2, -4.5), which is 1.5 further along z.
    synchronizer->SetPosition();
    EXPECT_LT(Engine::Math::Angle(own->GetTransform().LocalRotation(), Engine::Math::Euler(10, 20, 0)), 1e-3f);
    EXPECT_EQ(own->GetComponent<Engine::VirtualCamera>()->followOffset, glm::vec3(1, 2, -4.5f));
}

} // namespace

namespace {

TEST_F(CameraManagerTest, TheSwayMovesTheScopeWithinItsRangeAndRestsInFreeLook) {
    // The fixture holds the sway still with a range of 0; this test opens it again.
    cameras->minBreathingDistance = -0.5f;
    cameras->maxBreathingDistance = 0.5f;
    cameras->OnScopeCamera();
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        const glm::vec3 offset = cameras->_breathingOffset;
        EXPECT_GE(offset.x, -0.5f);
        EXPECT_LE(offset.x, 0.5f);
        EXPECT_GE(offset.y, -0.5f);
        EXPECT_LE(offset.y, 0.5f);
        EXPECT_EQ(offset.z, 0.0f);
        // Remembers whether the offset was ever different from zero, since a sway that never moved
        // would pass all the range checks.
        moved = moved || offset != glm::vec3(0.0f);
    }
    EXPECT_TRUE(moved);
    const float yaw = Yaw();
    // No finger is down, so any change of yaw in these frames comes from the sway.
    Frames(10);
    EXPECT_NE(Yaw(), yaw) << "the sway drifts the aim";
    cameras->OnCharacterCamera();
    Step(0.3);
    EXPECT_EQ(cameras->_breathingOffset, glm::vec3(0.0f));
}

TEST_F(CameraManagerTest, ViewsBlendInAQuarterSecondOfRealTime) {
    auto* brain = cameras->mainCamera->GetComponent<Engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    // With game time stopped the blend can only advance in real time. It is still running 0.2 s
    // after the first frame and finished at 0.26 s.
    Engine::Time::SetTimeScale(0.0);
    cameras->OnScopeCamera();
    Step(0.02); // the frame the rig meets the new view
    EXPECT_EQ(brain->ActiveVirtualCamera(), cameras->aimCamera.Get());
    Step(0.2);
    EXPECT_TRUE(brain->IsBlending());
    Step(0.06);
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraManagerTest, TheAngleWithYMeasuresFromTheScopesHeadingInSpace) {
    const glm::vec3 eye = Pivot().Position();
    Engine::Object* target = Engine::Object::Create("Target");
    struct Case {
        glm::vec3 at;
        float angle;
    };
    // The second case differs from the first only in height and gives 45 degrees, so the angle is
    // not a purely horizontal one. The third lies to the side at negative x and still gives a
    // positive 90, so the result carries no sign.
    for (const Case c :
         {Case{{0, 0, 10}, 0.0f}, Case{{0, 10, 10}, 45.0f}, Case{{-10, 0, 0}, 90.0f}, Case{{0, 0, -10}, 180.0f}}) {
        target->GetTransform().SetPosition(eye + c.at);
        EXPECT_NEAR(cameras->GetAngleWithY(*target), c.angle, 0.01f) << c.at.x << c.at.y << c.at.z;
    }
}

TEST_F(CameraManagerTest, TheViewAndTheCrosshairsRayTurnWithTheDragInFreeLookAndInTheScope) {
    // From the rig as the scene makes it: no view left on from the start outranks these.
    for (const bool scoped : {false, true}) {
        SCOPED_TRACE(scoped);
        if (scoped) {
            cameras->OnScopeCamera();
        }
        // Gives the blend between views time to end, so that the direction read below belongs to
        // the new view alone.
        Frames(60);
        ASSERT_EQ(Engine::VirtualCamera::Live(), scoped ? cameras->aimCamera.Get() : cameras->characterCamera.Get())
            << (Engine::VirtualCamera::Live() ? Engine::VirtualCamera::Live()->GetObject()->Name() : "none");
        const glm::vec3 before = cameras->mainCamera->GetTransform()->Forward();
        DragBy({200.0f, -100.0f});
        const Engine::Transform* view = cameras->mainCamera->GetTransform();
        // Rounding can bring the dot product of two unit vectors slightly above 1, where acos
        // returns NaN; the clamp prevents that.
        EXPECT_GT(glm::degrees(std::acos(std::clamp(glm::dot(before, view->Forward()), -1.0f, 1.0f))), 2.0f);
        // The rendered view must agree with the pivot in direction and in position, so that a ray
        // from the crosshair goes where the drag points.
        EXPECT_NEAR(glm::dot(view->Forward(), Pivot().Forward()), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::distance(view->Position(), Pivot().Position()), 0.0f, 1e-4f);
    }
}

TEST_F(CameraManagerTest, ALevelStartsOnTheWalkingCamera) {
    cameras->OnScopeCamera();
    Step(0.3);
    ASSERT_TRUE(scope->GetObject()->ActiveSelf());
    // Making the level is all that happens between the two groups of checks: the test calls no
    // camera method and runs no step of its own after it, so the level's start has to switch the
    // view and hide the overlay.
    MakeLevel({Station({0, 0, 0}), Station({0, 0, 10})});
    EXPECT_TRUE(cameras->moveCamera->IsActiveAndEnabled());
    EXPECT_FALSE(cameras->IsAimCameraActive());
    EXPECT_FALSE(scope->GetObject()->ActiveSelf());
}

} // namespace
