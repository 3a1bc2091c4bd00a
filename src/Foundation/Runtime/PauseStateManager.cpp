#include "Foundation/Runtime/PauseStateManager.h"

#include <memory>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/ArgumentError.h"

namespace QuillmereGames {

namespace {

std::unique_ptr<Utilities::Subject<bool>>& PausedSlot() {
    static std::unique_ptr<Utilities::Subject<bool>> slot = std::make_unique<Utilities::Subject<bool>>(false);
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.PauseStateManager.Paused",
                                       [] { slot = std::make_unique<Utilities::Subject<bool>>(false); });
        return true;
    }();
    (void)registered;
    return slot;
}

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
    return *PausedSlot();
}

void PauseStateManager::SetExternalPauseStateGetter(PauseStateGetter getter) {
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
