#pragma once
// A view that opens and closes through the engine's animator: Open shows the content and sets the
// open trigger, Close sets the close trigger (the content stays on: the close animation hides it),
// a reset clears both triggers and plays the idle state from its start on every layer. The
// animator's controller places an OpenBehaviour on its open state and a CloseBehaviour on its close
// state; they report OnOpenBegin / OnOpenEnd and OnCloseBegin / OnCloseEnd as the states start and
// end (the end of a looping state is the end of its first pass). A completion that arrives after
// the opposite command raises nothing, so Close during an opening gives no OnOpenEnd; nor does the
// end of an animation that started before the last Open or Close (a forced Open replays the idle
// state, which ends the open state under way: that end is not the new opening's).
//
// The animator is `animatorComp`, else the one on the view's own object. A view without one logs a
// warning and completes each open and close at once (hiding its content on close), so a screen set
// to unmount on close still goes.
//
// Templates: add the view with Extensions::AddOnTemplate; its validation hook makes the content
// root "Root", puts an animator on it and gives that animator the controller "SampleAnimController"
// when it has none. AnimatedView<TModel> carries a model (see View). Main thread only.

#include <string>
#include <string_view>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Handle.h"
#include "UI/Framework/BaseView.h"
#include "UI/Framework/IAnimatedView.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {

/// Sets `set` and clears `clear`; nothing without a usable animator.
void SetAnimatorTriggers(Engine::Animator* animator, std::string_view set, std::string_view clear);
/// Clears both triggers and plays `entryState` from its start on every layer that has it.
void ResetAnimator(Engine::Animator* animator, std::string_view openTrigger, std::string_view closeTrigger,
                   std::string_view entryState);
/// An animator that is there and not going.
bool IsUsable(const Engine::Animator* animator);
/// The warning of a view that has no animator to play its `what` ("open" or "close").
void ReportNoAnimator(const Engine::Component& view, std::string_view what);
/// Authoring: an animator on the content root (kept in `field`), given the default controller when
/// it has none.
void ValidateAnimator(Engine::Object* contentRoot, Engine::Handle<Engine::Animator>& field);

} // namespace Detail

template <class TModel = void>
class AnimatedView : public BaseView<TModel>, public IAnimatedView {
public:
    std::string openTrigger = "Open";
    std::string closeTrigger = "Close";
    /// The state played on reset.
    std::string idleStateName = "Idle";
    Engine::Handle<Engine::Animator> animatorComp;

    /// `animatorComp`, or (when it is empty) the animator on the view's own object, kept from then on.
    Engine::Animator* CachedAnimator() {
        if (!animatorComp) {
            if (auto* own = this->template GetComponent<Engine::Animator>()) {
                animatorComp = own;
            }
        }
        return animatorComp.Get();
    }

    using BaseView<TModel>::Open;
    /// With `forceOpen`, resets first, so an opening under way starts again from the idle state.
    void Open(bool forceOpen) {
        if (forceOpen) {
            this->ResetView();
        }
        this->Open();
    }

    void OnOpenAnimationStart() override {
        openAnimationStarted_ = true;
        this->OnOpenBegin.Raise();
    }
    /// Completes the open, unless no open animation started since the last Open: the end of a state
    /// left because the view was reset belongs to the opening that the reset cut short.
    void OnOpenAnimationEnd() override {
        if (openAnimationStarted_) {
            this->OnOpenComplete();
        }
    }
    void OnCloseAnimationStart() override {
        closeAnimationStarted_ = true;
        this->OnCloseBegin.Raise();
    }
    void OnCloseAnimationEnd() override {
        if (closeAnimationStarted_) {
            this->OnCloseComplete();
        }
    }

    /// Authoring reset hook: every Open resets first; both blockers off.
    void AuthoringReset() override {
        BaseView<TModel>::AuthoringReset();
        this->resetBeforeOpenCall = true;
        this->InputLock(false);
        this->BgLock(false);
    }
    /// Authoring validation hook: a content root with an animator that has a controller.
    void AuthoringValidate() override {
        this->ValidateContentRoot();
        Detail::ValidateAnimator(this->ContentRoot.Get(), animatorComp);
    }

protected:
    void InitiateOpen() override {
        openAnimationStarted_ = false;
        this->ContentEnabled(true);
        Engine::Animator* animator = CachedAnimator();
        if (!Detail::IsUsable(animator)) {
            Detail::ReportNoAnimator(*this, "open");
            this->OnOpenBegin.Raise();
            this->OnOpenComplete();
            return;
        }
        Detail::SetAnimatorTriggers(animator, openTrigger, closeTrigger);
    }

    void InitiateClose() override {
        closeAnimationStarted_ = false;
        Engine::Animator* animator = CachedAnimator();
        if (!Detail::IsUsable(animator)) {
            Detail::ReportNoAnimator(*this, "close");
            this->OnCloseBegin.Raise();
            this->ContentEnabled(false);
            this->OnCloseComplete();
            return;
        }
        Detail::SetAnimatorTriggers(animator, closeTrigger, openTrigger);
    }

    void InitiateReset() override {
        Detail::ResetAnimator(CachedAnimator(), openTrigger, closeTrigger, idleStateName);
    }

private:
    bool openAnimationStarted_ = false;
    bool closeAnimationStarted_ = false;
};

} // namespace QuillmereGames::RavenskCore
