#pragma once
// The interpolated views that scale: the open amount, shaped by Evaluate, becomes the content
// root's local scale (a, a, 0). The zero depth does not matter: hit tests are two-dimensional.
// Without a content root (or one without a RectTransform) only the amount is recorded. Main thread
// only.

#include "Engine/UI/RectTransform.h"
#include "UI/Framework/LerpView.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class LerpScaleView : public LerpView<TModel> {
protected:
    void SetOpen(float lerp) override {
        this->currentOpenAmount = lerp;
        if (auto* rect = Engine::RectTransform::Of(this->ContentRoot.Get())) {
            const float a = this->Evaluate(lerp);
            rect->localScale = glm::vec3(a, a, 0.0f);
        }
    }
};

} // namespace QuillmereGames::RavenskCore
