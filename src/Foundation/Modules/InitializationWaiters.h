#pragma once
// The state-change callbacks of a start-up state machine (modules, asynchronous singletons): each
// waiter has a condition on the state it is told and fires once, the first time the condition
// holds, and is removed then. Adding and removing are safe from any thread (each change swaps in a
// new list under a short lock); a notification works on the list as it was when it began, and
// nothing is called under the lock. A waiter whose callback's owner has died is dropped without
// being called. A waiter that throws is logged to the device log and the others still run.
//
// Held calls are waiters too (they fire at Initialized, in order with every other waiter), named
// after the operation that made them; only so many are kept, and they can be dropped all at once
// when nothing will ever call them.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames::Utilities {

class InitializationWaiters {
public:
    using Condition = std::function<bool(InitializationResult)>;

    InitializationWaiters() = default;
    InitializationWaiters(const InitializationWaiters&) = delete;
    InitializationWaiters& operator=(const InitializationWaiters&) = delete;

    /// Adds a waiter that calls `callback` with the state once `fires` holds for it.
    void Add(Condition fires, Delegate<void(InitializationResult)> callback);
    /// The same for a callback without arguments.
    void Add(Condition fires, Delegate<void()> callback);

    /// Adds a held call named `name` (which may be empty) that runs once the state is Initialized.
    /// When `limit` held calls are already waiting, the oldest is dropped first, uncalled, and its
    /// name is returned.
    std::optional<std::string> Hold(std::string name, Delegate<void()> callback, std::size_t limit);
    /// Drops every held call without calling it; returns their names in the order they were held.
    std::vector<std::string> DropHeld();

    /// Tells every waiter the current state, in the order they were added.
    void Notify(InitializationResult current);

    /// Waiters still waiting whose owner is alive (held calls among them).
    std::size_t Count() const;
    /// Held calls still waiting whose owner is alive.
    std::size_t HeldCount() const;
    void Clear();

private:
    struct Waiter {
        Condition fires;
        std::function<void(InitializationResult)> call;
        std::function<bool()> alive;
        bool held = false;
        std::string name;
        // A waiter that fires during a nested notification must not fire again in the outer one.
        std::atomic<bool> claimed{false};
    };
    using List = std::vector<std::shared_ptr<Waiter>>;

    static std::shared_ptr<Waiter> Make(Condition fires, Delegate<void()> callback);
    void Push(std::shared_ptr<Waiter> waiter);
    std::size_t CountWhere(bool heldOnly) const;
    void Drop(const Waiter* waiter);

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
};

} // namespace QuillmereGames::Utilities
