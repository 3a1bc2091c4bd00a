#pragma once
// Small levels for the shot's tests: the animals' station (AnimalFixture) seen by the game scene's
// camera rig, scope overlay and character with its rifle. Every view looks from the origin along +z,
// so an animal at (x, 0, z) with x = 0 is under the cross. Each animal's body is on the "Animal"
// layer; its heart (a "Heart" fatal-shot marker on the "Organ" layer) sits on the line of sight
// unless asked to sit aside.

#include <string>
#include <utility>
#include <vector>

#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Shot/SniperShoot.h"
#include "Game/Startup/GameScenes.h"

/// An animal that keeps every hit it takes.
class RecordingAnimal : public Kestrine::NonAggressiveAnimal {
public:
    std::vector<std::pair<int, Kestrine::OrganType>> hits;

    void Hit(int hitPower, Kestrine::OrganType organ) override {
        hits.emplace_back(hitPower, organ);
        Animal::Hit(hitPower, organ);
    }
};

class ShotFixture : public AnimalFixture {
protected:
    void SetUpScene() override {
        Kestrine::Bullet::RegisterTemplate();
        Kestrine::GameScenes::SetUpCameraRig();
        Kestrine::GameScenes::SetUpScopeOverlay();
        Kestrine::GameScenes::SetUpCharacter();
        cameras = Kestrine::CameraManager::Instance();
        character = Kestrine::Character::Instance();
        character->followObject->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        for (Engine::VirtualCamera* view : {cameras->moveCamera.Get(), cameras->characterCamera.Get(),
                                            cameras->aimCamera.Get(), cameras->shootCamera.Get()}) {
            view->followOffset = glm::vec3(0.0f);
        }
        rifle = Engine::Object::FindFirstObjectOfType<Kestrine::SniperShoot>();
    }

    void SetUp() override {
        AnimalFixture::SetUp();
        Kestrine::LevelsBrain::isGamePlay = true;
        manager->bulletCount = 5;
        shotsBefore_ = Kestrine::DifficultyManager::UsedBulletCount();
        hitsBefore_ = Kestrine::DifficultyManager::HittedBulletCount();
    }

    /// A main animal at `at` whose heart is on the line of sight (or 0.4 m above it).
    RecordingAnimal* Target(glm::vec3 at, bool heartOnLine = true, int life = 1,
                            Kestrine::AnimalType type = Kestrine::AnimalType::MainAnimal) {
        TestAnimal made;
        auto* animal = MakeVariant<RecordingAnimal>(at, made);
        animal->lifeCount = life;
        animal->animalType = type;
        made.model->SetLayer(Kestrine::GameLayers::Animal);
        made.model->GetComponent<Engine::BoxCollider>()->SetSize(glm::vec3(1.0f, 1.0f, 0.4f));
        Engine::Object* heart = made.model->FindChild("Heart");
        heart->SetLayer(Kestrine::GameLayers::Organ);
        heart->AddComponent<Kestrine::FatalShoot>()->name = "Heart";
        heart->GetComponent<Engine::SphereCollider>()->SetRadius(0.1f);
        heart->GetTransform().SetLocalPosition(glm::vec3(0.0f, heartOnLine ? 0.0f : 0.4f, 0.0f));
        return animal;
    }

    /// Ground across the line of sight at `z`.
    static void Wall(float z) {
        Engine::Object* wall = Engine::Object::Create("Terrain");
        wall->SetLayer(Kestrine::GameLayers::Terrain);
        wall->GetTransform().SetPosition(glm::vec3(0.0f, 0.0f, z));
        wall->AddComponent<Engine::BoxCollider>()->SetSize(glm::vec3(4.0f, 4.0f, 0.2f));
    }

    /// A touch at `at` and its release with the scope up; the release fires in the frame after it.
    static void Release(bool scopeReady = true, glm::vec2 at = {700.0f, 300.0f}) {
        Kestrine::ScopeCamera::isScopeReady = scopeReady;
        Engine::EventSystem::PointerDown(at);
        Step();
        Engine::EventSystem::PointerUp(at);
        Step();
    }

    /// Shots and hits the difficulty counted since the test began.
    int Shots() const { return Kestrine::DifficultyManager::UsedBulletCount() - shotsBefore_; }
    int Hits() const { return Kestrine::DifficultyManager::HittedBulletCount() - hitsBefore_; }

    Kestrine::CameraManager* cameras = nullptr;
    Kestrine::Character* character = nullptr;
    Kestrine::SniperShoot* rifle = nullptr;

private:
    int shotsBefore_ = 0;
    int hitsBefore_ = 0;
};
