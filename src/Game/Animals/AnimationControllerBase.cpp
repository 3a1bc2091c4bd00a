/*
 * Starts clips for the derived controllers. Both Start overloads and StartAt look the player up
 * through its handle, let Resolve replace the fade sentinels with the controller's defaults, and
 * leave the playing itself to the player.
 */
#include "Game/Animals/AnimationControllerBase.h"

#include <cstddef>

namespace Kestrine {

std::shared_ptr<Engine::AnimationState> AnimationControllerBase::Start(const Engine::ClipTransition& transition,
                                                                       float fadeDuration, Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || !transition.HasClip()) {
        return nullptr;
    }
    // Resolve compares with exactly -1, so a fade of 0 is passed on as 0.
    return player->Play(transition, Resolve(fadeDuration), Resolve(fadeMode));
}

std::shared_ptr<Engine::AnimationState>
AnimationControllerBase::Start(const std::shared_ptr<const Engine::AnimationClip>& clip, float fadeDuration,
                               Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr || clip == nullptr) {
        return nullptr;
    }
    return player->Play(clip, Resolve(fadeDuration), Resolve(fadeMode));
}

std::shared_ptr<Engine::AnimationState> AnimationControllerBase::StartAt(int index, float fadeDuration,
                                                                         Engine::FadeMode fadeMode) {
    Engine::AnimationPlayer* player = animationPlayer.Get();
    if (player == nullptr) {
        return nullptr;
    }
    // Stored before the play, so the index is kept even when the player starts nothing; with no
    // player the old one stays.
    _currentAnimationIndex = index;
    return player->Play(index, Resolve(fadeDuration), Resolve(fadeMode));
}

std::shared_ptr<const Engine::AnimationClip> AnimationControllerBase::ClipAt(int index) const {
    const Engine::AnimationPlayer* player = animationPlayer.Get();
    // For a list of 3 clips, 0 to 2 pass, while -1 and 3 give null.
    if (player == nullptr || index < 0 || static_cast<std::size_t>(index) >= player->clips.size()) {
        return nullptr;
    }
    return player->clips[static_cast<std::size_t>(index)];
}

} // namespace Kestrine
