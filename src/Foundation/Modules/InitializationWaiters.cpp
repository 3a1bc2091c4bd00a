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
    Push(Make(std::move(fires), std::move(callback)));
}

std::shared_ptr<InitializationWaiters::Waiter> InitializationWaiters::Make(Condition fires, Delegate<void()> callback) {
    auto waiter = std::make_shared<Waiter>();
    waiter->fires = std::move(fires);
    waiter->alive = [callback] { return callback.Alive(); };
    waiter->call = [callback = std::move(callback)](InitializationResult) { callback(); };
    return waiter;
}

std::optional<std::string> InitializationWaiters::Hold(std::string name, Delegate<void()> callback, std::size_t limit) {
    if (!callback) {
        return std::nullopt;
    }
    auto waiter = Make([](InitializationResult state) { return state == InitializationResult::Initialized; },
                       std::move(callback));
    waiter->held = true;
    waiter->name = std::move(name);

    std::optional<std::string> dropped;
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>();
    if (list_) {
        next->reserve(list_->size() + 1);
        std::size_t held = 0;
        for (const auto& entry : *list_) {
            if (entry->held && !entry->claimed.load(std::memory_order_acquire)) {
                ++held;
            }
        }
        for (const auto& entry : *list_) {
            // Claimed here, so that a notification working on an older list does not run it.
            if (!dropped && held >= limit && entry->held && !entry->claimed.exchange(true)) {
                dropped = entry->name;
                continue;
            }
            next->push_back(entry);
        }
    }
    next->push_back(std::move(waiter));
    list_ = std::move(next);
    return dropped;
}

std::vector<std::string> InitializationWaiters::DropHeld() {
    std::vector<std::string> names;
    std::lock_guard lock(mutex_);
    if (!list_) {
        return names;
    }
    auto next = std::make_shared<List>();
    next->reserve(list_->size());
    for (const auto& entry : *list_) {
        if (!entry->held) {
            next->push_back(entry);
        } else if (!entry->claimed.exchange(true)) {
            names.push_back(entry->name);
        }
    }
    list_ = std::move(next);
    return names;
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
    return CountWhere(false);
}

std::size_t InitializationWaiters::HeldCount() const {
    return CountWhere(true);
}

std::size_t InitializationWaiters::CountWhere(bool heldOnly) const {
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = list_;
    }
    if (!snapshot) {
        return 0;
    }
    return static_cast<std::size_t>(std::count_if(snapshot->begin(), snapshot->end(), [heldOnly](const auto& waiter) {
        return (!heldOnly || waiter->held) && !waiter->claimed.load(std::memory_order_acquire) && waiter->alive();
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
