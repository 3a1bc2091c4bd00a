#pragma once
// An animal's clips: each named play starts one clip on the model's player with a cross-fade and
// answers the started clip's length in seconds, so that callers can time what follows. A fade of -1
// and FadeMode::None stand for the controller's own defaults. A play by index of the very clip that
// is already the last one played does nothing and answers 0, so asking again never restarts a clip.
// Preferred transitions are used only when they carry a clip. An idle request draws among the
// configured idle indices only; with none configured it plays nothing and answers 0. 0 is also the
// answer when nothing could start. Main thread only.

#include <memory>

#include "Engine/Animation/AnimationPlayer.h"
#include "Game/Animals/AnimationControllerBase.h"

namespace Kestrine {

class AnimalAnimationController : public AnimationControllerBase {
public:
    Engine::ClipTransition newHitAnimation;
    Engine::ClipTransition newWalkAnimation;
    Engine::ClipTransition newRunAnimation;
    Engine::ClipTransition newDeathAnimation;
    Engine::ClipTransition newSpecialAnimation;
    int idleAnimIndex = -1;
    int idle2AnimIndex = -1;
    int walkAnimIndex = -1;
    int huntedWalkAnimIndex = -1;
    int runAnimIndex = -1;
    int attackAnimIndex = -1;
    int hitAnimIndex = -1;
    int deathAnimIndex = -1;
    int eatAnimIndex = -1;
    /// The state of the last play, or null.
    std::shared_ptr<Engine::AnimationState> _currentAnimation;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animationPlayer", self.animationPlayer);
        visit("_fadeDuration", self._fadeDuration);
        visit("idleAnimIndex", self.idleAnimIndex);
        visit("idle2AnimIndex", self.idle2AnimIndex);
        visit("walkAnimIndex", self.walkAnimIndex);
        visit("huntedWalkAnimIndex", self.huntedWalkAnimIndex);
        visit("runAnimIndex", self.runAnimIndex);
        visit("attackAnimIndex", self.attackAnimIndex);
        visit("hitAnimIndex", self.hitAnimIndex);
        visit("deathAnimIndex", self.deathAnimIndex);
        visit("eatAnimIndex", self.eatAnimIndex);
    }

    float PlayAnimation(const Engine::ClipTransition& transition, float fadeDuration = -1.0f,
                        Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float PlayAnimation(const std::shared_ptr<const Engine::AnimationClip>& clip, float fadeDuration = -1.0f,
                        Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float PlayAnimation(int index, float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);

    float Idle(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Idle2(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Walk(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float HuntedWalk(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Run(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Attack(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Hit(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Death(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Eat(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);
    float Special(float fadeDuration = -1.0f, Engine::FadeMode fadeMode = Engine::FadeMode::None);

private:
    float TransitionOrIndex(const Engine::ClipTransition& transition, int index, float fadeDuration,
                            Engine::FadeMode fadeMode);
    float Remember(std::shared_ptr<Engine::AnimationState> state);
};

} // namespace Kestrine
