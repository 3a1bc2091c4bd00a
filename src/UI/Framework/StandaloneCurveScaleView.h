#pragma once
// A CurveScaleView with no handlers of its own: an element that scales through its curve as it opens and closes,
// without a screen class (a blocker's view, a badge that follows its screen).

#include "UI/Framework/CurveScaleView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneCurveScaleView final : public CurveScaleView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
