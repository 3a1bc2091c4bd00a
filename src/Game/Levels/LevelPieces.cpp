/*
 * Raises a trigger's events when a collider tagged as the player enters, at once and optionally
 * again after a delay, and finds the length of an animator's current clip by comparing names.
 */
#include "Game/Levels/LevelPieces.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Physics/Collider.h"
#include "Game/Character/Character.h"

namespace Kestrine {

// A null collider, or one without an object, counts as not the player, so callers may pass what
// they got unchecked.
bool IsPlayer(const Engine::Collider* collider) {
    return collider != nullptr && collider->GetObject() != nullptr &&
           collider->GetObject()->CompareTag(Character::PlayerTag);
}

void CharacterTrigger::OnTriggerEnter(Engine::Collider* other) {
    if (!IsPlayer(other)) {
        return;
    }
    OnPlayerTrigged.Raise();
    if (useDelayedTrigger) {
        // Each player entry schedules its own call, so two entries within one delay ask for two
        // later raises.
        Engine::DelayedCall::After(GetLifetime(), delay, [this] { DelayedTrigger(); });
    }
}

void CharacterTrigger::DelayedTrigger() {
    DelayedTriggerEvent.Raise();
}

float AnimationHelper::GetCurrentAnimationDuration(const Engine::Animator* animator) {
    if (animator == nullptr || animator->Controller() == nullptr) {
        return 0.0f;
    }
    const std::string wanted = std::to_string(animator->GetCurrentAnimatorStateInfo(0).shortNameHash);
    for (const auto& clip : animator->Controller()->AnimationClips()) {
        if (clip->Name() == wanted) {
            return clip->Length();
        }
    }
    return 0.0f;
}

} // namespace Kestrine
