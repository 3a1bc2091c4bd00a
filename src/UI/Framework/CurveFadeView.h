#pragma once
// A fade view whose alpha is `animationCurve` at the open amount. The screen's view class
// implements AddHandlers and RemoveHandlers (StandaloneCurveFadeView has none).

#include "UI/Framework/LerpFadeView.h"
#include "UI/Framework/ViewCurve.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class CurveFadeView : public LerpFadeView<TModel> {
public:
    Engine::AnimationCurve animationCurve = Detail::DefaultViewCurve();

    float Evaluate(float lerp) override { return animationCurve.Evaluate(lerp); }
};

} // namespace QuillmereGames::RavenskCore
