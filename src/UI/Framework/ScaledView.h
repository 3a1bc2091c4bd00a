#pragma once
// A scale view whose scale is the open amount itself. The screen's view class implements
// AddHandlers and RemoveHandlers (StandaloneScaledView has none).

#include "UI/Framework/LerpScaleView.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class ScaledView : public LerpScaleView<TModel> {
public:
    float Evaluate(float lerp) override { return lerp; }
};

} // namespace QuillmereGames::RavenskCore
