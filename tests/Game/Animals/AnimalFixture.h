#pragma once
// A small station built in code for the animals' tests: a flat 60 m navigation mesh round the
// origin, a level manager at station 0 of two, species records put in memory, and animals whose
// model carries an agent, a clip player with every clip of the family, the animation controller, a
// body collider and an organ trigger. One move count per flee and no extra idle wait unless a test
// asks for others.

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Assets/Addressables.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Animals/Animal.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Interface/GeneralSettings.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/DifficultyManager.h"
#include "Game/Startup/GameComponents.h"
#include "Game/Startup/GameLayers.h"
#include "Support/RuntimeFixture.h"

struct TestAnimal {
    Kestrine::NonAggressiveAnimal* animal = nullptr;
    Engine::Object* model = nullptr;
    Engine::NavMeshAgent* agent = nullptr;
    Engine::AnimationPlayer* player = nullptr;
    Kestrine::AnimalAnimationController* aac = nullptr;
};

class AnimalFixture : public RuntimeFixture {
protected:
    static constexpr float HitClipSeconds = 0.6f;
    static constexpr float SpecialClipSeconds = 1.5f;

    void SetUp() override {
        RuntimeFixture::SetUp();
        Kestrine::GameLayers::Register();
        SetUpScene();
        Engine::NavMeshSourceGeometry geometry;
        NavTest::AddFlat(geometry, -30, -30, 30, 30);
        Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
        Kestrine::LevelsBrain::isGamePlay = true;
        Kestrine::AnimalStatsSO stats;
        stats.animalName = Kestrine::AnimalName::Deer;
        stats.isRandomRotate = false;
        PutStats("AnimalStats/TestDeer", stats);
        PutSpecies(Kestrine::AnimalName::Deer, {});
        Engine::Object* level = Engine::Object::Create("Level");
        manager = level->AddComponent<Kestrine::LevelManager>();
        manager->stationDatas.resize(2);
    }

    /// Scene objects a derived fixture needs before the level manager wakes.
    virtual void SetUpScene() {}

    /// One category (the default) with the given flee legs and extra idle wait; once per test,
    /// before the first animal (which otherwise takes one leg and no extra wait).
    void UseDifficulty(int moveCount, float extraWait) {
        difficultySet_ = true;
        auto settings = Kestrine::GeneralSettings::Settings();
        nlohmann::json category = {{"CategoryName", "Test"},
                                   {"PlayerCategory", 1},
                                   {"PlayerMaxRate", 10.0},
                                   {"extraWaitDuration", extraWait},
                                   {"animalMoveCount", {{{"RandomRate", 100}, {"Value", moveCount}}}}};
        settings->playerSuccessRates = nlohmann::json::array({category}).dump();
        settings->defaultDifficultyIndex = 1;
        Kestrine::DifficultyManager::Initialize();
    }

    static void PutStats(const std::string& path, const Kestrine::AnimalStatsSO& stats) {
        Engine::Assets::Put(path, nlohmann::json(stats));
    }

    static void PutSpecies(Kestrine::AnimalName species, const Kestrine::Trophy& trophy) {
        Kestrine::AnimalDataSO record;
        record.AnimalName = species;
        record.trophy = trophy;
        Engine::Assets::Put("AnimalData/AnimalData_" + std::string(Engine::NameOf(species)), nlohmann::json(record));
    }

    /// An animal at `at` on station 0; fields are set before its creation step runs (next frame).
    TestAnimal MakeAnimal(glm::vec3 at, const std::string& statsPath = "AnimalStats/TestDeer") {
        TestAnimal made;
        made.animal = MakeVariant<Kestrine::NonAggressiveAnimal>(at, made, statsPath);
        return made;
    }

    /// As MakeAnimal, with the animal part of type T (its parts other than the animal go to `made`).
    template <class T>
    T* MakeVariant(glm::vec3 at, TestAnimal& made, const std::string& statsPath = "AnimalStats/TestDeer") {
        if (!difficultySet_) {
            UseDifficulty(1, 0.0f);
        }
        Engine::Object* root = Engine::Object::Create("Deer " + std::to_string(++made_));
        root->GetTransform().SetPosition(at);
        made.model = Engine::Object::Create("Deer", root);
        made.agent = made.model->AddComponent<Engine::NavMeshAgent>();
        made.agent->speed = 3.0f;
        made.player = made.model->AddComponent<Engine::AnimationPlayer>();
        for (const auto& [name, length, loop] : Clips()) {
            made.player->clips.push_back(Engine::AnimationClip::Make(name, length, loop));
        }
        made.aac = made.model->AddComponent<Kestrine::AnimalAnimationController>();
        made.aac->animationPlayer = Engine::Handle<Engine::AnimationPlayer>(made.player);
        made.aac->idleAnimIndex = 0;
        made.aac->walkAnimIndex = 1;
        made.aac->runAnimIndex = 2;
        made.aac->huntedWalkAnimIndex = 3;
        made.aac->deathAnimIndex = 4;
        made.aac->hitAnimIndex = 5;
        made.aac->attackAnimIndex = 6;
        made.aac->newSpecialAnimation.clip = made.player->clips[7];
        auto* body = made.model->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        made.model->AddComponent<Engine::BoxCollider>();
        Engine::Object* organ = Engine::Object::Create("Heart", made.model);
        organ->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
        T* animal = root->AddComponent<T>();
        animal->animalStats.path = statsPath;
        animal->animalGameObject = Engine::ObjectHandle(made.model);
        animal->animalType = Kestrine::AnimalType::MainAnimal;
        manager->stationDatas[0].animalMoves.emplace_back(animal);
        return animal;
    }

    /// The shipped level object at `address` in place of the station built in code, on flat ground
    /// 800 m across; its result is null when the object could not be made.
    Engine::InstanceHandle InstantiateShippedLevel(const std::string& address) {
        Engine::Object::Destroy(manager->GetObject());
        Step();
        Engine::NavMeshSourceGeometry geometry;
        NavTest::AddGround(geometry, -400, -400, 400, 400, 50.0f, [](float, float) { return 0.0f; });
        Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
        Kestrine::GameComponents::Register();
        UseDifficulty(1, 0.0f);
        Engine::InstanceHandle handle = Engine::Addressables::InstantiateAsync(address);
        for (int frame = 0; frame < 20 && !handle.IsDone(); ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
        return handle;
    }

    static std::string Playing(const TestAnimal& animal) {
        const auto& state = animal.aac->_currentAnimation;
        return state ? state->Clip()->Name() : std::string();
    }

    /// Frames of 1/60 s until `done` holds, at most `seconds` of game time; false when it never did.
    static bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) + 1; ++frame) {
            if (done()) {
                return true;
            }
            Step();
        }
        return done();
    }

    Kestrine::LevelManager* manager = nullptr;

private:
    struct Clip {
        const char* name;
        float length;
        bool loop;
    };
    static std::array<Clip, 8> Clips() {
        return {{{"Idle", 2.0f, true},
                 {"Walk", 1.2f, true},
                 {"Run", 0.7f, true},
                 {"HuntedWalk", 1.4f, true},
                 {"Death", 1.6f, false},
                 {"Hit", HitClipSeconds, false},
                 {"Attack", 1.0f, false},
                 {"Special", SpecialClipSeconds, false}}};
    }

    int made_ = 0;
    bool difficultySet_ = false;
};
