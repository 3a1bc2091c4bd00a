#pragma once
// Placed on a view's close state: reports the close animation's start and end to the view (see
// AnimatedViewBehaviour).

#include "UI/Framework/AnimatedViewBehaviour.h"

namespace QuillmereGames::RavenskCore {

class CloseBehaviour final : public Detail::AnimatedViewBehaviour {
protected:
    void Started(IAnimatedView& view) override { view.OnCloseAnimationStart(); }
    void Ended(IAnimatedView& view) override { view.OnCloseAnimationEnd(); }
};

} // namespace QuillmereGames::RavenskCore
