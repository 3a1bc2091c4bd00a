#pragma once
// A fade view whose alpha is the open amount itself. The screen's view class implements
// AddHandlers and RemoveHandlers (StandaloneFadedView has none).

#include "UI/Framework/LerpFadeView.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class FadedView : public LerpFadeView<TModel> {
public:
    float Evaluate(float lerp) override { return lerp; }
};

} // namespace QuillmereGames::RavenskCore
