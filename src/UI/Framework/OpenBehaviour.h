#pragma once
// Placed on a view's open state: reports the open animation's start and end to the view (see
// AnimatedViewBehaviour).

#include "UI/Framework/AnimatedViewBehaviour.h"

namespace QuillmereGames::RavenskCore {

class OpenBehaviour final : public Detail::AnimatedViewBehaviour {
protected:
    void Started(IAnimatedView& view) override { view.OnOpenAnimationStart(); }
    void Ended(IAnimatedView& view) override { view.OnOpenAnimationEnd(); }
};

} // namespace QuillmereGames::RavenskCore
