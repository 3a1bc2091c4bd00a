#pragma once
// An AnimatedView with no handlers of its own, for objects that animate in and out without a screen
// class (a badge that follows its screen, say).

#include "UI/Framework/AnimatedView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneAnimatedView final : public AnimatedView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
