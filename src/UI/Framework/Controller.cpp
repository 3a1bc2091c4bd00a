/*
 * Runs the life cycle of a screen through its object's active state, and gives the view-based
 * controllers their shared ways to unmount and to report a missing view.
 */
#include "UI/Framework/Controller.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/TypeName.h"
#include "UI/Framework/Extensions.h"

namespace QuillmereGames::RavenskCore {

// Initialize comes first, so AddHandlers subscribes to a view that is already initialized.
void Controller<>::Awake() {
    Initialize();
    AddHandlers();
}

void Controller<>::OnDestroy() {
    RemoveHandlers();
}

void Controller<>::ResetController() {
    GetObject()->SetActive(false);
}

void Controller<>::Open() {
    GetObject()->SetActive(true);
}

void Controller<>::Close() {
    GetObject()->SetActive(false);
    // Unmounting hands this controller over for destruction, so it stays the last step and no
    // member is used after it.
    if (SetToUnmountOnClose) {
        UnmountSelf();
    }
}

void Controller<>::UnmountSelf() {
    Extensions::Unmount(this);
}

void Controller<>::UnmountOnCloseEnd(View<>& view) {
    view.OnCloseEnd.Subscribe(View<>::OnCloseEndEvent(this, &Controller<>::UnmountSelf));
}

void Controller<>::ReportMissingView() const {
    const std::string objectName = GetObject() != nullptr ? GetObject()->Name() : std::string();
    Engine::DeviceLog::Write(Engine::LogType::Error,
                             Utilities::TypeNameOf(*this) + " on " + objectName + " has no view.", {}, objectName);
}

} // namespace QuillmereGames::RavenskCore
