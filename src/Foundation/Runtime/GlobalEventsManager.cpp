#include "Foundation/Runtime/GlobalEventsManager.h"

#include <memory>
#include <mutex>
#include <utility>

#include "Engine/Core/Input.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Runtime/PauseStateManager.h"

namespace QuillmereGames {

namespace {

struct GlobalEventsState {
    Utilities::GameEvent<> save;
    Utilities::GameEvent<std::string> backButton;
    std::mutex mutex;
    std::string activeUi;
};

GlobalEventsState& State() {
    static GlobalEventsState state;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.GlobalEventsManager", [] {
            state.save.Clear();
            state.backButton.Clear();
            std::lock_guard lock(state.mutex);
            state.activeUi.clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

std::shared_ptr<Logging::Logger> Log() {
    return Logging::LogManager::GetLogger("GlobalEventsManager");
}

} // namespace

Utilities::GameEvent<>& GlobalEventsManager::Save() {
    return State().save;
}

Utilities::GameEvent<std::string>& GlobalEventsManager::OnSystemBackButtonClickedOnAndroid() {
    return State().backButton;
}

std::string GlobalEventsManager::ActiveUI() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.activeUi;
}

void GlobalEventsManager::ActiveUI(std::string activeUi) {
    auto& state = State();
    const bool none = activeUi.empty();
    std::string line = none ? std::string() : "Active UI is " + activeUi;
    {
        std::lock_guard lock(state.mutex);
        state.activeUi = std::move(activeUi);
    }
    Log()->Debug(none ? std::string("There is no active UI.") : line);
}

void GlobalEventsManager::Awake() {
    // Subscribing calls back at once with the current value; only later changes are pause changes.
    PauseStateManager::Paused().Subscribe({this, &GlobalEventsManager::OnPausedChanged});
    subscribed_ = true;
}

void GlobalEventsManager::Update() {
    isBackButtonPressed_ = Engine::Input::BackKeyPressed();
    if (!isBackButtonPressed_) {
        return;
    }
    const std::string activeUi = ActiveUI();
    Log()->Debug("Sending closing signal for " + activeUi);
    OnSystemBackButtonClickedOnAndroid().Raise(activeUi);
}

void GlobalEventsManager::OnApplicationQuit() {
    Save().Raise();
}

void GlobalEventsManager::OnDestroy() {
    if (subscribed_) {
        PauseStateManager::Paused().Unsubscribe({this, &GlobalEventsManager::OnPausedChanged});
        subscribed_ = false;
    }
}

void GlobalEventsManager::OnPausedChanged(bool init, const bool& paused) {
    if (!init) {
        Save().Raise();
    }
}

} // namespace QuillmereGames
