/*
 * Keeps one application id for the process behind a mutex, and clears it when the registered
 * process reset runs.
 */
#include "Platform/Facebook/FacebookSettings.h"

#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"

namespace Platform::Facebook {

namespace {

struct State {
    std::mutex mutex;
    std::string appId;
};

State& Settings() {
    // Never deleted, so calls made during static destruction still find a live mutex.
    static State& state = *new State;
    static const bool registered = [] {
        // Registered once, on first use. The reset takes the mutex itself, so it must not run
        // while that is held.
        Engine::ProcessState::Register("Platform.FacebookSettings", [] { FacebookSettings::SetAppId({}); });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

std::string FacebookSettings::AppId() {
    auto& settings = Settings();
    std::lock_guard lock(settings.mutex);
    return settings.appId;
}

void FacebookSettings::SetAppId(std::string appId) {
    auto& settings = Settings();
    std::lock_guard lock(settings.mutex);
    settings.appId = std::move(appId);
}

} // namespace Platform::Facebook
