#pragma once
// The character's clips: each named play starts one clip on the character's player with a
// cross-fade and answers the started clip's length in seconds (0 when nothing could start), so
// that callers can time what follows. A fade of -1 and FadeMode::None stand for the controller's
// own defaults. Preferred transitions are used when they are set at all; the standing walk played
// by index runs at 1.5 times its speed. Main thread only.

#include <memory>

#include "Engine/Animation/AnimationPlayer.h"
#include "Game/Animals/AnimationControllerBase.h"

namespace Kestrine {

class CharacterAnimationController : public AnimationControllerBase {
public:
    static constexpr float StandWalkSpeed = 1.5f;

    /// Absent (null) transitions fall back to the clip index of the same play.
    std::shared_ptr<Engine::ClipTransition> newClimbAnimation;
    std::shared_ptr<Engine::ClipTransition> newClimbEndAnimation;
    std::shared_ptr<Engine::ClipTransition> newWalkAnimation;
    std::shared_ptr<Engine::ClipTransition> newJumpAnimation;
    int standIdleAnimIndex = -1;
    int crouchIdleAnimIndex = -1;
    int proneAimAnimIndex = -1;
    int standWalkAnimIndex = -1;
    int standAimAnimIndex = -1;
    int crouchAimAnimIndex = -1;
    int standDeathAnimIndex = -1;
    int crouchDeathAnimIndex = -1;
    int proneDeathAnimIndex = -1;
    int climbAnimIndex = -1;
    int climbEndAnimIndex = -1;
    int rollingAnimIndex = -1;

    float PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration = -1.0f,
                        Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip, float fadeDuration = -1.0f,
                        Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float PlayAnimation(int index, float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);

    float StandIdle(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float CrouchIdle(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float ProneAim(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float StandAim(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float CrouchAim(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float StandDeath(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float CrouchDeath(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float ProneDeath(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Rolling(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float StandWalk(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Climb(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float ClimbEnd(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);

private:
    float TransitionOrIndex(const std::shared_ptr<Engine::ClipTransition>& transition, int index,
                            float fadeDuration, Engine::FadeMode fadeMode);
};

} // namespace Kestrine
