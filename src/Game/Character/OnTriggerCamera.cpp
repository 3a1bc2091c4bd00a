/*
 * Runs a timed camera shot from a trigger: entry saves the agent's speed, switches camera and
 * speed over, and a delayed call undoes both. The saved speed lives in the component between the
 * two, so the trigger's own collider goes off at entry to keep a second entry from overwriting it.
 */
#include "Game/Character/OnTriggerCamera.h"

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Game/Character/Character.h"
#include "Game/Levels/LevelPieces.h"

namespace Kestrine {

namespace {

Engine::NavMeshAgent* CharacterAgent() {
    Character* character = Character::Instance();
    return character != nullptr ? character->_navMeshAgent.Get() : nullptr;
}

void SetCameraActive(const Engine::Handle<Engine::VirtualCamera>& camera, bool active) {
    if (Engine::VirtualCamera* virtualCamera = camera.Get()) {
        virtualCamera->GetObject()->SetActive(active);
    }
}

} // namespace

void OnTriggerCamera::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    OnTriggerEvent.Raise();
    Engine::NavMeshAgent* agent = CharacterAgent();
    if (agent != nullptr) {
        // Read before the shot's speed goes in; after that assignment the walking speed would be
        // lost.
        characterOriginalSpeed = agent->speed;
    }
    if (auto* own = GetComponent<Engine::Collider>()) {
        own->SetEnabled(false);
    }
    SetCameraActive(cvcCamera, true);
    if (agent != nullptr) {
        agent->speed = characterSpeed;
    }
    // Without a player, a clip or a non-null first clip the length stays 0, and the same delayed
    // call ends the shot.
    float length = 0.0f;
    if (Engine::AnimationPlayer* player = soloAnimation.Get(); player != nullptr && !player->clips.empty() &&
                                                               player->clips.front() != nullptr) {
        length = player->clips.front()->Length();
    }
    Engine::DelayedCall::After(GetLifetime(), length, [this] {
        // The agent is fetched anew, as it may be gone by the time the call runs.
        if (Engine::NavMeshAgent* walker = CharacterAgent()) {
            walker->speed = characterOriginalSpeed;
        }
        SetCameraActive(cvcCamera, false);
    });
}

} // namespace Kestrine
