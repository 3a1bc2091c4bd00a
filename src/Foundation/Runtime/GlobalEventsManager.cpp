/*
 * Turns pause changes, application quit and the back key into two process-wide events. The events
 * and the active interface name live in a static state, apart from the manager object, so
 * listeners can subscribe before a manager exists. The manager only drives them: it is created at
 * launch, subscribes to the pause state in Awake, reads the back key in Update and unsubscribes in
 * OnDestroy.
 */
#include "Foundation/Runtime/GlobalEventsManager.h"

#include <memory>
#include <mutex>
#include <utility>

#include "Engine/Core/Input.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Runtime/PauseStateManager.h"

namespace QuillmereGames {

namespace {

// The mutex guards only activeUi; the two events are handed out by reference without it.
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

// One listener that throws must not keep the others from saving.
void RaiseSave() {
    GlobalEventsManager::Save().RaiseEach([] { Engine::LogCurrentException(); });
}

std::shared_ptr<Logging::Logger> Log() {
    return Logging::LogManager::GetLogger(GlobalEventsManager::ClassName);
}

// After the connectivity monitor, which everything else reads first.
constexpr int GlobalEventsLaunchOrder = ModuleLaunch::ManagerOrder + 1;

// Registration happens as a side effect of initialising this constant, before any code here is
// called.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(GlobalEventsManager::ClassName),
                             &GlobalEventsManager::LaunchEntry, GlobalEventsLaunchOrder);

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
    // Built before the name is moved into the state below, which leaves the parameter unusable for
    // the log line.
    std::string line = none ? std::string() : "Active UI is " + activeUi;
    {
        std::lock_guard lock(state.mutex);
        state.activeUi = std::move(activeUi);
    }
    Log()->Debug(none ? std::string("There is no active UI.") : line);
}

void GlobalEventsManager::LaunchEntry() {
    // A manager made earlier through Instance() is the one: a second would save twice per change.
    if (Engine::Object::FindFirstObjectOfType<GlobalEventsManager>(true) != nullptr) {
        return;
    }
    auto* object = Engine::Object::Create(std::string(ObjectName));
    object->AddComponent<GlobalEventsManager>();
    Engine::Object::DontDestroyOnLoad(object);
}

void GlobalEventsManager::Awake() {
    // Subscribing calls back at once with the current value; only later changes are pause changes.
    PauseStateManager::Paused().Subscribe({this, &GlobalEventsManager::OnPausedChanged});
    // Lets OnDestroy skip the unsubscribe when Awake did not run or Subscribe threw.
    subscribed_ = true;
}

void GlobalEventsManager::Update() {
    // Written anew each frame, so a press reads as true only until the next Update.
    isBackButtonPressed_ = Engine::Input::BackKeyPressed();
    if (!isBackButtonPressed_) {
        return;
    }
    // One copy serves the log line and the event, so the listeners are told the same name even if
    // one of them changes ActiveUI while handling it.
    const std::string activeUi = ActiveUI();
    Log()->Debug("Sending closing signal for " + activeUi);
    OnSystemBackButtonClickedOnAndroid().RaiseEach([] { Engine::LogCurrentException(); }, activeUi);
}

void GlobalEventsManager::OnApplicationQuit() {
    RaiseSave();
    SingletonBehaviour::OnApplicationQuit();
}

void GlobalEventsManager::OnDestroy() {
    if (subscribed_) {
        // Must name the same object and method as the Subscribe in Awake; a subscription left
        // behind would call into a destroyed manager.
        PauseStateManager::Paused().Unsubscribe({this, &GlobalEventsManager::OnPausedChanged});
        subscribed_ = false;
    }
    SingletonBehaviour::OnDestroy();
}

// The new value does not matter, only that it changed: subscribing, then pausing, then resuming
// raises Save twice, once for each change and not for the first call.
void GlobalEventsManager::OnPausedChanged(bool init, const bool& paused) {
    if (!init) {
        RaiseSave();
    }
}

} // namespace QuillmereGames
