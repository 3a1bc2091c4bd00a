#include "Game/Animals/AnimalsSplash.h"

#include "Engine/Physics/Collider.h"
#include "Game/Animals/Animal.h"

namespace Kestrine {

void AnimalsSplash::ParticleSetActive(bool isActive) {
    isParticleActive = isActive;
    for (const Engine::ObjectHandle& handle : splashedList) {
        if (Engine::Object* effect = handle.Get()) {
            effect->SetActive(isActive);
        }
    }
}

bool AnimalsSplash::IsMoving() const {
    const Animal* animal = myAnimal.Get();
    if (animal == nullptr) {
        return false;
    }
    const AnimalMoveState state = animal->animalMoveMoveState;
    return state == AnimalMoveState::Walk || state == AnimalMoveState::Run || state == AnimalMoveState::Attack;
}

void AnimalsSplash::OnTriggerStay(Engine::Collider* other) {
    if (other != nullptr && other->GetObject()->CompareTag(LakeTag) && !isParticleActive && IsMoving()) {
        ParticleSetActive(true);
    }
}

void AnimalsSplash::OnTriggerExit(Engine::Collider* other) {
    if (other != nullptr && other->GetObject()->CompareTag(LakeTag) && isParticleActive) {
        ParticleSetActive(false);
    }
}

void AnimalsSplash::FixedUpdate() {
    if (isParticleActive && !IsMoving()) {
        ParticleSetActive(false);
    }
    const Animal* animal = myAnimal.Get();
    if (animal != nullptr && animal->isDeath()) {
        ParticleSetActive(false);
    }
}

} // namespace Kestrine
