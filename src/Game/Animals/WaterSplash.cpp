/*
 * Switches a list of effect objects through one flag: trigger stays turn them on, while trigger
 * exits and the physics step turn them off. IsMoving gates both directions, so standing still in
 * the water ends the splash and moving again restarts it.
 */
#include "Game/Animals/WaterSplash.h"

#include "Engine/Physics/Collider.h"

namespace Kestrine {

namespace {

bool IsLake(const Engine::Collider* collider) {
    return collider != nullptr && collider->GetObject() != nullptr &&
           collider->GetObject()->CompareTag(WaterSplash::LakeTag);
}

} // namespace

void WaterSplash::ParticleSetActive(bool isActive) {
    isParticleActive = isActive;
    for (const Engine::ObjectHandle& splash : splashedList) {
        if (splash) {
            splash->SetActive(isActive);
        }
    }
}

void WaterSplash::OnTriggerStay(Engine::Collider* other) {
    // The flag check keeps the list from being switched on again at every stay call.
    if (IsLake(other) && other->IsTrigger() && !isParticleActive && IsMoving()) {
        ParticleSetActive(true);
    }
}

void WaterSplash::OnTriggerExit(Engine::Collider* other) {
    if (IsLake(other) && isParticleActive) {
        ParticleSetActive(false);
    }
}

void WaterSplash::FixedUpdate() {
    if (isParticleActive && !IsMoving()) {
        ParticleSetActive(false);
    }
    if (IsOutOfPlay()) {
        ParticleSetActive(false);
    }
}

} // namespace Kestrine
