#pragma once
// What the animator-state behaviours (OpenBehaviour, CloseBehaviour) tell the view whose open and
// close states they sit on: the start and the end of each animation. Main thread only.

namespace QuillmereGames::RavenskCore {

class IAnimatedView {
public:
    virtual ~IAnimatedView() = default;

    virtual void OnOpenAnimationStart() = 0;
    virtual void OnOpenAnimationEnd() = 0;
    virtual void OnCloseAnimationStart() = 0;
    virtual void OnCloseAnimationEnd() = 0;
};

} // namespace QuillmereGames::RavenskCore
