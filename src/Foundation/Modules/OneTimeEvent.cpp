#include "Foundation/Modules/OneTimeEvent.h"

#include <algorithm>

namespace QuillmereGames::Utilities {

void OneTimeEvent::Subscribe(const Callback& callback) {
    if (!callback) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        auto same = std::find_if(waiting_.begin(), waiting_.end(),
                                 [&](const Waiting& entry) { return entry.callback == callback; });
        if (same != waiting_.end()) {
            if (same->callback.Alive()) {
                return;
            }
            // A dead owner's subscription does not stand in for a new owner at the same address.
            waiting_.erase(same);
        }
        if (!set_) {
            waiting_.push_back({callback, nextId_++});
            return;
        }
    }
    // Set already: serve at once, keep nothing.
    callback();
}

void OneTimeEvent::Unsubscribe(const Callback& callback) {
    std::lock_guard lock(mutex_);
    auto same = std::find_if(waiting_.rbegin(), waiting_.rend(),
                             [&](const Waiting& entry) { return entry.callback == callback; });
    if (same != waiting_.rend()) {
        waiting_.erase(std::next(same).base());
    }
}

void OneTimeEvent::Raise() {
    std::vector<Waiting> snapshot;
    {
        std::lock_guard lock(mutex_);
        set_ = true;
        snapshot = waiting_;
    }
    for (const auto& entry : snapshot) {
        // Each subscription leaves the list as it fires, so it fires once; one withdrawn or added
        // during this delivery does not change the delivery.
        TakeWaiting(entry.id);
        if (entry.callback.Alive()) {
            entry.callback();
        }
    }
}

void OneTimeEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

bool OneTimeEvent::IsSet() const {
    std::lock_guard lock(mutex_);
    return set_;
}

std::size_t OneTimeEvent::WaitingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(waiting_.begin(), waiting_.end(), [](const Waiting& entry) { return entry.callback.Alive(); }));
}

bool OneTimeEvent::TakeWaiting(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiting& entry) { return entry.id == id; });
    if (it == waiting_.end()) {
        return false;
    }
    waiting_.erase(it);
    return true;
}

} // namespace QuillmereGames::Utilities
