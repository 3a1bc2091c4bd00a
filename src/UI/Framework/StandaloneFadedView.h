#pragma once
// A FadedView with no handlers of its own: an element that fades straight as it opens and closes,
// without a screen class (a blocker's view, a badge that follows its screen).

#include "UI/Framework/FadedView.h"

namespace QuillmereGames::RavenskCore {

class StandaloneFadedView final : public FadedView<> {
protected:
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

} // namespace QuillmereGames::RavenskCore
