/*
 * Drives a level from station to station by reacting to events of the level system, the character
 * and the shooting. Departures and arrivals wake, start and hide animals according to
 * stationIndex, which this code reads but does not change. Deaths shrink the station lists, and
 * _thinnedAhead remembers later stations that lost animals early, so that an arrival there can
 * move on at once. Separately, each update runs a timer that decides when the scope's helper arrow
 * is evaluated again.
 */
#include "Game/Levels/LevelManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Tween/Tween.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/SniperShoot.h"
#include "Meta/Armory/ArmoryBrain.h"

namespace Kestrine {

StationAndTarget* LevelManager::CurrentStation() {
    if (stationIndex < 0 || static_cast<std::size_t>(stationIndex) >= stationDatas.size()) {
        return nullptr;
    }
    // Points into stationDatas, so it must not be kept across a change to that vector.
    return &stationDatas[static_cast<std::size_t>(stationIndex)];
}

StationAndTarget& LevelManager::CurrentStage() {
    // An index outside the list, including a negative one, which becomes a huge unsigned number,
    // throws std::out_of_range.
    return stationDatas.at(static_cast<std::size_t>(stationIndex));
}

void LevelManager::Awake() {
    // Registered before anything else, so that code called from the steps below already finds this
    // level.
    LevelsBrain::currentLevelManager = Engine::Handle<LevelManager>(this);
    if (Character* character = Character::Instance()) {
        character->SpawnToTarget();
    }
    LevelsBrain::OnLevelStarted.Subscribe({this, &LevelManager::LevelStart});
    Character::OnArriveStationMove.Subscribe({this, &LevelManager::ArriveStation});
    Character::OnLeaveStationMove.Subscribe({this, &LevelManager::LeaveStation});
    // Found, not made: a level loaded without the game scene's rig has no views to switch.
    _cameras = Engine::Handle<CameraManager>(Engine::Object::FindFirstObjectOfType<CameraManager>());
    if (CameraManager* cameras = _cameras.Get()) {
        cameras->OnMoveCamera();
    }
    std::optional<WeaponSO> weapon = ArmoryBrain::CurrentWeapon();
    // Without a weapon or a skin the level starts with 0 bullets and isAmmo is false. Any earlier
    // bulletCount is overwritten.
    bulletCount = weapon && weapon->CurrentSkin ? weapon->CurrentSkin->magazine : 0;
    usedBulletCount = 0;
    SniperShoot::OnPlayerShoot.Subscribe({this, &LevelManager::DecreaseBullet});
}

void LevelManager::OnDestroy() {
    // Another level may have registered itself before this one is destroyed; its registration must
    // survive.
    if (LevelsBrain::currentLevelManager.Get() == this) {
        LevelsBrain::currentLevelManager = {};
    }
    // Each subscription made in Awake needs its counterpart here, or the event would keep calling
    // a destroyed object.
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &LevelManager::LevelStart});
    Character::OnArriveStationMove.Unsubscribe({this, &LevelManager::ArriveStation});
    Character::OnLeaveStationMove.Unsubscribe({this, &LevelManager::LeaveStation});
    SniperShoot::OnPlayerShoot.Unsubscribe({this, &LevelManager::DecreaseBullet});
}

void LevelManager::LevelStart() {
    isStart = true;
    if (Character* character = Character::Instance()) {
        character->GoToTarget(0.0f);
    }
}

void LevelManager::LeaveStation() {
    StationAndTarget& station = CurrentStage();
    // In a jeep level the animals are not woken here, while the stage objects below are switched
    // on in either case.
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
        // The handle is tested again because Walk may have removed the animal.
        if (animal && animal->haveSpecialAnimation && !isJeepLevel) {
            animal->ExecuteSpecialAnimation();
        }
    }
    // Last, so that the cleared test sees the station after its animals have attacked or set off.
    MoveOnFromClearedStation();
}

void LevelManager::AnimalsAttack() {
    StationAndTarget* station = CurrentStation();
    if (station == nullptr) {
        return;
    }
    // A copy: an announcement may reach other animals of the list.
    const std::vector<Engine::Handle<Animal>> animals = station->animalMoves;
    for (const Engine::Handle<Animal>& animal : animals) {
        // The cast gives null for an empty handle as well as for an animal of another kind, so one
        // test covers both.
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
        // The empty handle has to be ruled out first, since the later conditions dereference it.
        if (!animal || animal.Get() == shootedAnimal || !animal->GetObject()->ActiveInHierarchy() ||
            animal->animalMoveMoveState == AnimalMoveState::Attack ||
            animal->animalMoveMoveState == AnimalMoveState::AttackBreak) {
            continue;
        }
        animal->PrepareRunWithShoot();
        // A jeep level still prepares the animals for the run; only the run itself is left out.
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
    // Restarts the wait, so the arrow stays away for ArrowFirstDelay after a kill.
    _durationArrow = 0.0f;
    if (ScopeCamera* scope = ScopeOfCameras()) {
        scope->ActiveHelperArrow(false);
    }
    // Removes the animal from one station's list and tells whether it was there.
    const auto drop = [animal](StationAndTarget& station) {
        return std::erase_if(station.animalMoves,
                             [animal](const Engine::Handle<Animal>& listed) { return listed.Get() == animal; }) > 0;
    };
    // A death at the current station ends here and is not noted in _thinnedAhead.
    if (StationAndTarget* station = CurrentStation(); station != nullptr && drop(*station)) {
        return;
    }
    // A shot through the current station's animals can kill one listed for a station still ahead:
    // left on that list it would hold that station open for ever.
    for (std::size_t i = 0; i < stationDatas.size(); ++i) {
        // The removal comes first in the condition, so it also happens for stations already
        // passed; only later ones are noted. At station 1, the death of an animal listed for
        // station 3 adds 3, and the arrival there then checks whether it is cleared.
        if (drop(stationDatas[i]) && static_cast<std::int64_t>(i) > stationIndex) {
            _thinnedAhead.insert(static_cast<std::int32_t>(i));
        }
    }
}

void LevelManager::MoveOnFromClearedStation() {
    // Both conditions matter: a station that has no main targets but lost none early is not
    // skipped here.
    if (!_thinnedAhead.contains(stationIndex) || !IsStationCleared()) {
        return;
    }
    if (IsLastStation()) {
        Engine::DelayedCall::After(GetLifetime(), ClearedOnArrivalDelay, [] { LevelsBrain::SuccessLevel(); });
    } else if (Character* character = Character::Instance()) {
        character->GoToTarget(ClearedOnArrivalDelay);
    }
}

BossAnimal* LevelManager::StationBoss() {
    StationAndTarget* station = CurrentStation();
    // The empty test must come before front(), which is undefined on an empty vector. Only the
    // first entry is examined, so a boss has to head its station's list.
    if (station == nullptr || station->animalMoves.empty()) {
        return nullptr;
    }
    return dynamic_cast<BossAnimal*>(station->animalMoves.front().Get());
}

bool LevelManager::IsStationCleared() {
    const std::int32_t count = LevelsBrain::GetAnimalCount();
    const BossAnimal* boss = StationBoss();
    // A count of 0 is cleared, and so is a count of 1 when the station's boss has isBossHitted
    // set. A count of 2 is not, even with that flag set.
    return count == 0 || (count == 1 && boss != nullptr && boss->isBossHitted);
}

void LevelManager::DecreaseBullet() {
    // The counters move together: a magazine of 5 stands at 3 left and 2 used after two shots.
    bulletCount -= 1;
    usedBulletCount += 1;
}

void LevelManager::Update() {
    UpdateHelperArrow(static_cast<float>(Engine::Time::DeltaTime()));
}

float LevelManager::HelperArrowThreshold(float distance) {
    // The allowance is 0.08 at distance 0, about 0.15 at 10, peaks near 0.18 around 27 and sinks
    // to about 0.105 at 100.
    return distance * std::pow(0.9f, 0.35f * distance) * 0.01f + 0.08f;
}

ScopeCamera* LevelManager::ScopeOfCameras() const {
    const CameraManager* cameras = _cameras.Get();
    return cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr;
}

void LevelManager::UpdateHelperArrow(float deltaTime) {
    const CameraManager* cameras = _cameras.Get();
    ScopeCamera* scope = ScopeOfCameras();
    if (scope == nullptr) {
        return;
    }
    const bool shown = scope->GetIsActiveArrow();
    // The camera manager needs no null test here, because a scope is found only through an
    // existing one.
    if (LevelsBrain::isGamePlay && cameras->IsAimCameraActive()) {
        _durationArrow += deltaTime;
        // A hidden arrow waits more than 0.3 s for its next evaluation, a shown one 0.1 s. The
        // timer restarts after either, even when the evaluation leaves the arrow hidden.
        if ((_durationArrow > ArrowFirstDelay && !shown) || (shown && _durationArrow >= ArrowRefresh)) {
            EvaluateHelperArrow();
            _durationArrow = 0.0f;
        }
    } else if (shown) {
        scope->ActiveHelperArrow(false);
        _durationArrow = 0.0f;
    }
}

void LevelManager::EvaluateHelperArrow() {
    const CameraManager* cameras = _cameras.Get();
    ScopeCamera* scope = ScopeOfCameras();
    const StationAndTarget* station = CurrentStation();
    const Engine::VirtualCamera* aim = cameras != nullptr ? cameras->aimCamera.Get() : nullptr;
    const Engine::Camera* main = cameras != nullptr ? cameras->mainCamera.Get() : nullptr;
    // The rig's own main camera is preferred; the engine's main camera stands in when the rig has
    // none.
    if (main == nullptr) {
        main = Engine::Camera::Main();
    }
    if (scope == nullptr || station == nullptr || aim == nullptr || main == nullptr) {
        return;
    }
    const Engine::Transform* view = main->GetTransform();
    const glm::vec3 eye = view->Position();
    float best = 1000.0f;
    const Engine::Object* candidate = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float candidateDistance = 0.0f;
    for (const Engine::Handle<Animal>& handle : station->animalMoves) {
        const Animal* animal = handle.Get();
        const Engine::Object* model = animal != nullptr ? animal->animalGameObject.Get() : nullptr;
        if (model == nullptr || animal->animalType != AnimalType::MainAnimal || animal->isDeath() ||
            model->GetComponent<Engine::NavMeshAgent>() == nullptr) {
            continue;
        }
        const glm::vec3 at = model->GetTransform().Position();
        const float d = glm::distance(aim->GetTransform()->Position(), at);
        // The comparison point lies on the view axis at 0.7 of the animal's distance, so 35 ahead
        // for an animal at 50. Being close to the axis and being close to the camera both favour
        // an animal.
        const glm::vec3 p = eye + view->Forward() * (0.7f * d);
        if (glm::distance(p, at) < best) {
            candidate = model;
            const glm::vec3 toAnimal = at - eye;
            const float length = glm::length(toAnimal);
            // Scaled to length 1, so that x and y depend on the direction alone and not on the
            // distance. The length test avoids a division by zero when the animal is at the eye.
            const glm::vec3 u = length > 0.00001f ? toAnimal / length : glm::vec3(0.0f);
            x = glm::dot(u, view->Right());
            y = glm::dot(u, view->Up());
            candidateDistance = d;
            best = glm::distance(p, animal->GetTransform()->Position());
        }
    }
    // At distance 10 the threshold is about 0.149: x = 0.1 with y = 0.06 shows the arrow, while y
    // = 0.04 hides it. With no candidate the arrow is hidden too.
    if (candidate != nullptr && x * x + y * y >= 1e-10f &&
        std::abs(x) + std::abs(y) > HelperArrowThreshold(candidateDistance)) {
        scope->UpdateHelperArrow(candidate->GetTransform().Position());
        return;
    }
    _durationArrow = 0.0f;
    scope->ActiveHelperArrow(false);
}

Engine::Transform* LevelManager::GetParentAnimalMove(Engine::Transform* transform) {
    // A transform chain is finite and acyclic, so this ends at the root.
    for (Engine::Transform* current = transform; current != nullptr; current = current->Parent()) {
        if (current->GetObject()->GetComponent<Animal>() != nullptr) {
            return current;
        }
    }
    // Also the result for a null transform, since the loop then never runs.
    return nullptr;
}

} // namespace Kestrine
