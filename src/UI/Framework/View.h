#pragma once
// The visible half of a screen: a component that shows and hides its content, reports the progress
// of opening and closing through four events, and binds its input handlers (and its model) while it
// is open. View<> holds the open, close and reset state machine; a kind of view says in
// InitiateOpen, InitiateClose and InitiateReset how it shows and hides (see BaseView, EmptyView)
// and reports the end of a transition through BaseView's OnOpenComplete and OnCloseComplete.
// View<TModel> also carries the screen's model and binds it together with the handlers.
//
// States: closed (a new view, and after ResetView), opening, open, closing (IsOpen still true when
// it was open). Open goes from any state to opening (a second Open while opening does nothing,
// unless resetBeforeOpenCall restarts it from the reset look); Close from any state but closing to
// closing; ResetView to closed at once, raising nothing. The binding step (AddHandlers, model
// binding) runs inside Open before InitiateOpen, the unbinding step inside Close and ResetView
// before InitiateClose or InitiateReset; keepBindingsOnWhenClosed freezes the bound state.
//
// Event callbacks run inside the call that raises them, in subscription order; a callback bound to
// an owner that has gone is skipped. Main thread only.

#include <memory>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Component.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Framework/BaseModel.h"

namespace QuillmereGames::RavenskCore {

template <class TModel = void>
class View;

template <>
class View<void> : public Engine::Component {
public:
    using OnOpenBeginEvent = Utilities::GameEvent<>::EventCallback;
    using OnOpenEndEvent = Utilities::GameEvent<>::EventCallback;
    using OnCloseBeginEvent = Utilities::GameEvent<>::EventCallback;
    using OnCloseEndEvent = Utilities::GameEvent<>::EventCallback;

    /// Every Open resets the view first (and so restarts an opening under way). Views added on a
    /// template get true (see BaseView::AuthoringReset).
    bool resetBeforeOpenCall = false;
    /// The bound state never changes: handlers and model stay as they are through Open and Close.
    bool keepBindingsOnWhenClosed = false;

    Utilities::GameEvent<> OnOpenBegin;
    Utilities::GameEvent<> OnOpenEnd;
    Utilities::GameEvent<> OnCloseBegin;
    Utilities::GameEvent<> OnCloseEnd;

    bool IsBound() const { return isBound_; }
    /// A change runs the binding step, unless keepBindingsOnWhenClosed is set.
    void IsBound(bool value);
    bool IsOpening() const { return isOpening_; }
    void IsOpening(bool value) { isOpening_ = value; }
    bool IsClosing() const { return isClosing_; }
    void IsClosing(bool value) { isClosing_ = value; }
    bool IsOpen() const { return isOpen_; }
    void IsOpen(bool value) { isOpen_ = value; }

    /// Called by the controller's Initialize; empty by default.
    virtual void Initialize() {}
    /// To the closed state at once, in the hidden look, raising nothing.
    virtual void ResetView();
    virtual void Open();
    virtual void Close();

protected:
    View() = default;

    /// Starts showing the view.
    virtual void InitiateOpen() = 0;
    /// Starts hiding it.
    virtual void InitiateClose() = 0;
    /// Puts it into its hidden look at once.
    virtual void InitiateReset() = 0;
    /// Subscribes to input events (while bound).
    virtual void AddHandlers() = 0;
    virtual void RemoveHandlers() = 0;
    virtual void OnOpenCommandGiven() {}
    virtual void OnCloseCommandGiven() {}
    virtual void OnResetCommandGiven() {}
    /// The binding step: AddHandlers when bound, else RemoveHandlers.
    virtual void OnBindingUpdate();

    /// Writes an error naming this view and the reference it lacks ("<what>").
    void ReportMissing(std::string_view what) const;

private:
    bool isBound_ = false;
    bool isOpening_ = false;
    bool isClosing_ = false;
    bool isOpen_ = false;
};

/// A view bound to a model: the model is bound and unbound right after the view's own binding step.
template <class TModel>
class View : public View<void> {
    static_assert(std::is_base_of_v<BaseModel, TModel>, "a view's model is a BaseModel");

public:
    TModel* Model() const { return model_.get(); }
    /// Stores the model and does nothing else (the controller hands it over).
    void SetModel(std::shared_ptr<TModel> model) { model_ = std::move(model); }

protected:
    /// A view without a model logs an error; its handlers still follow the bound state.
    void OnBindingUpdate() override {
        View<void>::OnBindingUpdate();
        if (!model_) {
            ReportMissing("model");
            return;
        }
        if (IsBound()) {
            model_->Bind();
        } else {
            model_->Unbind();
        }
    }

private:
    std::shared_ptr<TModel> model_;
};

} // namespace QuillmereGames::RavenskCore
