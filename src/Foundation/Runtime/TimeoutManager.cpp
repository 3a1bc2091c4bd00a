#include "Foundation/Runtime/TimeoutManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/SafeCall.h"

namespace QuillmereGames {

namespace {

/// Every call of a listener, whether at a raise or at once for a late one: a listener that throws
/// is logged and never throws into whoever raised or listened.
void CallListener(const TimeoutContext::Callback& listener) {
    if (listener && listener.Alive()) {
        Engine::SafeCall([&] { listener(); });
    }
}

} // namespace

bool TimeoutContext::AddCallback(const Callback& callback) {
    if (!callback || std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) {
        return false;
    }
    callbacks_.push_back(callback);
    return true;
}

bool TimeoutContext::RemoveCallback(const Callback& callback) {
    const auto found = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (found == callbacks_.end()) {
        return false;
    }
    callbacks_.erase(found);
    return true;
}

void TimeoutContext::Raise() {
    timedOut_ = true;
    // Taken out first: a listener that starts listening again finds the context timed out and is
    // answered at once, and one that removes another does not disturb this delivery.
    const auto listeners = std::exchange(callbacks_, {});
    for (const auto& listener : listeners) {
        CallListener(listener);
    }
}

std::size_t TimeoutContext::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(callbacks_.begin(), callbacks_.end(), [](const Callback& callback) { return callback.Alive(); }));
}

void TimeoutManager::CreateContext(const std::string& context, float timeoutIn) {
    const double seconds = std::isfinite(timeoutIn) && timeoutIn > 0.0f ? static_cast<double>(timeoutIn) : 0.0;
    auto [entry, created] = contexts_.try_emplace(context);
    if (!created) {
        entry->second.TimedOut(false);
    }
    StartRoutine(Timer(context, seconds));
}

void TimeoutManager::StartListeningForTimeout(const std::string& context, const Callback& callback) {
    auto found = contexts_.find(context);
    if (found != contexts_.end() && found->second.TimedOut()) {
        CallListener(callback);
        return;
    }
    if (found == contexts_.end()) {
        CreateContext(context, static_cast<float>(DefaultTimeout));
        found = contexts_.find(context);
    }
    found->second.AddCallback(callback);
}

void TimeoutManager::StopListeningForTimeout(const std::string& context, const Callback& callback) {
    if (auto found = contexts_.find(context); found != contexts_.end()) {
        found->second.RemoveCallback(callback);
    }
}

bool TimeoutManager::HasTimedOut(const std::string& context) const {
    const auto found = contexts_.find(context);
    return found != contexts_.end() && found->second.TimedOut();
}

void TimeoutManager::ResetTimeout(const std::string& context) {
    if (auto found = contexts_.find(context); found != contexts_.end()) {
        found->second.TimedOut(false);
    }
}

const TimeoutContext* TimeoutManager::FindContext(const std::string& context) const {
    const auto found = contexts_.find(context);
    return found != contexts_.end() ? &found->second : nullptr;
}

Engine::Routine TimeoutManager::Timer(std::string context, double seconds) {
    co_await Engine::WaitRealSeconds{seconds};
    if (auto found = contexts_.find(context); found != contexts_.end()) {
        found->second.Raise();
    }
}

} // namespace QuillmereGames
