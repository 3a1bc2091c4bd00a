#pragma once
// Named timeouts shared by the whole system. A context is one timer that everyone naming it shares:
// the first to name it starts it, any number of listeners wait on it, and when the time is up every
// listener is called once and dropped. A listener that arrives after the context timed out is called
// at once. Timers count real seconds (they keep running while the game's time is stopped) and run as
// routines on the manager's object, so they end with it. The manager is a scene singleton kept across
// scene loads (Instance). Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace QuillmereGames {

/// One named timeout: whether it has timed out, and who waits on it.
class TimeoutContext {
public:
    using Callback = Utilities::Delegate<void()>;

    /// Adds a listener; one equal to a listener already there (same object and function) is not
    /// added again. False when it was not added.
    bool AddCallback(const Callback& callback);
    /// Removes an equal listener; false when there was none.
    bool RemoveCallback(const Callback& callback);
    /// Marks the context timed out, then calls every listener once, in the order they were added,
    /// and drops them all. A listener that throws is logged and the others are still called.
    void Raise();

    bool TimedOut() const { return timedOut_; }
    void TimedOut(bool timedOut) { timedOut_ = timedOut; }
    /// Listeners still waiting (whose owner is alive).
    std::size_t ListenerCount() const;

private:
    bool timedOut_ = false;
    std::vector<Callback> callbacks_;
};

class TimeoutManager : public Utilities::SingletonBehaviour<TimeoutManager> {
public:
    static constexpr std::string_view ClassName = "TimeoutManager";
    using Callback = TimeoutContext::Callback;

    /// Seconds of a context that is created by its first listener.
    static constexpr int DefaultTimeout = 10;
    /// The context services share for their start-up time limit.
    static constexpr std::string_view InitializationContext = "InitializationContext";

    /// Starts a timer of `timeoutIn` real seconds for the context, creating it when it is new. On a
    /// context that exists, clears its timed-out mark; timers started earlier keep running, and each
    /// raises the context when it elapses. A time that is negative or not a number counts as 0.
    void CreateContext(const std::string& context, float timeoutIn);
    /// Calls `callback` when the context times out: at once when it already has (the callback is
    /// then not kept). An unknown context is first created with DefaultTimeout. Either way a
    /// callback that throws is logged and its exception goes no further.
    void StartListeningForTimeout(const std::string& context, const Callback& callback);
    /// Withdraws a listener; an unknown context or listener changes nothing.
    void StopListeningForTimeout(const std::string& context, const Callback& callback);
    bool HasTimedOut(const std::string& context) const;
    /// Clears the timed-out mark; listeners and running timers stay as they are.
    void ResetTimeout(const std::string& context);

    /// The context, or null when it was never created (for tests and debug views).
    const TimeoutContext* FindContext(const std::string& context) const;

private:
    Engine::Routine Timer(std::string context, double seconds);

    // Contexts are never removed, and a map keeps references stable while listeners add contexts.
    std::map<std::string, TimeoutContext, std::less<>> contexts_;
};

} // namespace QuillmereGames
