#pragma once
// A view whose opening and closing are tweens the screen's view class builds. Open raises
// OnOpenBegin at once, kills the tween under way without completing it (its completion never
// runs), and takes TweenOpen()'s tween as the active one: its completion is the open's completion
// (OnOpenEnd). Close does the same with OnCloseBegin, TweenClose() and OnCloseEnd. So Close during
// an opening gives no OnOpenEnd, OnCloseBegin at once and OnCloseEnd when the close tween ends.
//
// The view sets the tween's completion callback (one set by TweenOpen or TweenClose is replaced);
// a tween that is not active when returned (none was built, or it is already over) logs a warning
// and the open or close completes at once. A reset kills the active tween too and puts the content
// root at scale (0, 0, 0); DoTweenView<TModel> calls TweenReset() instead of scaling. The view never
// switches its content root on or off and does not use the blockers. The active tween is killed
// when the view is destroyed. Main thread only.
//
//     class PopupView : public DoTweenView<> {
//         Engine::Tween TweenOpen() override { return Engine::UiTweens::Scale(Content(), 1.0f, 0.3); }
//         Engine::Tween TweenClose() override { return Engine::UiTweens::Scale(Content(), 0.0f, 0.2); }
//         Engine::RectTransform* Content() { return Engine::RectTransform::Of(ContentRoot.Get()); }
//         void TweenReset() override {}
//         ...
//     };

#include <string_view>
#include <type_traits>

#include <glm/vec3.hpp>

#include "Engine/Tween/Tween.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/BaseView.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {
/// The warning of a view whose `what` ("open" or "close") tween came back empty.
void ReportNoTween(const Engine::Component& view, std::string_view what);
} // namespace Detail

template <class TModel = void>
class DoTweenView : public BaseView<TModel> {
public:
    /// The tween now running or last started (may be empty).
    const Engine::Tween& ActiveTween() const { return activeTween; }

protected:
    /// Puts the view into its hidden look (the model variant's reset).
    virtual void TweenReset() = 0;
    /// Builds and starts a tween that ends in the shown look; it may set a starting look first.
    virtual Engine::Tween TweenOpen() = 0;
    /// Builds and starts a tween that ends in the hidden look.
    virtual Engine::Tween TweenClose() = 0;

    void InitiateOpen() override {
        this->OnOpenBegin.Raise();
        activeTween.Kill(false);
        activeTween = TweenOpen();
        Follow(true);
    }

    void InitiateClose() override {
        this->OnCloseBegin.Raise();
        activeTween.Kill(false);
        activeTween = TweenClose();
        Follow(false);
    }

    void InitiateReset() override {
        activeTween.Kill(false);
        if constexpr (std::is_void_v<TModel>) {
            Engine::Object* root = this->ContentRoot.Get();
            if (root == nullptr) {
                this->ReportMissing("ContentRoot");
                return;
            }
            if (auto* rect = Engine::RectTransform::Of(root)) {
                rect->localScale = glm::vec3(0.0f);
            }
        } else {
            TweenReset();
        }
    }

    void OnDestroy() override { activeTween.Kill(false); }

    Engine::Tween activeTween;

private:
    /// Makes the active tween's completion the end of the open (or close).
    void Follow(bool opening) {
        if (!activeTween.IsActive()) {
            Detail::ReportNoTween(*this, opening ? "open" : "close");
            Complete(opening);
            return;
        }
        activeTween.OnComplete([this, owner = this->GetLifetime(), opening] {
            if (owner.IsAlive()) {
                Complete(opening);
            }
        });
    }

    void Complete(bool opening) {
        if (opening) {
            this->OnOpenComplete();
        } else {
            this->OnCloseComplete();
        }
    }
};

} // namespace QuillmereGames::RavenskCore
