#include "Game/Animals/CharacterWaterSplash.h"

#include "Engine/Physics/Collider.h"
#include "Game/Character/Character.h"

namespace Kestrine {

namespace {

bool IsLake(const Engine::Collider* collider) {
    return collider != nullptr && collider->GetObject() != nullptr &&
           collider->GetObject()->CompareTag(CharacterWaterSplash::LakeTag);
}

} // namespace

bool CharacterWaterSplash::IsMoving() const {
    const Character* character = myCharacter.Get();
    return character != nullptr && character->isWalk;
}

void CharacterWaterSplash::ParticleSetActive(bool isActive) {
    isParticleActive = isActive;
    for (const Engine::ObjectHandle& splash : splashedList) {
        if (splash) {
            splash->SetActive(isActive);
        }
    }
}

void CharacterWaterSplash::OnTriggerStay(Engine::Collider* other) {
    if (IsLake(other) && other->IsTrigger() && !isParticleActive && IsMoving()) {
        ParticleSetActive(true);
    }
}

void CharacterWaterSplash::OnTriggerExit(Engine::Collider* other) {
    if (IsLake(other) && isParticleActive) {
        ParticleSetActive(false);
    }
}

void CharacterWaterSplash::FixedUpdate() {
    if (isParticleActive && !IsMoving()) {
        ParticleSetActive(false);
    }
}

} // namespace Kestrine
