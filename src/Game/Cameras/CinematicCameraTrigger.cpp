/*
 * Treats entry and exit as mirror images: time scale first, then the camera object, then the
 * scene's calls, which therefore run with the new speed and view already set.
 */
#include "Game/Cameras/CinematicCameraTrigger.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Game/Levels/LevelPieces.h"

namespace Kestrine {

void CinematicCameraTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    Engine::Time::SetTimeScale(slowMoValue);
    // An empty handle skips only the camera switch.
    if (Engine::Object* camera = camVir.Get()) {
        camera->SetActive(true);
    }
    OnTriggerEvents::Run(onTriggerEnterEvent);
}

void CinematicCameraTrigger::OnTriggerExit(Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    Engine::Time::SetTimeScale(1.0);
    if (Engine::Object* camera = camVir.Get()) {
        camera->SetActive(false);
    }
    OnTriggerEvents::Run(onTriggerExitEvent);
}

} // namespace Kestrine
