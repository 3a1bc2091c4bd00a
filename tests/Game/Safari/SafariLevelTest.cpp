// A shipped safari level played through the level system from its record: the jeep seats the
// character, drives the path while the predators charge past, the finish wins on the win screen,
// and the character is handed back when the level goes.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Messages.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Paths/PathFollower.h"
#include "Engine/Timeline/PlayableDirector.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Safari/SafariMovers.h"
#include "Game/Startup/GameComponents.h"
#include "Game/Startup/GameScenes.h"
#include "Meta/StandInCalls.h"
#include "Support/VectorNear.h"

namespace Kestrine {
namespace {

JeepMove* FindJeep() {
    const auto jeeps = Engine::Object::FindObjectsOfType<JeepMove>(true);
    return jeeps.empty() ? nullptr : jeeps.front();
}

class SafariLevelTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        GameComponents::Register();
        GameScenes::SetUpCameraRig();
        GameScenes::SetUpCharacter();
        LevelsBrain::OnLevelTextEnable.Subscribe([this](const bool& shown) { textShown.push_back(shown); });
    }

    std::vector<bool> textShown;
};

TEST_F(SafariLevelTest, TheJeepDrivesTheLevelToItsWinAndHandsTheCharacterBack) {
    // A flat mesh under the drive and its run-off, so that the predators' agents can run.
    Engine::NavMeshSourceGeometry geometry;
    geometry.vertices = {{-120, 0, -60}, {120, 0, -60}, {-120, 0, 1400}, {120, 0, 1400}};
    geometry.triangles = {0, 2, 1, 1, 2, 3};
    Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
    ASSERT_TRUE(Boot());
    LevelsBrain::LevelNumber(4);
    auto record = LevelsBrain::GetSafariLevelData(1);
    ASSERT_NE(record, nullptr);
    StandInCalls::Clear();
    LevelsBrain::SetSafariLevel(record);
    ASSERT_TRUE(RunUntil([] { return LevelsBrain::isGamePlay && FindJeep() != nullptr; }));

    auto* jeep = FindJeep();
    ASSERT_NE(jeep, nullptr);
    Step(); // the jeep's start
    auto* character = Character::Instance();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetObject()->Parent(), jeep->characterParent.Get());
    EXPECT_TRUE(VectorNear(character->GetTransform()->Position(), jeep->characterParent->GetTransform().Position()));
    EXPECT_FALSE(character->_navMeshAgent->Enabled());
    ASSERT_FALSE(textShown.empty());
    EXPECT_FALSE(textShown.back());

    // After the start delay the arrival is announced and the rig speeds up to 4 over 1 s.
    auto* follower = jeep->_pathFollower.Get();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->speed, 0.0f);
    Frames(33); // 0.55 s
    EXPECT_GT(follower->speed, 0.0f);
    EXPECT_LT(follower->speed, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(follower->speed, 4.0f);

    // The jeep closes on its target on the rig while the rig drives on.
    const float gap = glm::distance(jeep->GetTransform()->Position(), jeep->jeepTarget->GetTransform().Position());
    EXPECT_LE(gap, 0.5f + 1e-3f);

    // Drive to the finish; the predators charge past and never end the level.
    auto* manager = LevelsBrain::currentLevelManager.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isJeepLevel);
    // The models carry the agents: they are what runs.
    std::vector<std::pair<Engine::ObjectHandle, glm::vec3>> predators;
    for (auto* animal : Engine::Object::FindObjectsOfType<AggressiveAnimal>(true)) {
        ASSERT_TRUE(animal->animalGameObject);
        predators.emplace_back(animal->animalGameObject, animal->animalGameObject->GetTransform().Position());
    }
    ASSERT_FALSE(predators.empty());
    // 300 s of drive in 20 Hz frames at most.
    for (int frame = 0; frame < 6000 && LevelsBrain::isGamePlay; ++frame) {
        Step(0.05);
    }
    ASSERT_FALSE(LevelsBrain::isGamePlay);
    const bool someoneCharged = std::any_of(predators.begin(), predators.end(), [](const auto& seen) {
        return seen.first && glm::distance(seen.first->GetTransform().Position(), seen.second) > 5.0f;
    });
    EXPECT_TRUE(someoneCharged);
    EXPECT_TRUE(StandInCalls::StartingWith("FailController").empty());
    EXPECT_GT(jeep->GetTransform()->Position().z, 1000.0f);
    Frames(30);
    EXPECT_EQ(StandInCalls::StartingWith("WinController.Open").size(), 1u);
    EXPECT_EQ(LevelsBrain::LevelNumber(), 4);
    EXPECT_TRUE(record->IsPlayed());
    EXPECT_EQ(record->CompletedLevel(), 5);

    // The level goes: the character is handed back before its seat is torn down.
    LevelsBrain::SetNextLevel();
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_EQ(Character::Instance(), character);
    EXPECT_EQ(character->GetObject()->Parent(), nullptr);
    EXPECT_TRUE(character->_navMeshAgent->Enabled());
    EXPECT_EQ(FindJeep(), nullptr);
    EXPECT_TRUE(textShown.back());
}

TEST_F(SafariLevelTest, TheCharacterStandsAtTheSceneSpotWhenTheJeepGoes) {
    Engine::Object* seat = Engine::Object::Create("Seat");
    seat->GetTransform().SetPosition({5.0f, 1.0f, 3.0f});
    Engine::Object* object = Engine::Object::Create("Jeep");
    auto* jeep = object->AddComponent<JeepMove>();
    jeep->characterParent = seat;
    Step();
    auto* character = Character::Instance();
    ASSERT_EQ(character->GetObject()->Parent(), seat);
    Engine::Object::Destroy(object);
    Step();
    EXPECT_EQ(character->GetObject()->Parent(), nullptr);
    EXPECT_TRUE(VectorNear(character->GetTransform()->Position(), JeepMove::EndPosition));
    EXPECT_TRUE(character->_navMeshAgent->Enabled());
    EXPECT_EQ(textShown, (std::vector<bool>{false, true}));
}

TEST_F(SafariLevelTest, GroundPiecesMoveOnAheadAndTheTriggerFollows) {
    Engine::Object* root = Engine::Object::Create("GroundPieces");
    auto* ground = root->AddComponent<SafariTerrainController>();
    ground->offset = {0.0f, 0.0f, 400.0f};
    for (int i = 0; i < 3; ++i) {
        Engine::Object* piece = Engine::Object::Create("Piece", root);
        piece->GetTransform().SetPosition({0.0f, -0.5f, 400.0f * static_cast<float>(i)});
        ground->groundList.emplace_back(piece);
    }
    Engine::Object* trigger = Engine::Object::Create("Trigger", root);
    trigger->GetTransform().SetPosition({0.0f, 0.0f, 400.0f});
    ground->triggerObject = trigger;
    const auto first = ground->groundList.front();
    Engine::LogCapture log;
    EXPECT_EQ(Engine::SendMessage(root, "GroundRefreshLoop"), 1);
    EXPECT_TRUE(log.Contains("GroundRefreshLoop"));
    EXPECT_EQ(ground->groundList.back(), first);
    EXPECT_TRUE(VectorNear(first->GetTransform().Position(), glm::vec3(0.0f, -0.5f, 1200.0f)));
    EXPECT_TRUE(VectorNear(trigger->GetTransform().Position(), glm::vec3(0.0f, 0.0f, 800.0f)));
}

} // namespace
} // namespace Kestrine
