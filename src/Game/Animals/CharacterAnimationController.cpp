/*
 * Starts the character's clips and reports their length. The named plays pass an index field to
 * the index overload of PlayAnimation, while StandWalk, Climb and ClimbEnd go through
 * TransitionOrIndex first. The base class then starts the clip on the shared player, and LengthOf
 * turns a play that could not start into 0.
 */
#include "Game/Animals/CharacterAnimationController.h"

namespace Kestrine {

float CharacterAnimationController::PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration,
                                                  Engine::FadeMode fadeMode) {
    return LengthOf(Start(transition, fadeDuration, fadeMode));
}

float CharacterAnimationController::PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip,
                                                  float fadeDuration, Engine::FadeMode fadeMode) {
    return LengthOf(Start(clip, fadeDuration, fadeMode));
}

float CharacterAnimationController::PlayAnimation(int index, float fadeDuration, Engine::FadeMode fadeMode) {
    // Restarted even when it is the clip already playing: the character's poses are asked for on
    // purpose, never by a per-frame refresh.
    std::shared_ptr<Engine::AnimationState> state = StartAt(index, fadeDuration, fadeMode);
    // Goes by the index and not by the caller: another play given the same index is sped up too,
    // while a walk started through newWalkAnimation is not. The state is tested first because it
    // is null when nothing started.
    if (state && index == standWalkAnimIndex) {
        state->SetSpeed(StandWalkSpeed);
    }
    return LengthOf(state);
}

// The pointer decides, not the clip inside it: a transition that is set but has no clip answers 0,
// with no fallback to the index.
float CharacterAnimationController::TransitionOrIndex(const std::shared_ptr<Engine::ClipTransition>& transition,
                                                      int index, float fadeDuration, Engine::FadeMode fadeMode) {
    if (transition) {
        return PlayAnimation(*transition, fadeDuration, fadeMode);
    }
    return PlayAnimation(index, fadeDuration, fadeMode);
}

// The index fields start at -1, so until one is assigned its play hands -1 to the player and
// answers 0 when nothing starts.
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
