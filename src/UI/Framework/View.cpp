/*
 * Runs the open, close and reset steps shared by the views. Each command sets the state flags
 * first, then updates the binding, then calls the CommandGiven hook and the Initiate method, so
 * overrides see the new state.
 */
#include "UI/Framework/View.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/TypeName.h"

namespace QuillmereGames::RavenskCore {

void View<void>::IsBound(bool value) {
    if (keepBindingsOnWhenClosed || value == isBound_) {
        return;
    }
    isBound_ = value;
    OnBindingUpdate();
}

void View<void>::Open() {
    if (resetBeforeOpenCall) {
        // ResetView clears isOpening_ and unbinds, so an Open during an opening runs in full and
        // the handlers are removed and added again.
        ResetView();
    } else if (isOpening_) {
        return;
    }
    isOpening_ = true;
    isClosing_ = false;
    if (!keepBindingsOnWhenClosed && !isBound_) {
        // Set before the call, since OnBindingUpdate reads isBound_ to choose between adding and
        // removing handlers.
        isBound_ = true;
        OnBindingUpdate();
    }
    OnOpenCommandGiven();
    InitiateOpen();
}

void View<void>::Close() {
    if (isClosing_) {
        return;
    }
    // isOpen_ is left untouched here; ResetView is the command that clears it.
    isOpening_ = false;
    isClosing_ = true;
    if (!keepBindingsOnWhenClosed && isBound_) {
        isBound_ = false;
        OnBindingUpdate();
    }
    OnCloseCommandGiven();
    InitiateClose();
}

void View<void>::ResetView() {
    isOpen_ = false;
    isOpening_ = false;
    isClosing_ = false;
    if (!keepBindingsOnWhenClosed && isBound_) {
        isBound_ = false;
        OnBindingUpdate();
    }
    OnResetCommandGiven();
    InitiateReset();
}

void View<void>::OnBindingUpdate() {
    if (isBound_) {
        AddHandlers();
    } else {
        RemoveHandlers();
    }
}

void View<void>::ReportMissing(std::string_view what) const {
    const std::string objectName = GetObject() != nullptr ? GetObject()->Name() : std::string();
    Engine::DeviceLog::Write(Engine::LogType::Error,
                             Utilities::TypeNameOf(*this) + " on " + objectName + " has no " + std::string(what) + ".",
                             {}, objectName);
}

} // namespace QuillmereGames::RavenskCore
