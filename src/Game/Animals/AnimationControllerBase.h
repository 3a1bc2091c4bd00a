#pragma once
// The play rules the animal and character animation controllers share: one clip player, a default
// cross-fade (-1 and FadeMode::None stand for `_fadeDuration` and `_fadeMode`), and plays by
// transition, by clip or by index that answer the started state, or null when nothing could start
// (no player, no clip, an index outside the player's list). A play by index remembers the index.
// Each member decides what it answers and what it does with a clip that already plays.
// Main thread only.

#include <memory>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Kestrine {

class AnimationControllerBase : public Engine::Component {
public:
    Engine::Handle<Engine::AnimationPlayer> animationPlayer;
    float _fadeDuration = 0.15f;
    Engine::FadeMode _fadeMode = Engine::FadeMode::FixedDuration;
    int _currentAnimationIndex = 0;

protected:
    std::shared_ptr<Engine::AnimationState> Start(const Engine::ClipTransition& transition, float fadeDuration,
                                                  Engine::FadeMode fadeMode);
    std::shared_ptr<Engine::AnimationState> Start(const std::shared_ptr<const Engine::AnimationClip>& clip,
                                                  float fadeDuration, Engine::FadeMode fadeMode);
    std::shared_ptr<Engine::AnimationState> StartAt(int index, float fadeDuration, Engine::FadeMode fadeMode);
    /// The clip at `index` of the player's list, or null.
    std::shared_ptr<const Engine::AnimationClip> ClipAt(int index) const;

    static float LengthOf(const std::shared_ptr<Engine::AnimationState>& state) {
        return state ? state->Length() : 0.0f;
    }

private:
    float Resolve(float fadeDuration) const { return fadeDuration == -1.0f ? _fadeDuration : fadeDuration; }
    Engine::FadeMode Resolve(Engine::FadeMode mode) const { return mode == Engine::FadeMode::None ? _fadeMode : mode; }
};

} // namespace Kestrine
