#include "Game/Animals/AnimalAnimationController.h"

#include <array>
#include <cstddef>

#include "Engine/Core/Random.h"

namespace Kestrine {

float AnimalAnimationController::Remember(std::shared_ptr<Engine::AnimationState> state) {
    const float length = state ? state->Length() : 0.0f;
    _currentAnimation = std::move(state);
    return length;
}

float AnimalAnimationController::PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration,
                                               Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || !transition.HasClip()) {
        return 0.0f;
    }
    return Remember(player->Play(transition, Resolve(fadeDuration), Resolve(fadeMode)));
}

float AnimalAnimationController::PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip,
                                               float fadeDuration, Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || clip == nullptr) {
        return 0.0f;
    }
    return Remember(player->Play(clip, Resolve(fadeDuration), Resolve(fadeMode)));
}

float AnimalAnimationController::PlayAnimation(int index, float fadeDuration, Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || index < 0 || static_cast<std::size_t>(index) >= player->clips.size()) {
        return 0.0f;
    }
    // The animals' behaviour asks for its clip again on every transition; the clip already playing
    // must go on rather than jump back to its start.
    if (_currentAnimation && _currentAnimation->Clip() == player->clips[static_cast<std::size_t>(index)]) {
        return 0.0f;
    }
    _currentAnimationIndex = index;
    return Remember(player->Play(index, Resolve(fadeDuration), Resolve(fadeMode)));
}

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
