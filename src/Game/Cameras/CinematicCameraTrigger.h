#pragma once
// A trigger volume that films the player's pass through it: while a collider tagged "Player" is
// inside, the game runs slowed down (slowMoValue) through a cinematic virtual camera, and the
// scene's calls run as it enters and leaves. Leaving always restores the normal time scale, even
// when something else changed it meanwhile. Main thread only.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"
#include "Game/Levels/LinkAndTriggers.h"

namespace Kestrine {

class CinematicCameraTrigger : public Engine::Component,
                               public Engine::ITriggerEnterHandler,
                               public Engine::ITriggerExitHandler {
public:
    /// An object with the cinematic virtual camera.
    Engine::ObjectHandle camVir;
    std::vector<TriggerCall> onTriggerEnterEvent;
    std::vector<TriggerCall> onTriggerExitEvent;
    float slowMoValue = 0.4f;

    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
};

} // namespace Kestrine
