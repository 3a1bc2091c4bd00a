/*
 * Ties a bar to one animal's events and shows its life as a fraction of the count it had at start.
 * Start finds the animal, fixes the size of one life on the bar and subscribes; each hit then
 * recomputes the fill from the animal's present count, so no running total is kept here. Death
 * leads through the same hit handler into a fade and the object's destruction, and destruction
 * drops the subscriptions again.
 */
#include "Game/Interface/AnimalHealthbar.h"

#include <glm/geometric.hpp>

#include "Engine/Camera/Camera.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTweens.h"
#include "Game/Animals/AggressiveAnimal.h"
#include "Game/Animals/Animal.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"

namespace Kestrine {

namespace {

constexpr std::size_t BarChild = 0;
constexpr std::size_t MarkerChild = 1;

/// The first animal of the station before the current one when it is a boss.
const Animal* PreviousStationBoss() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // The index may equal the station count, since only the entry before it is read: with 3
    // stations, index 3 reads entry 2, while index 0 has nothing before it.
    if (manager == nullptr || manager->stationIndex <= 0 ||
        static_cast<std::size_t>(manager->stationIndex) > manager->stationDatas.size()) {
        return nullptr;
    }
    const auto& previous = manager->stationDatas[static_cast<std::size_t>(manager->stationIndex) - 1].animalMoves;
    const Animal* first = previous.empty() ? nullptr : previous.front().Get();
    return first != nullptr && first->isBossAnimal ? first : nullptr;
}

} // namespace

void AnimalHealthbar::ShowChild(std::size_t index, bool shown) {
    if (GetObject()->ChildCount() > index) {
        GetObject()->GetChild(index)->SetActive(shown);
    }
}

void AnimalHealthbar::Start() {
    if (!targetAnimal) {
        targetAnimal = Engine::Handle<Animal>(GetObject()->GetComponentInParent<Animal>(true));
    }
    Animal* animal = targetAnimal.Get();
    ShowChild(MarkerChild, animal != nullptr && animal->animalType == AnimalType::MainAnimal);
    ShowChild(BarChild, false);
    targetCamera = Engine::Handle<Engine::Camera>(Engine::Camera::Main());
    if (animal == nullptr) {
        return;
    }
    // Guards the division: a count of 4 gives 0.25 a life, so 3 left fill 0.75. An animal starting
    // at 0 gets no hit subscription and leaves the rate as it was.
    if (animal->lifeCount > 0) {
        animal->OnAnimalHit.Subscribe({this, &AnimalHealthbar::OnAnimalHitted});
        decraseRate = 1.0f / static_cast<float>(animal->lifeCount);
        for (Engine::Image* fill : {backFillImage.Get(), frontFillImage.Get()}) {
            if (fill != nullptr) {
                fill->SetFillAmount(1.0f);
            }
        }
        _prepared = true;
    }
    if (animal->isBossAnimal) {
        if (auto* boss = dynamic_cast<BossAnimal*>(animal)) {
            boss->OnBossAnimalArrived.Subscribe({this, &AnimalHealthbar::OnBossAnimalArrived});
        }
        // A boss that moved on keeps its damage.
        if (const Animal* earlier = PreviousStationBoss(); earlier != nullptr && earlier != animal) {
            // The rate above is taken before this overwrite, so it still refers to the boss's own
            // full count: 10 lives replaced by 4 fill 0.4, not 1. The handler is called directly
            // to draw that at once.
            animal->lifeCount = earlier->lifeCount;
            OnAnimalHitted();
        }
    }
    if (auto* aggressive = dynamic_cast<AggressiveAnimal*>(animal)) {
        _targetAggressiveAnimal = Engine::Handle<AggressiveAnimal>(aggressive);
        aggressive->OnAnimalAttack.Subscribe({this, &AnimalHealthbar::TurnOffArrow});
    }
    // Reached only with an animal found, so OnDestroy has nothing to undo after the early return.
    _listening = true;
}

void AnimalHealthbar::OnDestroy() {
    barTweener.Kill();
    if (!_listening) {
        return;
    }
    if (Animal* animal = targetAnimal.Get()) {
        animal->OnAnimalHit.Unsubscribe({this, &AnimalHealthbar::OnAnimalHitted});
        animal->OnAnimalAttack.Unsubscribe({this, &AnimalHealthbar::TurnOffArrow});
        if (auto* boss = dynamic_cast<BossAnimal*>(animal)) {
            boss->OnBossAnimalArrived.Unsubscribe({this, &AnimalHealthbar::OnBossAnimalArrived});
        }
    }
}

void AnimalHealthbar::OnAnimalHitted() {
    const Animal* animal = targetAnimal.Get();
    if (animal == nullptr) {
        return;
    }
    // A first hit that kills skips this, so the bar child is not switched on just to fade.
    if (!isActive && animal->lifeCount > 0) {
        ShowChild(BarChild, true);
        ShowChild(MarkerChild, false);
        isActive = true;
    }
    // The last hit's front tween may still be waiting or draining towards an older fill; it must
    // stop before a new one drives the same image.
    barTweener.Kill();
    const float fill = decraseRate * static_cast<float>(animal->lifeCount);
    if (Engine::Image* back = backFillImage.Get()) {
        back->SetFillAmount(fill);
    }
    if (animal->lifeCount <= 0) {
        ShowChild(MarkerChild, false);
        OnAnimalDead();
    }
    if (Engine::Image* front = frontFillImage.Get()) {
        // Starts 0.2 s after the hit and drains for 0.2 s. After a killing hit with a canvas
        // group, the 0.3 s fade ends first and kills it halfway.
        barTweener = Engine::UiTweens::FillAmount(front, fill, FrontFillTime);
        barTweener.SetDelay(FrontFillDelay).SetLink(GetLifetime());
    }
}

void AnimalHealthbar::TurnOffArrow() {
    ShowChild(MarkerChild, false);
}

void AnimalHealthbar::OnBossAnimalArrived() {
    ShowChild(BarChild, false);
}

void AnimalHealthbar::OnAnimalDead() {
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        barTweener.Kill();
        Engine::Object::Destroy(GetObject());
        return;
    }
    Engine::UiTweens::Fade(group, 0.0f, FadeOutTime).SetLink(GetLifetime()).OnComplete([this] {
        barTweener.Kill();
        Engine::Object::Destroy(GetObject());
    });
}

void AnimalHealthbar::FixedUpdate() {
    const Engine::Camera* camera = targetCamera.Get();
    if (camera == nullptr) {
        return;
    }
    // LookAt gets the camera's mirror point through the bar: on one axis, a bar at 5 and a camera
    // at 2 give 8.
    Engine::Transform* own = GetTransform();
    // Its face, not its back, towards the camera.
    own->LookAt(2.0f * own->Position() - camera->GetTransform()->Position());
}

} // namespace Kestrine
