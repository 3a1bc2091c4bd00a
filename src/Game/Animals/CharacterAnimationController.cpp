#include "Game/Animals/CharacterAnimationController.h"

namespace Kestrine {

namespace {

float LengthOf(const std::shared_ptr<Engine::AnimationState>& state) {
    return state ? state->Length() : 0.0f;
}

} // namespace

float CharacterAnimationController::PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration,
                                                  Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr) {
        return 0.0f;
    }
    return LengthOf(player->Play(transition, Resolve(fadeDuration), Resolve(fadeMode)));
}

float CharacterAnimationController::PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip,
                                                  float fadeDuration, Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || clip == nullptr) {
        return 0.0f;
    }
    return LengthOf(player->Play(clip, Resolve(fadeDuration), Resolve(fadeMode)));
}

float CharacterAnimationController::PlayAnimation(int index, float fadeDuration, Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr) {
        return 0.0f;
    }
    _currentAnimationIndex = index;
    // Restarted even when it is the clip already playing: the character's poses are asked for on
    // purpose, never by a per-frame refresh.
    std::shared_ptr<Engine::AnimationState> state = player->Play(index, Resolve(fadeDuration), Resolve(fadeMode));
    if (state && index == standWalkAnimIndex) {
        state->SetSpeed(StandWalkSpeed);
    }
    return LengthOf(state);
}

float CharacterAnimationController::TransitionOrIndex(const std::shared_ptr<Engine::ClipTransition>& transition,
                                                      int index, float fadeDuration, Engine::FadeMode fadeMode) {
    if (transition) {
        return PlayAnimation(*transition, fadeDuration, fadeMode);
    }
    return PlayAnimation(index, fadeDuration, fadeMode);
}

float CharacterAnimationController::StandIdle(float fade, Engine::FadeMode mode) {
    return PlayAnimation(standIdleAnimIndex, fade, mode);
}
float CharacterAnimationController::CrouchIdle(float fade, Engine::FadeMode mode) {
    return PlayAnimation(crouchIdleAnimIndex, fade, mode);
}
float CharacterAnimationController::ProneAim(float fade, Engine::FadeMode mode) {
    return PlayAnimation(proneAimAnimIndex, fade, mode);
}
float CharacterAnimationController::StandAim(float fade, Engine::FadeMode mode) {
    return PlayAnimation(standAimAnimIndex, fade, mode);
}
float CharacterAnimationController::CrouchAim(float fade, Engine::FadeMode mode) {
    return PlayAnimation(crouchAimAnimIndex, fade, mode);
}
float CharacterAnimationController::StandDeath(float fade, Engine::FadeMode mode) {
    return PlayAnimation(standDeathAnimIndex, fade, mode);
}
float CharacterAnimationController::CrouchDeath(float fade, Engine::FadeMode mode) {
    return PlayAnimation(crouchDeathAnimIndex, fade, mode);
}
float CharacterAnimationController::ProneDeath(float fade, Engine::FadeMode mode) {
    return PlayAnimation(proneDeathAnimIndex, fade, mode);
}
float CharacterAnimationController::Rolling(float fade, Engine::FadeMode mode) {
    return PlayAnimation(rollingAnimIndex, fade, mode);
}
float CharacterAnimationController::StandWalk(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newWalkAnimation, standWalkAnimIndex, fade, mode);
}
float CharacterAnimationController::Climb(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newClimbAnimation, climbAnimIndex, fade, mode);
}
float CharacterAnimationController::ClimbEnd(float fade, Engine::FadeMode mode) {
    return TransitionOrIndex(newClimbEndAnimation, climbEndAnimIndex, fade, mode);
}

} // namespace Kestrine
