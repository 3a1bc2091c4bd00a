#include "Game/Levels/LevelManager.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Armory/ArmoryBrain.h"

namespace Kestrine {

StationAndTarget* LevelManager::CurrentStation() {
    if (stationIndex < 0 || static_cast<std::size_t>(stationIndex) >= stationDatas.size()) {
        return nullptr;
    }
    return &stationDatas[static_cast<std::size_t>(stationIndex)];
}

StationAndTarget& LevelManager::CurrentStage() {
    return stationDatas.at(static_cast<std::size_t>(stationIndex));
}

void LevelManager::Awake() {
    LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(this);
    if (Character* character = Character::Instance()) {
        character->SpawnToTarget();
    }
    LevelsBrain::OnLevelStarted.Subscribe({this, &LevelManager::LevelStart});
    Character::OnArriveStationMove.Subscribe({this, &LevelManager::ArriveStation});
    Character::OnLeaveStationMove.Subscribe({this, &LevelManager::LeaveStation});
    // Found, not made: a level loaded without the game scene's rig has no views to switch.
    if (auto* cameras = Engine::Object::FindFirstObjectOfType<CameraManager>()) {
        cameras->OnMoveCamera();
    }
    std::optional<WeaponSO> weapon = ArmoryBrain::CurrentWeapon();
    bulletCount = weapon && weapon->CurrentSkin ? weapon->CurrentSkin->magazine : 0;
    usedBulletCount = 0;
}

void LevelManager::OnDestroy() {
    if (LevelsBrain::currentLevelManager.Get() == this) {
        LevelsBrain::currentLevelManager = {};
    }
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &LevelManager::LevelStart});
    Character::OnArriveStationMove.Unsubscribe({this, &LevelManager::ArriveStation});
    Character::OnLeaveStationMove.Unsubscribe({this, &LevelManager::LeaveStation});
}

void LevelManager::LevelStart() {
    isStart = true;
    if (Character* character = Character::Instance()) {
        character->GoToTarget(0.0f);
    }
}

void LevelManager::LeaveStation() {
    StationAndTarget& station = CurrentStage();
    if (!isJeepLevel) {
        for (const Engine::Handle<Animal>& animal : station.animalMoves) {
            if (animal) {
                animal->GetObject()->SetActive(true);
            }
        }
    }
    for (const Engine::ObjectHandle& object : station.stageObjects) {
        if (object) {
            object->SetActive(true);
        }
    }
}

void LevelManager::ArriveStation() {
    AnimalsSetActiveFalse();
    AnimalsAttack();
    // A copy: an animal's first steps may change the station's list.
    const std::vector<Engine::Handle<Animal>> animals = CurrentStage().animalMoves;
    for (const Engine::Handle<Animal>& animal : animals) {
        if (!animal) {
            continue;
        }
        if (animal->Stats().canMoveBeginStation) {
            animal->Walk();
        }
        if (animal && animal->haveSpecialAnimation && !isJeepLevel) {
            animal->ExecuteSpecialAnimation();
        }
    }
}

void LevelManager::AnimalsAttack() {
    StationAndTarget* station = CurrentStation();
    if (station == nullptr) {
        return;
    }
    // A copy: an announcement may reach other animals of the list.
    const std::vector<Engine::Handle<Animal>> animals = station->animalMoves;
    for (const Engine::Handle<Animal>& animal : animals) {
        auto* predator = dynamic_cast<AggressiveAnimal*>(animal.Get());
        if (predator != nullptr && predator->GetObject()->ActiveInHierarchy()) {
            predator->AttackInvoke();
        }
    }
}

void LevelManager::AnimalsRun(Animal* shootedAnimal) {
    StationAndTarget* station = CurrentStation();
    if (station == nullptr) {
        return;
    }
    const std::vector<Engine::Handle<Animal>> animals = station->animalMoves;
    for (const Engine::Handle<Animal>& animal : animals) {
        if (!animal || animal.Get() == shootedAnimal || !animal->GetObject()->ActiveInHierarchy() ||
            animal->animalMoveMoveState == AnimalMoveState::Attack ||
            animal->animalMoveMoveState == AnimalMoveState::AttackBreak) {
            continue;
        }
        animal->PrepareRunWithShoot();
        if (!isJeepLevel) {
            animal->Run();
        }
    }
}

void LevelManager::AnimalsSetActiveFalse() {
    if (stationIndex < 2) {
        return;
    }
    for (const Engine::Handle<Animal>& animal :
         stationDatas.at(static_cast<std::size_t>(stationIndex - 1)).animalMoves) {
        if (animal) {
            animal->GetObject()->SetActive(false);
        }
    }
}

void LevelManager::DeadAnimal(Animal* animal) {
    _durationArrow = 0.0f;
    StationAndTarget* station = CurrentStation();
    if (station == nullptr) {
        return;
    }
    std::erase_if(station->animalMoves,
                  [animal](const Engine::Handle<Animal>& listed) { return listed.Get() == animal; });
}

void LevelManager::DecreaseBullet() {
    bulletCount -= 1;
    usedBulletCount += 1;
}

Engine::Transform* LevelManager::GetParentAnimalMove(Engine::Transform* transform) {
    // A transform chain is finite and acyclic, so this ends at the root.
    for (Engine::Transform* current = transform; current != nullptr; current = current->Parent()) {
        if (current->GetObject()->GetComponent<Animal>() != nullptr) {
            return current;
        }
    }
    return nullptr;
}

} // namespace Kestrine
