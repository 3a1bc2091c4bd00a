#pragma once
// The state-change callbacks of a start-up state machine (modules, asynchronous singletons): each
// waiter has a condition on the state it is told and fires once, the first time the condition
// holds, and is removed then. Adding and removing are safe from any thread (each change swaps in a
// new list under a short lock); a notification works on the list as it was when it began, and
// nothing is called under the lock. A waiter whose callback's owner has died is dropped without
// being called. A waiter that throws is logged to the device log and the others still run.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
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

    /// Tells every waiter the current state, in the order they were added.
    void Notify(InitializationResult current);

    /// Waiters still waiting whose owner is alive.
    std::size_t Count() const;
    void Clear();

private:
    struct Waiter {
        Condition fires;
        std::function<void(InitializationResult)> call;
        std::function<bool()> alive;
        // A waiter that fires during a nested notification must not fire again in the outer one.
        std::atomic<bool> claimed{false};
    };
    using List = std::vector<std::shared_ptr<Waiter>>;

    void Push(std::shared_ptr<Waiter> waiter);
    void Drop(const Waiter* waiter);

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
};

} // namespace QuillmereGames::Utilities
