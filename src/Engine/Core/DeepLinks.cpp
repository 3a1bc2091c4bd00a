/*
 * Keeps the latest deep link under a mutex and tells subscribers about links opened while the app
 * runs. Open stores the URL before raising the event, so a subscriber that asks for AbsoluteURL
 * gets the new one.
 */
#include "Engine/Core/DeepLinks.h"

#include <mutex>
#include <utility>

#include "Engine/Core/ProcessState.h"

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    std::string absoluteUrl;
    Event<const std::string&> activated;
};

State& Links() {
    static State& state = *new State;
    static const bool registered = [] {
        ProcessState::Register("Engine.DeepLinks", [] {
            auto& fresh = Links();
            {
                std::lock_guard lock(fresh.mutex);
                fresh.absoluteUrl.clear();
            }
            fresh.activated.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

std::string DeepLinks::AbsoluteURL() {
    auto& links = Links();
    std::lock_guard lock(links.mutex);
    return links.absoluteUrl;
}

void DeepLinks::SetAbsoluteURL(std::string url) {
    auto& links = Links();
    std::lock_guard lock(links.mutex);
    links.absoluteUrl = std::move(url);
}

void DeepLinks::Open(const std::string& url) {
    SetAbsoluteURL(url);
    // Raised after SetAbsoluteURL has released the mutex. The mutex is not recursive, so a
    // subscriber calling AbsoluteURL would otherwise deadlock.
    Links().activated.Raise(url);
}

Event<const std::string&>& DeepLinks::Activated() {
    return Links().activated;
}

} // namespace Engine
