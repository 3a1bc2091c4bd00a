#include "Foundation/Modules/InitializationWaiters.h"

#include <algorithm>

#include "Engine/Core/SafeCall.h"

namespace QuillmereGames::Utilities {

void InitializationWaiters::Add(Condition fires, Delegate<void(InitializationResult)> callback) {
    if (!fires || !callback) {
        return;
    }
    auto waiter = std::make_shared<Waiter>();
    waiter->fires = std::move(fires);
    waiter->alive = [callback] { return callback.Alive(); };
    waiter->call = [callback = std::move(callback)](InitializationResult result) { callback(result); };
    Push(std::move(waiter));
}

void InitializationWaiters::Add(Condition fires, Delegate<void()> callback) {
    if (!fires || !callback) {
        return;
    }
    auto waiter = std::make_shared<Waiter>();
    waiter->fires = std::move(fires);
    waiter->alive = [callback] { return callback.Alive(); };
    waiter->call = [callback = std::move(callback)](InitializationResult) { callback(); };
    Push(std::move(waiter));
}

void InitializationWaiters::Notify(InitializationResult current) {
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = list_;
    }
    if (!snapshot) {
        return;
    }
    for (const auto& waiter : *snapshot) {
        if (waiter->claimed.load(std::memory_order_acquire)) {
            continue;
        }
        if (!waiter->alive()) {
            if (!waiter->claimed.exchange(true)) {
                Drop(waiter.get());
            }
            continue;
        }
        bool fires = false;
        Engine::SafeCall([&] { fires = waiter->fires(current); });
        if (!fires || waiter->claimed.exchange(true)) {
            continue;
        }
        // Removed before the call, so that a callback that throws or starts another notification
        // cannot leave it waiting.
        Drop(waiter.get());
        Engine::SafeCall([&] { waiter->call(current); });
    }
}

std::size_t InitializationWaiters::Count() const {
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = list_;
    }
    if (!snapshot) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(snapshot->begin(), snapshot->end(), [](const auto& waiter) {
        return !waiter->claimed.load(std::memory_order_acquire) && waiter->alive();
    }));
}

void InitializationWaiters::Clear() {
    std::lock_guard lock(mutex_);
    list_ = nullptr;
}

void InitializationWaiters::Push(std::shared_ptr<Waiter> waiter) {
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>();
    if (list_) {
        next->reserve(list_->size() + 1);
        *next = *list_;
    }
    next->push_back(std::move(waiter));
    list_ = std::move(next);
}

void InitializationWaiters::Drop(const Waiter* waiter) {
    std::lock_guard lock(mutex_);
    if (!list_) {
        return;
    }
    auto next = std::make_shared<List>();
    next->reserve(list_->size());
    for (const auto& entry : *list_) {
        if (entry.get() != waiter) {
            next->push_back(entry);
        }
    }
    list_ = std::move(next);
}

} // namespace QuillmereGames::Utilities
