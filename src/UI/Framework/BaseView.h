#pragma once
// The base of every view kind: a content root that holds the visible content, and two optional
// input blockers, full-size panels behind (background) and in front of (foreground) the content.
// A blocker is either a plain panel, switched on and off, or carries a view of its own (a
// StandaloneEmptyView, say), which is opened and closed in its place; such a blocker's own image
// never catches touches, its view's content does. Kinds of view report the end of their open and
// close through OnOpenComplete and OnCloseComplete; a completion that arrives after the opposite
// command raises nothing.
//
// Templates are authored in code: add a view with Extensions::AddOnTemplate, which runs the
// authoring hooks as adding a component in an editor would (resetBeforeOpenCall on, a "Root"
// content object), and call CreateBgLock or CreateInputLock for blocker panels. Subclasses that
// override Awake call BaseView's first. Main thread only.

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "UI/Framework/View.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {

/// A blocker that carries a view is switched on for good and its own image stops catching touches:
/// from now on its view shows and hides what blocks.
void SetUpBlocker(Engine::Object* blocker);
/// Opens or closes the blocker's view, or switches a plain blocker on or off; nothing without one.
void WriteBlocker(Engine::Object* blocker, View<>* blockerView, bool value);

enum class LockSide { Background, Foreground };
void ValidateContentRoot(Engine::Component& view, Engine::ObjectHandle& contentRoot);
void CreateLock(Engine::Component& view, Engine::ObjectHandle& blocker, LockSide side);
void ValidateLock(Engine::Component& view, Engine::Object* blocker, LockSide side);

} // namespace Detail

template <class TModel = void>
class BaseView : public View<TModel> {
public:
    /// The object that holds the view's visible content.
    Engine::ObjectHandle ContentRoot;
    /// Full-size panel behind the content; may be empty.
    Engine::ObjectHandle backgroundBlocker;
    /// Full-size panel in front of the content; may be empty.
    Engine::ObjectHandle foregroundBlocker;

    /// Blocks touches with the foreground blocker (true) or lets them through (false).
    void InputLock(bool value) { Detail::WriteBlocker(foregroundBlocker.Get(), fgBlockerView.Get(), value); }
    /// The same with the background blocker.
    void BgLock(bool value) { Detail::WriteBlocker(backgroundBlocker.Get(), bgBlockerView.Get(), value); }
    /// Shows or hides the content root (nothing when it is not set).
    void ContentEnabled(bool value) {
        if (Engine::Object* root = ContentRoot.Get()) {
            root->SetActive(value);
        }
    }

    /// Authoring reset hook, run when the view is added to a template: every Open resets first.
    virtual void AuthoringReset() { this->resetBeforeOpenCall = true; }
    /// Authoring validation hook: makes sure there is a content root.
    virtual void AuthoringValidate() { ValidateContentRoot(); }

    /// Without a content root: takes the direct child "Root", or creates it with a RectTransform,
    /// and places it at the view's origin at scale 1.
    void ValidateContentRoot() { Detail::ValidateContentRoot(*this, ContentRoot); }
    /// Takes or creates the child "BgOverlay" as background blocker (views with a RectTransform).
    void CreateBgLock() { Detail::CreateLock(*this, backgroundBlocker, Detail::LockSide::Background); }
    /// Takes or creates the child "LockOverlay" as foreground blocker (views with a RectTransform).
    void CreateInputLock() { Detail::CreateLock(*this, foregroundBlocker, Detail::LockSide::Foreground); }
    /// Makes the background blocker an invisible fill panel, first child, switched off.
    void ValidateBackgroundLock() {
        Detail::ValidateLock(*this, backgroundBlocker.Get(), Detail::LockSide::Background);
    }
    /// Makes the foreground blocker an invisible fill panel, last child, switched off.
    void ValidateForegroundLock() {
        Detail::ValidateLock(*this, foregroundBlocker.Get(), Detail::LockSide::Foreground);
    }

protected:
    /// Creation hook: finds the blockers' views and sets those blockers up.
    void Awake() override {
        bgBlockerView = FindView(backgroundBlocker.Get());
        fgBlockerView = FindView(foregroundBlocker.Get());
        if (fgBlockerView) {
            Detail::SetUpBlocker(foregroundBlocker.Get());
        }
        if (bgBlockerView) {
            Detail::SetUpBlocker(backgroundBlocker.Get());
        }
    }

    /// The end of an opening: open, then OnOpenEnd. Nothing unless the view is opening.
    void OnOpenComplete() {
        if (!this->IsOpening()) {
            return;
        }
        this->IsOpening(false);
        this->IsOpen(true);
        this->OnOpenEnd.Raise();
    }
    /// The end of a closing: closed, then OnCloseEnd. Nothing unless the view is closing.
    void OnCloseComplete() {
        if (!this->IsClosing()) {
            return;
        }
        this->IsClosing(false);
        this->IsOpen(false);
        this->OnCloseEnd.Raise();
    }

    Engine::Handle<View<>> bgBlockerView;
    Engine::Handle<View<>> fgBlockerView;

private:
    static Engine::Handle<View<>> FindView(Engine::Object* blocker) {
        return blocker != nullptr ? Engine::Handle<View<>>(blocker->GetComponent<View<>>()) : Engine::Handle<View<>>();
    }
};

} // namespace QuillmereGames::RavenskCore
