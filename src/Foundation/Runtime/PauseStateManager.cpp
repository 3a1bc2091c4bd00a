/*
 * Turns the platform's focus and pause callbacks into one observable boolean. Each callback keeps
 * the raw notification, then sets the shared subject: false on regaining focus or resuming,
 * otherwise whatever the getter answers. The subject belongs to the process, not to the instance,
 * so subscribing needs no manager.
 */
#include "Foundation/Runtime/PauseStateManager.h"

#include <utility>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/ArgumentError.h"

namespace QuillmereGames {

namespace {

Utilities::Subject<bool>& PausedSubject() {
    // Never destroyed, and reset in place: a subscription made before a reset (or during shutdown)
    // still refers to a live object.
    static auto& paused = *new Utilities::Subject<bool>(false);
    static const bool registered = [] {
        // Registered once, on the first use of the subject; the hook puts the value back to false
        // without replacing the object.
        Engine::ProcessState::Register("Foundation.PauseStateManager.Paused", [] { paused.Reset(false); });
        return true;
    }();
    (void)registered;
    return paused;
}

// Exists for its initializer, which registers LaunchEntry during static initialization.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(ModuleLaunch::AfterSceneLoad, std::string(PauseStateManager::ClassName),
                             &PauseStateManager::LaunchEntry, ModuleLaunch::ManagerOrder);

} // namespace

void PauseStateManager::LaunchEntry() {
    if (auto* manager = Instance()) {
        manager->SetExternalPauseStateGetter([] { return true; });
    }
}

Utilities::Subject<bool>& PauseStateManager::Paused() {
    return PausedSubject();
}

void PauseStateManager::SetExternalPauseStateGetter(PauseStateGetter getter) {
    // Refusing an empty function here lets both callbacks call the getter unchecked; calling an
    // empty std::function throws.
    if (!getter) {
        throw ArgumentError("externalPauseStateGetter", "You cannot set a null external pause state getter");
    }
    externalPauseStateGetter_ = std::move(getter);
}

void PauseStateManager::OnApplicationFocus(bool hasFocus) {
    lostFocus_ = !hasFocus;
    Paused().Value(hasFocus ? false : externalPauseStateGetter_());
}

void PauseStateManager::OnApplicationPause(bool pauseStatus) {
    paused_ = pauseStatus;
    Paused().Value(pauseStatus ? externalPauseStateGetter_() : false);
}

} // namespace QuillmereGames
