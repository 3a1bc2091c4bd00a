#pragma once
// A signal that remembers it fired. A subscriber added before Raise is called once by the next
// Raise; one added while the event is set is called at once and not kept. Reset makes later
// subscribers wait for the next Raise again. A callback already waiting is not added twice; once
// it has fired or been unsubscribed it may subscribe again.
//
// Subscribe, Unsubscribe, Raise and Reset are safe from any thread; callbacks run on the thread
// that raises (or subscribes, when the event is set), never under the lock. Owners of bound
// callbacks are checked where the callback is called, and by Subscribe when the same callback is
// already waiting (an engine object subscribes on the main thread).

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "Foundation/Modules/Delegate.h"

namespace QuillmereGames::Utilities {

class OneTimeEvent {
public:
    using Callback = Delegate<void()>;

    OneTimeEvent() = default;
    OneTimeEvent(const OneTimeEvent&) = delete;
    OneTimeEvent& operator=(const OneTimeEvent&) = delete;

    void Subscribe(const Callback& callback);
    /// Withdraws a waiting callback; a delivery already in progress still calls it.
    void Unsubscribe(const Callback& callback);
    /// Sets the event and calls every waiting subscriber once, in subscription order.
    void Raise();
    void Reset();

    bool IsSet() const;
    /// Subscribers waiting for the next Raise whose owner is alive.
    std::size_t WaitingCount() const;

private:
    struct Waiting {
        Callback callback;
        std::uint64_t id = 0;
    };

    bool TakeWaiting(std::uint64_t id);

    mutable std::mutex mutex_;
    std::vector<Waiting> waiting_;
    std::uint64_t nextId_ = 1;
    bool set_ = false;
};

} // namespace QuillmereGames::Utilities
