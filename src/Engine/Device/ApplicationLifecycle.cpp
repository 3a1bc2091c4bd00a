/*
 * Holds the last reported pause and focus values and passes each report on to the listeners of its
 * kind. One process-wide state, guarded by a mutex, backs the whole class. A report first stores
 * its value under the lock, then copies the matching listeners and calls the copies with the lock
 * released, so a listener may call back into this class. Tokens come from one counter shared by
 * both kinds, and the map sorted by token gives the calling order.
 */
#include "Engine/Device/ApplicationLifecycle.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "Engine/Core/ProcessState.h"

namespace Engine {

namespace {

enum class Kind { Pause, Focus };

struct Listener {
    Kind kind;
    std::function<void(bool)> call;
};

struct LifecycleState {
    std::mutex mutex;
    std::map<std::uint64_t, Listener> listeners;
    // Starts at 1 and is not put back by Reset, so a token kept from before a reset cannot remove
    // a listener added later.
    std::uint64_t next = 1;
    bool paused = false;
    bool hasFocus = true;
};

LifecycleState& State() {
    static LifecycleState state;
    static const bool registered = [] {
        ProcessState::Register("Engine.ApplicationLifecycle", [] { ApplicationLifecycle::Reset(); });
        return true;
    }();
    (void)registered;
    return state;
}

std::uint64_t Add(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto token = state.next++;
    state.listeners.emplace(token, std::move(listener));
    return token;
}

// Calls the listeners of one kind outside the lock, skipping any removed by an earlier listener.
void Notify(Kind kind, bool value) {
    auto& state = State();
    // Copies keep each function alive while it runs, even if it erases its own map entry; a
    // listener added during the pass waits for the next report.
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> targets;
    {
        std::lock_guard lock(state.mutex);
        for (const auto& [token, listener] : state.listeners) {
            if (listener.kind == kind && listener.call) {
                targets.emplace_back(token, listener.call);
            }
        }
    }
    for (const auto& [token, listener] : targets) {
        {
            std::lock_guard lock(state.mutex);
            if (state.listeners.find(token) == state.listeners.end()) {
                continue;
            }
        }
        listener(value);
    }
}

} // namespace

std::uint64_t ApplicationLifecycle::AddPauseListener(PauseListener listener) {
    return Add({Kind::Pause, std::move(listener)});
}

std::uint64_t ApplicationLifecycle::AddFocusListener(FocusListener listener) {
    return Add({Kind::Focus, std::move(listener)});
}

void ApplicationLifecycle::RemoveListener(std::uint64_t token) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.erase(token);
}

void ApplicationLifecycle::NotifyPause(bool paused) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        // Stored before the listeners run, so IsPaused called from a listener already gives the
        // new value.
        state.paused = paused;
    }
    Notify(Kind::Pause, paused);
}

void ApplicationLifecycle::NotifyFocus(bool hasFocus) {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        state.hasFocus = hasFocus;
    }
    Notify(Kind::Focus, hasFocus);
}

bool ApplicationLifecycle::IsPaused() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.paused;
}

bool ApplicationLifecycle::HasFocus() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.hasFocus;
}

void ApplicationLifecycle::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.listeners.clear();
    state.paused = false;
    state.hasFocus = true;
}

} // namespace Engine
