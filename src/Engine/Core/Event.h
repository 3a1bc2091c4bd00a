#pragma once
// A main-thread event whose subscriptions are bound to an owner's lifetime: a subscriber whose owner
// has gone is skipped and dropped, so nothing calls into a destroyed object. Subscribing or
// unsubscribing while the event is being raised is safe; subscribers added during a raise are first
// called by the next raise. An exception in one subscriber is logged and the others still run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/SafeCall.h"

namespace Engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using SubscriptionId = std::uint64_t;

    /// Adds `handler`, called on every later raise while `owner` is alive. Returns an id for
    /// Unsubscribe (0 when the handler is empty or the owner has already gone).
    SubscriptionId Subscribe(Handler handler, Lifetime owner = Lifetime::Unbound()) {
        if (!handler || !owner.IsAlive()) {
            return 0;
        }
        const auto id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), owner, false}));
        return id;
    }

    /// Removes a subscription; false when the id is unknown (already removed, say).
    bool Unsubscribe(SubscriptionId id) {
        for (auto& entry : entries_) {
            if (entry->id == id && !entry->removed) {
                entry->removed = true;
                Prune();
                return true;
            }
        }
        return false;
    }

    template <class... A>
    void Raise(A&&... args) {
        if (entries_.empty()) {
            return;
        }
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry* entry = entries_[i].get();
            if (entry->removed) {
                continue;
            }
            if (!entry->owner.IsAlive()) {
                entry->removed = true;
                continue;
            }
            SafeCall([&] { entry->handler(args...); });
        }
        --raising_;
        Prune();
    }

    /// Subscriptions whose owner is still alive.
    std::size_t Count() const {
        std::size_t live = 0;
        for (const auto& entry : entries_) {
            live += (!entry->removed && entry->owner.IsAlive()) ? 1 : 0;
        }
        return live;
    }

    void Clear() {
        for (auto& entry : entries_) {
            entry->removed = true;
        }
        Prune();
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        Lifetime owner;
        bool removed;
    };

    void Prune() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    SubscriptionId nextId_ = 1;
    int raising_ = 0;
};

} // namespace Engine
