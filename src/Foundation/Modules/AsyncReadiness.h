#pragma once
// The readiness of an asynchronous singleton (AsyncSingleton, AsyncSingletonBehaviour): its
// observable state, which reads FailedToInitialize until the first result, the per-type ready
// flag, and the waiting operations. Only the first result passed to the setter makes the type
// ready and calls the waiters; later results are ignored, or (for the scene base) change only the
// observable state. Not for direct use.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/InitializationWaiters.h"
#include "Foundation/Modules/Subject.h"

namespace QuillmereGames::Utilities::Detail {

class AsyncReadiness {
public:
    using SetResult = Delegate<void(InitializationResult)>;

    enum class LaterResults {
        /// Ignored.
        Ignore,
        /// Change the observable state (its subscribers are told); no waiter runs.
        ChangeState,
    };

    AsyncReadiness(std::atomic<bool>& ready, LaterResults laterResults);
    AsyncReadiness(const AsyncReadiness&) = delete;
    AsyncReadiness& operator=(const AsyncReadiness&) = delete;

    Subject<InitializationResult>& State() { return state_; }
    InitializationResult Current() const { return state_.Value(); }
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }

    /// The state setter handed to the subclass's start; it does nothing once this object is gone.
    SetResult Setter();
    void Set(InitializationResult result);

    /// Runs the subclass's start with the setter. An exception it throws is written through the
    /// logger named `loggerName` and, when no result was set yet, reported as FailedToInitialize.
    void Start(const std::string& loggerName, const std::function<void(SetResult)>& start);

    /// Calls back once with the result: at once when ready, else when the result comes. Either way
    /// a callback that throws is logged to the device log and its exception goes no further.
    void WhenReady(Delegate<void(InitializationResult)> callback);
    /// Calls back once the state is `wanted`: at once when ready in that state, else on a later
    /// state change that finds it so (never, once ready in another state); guarded as WhenReady is.
    void WhenState(InitializationResult wanted, Delegate<void()> callback);

    std::size_t WaiterCount() const { return waiters_.Count(); }

private:
    std::atomic<bool>& ready_;
    LaterResults laterResults_;
    Subject<InitializationResult> state_{InitializationResult::FailedToInitialize};
    InitializationWaiters waiters_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::Utilities::Detail
