#pragma once
// The interpolated views that fade: the open amount, shaped by Evaluate, becomes the alpha of every
// colour element in the four lists (sprites, images, rich-text labels, plain labels, in that
// order); red, green and blue stay as they are. Elements that have gone are passed over.
//
// Authoring: the validation hook takes the view's own object as content root when there is none,
// and fills the lists with the colour elements on the content root object itself (children are not
// searched); NotSupportedError "There is no suitable component with color element." when it finds
// none. Run it once the elements are on the object. Main thread only.

#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RichLabel.h"
#include "Engine/UI/SpriteRenderer.h"
#include "UI/Framework/LerpView.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {

struct ColorElements {
    std::vector<Engine::Handle<Engine::SpriteRenderer>>& sprites;
    std::vector<Engine::Handle<Engine::Image>>& images;
    std::vector<Engine::Handle<Engine::RichLabel>>& texts;
    std::vector<Engine::Handle<Engine::Label>>& legacyTexts;
};

void SetAlpha(const ColorElements& elements, float alpha);
/// Fills the lists from `root`'s own components; NotSupportedError when there are none.
void FindColorElements(const Engine::Object* root, const ColorElements& elements);

} // namespace Detail

template <class TModel = void>
class LerpFadeView : public LerpView<TModel> {
public:
    std::vector<Engine::Handle<Engine::SpriteRenderer>> sprtRenderers;
    std::vector<Engine::Handle<Engine::Image>> images;
    std::vector<Engine::Handle<Engine::RichLabel>> texts;
    std::vector<Engine::Handle<Engine::Label>> legacyTexts;

    void AuthoringValidate() override {
        if (!this->ContentRoot) {
            this->ContentRoot = this->GetObject();
        }
        Detail::FindColorElements(this->ContentRoot.Get(), Elements());
    }

protected:
    void SetOpen(float lerp) override {
        this->currentOpenAmount = lerp;
        Detail::SetAlpha(Elements(), this->Evaluate(lerp));
    }

private:
    Detail::ColorElements Elements() { return {sprtRenderers, images, texts, legacyTexts}; }
};

} // namespace QuillmereGames::RavenskCore
