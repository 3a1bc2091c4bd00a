#pragma once
// A signal: GameEvent<> carries nothing, GameEvent<T> carries a value (more arguments work the
// same way). Subscribing the same callback twice calls it twice per Raise; Unsubscribe removes
// its most recent subscription. Subscribing and unsubscribing are safe from any thread; Raise
// calls back on the raising thread, on the subscriber list as it was when Raise began.

#include <cstddef>

#include "Foundation/Modules/CallbackList.h"

namespace QuillmereGames::Utilities {

template <class... Args>
class GameEvent {
public:
    using EventCallback = Delegate<void(const Args&...)>;
    using Callback = EventCallback;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    void Subscribe(const EventCallback& callback) { callbacks_.Add(callback); }
    void Unsubscribe(const EventCallback& callback) { callbacks_.Remove(callback); }

    /// Calls every subscriber in subscription order; nothing is caught, so a throwing subscriber
    /// ends the delivery and the exception reaches the raiser.
    void Raise(const Args&... data) const { callbacks_.Invoke(data...); }

    /// As Raise, but a subscriber that throws ends only its own call: `onError()` runs inside the
    /// catch block and the other subscribers are still called.
    template <class OnError>
    void RaiseEach(OnError&& onError, const Args&... data) const {
        callbacks_.InvokeEach(onError, data...);
    }

    std::size_t SubscriberCount() const { return callbacks_.Count(); }
    /// Drops every subscriber (process-wide events between tests).
    void Clear() { callbacks_.Clear(); }

private:
    CallbackList<void(const Args&...)> callbacks_;
};

} // namespace QuillmereGames::Utilities
