#pragma once
// A scale view whose scale is `animationCurve` at the open amount. The screen's view class
// implements AddHandlers and RemoveHandlers (StandaloneCurveScaleView has none).

#include "UI/Framework/LerpScaleView.h"
#include "UI/Framework/ViewCurve.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class CurveScaleView : public LerpScaleView<TModel> {
public:
    Engine::AnimationCurve animationCurve = Detail::DefaultViewCurve();

    float Evaluate(float lerp) override { return animationCurve.Evaluate(lerp); }
};

} // namespace QuillmereGames::RavenskCore
