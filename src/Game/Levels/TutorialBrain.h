#pragma once
// Level 1's lesson of the three gestures (tap the scope button, drag to aim, release to shoot): a
// hand hint, a drag-path picture and a caption over the scene. A small state machine moved from
// outside (states 0 to 5) by the character, the camera manager, the scope overlay and the shot;
// state 1 waits for state 0. On any other level it removes itself, and the fail screen may remove
// it on level 1 too, so callers look it up anew each time (Instance) and check. Main thread only.

#include <cstdint>
#include <string_view>

#include "Engine/Core/Handle.h"
#include "Game/Startup/Singleton.h"

namespace Engine {
class Animator;
class Image;
class Label;
} // namespace Engine

namespace Kestrine {

class TutorialBrain : public Helpers::Singleton<TutorialBrain> {
public:
    static constexpr std::string_view ClassName = "TutorialBrain";
    static constexpr std::string_view TapToZoomKey = "InGame_TapToZoom";
    static constexpr std::string_view DragAndAimKey = "InGame_DragAndAim";
    static constexpr std::string_view ReleaseToShootKey = "InGame_ReleaseToShoot";
    static constexpr std::string_view TapParameter = "isTapTapTap";
    static constexpr std::string_view DragParameter = "isHoldAndDrag";

    std::int32_t tutorialCurrentState = 0;
    /// The hand hint; its parent object is what gets placed.
    Engine::Handle<Engine::Animator> fingerAnimator;
    /// The figure-of-eight drag path.
    Engine::Handle<Engine::Image> infinityImage;
    Engine::Handle<Engine::Label> tutorialText;
    bool isTutorialStart = false;

    void JumpToState(std::int32_t _state);
    void TutorialStateController();

    /// On level 1 only: the scene's tutorial, if it is still there, jumps to `state`.
    static void JumpOnFirstLevel(std::int32_t state);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// A later level has started: the lesson is over.
    void OnLevelStarted();
    void RemoveSelf();
    void ShowHand(bool shown);
    void SetCaption(std::string_view key);
};

} // namespace Kestrine
