// The character's own rules: departures, the arrival's mid point, pivot and look limits, its poses.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/WalkFixture.h"
#include "Game/Levels/LevelDataSO.h"

using namespace Kestrine;

namespace {

// Checks single rules of the character on a level of two stations: an empty one at z = 5 and one
// at z = 20 that holds the animals and the stance. Tests either set stationIndex to 1 and call one
// method directly, or raise the level start and let the character walk there. Tables that need a
// fresh world reset the runtime and call SetUp again for each row, which also renews the character
// pointer.
class CharacterTest : public WalkFixture {
protected:
    LevelManager* TwoStations(std::vector<Animal*> animals, CharacterPositions aim = CharacterPositions::Crouch) {
        return MakeLevel({Station({5, 0, 5}), Station({5, 0, 20}, std::move(animals), aim)});
    }

    static float AngleBetween(const glm::quat& a, const glm::quat& b) { return Engine::Math::Angle(a, b); }
};

// Even a delay of zero goes through the timer, so nothing may change before the first step. With a
// delay of 1 the checks fall at 0.501 s, still at station 0, and at 1.002 s, when the departure
// has happened and the stage delay is over.
TEST_F(CharacterTest, GoToTargetDepartsThroughTheTimerAndOnlyADelaySetsTheStageDelay) {
    struct Case {
        float delay;
        bool stageDelay;
    };
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.delay);
        Engine::Runtime::ResetForTests();
        SetUp();
        LevelManager* manager = TwoStations({MakeAnimal({5, 0, 30})});
        character->GoToTarget(c.delay);
        EXPECT_EQ(character->_onStageDelay, c.stageDelay);
        EXPECT_EQ(manager->stationIndex, 0) << "not within the call";
        // The extra millisecond carries the second step past the deadline instead of landing on
        // it, where rounding could decide the result.
        Step(c.delay * 0.5 + 0.001);
        EXPECT_EQ(manager->stationIndex, c.delay > 0.0f ? 0 : 1);
        Step(c.delay * 0.5 + 0.001);
        EXPECT_EQ(manager->stationIndex, 1);
        EXPECT_FALSE(character->_onStageDelay);
        EXPECT_TRUE(character->isWalk);
    }
}

TEST_F(CharacterTest, WithPlayOffAPendingDepartureResetsThePivotButNeitherMovesNorCounts) {
    LevelManager* manager = TwoStations({MakeAnimal({5, 0, 30})});
    Engine::Transform& pivot = character->followObject->GetTransform();
    // Turning the pivot away first makes its reset to a pitch of 3 degrees visible.
    pivot.SetLocalEulerAngles({20, 40, 0});
    // Play goes off only after the level is built, and before the departure is asked for, so the
    // timer callback is what meets it.
    LevelsBrain::isGamePlay = false;
    const glm::vec3 at = Position();
    character->GoToTarget(0.0f);
    Frames(30);
    EXPECT_LT(AngleBetween(pivot.LocalRotation(), Engine::Math::Euler(3, 0, 0)), 0.01f);
    EXPECT_EQ(manager->stationIndex, 0);
    EXPECT_FALSE(character->isWalk);
    EXPECT_EQ(Position(), at);
}

// Values up to half a metre from the middle are pushed a further 0.5 away from it on their own
// side: 0.3 becomes 0.8 and -0.2 becomes -0.7. Zero counts as positive and the bounds themselves
// are still pushed, giving 1.0 and -1.0, while 1.7 and -2.5 pass unchanged.
TEST_F(CharacterTest, PivotOffsetsKeepHalfAMetreFromTheMiddle) {
    struct Case {
        float r;
        float offset;
    };
    for (const Case c : {Case{0.3f, 0.8f}, Case{-0.2f, -0.7f}, Case{1.7f, 1.7f}, Case{0.0f, 0.5f}, Case{0.5f, 1.0f},
                         Case{-0.5f, -1.0f}, Case{-2.5f, -2.5f}}) {
        EXPECT_FLOAT_EQ(Character::PivotOffset(c.r), c.offset) << c.r;
    }
}

TEST_F(CharacterTest, TheMidPointIsTheFarthestMainPairsMiddleInListOrderOnTies) {
    // An equilateral triangle of side 10: every pair ties, so the first pair in list order wins.
    const glm::vec3 a(0, 0, 0), b(10, 0, 0), c(5, 0, 8.660254f);
    struct Case {
        std::vector<glm::vec3> order;
        glm::vec3 middle;
    };
    // The same triangle in two orders gives two answers: a and b meet at (5, 0, 0), whereas c and
    // a meet at (2.5, 0, 4.33). The result therefore depends on the order of the station's animal
    // list, which callers must keep stable.
    for (const Case& k : {Case{{a, b, c}, (a + b) * 0.5f}, Case{{c, a, b}, (c + a) * 0.5f}}) {
        Engine::Runtime::ResetForTests();
        SetUp();
        std::vector<Animal*> animals;
        for (glm::vec3 at : k.order) {
            animals.push_back(MakeAnimal(at));
        }
        // Neither a passive animal nor an inactive main animal counts, however far.
        animals.push_back(MakeAnimal({40, 0, 40}, AnimalType::PassiveAnimal));
        animals.push_back(MakeAnimal({-40, 0, 40}, AnimalType::MainAnimal, false));
        LevelManager* manager = TwoStations(animals);
        // CalculateMidPoint leaves the point alone at station 0, so the index is moved on by hand.
        manager->stationIndex = 1;
        character->CalculateMidPoint();
        EXPECT_LT(glm::distance(character->midPoint, k.middle), 1e-4f);
    }
}

// With a single main animal there is no pair to halve, so the point is the animal's position
// shifted by a random amount of up to 0.7 either way. Yaw 90 turns its right to -z, so a draw of
// 0.5 would put the point at z = 29.5.
TEST_F(CharacterTest, OneMainAnimalGivesItsPositionMovedAlongItsRight) {
    Animal* deer = MakeAnimal({12, 0, 30});
    deer->GetTransform()->SetRotation(Engine::Math::Euler(0, 90, 0)); // right is -z
    LevelManager* manager = TwoStations({deer});
    manager->stationIndex = 1;
    // This is a copy taken just before the call, so it yields the number the character is about to
    // draw without advancing the shared source.
    Engine::RandomSource draws = Engine::Random::Source();
    const float along = draws.Range(-0.7f, 0.7f);
    character->CalculateMidPoint();
    EXPECT_LT(glm::distance(character->midPoint, glm::vec3(12, 0, 30 - along)), 1e-4f);
}

// The first half uses a recognisable point to show that station 0 writes nothing. The second has
// only a passive animal at station 1, which leaves the stand point's direction as the sole guide.
TEST_F(CharacterTest, StationZeroKeepsTheMidPointAndNoMainAnimalLooksAheadOfTheStandPoint) {
    LevelManager* manager = TwoStations({MakeAnimal({5, 0, 30}, AnimalType::PassiveAnimal)});
    character->midPoint = glm::vec3(1, 2, 3);
    character->CalculateMidPoint();
    EXPECT_EQ(character->midPoint, glm::vec3(1, 2, 3));
    manager->stationIndex = 1;
    manager->CurrentStage().target->GetTransform().SetRotation(Engine::Math::Euler(-30, 90, 0));
    character->CalculateMidPoint();
    // 20 times the forward's ground part, which a tilted stand point shortens.
    const float ahead = 20.0f * std::cos(glm::radians(30.0f));
    EXPECT_LT(glm::distance(character->midPoint, glm::vec3(5 + ahead, 0, 20)), 1e-3f);
}

// The smaller of the two pitches less 11 is the lower limit and the larger plus 10 is the upper
// one. Below the camera the nearest animal gives the smaller angle, 5.71 - 11 = -5.29, and the
// farthest gives 36.57. Above it the roles swap: the farthest reads 315, so 304 wraps to -56, and
// the nearest reads 340, so 350 wraps to -10.
TEST_F(CharacterTest, VerticalLimitsComeFromTheNearestAndFarthestAnimal) {
    struct Case {
        const char* name;
        glm::vec3 nearAt;
        glm::vec3 farAt;
        glm::vec2 limits;
    };
    const float below10 = glm::degrees(std::atan(1.0f / 10.0f));  // 5.71 down
    const float below20 = glm::degrees(std::atan(10.0f / 20.0f)); // 26.57 down
    const Case cases[] = {
        {"both below", {0, -1, 10}, {0, -10, 20}, {below10 - 11.0f, below20 + 10.0f}},
        // Looking up reads as 360 less the angle: 315 and 340, wrapped after the margins.
        {"both above",
         {0, 10.0f * std::tan(glm::radians(20.0f)), 10},
         {0, 20, 20},
         {315.0f - 11.0f - 360.0f, 340.0f + 10.0f - 360.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        SetUp();
        // A passive animal in between changes nothing: only the nearest and farthest count.
        LevelManager* manager = TwoStations({MakeAnimal(c.farAt), MakeAnimal(c.nearAt),
                                             MakeAnimal((c.nearAt + c.farAt) * 0.5f, AnimalType::PassiveAnimal)});
        manager->stationIndex = 1;
        // With camera and character both at the origin, distances and pitches follow directly from
        // the animals' positions.
        CameraManager::Instance()->characterCamera->GetTransform()->SetPosition({0, 0, 0});
        character->GetTransform()->SetPosition({0, 0, 0});
        character->CalculateYClamp();
        EXPECT_NEAR(character->_yClamps.x, c.limits.x, 0.01f);
        EXPECT_NEAR(character->_yClamps.y, c.limits.y, 0.01f);
    }
}

TEST_F(CharacterTest, AProneStationCrouchesFirstAndAimsProne0Point3SecondsLater) {
    TwoStations({MakeAnimal({5, 0, 30})}, CharacterPositions::Prone);
    LevelsBrain::OnLevelStarted.Raise();
    // The character is also not walking before the departure timer fires. Without the time
    // condition the wait would end at once, at station 0.
    ASSERT_TRUE(Engine::Runtime::RunUntil([&] { return !character->isWalk && Engine::Time::GameTime() > 0.1; }, 600));
    EXPECT_EQ(PlayingClip(), "CrouchIdle");
    Step(0.29);
    EXPECT_EQ(PlayingClip(), "CrouchIdle");
    Step(0.02);
    EXPECT_EQ(PlayingClip(), "ProneAim");
}

// The random push applies only in the second row. Level 1 goes without it, and so does level 2
// when its data disables the override. The body turns at its own height, whereas the pivot also
// tilts towards its target.
TEST_F(CharacterTest, TheArrivalTurnsBodyAndPivotTowardsTheMidPoint) {
    struct Case {
        std::int32_t level;
        bool disableOverride;
        bool randomPush;
    };
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.level);
        Engine::Runtime::ResetForTests();
        SetUp();
        LevelsBrain::LevelNumber(c.level);
        auto data = std::make_shared<LevelDataSO>();
        data->disableOverrideMidpoint = c.disableOverride;
        LevelsBrain::CurrentLevelData = data;
        // Two main animals: their middle is (15, 0, 30) with no draw; the first listed stands at 2.
        TwoStations({MakeAnimal({10, 2, 30}), MakeAnimal({20, 0, 30})});
        // The look limits hold the pivot from the next physics step on; wide open, they leave the
        // arrival's aim to be measured.
        CameraManager::Instance()->_clamp = 90.0f;
        LevelsBrain::OnLevelStarted.Raise();
        // The copy is taken after the start event and before the walk, so both later draws match
        // the character's only if nothing else draws on the way; the animals of this fixture stand
        // still for that reason.
        Engine::RandomSource draws = Engine::Random::Source();
        ASSERT_TRUE(
            Engine::Runtime::RunUntil([&] { return !character->isWalk && Engine::Time::GameTime() > 0.1; }, 600));
        // The order of the two draws matters: sideways first, then height. Swapping them would
        // pair each range with the wrong number.
        const float r = draws.Range(-2.5f, 2.5f);
        const float up = draws.Range(-1.0f, 1.0f);
        // The turn towards the target takes time after the arrival, so the directions are measured
        // only once it has settled.
        Frames(40);
        glm::vec3 pivotTarget(15, 1, 30);
        if (c.randomPush) {
            pivotTarget += glm::vec3(Character::PivotOffset(r), up, 0);
        }
        const Engine::Transform& pivot = character->followObject->GetTransform();
        const glm::vec3 wanted = glm::normalize(pivotTarget - pivot.Position());
        // A dot product above 0.9999 allows an error of about 0.8 degrees.
        EXPECT_GT(glm::dot(pivot.Forward(), wanted), 0.9999f);
        const glm::vec3 body = glm::normalize(glm::vec3(15, Position().y, 30) - Position());
        EXPECT_GT(glm::dot(character->GetTransform()->Forward(), body), 0.9999f);
    }
}

TEST_F(CharacterTest, GunPosesFollowTheStationsStance) {
    struct Case {
        CharacterPositions pose;
        glm::vec3 angles;
        glm::vec3 position;
    };
    // A position no stance uses, so the crouch row can show that this stance changes the rotation
    // alone and leaves the position as it was.
    const glm::vec3 untouched(1, 2, 3);
    const Case cases[] = {
        {CharacterPositions::Stand, {-97.672f, -38.172f, 135.381f}, {-0.086f, 0.152f, 0.03f}},
        {CharacterPositions::Crouch, {-98.025f, -49.353f, 146.5f}, untouched},
        {CharacterPositions::Prone, {-94.878f, 323.274f, -226.723f}, {-0.106f, 0.154f, 0.021f}},
    };
    for (const Case& c : cases) {
        Engine::Runtime::ResetForTests();
        SetUp();
        LevelManager* manager = TwoStations({MakeAnimal({5, 0, 30})}, c.pose);
        manager->stationIndex = 1;
        Engine::Transform& gun = character->gun->GetTransform();
        gun.SetLocalPosition(untouched);
        character->FixGunPos();
        // Comparing rotations rather than Euler angles lets equal turns written differently match,
        // such as 323.274 and -36.726 degrees.
        EXPECT_LT(AngleBetween(gun.LocalRotation(), Engine::Math::Euler(c.angles)), 0.01f);
        EXPECT_LT(glm::distance(gun.LocalPosition(), c.position), 1e-6f);
    }
}

TEST_F(CharacterTest, LookAtGunPlacesTheRifleAndFacesTheHitPoint) {
    TwoStations({MakeAnimal({5, 0, 30})});
    Engine::Transform& gun = character->gun->GetTransform();
    character->LookAtGun({30, 4, 25});
    EXPECT_LT(glm::distance(gun.LocalPosition(), glm::vec3(-0.086f, 0.152f, 0.03f)), 1e-6f);
    // The direction is taken from the gun's position after the call, because the rifle is first
    // moved into place and must face the point from there.
    EXPECT_GT(glm::dot(gun.Forward(), glm::normalize(glm::vec3(30, 4, 25) - gun.Position())), 0.9999f);
}

TEST_F(CharacterTest, DeathPlaysTheStancesClipAndStopsTheAim) {
    struct Case {
        CharacterPositions pose;
        const char* clip;
    };
    for (const Case c : {Case{CharacterPositions::Stand, "StandDeath"}, Case{CharacterPositions::Crouch, "CrouchDeath"},
                         Case{CharacterPositions::Prone, "ProneDeath"}}) {
        Engine::Runtime::ResetForTests();
        SetUp();
        // Death picks its clip by the stance of the current station, so the index has to point at
        // the station that carries the row's pose.
        TwoStations({MakeAnimal({5, 0, 30})}, c.pose)->stationIndex = 1;
        character->Death();
        EXPECT_EQ(PlayingClip(), c.clip);
        EXPECT_FALSE(character->aimIK->Enabled());
    }
}

} // namespace

namespace {

// Destroying a level and running a step must leave the same character instance in place, because
// later levels go on using it.
TEST_F(CharacterTest, TheGameScenesCharacterOutlivesItsLevelsAndTheRigHoldsTheViews) {
    EXPECT_TRUE(character->GetObject()->CompareTag("Player"));
    auto* body = character->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NE(character->GetComponent<Engine::CapsuleCollider>(), nullptr);
    EXPECT_TRUE(character->LinkMover);
    CameraManager* cameras = CameraManager::Instance();
    EXPECT_TRUE(cameras->mainCamera && cameras->moveCamera && cameras->characterCamera && cameras->aimCamera &&
                cameras->shootCamera);
    LevelManager* manager = TwoStations({MakeAnimal({5, 0, 30})});
    Engine::Object::Destroy(manager->GetObject());
    Step();
    EXPECT_EQ(Character::Instance(), character);
}

// Whole turns are removed until the angle fits, so 725 becomes 5. Both 180 and -180 stay as they
// are, and a NaN gives 0 instead of spreading into the cameras.
TEST(CameraAnglesTest, AnglesWrapIntoPlusMinus180AndClampAfterwards) {
    struct Case {
        float angle;
        float wrapped;
    };
    for (const Case c : {Case{0, 0}, Case{190, -170}, Case{-190, 170}, Case{180, 180}, Case{-180, -180}, Case{725, 5},
                         Case{-725, -5}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_NEAR(CameraManager::GetAngle(c.angle), c.wrapped, 1e-3f) << c.angle;
    }
    // 350 first wraps to -10 and is then clamped to -5. Clamping before wrapping would give 5, the
    // wrong side.
    EXPECT_FLOAT_EQ(CameraManager::ClampAngle(350, -5, 5), -5);
    EXPECT_FLOAT_EQ(CameraManager::ClampAngle(3, -5, 5), 3);
}

} // namespace
