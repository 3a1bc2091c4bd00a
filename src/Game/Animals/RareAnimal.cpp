/*
 * Runs the escape bar of a rare animal. StartTimer prepares the bar and has SetAnimalDestination
 * pick the escape point and measure the starting distance; from then on FixedUpdate turns the
 * distance left into a fill and a colour until CloseTimer clears isStarted. The choice of point
 * rests on a saved key for each level number, so it outlives the session.
 */
#include "Game/Animals/RareAnimal.h"

#include <string>

#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Image.h"
#include "Game/Animals/Animal.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Screens/OfferController.h"
#include "Purchases/Inventory/Tuckery.h"

namespace Kestrine {

namespace {

// Shares of the way covered, both exclusive: with a start 20 m from the point, orange begins once
// less than 10 m remain and red once less than 5 m remain.
constexpr float OrangeFrom = 0.5f;
constexpr float RedFrom = 0.75f;

} // namespace

void RareAnimal::StartTimer() {
    if (Engine::Object* container = parentObject.Get()) {
        container->SetActive(true);
    }
    if (Engine::Image* bar = progressBar.Get()) {
        _tempMat = bar->material ? Engine::Material::Copy(*bar->material) : Engine::Material::Make("RareAnimalBar");
        bar->material = _tempMat;
    }
    isStarted = true;
    SetAnimalDestination();
}

// Makes the escape point the animal's sole move point. The speed factors multiply the current
// values, so each further call on a retry slows the owner again.
void RareAnimal::SetAnimalDestination() {
    animal = Engine::Handle<Animal>(GetObject()->GetComponent<Animal>());
    Animal* owner = animal.Get();
    if (owner == nullptr) {
        return;
    }
    owner->_targetMovePoints.clear();
    const std::string key = std::string(LevelKeyPrefix) + std::to_string(LevelsBrain::LevelNumber());
    // The presence of the key decides, not its value; the first attempt writes it after choosing
    // the hard point.
    if (Engine::Preferences::HasKey(key)) {
        if (QuillmereGames::TuckeryModule::Tuckery::HasItem(rareAnimalFailOfferProductId)) {
            owner->currentWalkSpeed *= OwnedItemSpeedFactor;
            owner->currentRunSpeed *= OwnedItemSpeedFactor;
            owner->runHitedSpeed *= OwnedItemSpeedFactor;
            owner->walkHitedSpeed *= OwnedItemSpeedFactor;
        }
        goToTarget = easyLevelGoToTarget;
    } else {
        goToTarget = hardLevelGoToTarget;
        Engine::Preferences::SetInt(key, 1);
        // A retry after the app was killed must still count as a retry.
        Engine::Preferences::Save();
    }
    owner->_targetMovePoints.push_back(goToTarget);
    const Engine::Object* model = owner->animalGameObject.Get();
    const Engine::Object* point = goToTarget.Get();
    // Measured from the model, as in FixedUpdate, so the bar starts near zero.
    initialPosition = model != nullptr ? model->GetTransform().Position() : GetTransform()->Position();
    initialDistance = point != nullptr ? glm::distance(initialPosition, point->GetTransform().Position()) : 0.0f;
}

void RareAnimal::FixedUpdate() {
    if (!isStarted) {
        return;
    }
    const Animal* owner = animal.Get();
    const Engine::Object* model = owner != nullptr ? owner->animalGameObject.Get() : nullptr;
    const Engine::Object* point = goToTarget.Get();
    if (model == nullptr || point == nullptr) {
        return;
    }
    const float d = glm::distance(model->GetTransform().Position(), point->GetTransform().Position());
    currentDistance = d;
    // A step that takes the animal farther away is dropped. From a start of 20 m with 8 m as the
    // smallest distance, the fill is 0.6 and stays there while the animal strays to 9 m.
    if (_currentDistance != 0.0f && _currentDistance < d) {
        return;
    }
    _currentDistance = d;
    // An escape point where the animal starts counts as reached.
    const float fill = initialDistance > 0.0f ? 1.0f - d / initialDistance : 1.0f;
    if (Engine::Image* bar = progressBar.Get()) {
        bar->SetFillAmount(fill);
    }
    if (_tempMat) {
        if (fill > OrangeFrom && fill < RedFrom) {
            _tempMat->SetMainColor(Engine::Color(1.0f, 0.35f, 0.0f, 1.0f));
        } else if (fill > RedFrom) {
            _tempMat->SetMainColor(Engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
    }
}

void RareAnimal::CloseTimer() {
    isStarted = false;
    if (Engine::Object* container = parentObject.Get()) {
        container->SetActive(false);
    }
}

void RareAnimal::ShowRareAnimalGotAwayOffer() {
    if (auto* offer = MountScreen<OfferController>()) {
        offer->PrepareOffer(false, false, false, true);
        offer->Open();
    }
}

} // namespace Kestrine
