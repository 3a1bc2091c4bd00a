/*
 * Holds the application's state in one process-wide object and passes the platform's notifications
 * on. A notification stores its flag before it calls the component hooks and raises the event, so
 * both kinds of listener already read the new value. Quit takes the same path, but only the first
 * time. The pacing settings are plain stored numbers that FrameInterval turns into seconds per
 * frame.
 */
#include "Engine/Core/Application.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace {

// The flags are atomic because other threads may read them. The pacing numbers and the events have
// no such protection and stay on the main thread.
struct ApplicationState {
    std::atomic<bool> quitting{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> focused{true};
    std::atomic<bool> editor{false};
    int targetFrameRate = -1;
    int vSyncCount = 0;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quittingEvent;
};

ApplicationState& State() {
    // Allocated once and never deleted, so code that runs during static destruction at exit can
    // still reach it.
    static auto* state = new ApplicationState();
    // Also reset by a plain ProcessState::ResetAll, for tests of code that never runs a frame.
    static const bool registered = [] {
        ProcessState::Register("Engine.Application", [] { Detail::ResetApplication(); });
        return true;
    }();
    (void)registered;
    return *state;
}

} // namespace

void Application::NotifyPause(bool paused) {
    State().paused = paused;
    CoreAccess::ForEachActiveComponent([paused](Component& component) { CoreAccess::CallPause(component, paused); });
    State().pauseChanged.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    State().focused = focused;
    CoreAccess::ForEachActiveComponent([focused](Component& component) { CoreAccess::CallFocus(component, focused); });
    State().focusChanged.Raise(focused);
}

void Application::Quit() {
    auto& state = State();
    // The exchange sets the flag and returns the old value in one step. A hook or subscriber that
    // calls Quit again finds it already true and returns here instead of starting a second round.
    if (state.quitting.exchange(true)) {
        return;
    }
    CoreAccess::ForEachActiveComponent([](Component& component) { CoreAccess::CallQuit(component); });
    state.quittingEvent.Raise();
}

bool Application::IsQuitting() {
    return State().quitting;
}
bool Application::IsPaused() {
    return State().paused;
}
bool Application::IsFocused() {
    return State().focused;
}

Event<bool>& Application::PauseChanged() {
    return State().pauseChanged;
}
Event<bool>& Application::FocusChanged() {
    return State().focusChanged;
}
Event<>& Application::Quitting() {
    return State().quittingEvent;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
int Application::VSyncCount() {
    return State().vSyncCount;
}
void Application::SetVSyncCount(int count) {
    State().vSyncCount = std::max(count, 0);
}

// With a vertical sync count of 2 at 60 Hz the result is 2 / 60, about 0.033 s, even if the target
// frame rate is 60. With the count at 0 that target gives 1 / 60 s. A target of 0 or less falls
// through to the default, 1 / 30 s.
double Application::FrameInterval(double displayRefreshRate) {
    const double refresh = std::isfinite(displayRefreshRate) && displayRefreshRate > 0.0 ? displayRefreshRate : 60.0;
    const auto& state = State();
    if (state.vSyncCount > 0) {
        return static_cast<double>(state.vSyncCount) / refresh;
    }
    if (state.targetFrameRate > 0) {
        return 1.0 / static_cast<double>(state.targetFrameRate);
    }
    return 1.0 / static_cast<double>(DefaultFrameRate);
}

bool Application::IsEditor() {
    return State().editor;
}

void Application::SetIsEditor(bool editor) {
    State().editor = editor;
}

namespace Detail {

void ResetApplication() {
    // Reset member by member, because atomics cannot be assigned as part of a whole struct. The
    // values must match the initialisers in ApplicationState. References handed out by
    // PauseChanged and the other accessors stay valid, since the events are emptied and not
    // replaced.
    auto& state = State();
    state.quitting = false;
    state.paused = false;
    state.focused = true;
    state.editor = false;
    state.targetFrameRate = -1;
    state.vSyncCount = 0;
    state.pauseChanged.Clear();
    state.focusChanged.Clear();
    state.quittingEvent.Clear();
}

} // namespace Detail

} // namespace Engine
