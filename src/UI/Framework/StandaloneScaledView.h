#pragma once
// A ScaledView with no handlers of its own: an element that scales straight as it opens and closes,
// without a screen class (a blocker's view, a badge that follows its screen).

#include "UI/Framework/ScaledView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneScaledView final : public ScaledView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
