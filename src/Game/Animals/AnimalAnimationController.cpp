/*
 * Turns requests such as walk or death into one started clip. Each named play picks a transition
 * or a clip index and hands it to a PlayAnimation overload, which starts it and passes the
 * resulting state to Remember. Remember is the one place here that writes _currentAnimation, and
 * the index overload reads that field to recognise a repeat, so a new way of playing must go
 * through it too.
 */
#include "Game/Animals/AnimalAnimationController.h"

#include <array>
#include <cstddef>

#include "Engine/Core/Random.h"

namespace Kestrine {

// The length is read before the move, which leaves `state` empty. A null state is stored as well,
// so the next request by index is not mistaken for a repeat.
float AnimalAnimationController::Remember(std::shared_ptr<Engine::AnimationState> state) {
    const float length = LengthOf(state);
    _currentAnimation = std::move(state);
    return length;
}

float AnimalAnimationController::PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration,
                                               Engine::FadeMode fadeMode) {
    return Remember(Start(transition, fadeDuration, fadeMode));
}

float AnimalAnimationController::PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip,
                                               float fadeDuration, Engine::FadeMode fadeMode) {
    return Remember(Start(clip, fadeDuration, fadeMode));
}

float AnimalAnimationController::PlayAnimation(int index, float fadeDuration, Engine::FadeMode fadeMode) {
    const std::shared_ptr<const Engine::AnimationClip> clip = ClipAt(index);
    // An index without a clip leaves _currentAnimation as it was.
    if (clip == nullptr) {
        return 0.0f;
    }
    // The animals' behaviour asks for its clip again on every transition; the clip already playing
    // must go on rather than jump back to its start.
    if (_currentAnimation && _currentAnimation->Clip() == clip) {
        // This 0 means that no new clip began, not that the running one is over.
        return 0.0f;
    }
    return Remember(StartAt(index, fadeDuration, fadeMode));
}

// Only the index branch has the repeat check; a transition is started anew on each request.
float AnimalAnimationController::TransitionOrIndex(const Engine::ClipTransition& transition, int index,
                                                   float fadeDuration, Engine::FadeMode fadeMode) {
    if (transition.HasClip()) {
        return PlayAnimation(transition, fadeDuration, fadeMode);
    }
    return PlayAnimation(index, fadeDuration, fadeMode);
}

float AnimalAnimationController::Idle(float fade, Engine::FadeMode mode) {
    std::array<int, 3> configured{};
    int count = 0;
    for (int index : {idleAnimIndex, idle2AnimIndex, eatAnimIndex}) {
        if (index >= 0) {
            // Packs the set indices to the front: with 0, -1 and 4 the array begins 0, 4 and count
            // is 2. The draw must stay below count, because the unused slots hold 0, which looks
            // like a real index.
            configured[static_cast<std::size_t>(count++)] = index;
        }
    }
    if (count == 0) {
        return 0.0f;
    }
    return PlayAnimation(configured[static_cast<std::size_t>(Engine::Random::Range(0, count))], fade, mode);
}
float AnimalAnimationController::Idle2(float fade, Engine::FadeMode mode) {
    return PlayAnimation(idle2AnimIndex, fade, mode);
}
float AnimalAnimationController::Walk(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newWalkAnimation, walkAnimIndex, fade, mode);
}
float AnimalAnimationController::HuntedWalk(float fade, Engine::FadeMode mode) {
    return PlayAnimation(huntedWalkAnimIndex, fade, mode);
}
float AnimalAnimationController::Run(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newRunAnimation, runAnimIndex, fade, mode);
}
float AnimalAnimationController::Attack(float fade, Engine::FadeMode mode) {
    return PlayAnimation(attackAnimIndex, fade, mode);
}
float AnimalAnimationController::Hit(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newHitAnimation, hitAnimIndex, fade, mode);
}
float AnimalAnimationController::Death(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newDeathAnimation, deathAnimIndex, fade, mode);
}
float AnimalAnimationController::Eat(float fade, Engine::FadeMode mode) {
    return PlayAnimation(eatAnimIndex, fade, mode);
}
float AnimalAnimationController::Special(float fade, Engine::FadeMode mode) {
    return PlayAnimation(newSpecialAnimation, fade, mode);
}

} // namespace Kestrine
