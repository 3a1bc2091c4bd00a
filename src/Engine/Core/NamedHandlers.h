#pragma once
// Handlers registered under a name (a clip event's function name, a timeline signal, ...), each
// bound to an owner's lifetime: a raise of a name calls that name's live handlers in the order they
// were added. Handlers may be added or removed while a raise runs; one added then is first called
// by the next raise. An exception in a handler is logged and the others still run. Main thread
// only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/SafeCall.h"

namespace Engine {

template <class... Args>
class NamedHandlers {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns an id for Remove; 0 when the handler is empty or the owner has gone.
    std::uint64_t Add(std::string name, Handler handler, Lifetime owner = Lifetime::Unbound()) {
        if (!handler || !owner.IsAlive()) {
            return 0;
        }
        const std::uint64_t id = nextId_++;
        entries_.push_back(Entry{id, std::move(name), std::move(handler), owner});
        return id;
    }

    void Remove(std::uint64_t id) {
        for (auto& entry : entries_) {
            if (entry.id == id) {
                entry.handler = nullptr;
            }
        }
        Prune();
    }

    void Clear() {
        for (auto& entry : entries_) {
            entry.handler = nullptr;
        }
        Prune();
    }

    /// Calls the live handlers of `name`. After each call `stillUsable` is asked; when it says no,
    /// the raise ends at once (the component behind it changed or went under the call). Returns
    /// how many handlers were called, or -1 when the raise was ended that way.
    template <class... A>
    int Raise(std::string_view name, const std::function<bool()>& stillUsable, A&&... args) {
        int called = 0;
        ++raising_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].handler || entries_[i].name != name || !entries_[i].owner.IsAlive()) {
                continue;
            }
            ++called;
            const Handler handler = entries_[i].handler; // the list may change under the call
            SafeCall([&] { handler(args...); });
            if (stillUsable && !stillUsable()) {
                --raising_;
                return -1;
            }
        }
        --raising_;
        Prune();
        return called;
    }

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        Handler handler;
        Lifetime owner;
    };

    void Prune() {
        if (raising_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return !e.handler || !e.owner.IsAlive(); });
        }
    }

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int raising_ = 0;
};

} // namespace Engine
