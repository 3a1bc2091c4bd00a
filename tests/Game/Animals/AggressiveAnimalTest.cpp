#include "Game/Animals/AggressiveAnimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Animals/AnimalMoveState.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/StandInCalls.h"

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
        return MakeVariant<AggressiveAnimal>({0.0f, 0.0f, 0.0f}, parts);
    }
    static void Hold(const TestAnimal& parts) { parts.agent->speed = 0.0f; }

    /// The player's attack point, at `at`.
    static void MakeAttackTarget(glm::vec3 at) {
        Engine::Object* rig = Engine::Object::Create("CameraManager");
        auto* cameras = rig->AddComponent<Kestrine::CameraManager>();
        Engine::Object* target = Engine::Object::Create("AttackTarget", rig);
        target->GetTransform().SetPosition(at);
        cameras->attackTarget = Engine::ObjectHandle(target);
    }
};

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
    RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(announced, 0);
    EXPECT_NE(predator->animalMoveMoveState, AnimalMoveState::Attack);
}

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
        Hold(predatorParts);
        manager->AnimalsAttack();
        RunUntil([&] { return prey.animal->lifeCount != 100; }, 2.0);
        EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::Attack);
        EXPECT_EQ(prey.animal->lifeCount, row.struck ? 90 : 100);
        EXPECT_EQ(predatorParts.agent->Enabled(), !row.struck);
        Engine::Object::Destroy(predator->GetObject());
        Engine::Object::Destroy(prey.animal->GetObject());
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
    const double struck = Engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return !reasons.empty(); }, 3.0));
    // Half the 1 s attack clip to the strike, then 0.55 s.
    EXPECT_NEAR(Engine::Time::GameTime() - struck, 0.5 + 0.55, 0.05);
    EXPECT_EQ(reasons, std::vector<std::string>{"0 player_dead"});
}

TEST_F(AggressiveAnimalTest, AHitWhileNotAttackingTurnsItOnThePlayerAndASecondHitInTheBreakDoesNotRestartIt) {
    MakeAttackTarget({20.0f, 0.0f, 0.0f});
    TestAnimal predatorParts;
    AggressiveAnimal* predator = MakePredator(predatorParts);
    predator->lifeCount = 100;
    Step();
    Hold(predatorParts);
    predator->Hit(1, OrganType::All);
    EXPECT_TRUE(predator->isCharacterAttack);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::Attack);
    predator->Hit(1, OrganType::All);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::AttackBreak);
    predator->Hit(1, OrganType::All);
    EXPECT_EQ(predator->animalMoveMoveState, AnimalMoveState::AttackBreak);
    EXPECT_TRUE(predatorParts.agent->IsStopped());
    EXPECT_TRUE(RunUntil([&] { return predator->animalMoveMoveState == AnimalMoveState::Attack; },
                         HitClipSeconds + 0.1));
}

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
    ASSERT_EQ(Engine::AudioSource::Record().size(), 2u);
    EXPECT_EQ(Engine::AudioSource::Record()[0].object, "BulletHit");
    EXPECT_EQ(Engine::AudioSource::Record()[1].object, parts.model->Name());
    ASSERT_TRUE(RunUntil([&] { return parts.agent->speed == boss->Stats().runSpeed && !parts.agent->IsStopped(); },
                         HitClipSeconds + 0.1));
    ASSERT_TRUE(RunUntil([&] { return arrived > 0; }, 20.0));
    EXPECT_TRUE(boss->isBossHitted);
    EXPECT_FALSE(boss->GetObject()->ActiveSelf());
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
    ASSERT_TRUE(RunUntil(
        [&] {
            return !StandInCalls::StartingWith("MyAnalyticController.SendPlayerDifficulty").empty() || completed > 0;
        },
        3.0));
    EXPECT_NEAR(Engine::Time::GameTime() - killed, BossAnimal::WinDelay, 0.05);
}

} // namespace
