/*
 * Recolours a particle system through its start colour, finding the system on first need and
 * keeping it in a handle.
 */
#include "Game/Interface/ExclamationColorChange.h"

#include "Engine/Core/Object.h"
#include "Engine/Effects/ParticleSystem.h"

namespace Kestrine {

Engine::ParticleSystem* ExclamationColorChange::Particles() {
    // Searches only while the handle is empty; Awake and ChangeColorRed both come through here, so
    // either may run first.
    if (!particleSystem) {
        particleSystem =
            Engine::Handle<Engine::ParticleSystem>(GetObject()->GetComponentInChildren<Engine::ParticleSystem>(true));
    }
    return particleSystem.Get();
}

void ExclamationColorChange::Awake() {
    if (Engine::ParticleSystem* particles = Particles()) {
        particles->startColor = firstColor;
    }
}

void ExclamationColorChange::ChangeColorRed() {
    if (Engine::ParticleSystem* particles = Particles()) {
        particles->startColor = secondColor;
    }
}

} // namespace Kestrine
