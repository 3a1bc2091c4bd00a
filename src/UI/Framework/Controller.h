#pragma once
// The logic half of a screen, and what the registry (Ravensk) mounts, finds and unmounts. Three
// bases: Controller<> for a screen without a framework view, Controller<TView> for a screen with a
// view, Controller<TView, TModel> for a screen whose view is bound to a model.
//
// Life of a screen: mounted inactive; the creation hook (Awake: at building when the template is
// saved active, else at the first activation) runs Initialize, then AddHandlers; the caller opens
// it; the screen closes it; with SetToUnmountOnClose the registry destroys it once the view's close
// has completed (at once when the view is not open); the destruction hook runs RemoveHandlers.
//
// What every screen relies on:
// - Controller<>::Open activates the object; Controller<TView>::Open only opens the view, so a
//   screen activates its own object first and then calls the base Open.
// - Overrides of Initialize, Open and Close call the base operation; a screen that wants its
//   handlers removed on destruction overrides RemoveHandlers.
// - The base Close does not guard against repeated closing: a screen reads its view's IsClosing
//   first. Each Close with SetToUnmountOnClose on an open view adds one unmount callback; those
//   after the first find the screen gone and do nothing.
// A controller whose view is missing logs an error and changes nothing. Main thread only.
//
//     class WinController : public Controller<WinView, WinModel> {
//     public:
//         void Open() override { GetObject()->SetActive(true); Controller::Open(); }
//     protected:
//         void AddHandlers() override { View()->OnCloseEnd.Subscribe({this, &WinController::Done}); }
//     };

#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "UI/Framework/BaseModel.h"
#include "UI/Framework/View.h"

namespace QuillmereGames::RavenskCore {

template <class TView = void, class TModel = void>
class Controller;

template <>
class Controller<void, void> : public Engine::Component {
public:
    /// Closing the screen unmounts it (its object is destroyed).
    bool SetToUnmountOnClose = false;

    /// Deactivates the controller's object.
    virtual void ResetController();
    /// Activates the controller's object.
    virtual void Open();
    /// Deactivates the controller's object, then unmounts it when SetToUnmountOnClose is set.
    virtual void Close();

protected:
    Controller() = default;

    /// Creation hook: Initialize, then AddHandlers.
    void Awake() override;
    virtual void Initialize() = 0;
    /// Subscribes to the view's and other events.
    virtual void AddHandlers() = 0;
    /// Undoes AddHandlers; empty by default.
    virtual void RemoveHandlers() {}
    /// Destruction hook: RemoveHandlers.
    void OnDestroy() override;

    /// Unmounts this controller through the registry (or only destroys it when there is none).
    void UnmountSelf();
    /// Unmounts this controller when `view` raises OnCloseEnd; the callback dies with the controller.
    void UnmountOnCloseEnd(View<>& view);
    void ReportMissingView() const;
};

template <class TView>
class Controller<TView, void> : public Controller<> {
    static_assert(std::is_base_of_v<RavenskCore::View<>, TView>, "a controller's view is a View");

public:
    /// The screen's view, assigned on the template (on the same object or a child, normally).
    Engine::Handle<TView> view;

    TView* View() const { return view.Get(); }

    /// Resets the view.
    void ResetController() override {
        if (TView* target = view.Get()) {
            target->ResetView();
        } else {
            ReportMissingView();
        }
    }

    /// Opens the view (the object is the screen's to activate).
    void Open() override {
        if (TView* target = view.Get()) {
            target->Open();
        } else {
            ReportMissingView();
        }
    }

    /// Closes the view. With SetToUnmountOnClose, a view that is not open (still opening, or closed
    /// already) is not asked to close: the screen is unmounted at once; an open view unmounts the
    /// screen when its close ends.
    void Close() override {
        TView* target = view.Get();
        if (target == nullptr) {
            ReportMissingView();
            return;
        }
        if (SetToUnmountOnClose) {
            if (!target->IsOpen()) {
                UnmountSelf();
                return;
            }
            UnmountOnCloseEnd(*target);
        }
        target->Close();
    }

protected:
    /// Initializes the view.
    void Initialize() override {
        if (TView* target = view.Get()) {
            target->Initialize();
        } else {
            ReportMissingView();
        }
    }
};

template <class TView, class TModel>
class Controller : public Controller<TView, void> {
    static_assert(std::is_base_of_v<RavenskCore::View<TModel>, TView>, "the view carries the controller's model");
    static_assert(std::is_base_of_v<BaseModel, TModel> && std::is_default_constructible_v<TModel>,
                  "a controller's model is a BaseModel with a parameterless constructor");
    using Base = Controller<TView, void>;

public:
    /// The screen's model, made at the first use and handed to the view; it lives as long as the
    /// controller.
    TModel* Model() {
        EnsureModel();
        return model_.get();
    }
    /// Replaces the model and hands it to the view; an empty one is replaced by a new model.
    void Model(std::shared_ptr<TModel> model) {
        model_ = std::move(model);
        isModelSet_ = false;
        EnsureModel();
    }

    void ResetController() override {
        EnsureModel();
        Base::ResetController();
    }
    void Open() override {
        EnsureModel();
        Base::Open();
    }
    void Close() override {
        EnsureModel();
        Base::Close();
    }

protected:
    void Initialize() override {
        EnsureModel();
        Base::Initialize();
    }

private:
    /// The model is made once; it reaches the view as soon as there is one (the view's absence is
    /// reported by the operation that needs it).
    void EnsureModel() {
        if (isModelSet_) {
            return;
        }
        if (!model_) {
            model_ = std::make_shared<TModel>();
        }
        if (TView* target = this->view.Get()) {
            target->SetModel(model_);
            isModelSet_ = true;
        }
    }

    bool isModelSet_ = false;
    std::shared_ptr<TModel> model_;
};

} // namespace QuillmereGames::RavenskCore
