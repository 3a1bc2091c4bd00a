/*
 * Builds a world in which tests can foresee every step of the character. SetUp activates the mesh,
 * creates the camera rig and the character, gives its player one clip per pose and finally
 * switches play on. Station and MakeAnimal then supply the parts that MakeLevel joins into a
 * level, and PlayingClip and Position read back what the character does. SetUp may run again
 * within a test after a runtime reset, and everything created before the reset must then be made
 * anew.
 */
#pragma once
// A small level built in code on a flat navigation mesh (0..40 by 0..40): the game scene's character
// and camera rig, named clips on the character's player, stations with stand points and animals.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <nlohmann/json.hpp>

#include "Engine/Animation/AimIK.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMesh.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Animals/CharacterAnimationController.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Startup/GameScenes.h"
#include "Support/RuntimeFixture.h"

class WalkFixture : public RuntimeFixture {
protected:
    // Clip indices on the character's player, in the controller's field order.
    enum Clip {
        StandIdle,
        CrouchIdle,
        ProneAim,
        StandWalk,
        StandAim,
        CrouchAim,
        StandDeath,
        CrouchDeath,
        ProneDeath,
        Climb,
        ClimbEnd,
        ClipCount
    };

    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::NavMeshSourceGeometry geometry;
        geometry.vertices = {{0, 0, 0}, {40, 0, 0}, {0, 0, 40}, {40, 0, 40}};
        // Two triangles share the diagonal between corners 1 and 2. Both wind so that their
        // normals point up, as walkable ground needs.
        geometry.triangles = {0, 2, 1, 1, 2, 3};
        Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
        Kestrine::GameScenes::SetUpCameraRig();
        Kestrine::GameScenes::SetUpCharacter();
        character = Kestrine::Character::Instance();
        // A fatal failure leaves SetUp here, before the pointer is used below, and the test body
        // is not run.
        ASSERT_NE(character, nullptr);
        auto* cac = character->cac.Get();
        auto* player = cac->animationPlayer.Get();
        static const char* names[] = {"StandIdle",  "CrouchIdle",  "ProneAim",   "StandWalk", "StandAim", "CrouchAim",
                                      "StandDeath", "CrouchDeath", "ProneDeath", "Climb",     "ClimbEnd"};
        for (int i = 0; i < ClipCount; ++i) {
            // Each clip gets a length of its own, from 1.0 s for the first to 2.0 s for the
            // eleventh.
            player->clips.push_back(Engine::AnimationClip::Make(names[i], 1.0f + 0.1f * static_cast<float>(i)));
        }
        cac->standIdleAnimIndex = StandIdle;
        cac->crouchIdleAnimIndex = CrouchIdle;
        cac->proneAimAnimIndex = ProneAim;
        cac->standWalkAnimIndex = StandWalk;
        cac->standAimAnimIndex = StandAim;
        cac->crouchAimAnimIndex = CrouchAim;
        cac->standDeathAnimIndex = StandDeath;
        cac->crouchDeathAnimIndex = CrouchDeath;
        cac->proneDeathAnimIndex = ProneDeath;
        cac->climbAnimIndex = Climb;
        cac->climbEndAnimIndex = ClimbEnd;
        // The flag is static and some tests switch it off, so each setup has to put it back.
        Kestrine::LevelsBrain::isGamePlay = true;
    }

    /// A station's stand point facing +z.
    static Engine::ObjectHandle Stand(glm::vec3 at) {
        Engine::Object* object = Engine::Object::Create("Station");
        object->GetTransform().SetPosition(at);
        return object;
    }

    static constexpr const char* StillTargetStats = "AnimalStats/StillTarget";

    // Turns off random rotation and movement at the station's start. MakeAnimal calls this each
    // time, so the entry is present after a runtime reset too; repeated calls write the same
    // values.
    static void PutStillTargetStats() {
        Kestrine::AnimalStatsSO stats;
        stats.isRandomRotate = false;
        stats.canMoveBeginStation = false;
        Engine::Assets::Put(StillTargetStats, nlohmann::json(stats));
    }

    // Pass active = false for an animal that a departure should wake, or that a rule should
    // ignore.
    static Kestrine::Animal* MakeAnimal(glm::vec3 at, Kestrine::AnimalType type = Kestrine::AnimalType::MainAnimal,
                                        bool active = true) {
        PutStillTargetStats();
        Engine::Object* object = Engine::Object::Create("Animal");
        object->GetTransform().SetPosition(at);
        auto* animal = object->AddComponent<Kestrine::NonAggressiveAnimal>();
        animal->animalType = type;
        // A target that stands still and draws nothing from the shared random source, so that the
        // character's draws are the ones the tests foresee.
        animal->animalStats.path = StillTargetStats;
        animal->haveSpecialAnimation = true;
        object->SetActive(active);
        return animal;
    }

    /// The level object with these stations; its manager wakes once they are set.
    Kestrine::LevelManager* MakeLevel(std::vector<Kestrine::StationAndTarget> stations, bool jeep = false) {
        Engine::Object* object = Engine::Object::Create("Level");
        // On an active object the manager would wake as soon as it is added, with no stations to
        // read. Keep the activation as the last step before returning.
        object->SetActive(false);
        auto* manager = object->AddComponent<Kestrine::LevelManager>();
        manager->stationDatas = std::move(stations);
        manager->isJeepLevel = jeep;
        object->SetActive(true);
        return manager;
    }

    static Kestrine::StationAndTarget Station(glm::vec3 at, std::vector<Kestrine::Animal*> animals = {},
                                              Kestrine::CharacterPositions aim = Kestrine::CharacterPositions::Crouch) {
        Kestrine::StationAndTarget station;
        station.target = Stand(at);
        // An empty list is allowed and gives a station without animals, like the first one of the
        // two-station levels.
        for (Kestrine::Animal* animal : animals) {
            station.animalMoves.emplace_back(animal);
        }
        station.aimPos = aim;
        return station;
    }

    std::string PlayingClip() const {
        const auto& state = character->cac->animationPlayer->CurrentState();
        // Before any clip plays there is no state; the empty name then fails a comparison instead
        // of crashing the test.
        return state ? state->Clip()->Name() : std::string();
    }

    glm::vec3 Position() const { return character->GetTransform()->Position(); }

    // Set anew by each SetUp. After a runtime reset the old value must not be used until SetUp has
    // run again.
    Kestrine::Character* character = nullptr;
};
