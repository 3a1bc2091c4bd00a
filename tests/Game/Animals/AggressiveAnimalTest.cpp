/*
 * Drives predators and bosses through short simulated scenes and checks what their charge, strike,
 * hit reaction and death leave behind. A test builds its animals, sets their fields, and calls
 * Step so that the creation step runs with those fields. It then sets things off through the level
 * manager's AnimalsAttack, through Hit or through Attack itself, and RunUntil advances the game
 * frame by frame until a state shows. The animals share the manager's station 0 list, which loops
 * over several rows have to empty themselves. Failure and completion are heard through
 * LevelsBrain's static events.
 */
#include "Game/Animals/AggressiveAnimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Physics/Physics.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Animals/AnimalMoveState.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/Character.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/StandInCalls.h"
#include "Platform/AndroidHaptics/AndroidBridge.h"
#include "Platform/AndroidHaptics/SimulatedAndroidDevice.h"
#include "UI/Haptics/Vibrator.h"

namespace {

using Kestrine::AggressiveAnimal;
using Kestrine::AnimalMoveState;
using Kestrine::BossAnimal;
using Kestrine::LevelsBrain;
using Kestrine::OrganType;
using Kestrine::StandInCalls;

class AggressiveAnimalTest : public AnimalFixture {
protected:
    /// A predator at the origin; after its creation step (Step) Hold keeps it where it is, since
    /// the charge keeps the agent's speed.
    AggressiveAnimal* MakePredator(TestAnimal& parts) {
        // At the origin, a prey placed at (d, 0, 0) is exactly d metres away, so the tests can
        // write distances straight into positions.
        return MakeVariant<AggressiveAnimal>({0.0f, 0.0f, 0.0f}, parts);
    }
    static void Hold(const TestAnimal& parts) { parts.agent->speed = 0.0f; }

    /// The player's attack point, at `at`.
    static Engine::Object* MakeAttackTarget(glm::vec3 at) {
        Engine::Object* rig = Engine::Object::Create("CameraManager");
        auto* cameras = rig->AddComponent<Kestrine::CameraManager>();
        Engine::Object* target = Engine::Object::Create("AttackTarget", rig);
        target->GetTransform().SetPosition(at);
        cameras->attackTarget = Engine::ObjectHandle(target);
        return target;
    }

    /// The level's failures as "stage reason".
    std::vector<std::string>& Failures() {
        // Each call adds another subscription, so a second call in one test would record each
        // failure twice. The returned reference is to the fixture's own vector, which goes on
        // filling after the call.
        LevelsBrain::OnLevelFailed.Subscribe([this](const std::int32_t& stage, const std::string& reason) {
            failures_.push_back(std::to_string(stage) + " " + reason);
        });
        return failures_;
    }

    /// A jeep level's charge at the player, who stands on its way at (8, 0, 6), at 8 m/s from the
    /// origin, on ground from x -30 to 60 and z -30 to 1310 (the lane at x 34.4, the run-off to
    /// z 1300).
    AggressiveAnimal* StartJeepCharge(TestAnimal& parts) {
        Engine::NavMeshSourceGeometry geometry;
        // The fixture's own mesh ends at x 30, short of the lane, so a wider one replaces it
        // before the predator is made.
        NavTest::AddGround(geometry, -30, -30, 60, 1310, 10, [](float, float) { return 0.0f; });
        Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
        manager->isJeepLevel = true;
        MakeAttackTarget({8.0f, 0.0f, 6.0f});
        AggressiveAnimal* predator = MakePredator(parts);
        predator->isCharacterAttack = true;
        predator->attackSpeed = 8.0f;
        // The creation step has to run before Attack, which is called here directly and not
        // through the manager's AnimalsAttack.
        Step();
        predator->Attack();
        return predator;
    }

private:
    std::vector<std::string> failures_;
};

// The prey dies before AnimalsAttack is called, so neither the announcement nor the Attack state
// may follow. A death after the announcement has the opposite result and its own test below.
TEST_F(AggressiveAnimalTest, APreyDeadAtArrivalMeansNoAnnouncementAndNoCharge) {
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    TestAnimal prey = MakeAnimal({10.0f, 0.0f, 0.0f});
    predator->targetAnimal = Engine::Handle<Kestrine::Animal>(prey.animal);
    Step();
    int announced = 0;
    predator->OnAnimalAttack.Subscribe([&announced] { ++announced; });
    prey.animal->Hit(5, OrganType::All);
    manager->AnimalsAttack();
    // A condition that never holds makes RunUntil use up its whole time: 1.0 s gives 61 frames.
    // Its false result is expected and ignored.
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(announced, 0);
    EXPECT_NE(predator->animalMoveMoveState, AnimalMoveState::Attack);
}

// The rows bracket the limit: at 4.5 m the prey keeps its 100 lives, at 4.45 m it drops to 90. The
// charge itself starts in all three rows; the distance decides just the strike.
TEST_F(AggressiveAnimalTest, ThePreyIsStruckOnlyStrictlyInsideTheAttackDistance) {
    struct Case {
        float distance;
        bool struck;
    };
    for (const Case& row : {Case{4.5f, false}, Case{4.45f, true}, Case{8.0f, false}}) {
        SCOPED_TRACE(row.distance);
        TestAnimal predatorParts;
        AggressiveAnimal* predator = MakePredator(predatorParts);
        TestAnimal prey = MakeAnimal({row.distance, 0.0f, 0.0f});
        prey.animal->lifeCount = 100;
        predator->targetAnimal = Engine::Handle<Kestrine::Animal>(prey.animal);
        Step();
        // With the speed at 0 the gap stays as the row gives it. A moving predator would close in
        // and strike from 8 m as well.
        Hold(predatorParts);
        manager->AnimalsAttack();
        RunUntil([&] { return prey.animal->lifeCount != 100; }, 2.0);
        EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::Attack);
        EXPECT_EQ(prey.animal->lifeCount, row.struck ? 90 : 100);
        // The strike switches the agent off, which other tests here use as the sign that a strike
        // has begun.
        EXPECT_EQ(predatorParts.agent->Enabled(), !row.struck);
        Engine::Object::Destroy(predator->GetObject());
        Engine::Object::Destroy(prey.animal->GetObject());
        // MakeVariant appends to this list, so without clearing it the next row's AnimalsAttack
        // would run over entries whose objects were destroyed.
        manager->stationDatas[0].animalMoves.clear();
        Step();
    }
}

TEST_F(AggressiveAnimalTest, ReachingThePlayerFailsTheLevelAsPlayerDeadAFewTenthsLater) {
    MakeAttackTarget({3.0f, 0.0f, 0.0f});
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    predator->isCharacterAttack = true;
    Step();
    Hold(predatorParts);
    std::vector<std::string> reasons;
    LevelsBrain::OnLevelFailed.Subscribe(
        [&reasons](const std::int32_t& stage, const std::string& reason) {
            reasons.push_back(std::to_string(stage) + " " + reason);
        });
    manager->AnimalsAttack();
    ASSERT_TRUE(RunUntil([&] { return !predatorParts.agent->Enabled(); }, 1.0));
    // Timing starts at the frame where the agent is first seen disabled, so the wait before the
    // strike does not count. The expected 1.05 s has a tolerance of three 1/60 s frames.
    const double struck = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return !reasons.empty(); }, 3.0));
    // Half the 1 s attack clip to the strike, then 0.55 s.
    EXPECT_NEAR(Engine::Time::GameTime() - struck, 0.5 + 0.55, 0.05);
    // Comparing the whole vector also shows that the failure was raised once up to this frame, for
    // stage 0.
    EXPECT_EQ(reasons, std::vector<std::string>{"0 player_dead"});
}

TEST_F(AggressiveAnimalTest, AHitWhileNotAttackingTurnsItOnThePlayerAndASecondHitInTheBreakDoesNotRestartIt) {
    MakeAttackTarget({20.0f, 0.0f, 0.0f});
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    // Enough lives that three hits of 1 cannot kill it, which would hide the reaction under test.
    predator->lifeCount = 100;
    Step();
    Hold(predatorParts);
    // isCharacterAttack is not set by the test, so it is this hit that makes the player the
    // target. The next hit finds a charge under way and breaks it, and the third finds the break
    // and leaves the state alone.
    predator->Hit(1, OrganType::All);
    EXPECT_TRUE(predator->isCharacterAttack);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::Attack);
    predator->Hit(1, OrganType::All);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::AttackBreak);
    predator->Hit(1, OrganType::All);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::AttackBreak);
    EXPECT_TRUE(predatorParts.agent->IsStopped());
    // No frame passes between the three hits, so the break is timed from that one frame: the 0.6 s
    // hit clip plus 0.1 s of slack, after which the charge resumes.
    EXPECT_TRUE(RunUntil([&] { return predator->animalMoveMoveState == AnimalMoveState::Attack; },
                         HitClipSeconds + 0.1));
}

// A hit of 1 against 3 lives puts the boss in the Death state at once, yet it still runs: first
// the hit clip, then the run to targetPoint, then the arrival event and the object switched off.
TEST_F(AggressiveAnimalTest, AHitBossRunsToItsPointIsPutAwayThereAndItsKillWinsLater) {
    TestAnimal parts;
    BossAnimal* boss = MakeVariant<BossAnimal>({0.0f, 0.0f, 0.0f}, parts);
    boss->lifeCount = 3;
    Engine::Object* point = Engine::Object::Create("BossPoint");
    point->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    boss->targetPoint = Engine::ObjectHandle(point);
    Step();
    int arrived = 0;
    boss->OnBossAnimalArrived.Subscribe([&arrived] { ++arrived; });
    Engine::AudioSource::ClearRecord();
    boss->Hit(1, OrganType::All);
    EXPECT_EQ(boss->animalMoveMoveState, AnimalMoveState::Death);
    // The size is asserted first because the next two lines index the record. The order is part of
    // the check: the bullet's sound comes before the animal's.
    ASSERT_EQ(Engine::AudioSource::Record().size(), 2u);
    EXPECT_EQ(Engine::AudioSource::Record()[0].object, "BulletHit");
    EXPECT_EQ(Engine::AudioSource::Record()[1].object, parts.model->Name());
    ASSERT_TRUE(RunUntil([&] { return parts.agent->speed == boss->Stats().runSpeed && !parts.agent->IsStopped(); },
                         HitClipSeconds + 0.1));
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 20.0));
    EXPECT_TRUE(boss->isBossHitted);
    EXPECT_FALSE(boss->GetObject()->ActiveSelf());
    // Only x and z are compared, so a height difference between model and point does not count.
    // The extra 0.5 m allows for movement around the frame of arrival.
    EXPECT_LE(glm::distance(glm::vec2(parts.model->GetTransform().Position().x, parts.model->GetTransform().Position().z),
                            glm::vec2(20.0f, 0.0f)),
              BossAnimal::ArrivalGroundDistance + 0.5f);

}

TEST_F(AggressiveAnimalTest, KillingTheLastBossWinsTheLevelAfterOnePointThreeSeconds) {
    TestAnimal parts;
    BossAnimal* boss = MakeVariant<BossAnimal>({0.0f, 0.0f, 0.0f}, parts);
    Step();
    int completed = 0;
    LevelsBrain::OnLevelCompleted.Subscribe([&completed] { ++completed; });
    StandInCalls::Clear();
    boss->Hit(1, OrganType::All);
    // The boss stays in its station's list.
    EXPECT_EQ(manager->stationDatas[0].animalMoves.size(), 1U);
    const double killed = Engine::Time::GameTime();
    // Either sign of the win ends the wait, the analytics call or the completion event. The
    // recorded calls were cleared before the hit, so an earlier one cannot end it too soon.
    ASSERT_TRUE(RunUntil(
        [&] {
            return !StandInCalls::StartingWith("MyAnalyticController.SendPlayerDifficulty").empty() || completed > 0;
        },
        3.0));
    EXPECT_NEAR(Engine::Time::GameTime() - killed, BossAnimal::WinDelay, 0.05);
}

TEST_F(AggressiveAnimalTest, APreyThatDiesBetweenAnnouncementAndChargeStillDrawsTheChargeToItsPlace) {
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    // Opens a half-second window: the announcement comes inside AnimalsAttack, the charge 0.5 s
    // later, and the prey is killed in between.
    predator->durationBeforeAttack = 0.5f;
    TestAnimal prey = MakeAnimal({12.0f, 0.0f, 4.0f});
    predator->targetAnimal = Engine::Handle<Kestrine::Animal>(prey.animal);
    Step();
    int announced = 0;
    predator->OnAnimalAttack.Subscribe([&announced] { ++announced; });
    manager->AnimalsAttack();
    EXPECT_EQ(announced, 1);
    prey.animal->Hit(5, OrganType::All);
    ASSERT_TRUE(prey.animal->isDeath());
    const glm::vec3 fell = prey.model->GetTransform().Position();
    ASSERT_TRUE(RunUntil([&] { return predator->animalMoveMoveState == AnimalMoveState::Attack; }, 1.0));
    EXPECT_NEAR(predatorParts.agent->Destination().x, fell.x, 0.2f);
    EXPECT_NEAR(predatorParts.agent->Destination().z, fell.z, 0.2f);
    // It runs on until it is close enough to strike.
    EXPECT_TRUE(RunUntil([&] { return !predatorParts.agent->Enabled(); }, 8.0));
    // The prey stood about 12.6 m off (the root of 12² + 4²), well outside the attack distance, so
    // ending this close proves that the predator ran there.
    EXPECT_LT(glm::distance(predatorParts.model->GetTransform().Position(), fell), predator->attackDistance + 0.2f);
}

struct VibrationCase {
    bool hasVibrator;
    bool setting;
    // Below level 29 the phone answers even without a vibrator, so a call made without asking shows.
    int sdkLevel;
    // The device's expected outputs in order; an empty list means that no vibration may reach it.
    std::vector<std::string> felt;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VibrationCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const VibrationCase& row, std::ostream* out) {
    *out << "vibrator " << row.hasVibrator << ", setting " << row.setting << ", level " << row.sdkLevel;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class PlayerStrikeVibrationTest : public AggressiveAnimalTest, public testing::WithParamInterface<VibrationCase> {};

TEST_P(PlayerStrikeVibrationTest, HeavyOnlyWhenBothTheDeviceAndTheSettingAllowIt) {
    using QuillmereGames::VibrationModule::Vibrator;
    const VibrationCase& row = GetParam();
    auto device = std::make_shared<Platform::AndroidHaptics::SimulatedAndroidDevice>();
    device->SetSdkLevel(row.sdkLevel);
    device->SetHasVibrator(row.hasVibrator);
    Platform::AndroidHaptics::AndroidBridge::Set(device);
    Engine::Device::SetPlatform(Engine::RuntimePlatform::Android);
    // The vibrator's own switch stays on in all rows, so a silent row is due to the device or to
    // the game setting.
    Vibrator::Enabled(true);
    Kestrine::GameSettings::CanVibrate(row.setting);
    MakeAttackTarget({3.0f, 0.0f, 0.0f});
    std::vector<std::string>& failures = Failures();
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    predator->isCharacterAttack = true;
    Step();
    Hold(predatorParts);
    // Drops whatever the set-up sent to the device, so the comparison below covers just the
    // attack.
    device->ClearRecord();
    manager->AnimalsAttack();
    // The level fails about 1.05 s after the strike starts, so the strike's vibration is already
    // recorded when this wait ends.
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 3.0));
    EXPECT_EQ(device->Outputs(), row.felt);
}

// The four combinations of device and setting. Just the row with both true expects an output, and
// the two rows without a vibrator use level 27.
INSTANTIATE_TEST_SUITE_P(Rows, PlayerStrikeVibrationTest,
                         testing::Values(VibrationCase{true, true, 34, {"vibrate(createPredefined(5))"}},
                                         VibrationCase{false, true, 27, {}}, VibrationCase{true, false, 34, {}},
                                         VibrationCase{false, false, 27, {}}));

TEST_F(AggressiveAnimalTest, OnAJeepLevelTheChargeHeadsForTheLaneThenRunsOffAlongZAndNeverStrikes) {
    std::vector<std::string>& failures = Failures();
    TestAnimal parts;
    // The player stands on the charge's way: a normal charge would strike there.
    AggressiveAnimal* predator = StartJeepCharge(parts);
    EXPECT_FLOAT_EQ(parts.agent->speed, 8.0f);
    // The offset shifts the lane by up to 2 m either way around 34.4, which gives the bounds 32.4
    // and 36.4 below.
    const float laneX = predator->safariXOffset + AggressiveAnimal::SafariLaneX;
    EXPECT_NE(predator->safariXOffset, 0.0f);
    EXPECT_GE(laneX, 32.4f);
    EXPECT_LE(laneX, 36.4f);
    EXPECT_NEAR(parts.agent->Destination().x, laneX, 0.2f);
    // The first goal lies 20 m beyond the player's z of 6, at z 26. The run-off goal is at z 1300,
    // so a destination past 1000 marks the turn.
    EXPECT_NEAR(parts.agent->Destination().z, 6.0f + 20.0f, 0.2f);
    EXPECT_NEAR(parts.agent->Destination().y, parts.model->GetTransform().Position().y, 0.2f);
    // Off along z once within 2 m of the lane in x (checked every 0.1 s).
    ASSERT_TRUE(RunUntil([&] { return parts.agent->Destination().z > 1000.0f; }, 15.0));
    const glm::vec3 turned = parts.model->GetTransform().Position();
    // At 8 m/s the animal covers 0.8 m between two checks, so the turn may be seen up to 2.8 m
    // from the lane.
    EXPECT_LE(std::abs(turned.x - laneX), 2.0f + 0.1f * 8.0f);
    // The expected x comes from the animal's root object. The agent sits on the model, a child
    // that moves by itself, so the two positions can differ.
    EXPECT_NEAR(parts.agent->Destination().x, predator->GetTransform()->Position().x, 0.5f);
    EXPECT_NEAR(parts.agent->Destination().z, AggressiveAnimal::SafariRunOffZ, 0.5f);
    RunUntil([] { return false; }, 3.0);
    // Three seconds at 8 m/s is 24 m at most; asking for 10 leaves room for the turn. The agent
    // still being enabled then shows that no strike took place.
    EXPECT_GT(parts.model->GetTransform().Position().z, turned.z + 10.0f);
    EXPECT_TRUE(parts.agent->Enabled());
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::Attack);
}

TEST_F(AggressiveAnimalTest, GoingToTheInitialPositionStopsTheJeepLevelChargeAndSendsTheAnimalToItsOwnPlace) {
    TestAnimal parts;
    AggressiveAnimal* predator = StartJeepCharge(parts);
    Step();
    // Without a running routine here, finding it gone after GoToInitialPosition would prove
    // nothing.
    ASSERT_TRUE(predator->_jeepLevelAttackDestinationSetterRoutine);
    predator->GoToInitialPosition();
    const glm::vec3 home = predator->GetTransform()->Position();
    EXPECT_FALSE(predator->_jeepLevelAttackDestinationSetterRoutine);
    EXPECT_LT(glm::distance(parts.agent->Destination(), home), 0.3f);
    // Long enough to have reached the lane 34 m away and turned off: it neither goes on nor turns.
    RunUntil([] { return false; }, 8.0);
    EXPECT_LT(glm::distance(parts.agent->Destination(), home), 0.3f);
    EXPECT_LT(glm::distance(parts.model->GetTransform().Position(), home), 0.5f);
}

TEST_F(AggressiveAnimalTest, ATreeWithABodyIsPushedAlongMinusZAndNothingElseIs) {
    struct Case {
        const char* tag;
        bool body;
        bool pushed;
    };
    TestAnimal parts;
    AggressiveAnimal* predator = MakePredator(parts);
    Step();
    for (const Case& row : {Case{"Tree", true, true}, Case{"Untagged", true, false}, Case{"Tree", false, false}}) {
        SCOPED_TRACE(testing::Message() << row.tag << " " << row.body);
        Engine::Object* tree = Engine::Object::Create("Tree");
        tree->SetTag(row.tag);
        // At a height of 50 m the trunk is clear of the predator's colliders, so the push can be
        // put down to the direct OnTriggerEnter call.
        tree->GetTransform().SetPosition({0.0f, 50.0f, 0.0f});
        Engine::Rigidbody* body = nullptr;
        if (row.body) {
            body = tree->AddComponent<Engine::Rigidbody>();
            // Gravity would add a fall to velocity.y within the single physics step and fail the
            // check on y.
            body->SetUseGravity(false);
            body->SetMass(100.0f);
        }
        auto* trunk = tree->AddComponent<Engine::CapsuleCollider>();
        predator->OnTriggerEnter(trunk);
        // A force shows up as velocity once a physics step has run: 5000 / 100 * 0.02 gives 1 m/s
        // along minus z. In the row without a body the test just needs the call to get through.
        Engine::Physics::Simulate();
        if (body != nullptr) {
            const glm::vec3 velocity = body->Velocity();
            // 5000 N on 100 kg over one 0.02 s step.
            EXPECT_NEAR(velocity.z, row.pushed ? -AggressiveAnimal::TreePushForce / 100.0f * 0.02f : 0.0f, 1e-3f);
            EXPECT_NEAR(velocity.x, 0.0f, 1e-4f);
            EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
        }
        Engine::Object::Destroy(tree);
        Step();
    }
}

TEST_F(AggressiveAnimalTest, ABossThatArrivesAsItsStationsOnlyEntrySendsTheCharacterOnAtOnce) {
    struct Case {
        bool alone;
    };
    Engine::Object::Create("Character")->AddComponent<Kestrine::Character>();
    int left = 0;
    Kestrine::Character::OnLeaveStationMove.Subscribe([&left] { ++left; });
    for (const Case& row : {Case{true}, Case{false}}) {
        SCOPED_TRACE(row.alone);
        // The first row moves the manager on to station 1 and leaves its boss in the list, so
        // index, list and counter are all reset for the second.
        manager->stationIndex = 0;
        manager->stationDatas[0].animalMoves.clear();
        left = 0;
        TestAnimal parts;
        BossAnimal* boss = MakeVariant<BossAnimal>({0.0f, 0.0f, 0.0f}, parts);
        boss->lifeCount = 3;
        if (!row.alone) {
            // This second entry is what keeps the station from being finished when the boss
            // arrives. It stands away from the boss's straight path along x.
            MakeAnimal({-10.0f, 0.0f, 10.0f});
        }
        Engine::Object* point = Engine::Object::Create("BossPoint");
        point->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
        boss->targetPoint = Engine::ObjectHandle(point);
        Step();
        boss->Hit(1, OrganType::All);
        ASSERT_TRUE(RunUntil([&] { return boss->isBossHitted; }, 20.0));
        // The arrival's own frame: a delay of 0.
        Step();
        EXPECT_EQ(left, row.alone ? 1 : 0);
        EXPECT_EQ(manager->stationIndex, row.alone ? 1 : 0);
        // With another animal left, the boss ends on its Idle clip; when its arrival sends the
        // character on, it does not. It is switched off in both cases.
        EXPECT_EQ(Playing(parts) == "Idle", !row.alone);
        EXPECT_FALSE(boss->GetObject()->ActiveSelf());
    }
}

} // namespace
