#pragma once
// A CurveFadeView with no handlers of its own: an element that fades through its curve as it opens and closes,
// without a screen class (a blocker's view, a badge that follows its screen).

#include "UI/Framework/CurveFadeView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneCurveFadeView final : public CurveFadeView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
