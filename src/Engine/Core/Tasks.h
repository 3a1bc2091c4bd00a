#pragma once
// Work on worker threads (a small pool, started on first use). Results come back to the main
// thread only through the dispatcher: an AsyncResult completes, and a continuation runs, in a
// later frame on the main thread. Run and Post may be called from any thread. The test reset
// stops the pool: queued work that has not started is dropped, running work is waited for (long
// work should look at StopRequested()).

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/MainThreadDispatcher.h"

namespace Engine {

class Tasks {
public:
    /// Threads of the pool: the hardware's, kept within 2..4.
    static std::size_t WorkerCount();

    /// Runs `job` on a worker; nothing comes back. An exception is logged.
    static void Post(std::function<void()> job);

    /// Runs `work` on a worker; the result completes on the main thread in a later frame, with the
    /// value `work` returned or the exception it threw.
    template <class F>
    static auto Run(F work) -> std::shared_ptr<AsyncResult<std::invoke_result_t<F&>>> {
        using R = std::invoke_result_t<F&>;
        auto result = std::make_shared<AsyncResult<R>>();
        Post([work = std::move(work), result]() mutable {
            // The worker's reference moves into the dispatcher's action, so the result is only ever
            // released on the main thread.
            auto target = std::move(result);
            try {
                if constexpr (std::is_void_v<R>) {
                    work();
                    target->value_.emplace();
                } else {
                    target->value_.emplace(work());
                }
                MainThreadDispatcher::Enqueue([target] { target->Complete(); });
            } catch (...) {
                MainThreadDispatcher::Enqueue([target, error = std::current_exception()] { target->SetError(error); });
            }
        });
        return result;
    }

    /// As Run, and then `continuation(result)` on the main thread while `owner` is alive.
    template <class F, class C>
    static auto Run(F work, C continuation, Lifetime owner) -> std::shared_ptr<AsyncResult<std::invoke_result_t<F&>>> {
        using R = std::invoke_result_t<F&>;
        auto result = Run(std::move(work));
        result->OnCompleted(
            [continuation = std::move(continuation)](AsyncOperation& operation) mutable {
                continuation(static_cast<AsyncResult<R>&>(operation));
            },
            owner);
        return result;
    }

    /// Waits (at most `timeout`) until no work is queued or running, here and on every thread added
    /// with AddIdleWait; true when idle. Results of the finished work still reach the main thread in
    /// the next frame.
    static bool WaitIdle(std::chrono::milliseconds timeout);
    /// How long a frame loop on the driven clock waits for the background work before each frame:
    /// long enough for any job of the system on a busy machine (the frames, and so what they show,
    /// must not depend on the machine's speed), and only a bound on a job that never ends.
    static constexpr std::chrono::milliseconds SettleTimeout{10'000};

    /// Waits at most the given time for a thread of its own to have nothing queued or running; true
    /// when it is idle.
    using IdleWait = std::function<bool(std::chrono::milliseconds)>;
    /// A thread outside the pool (a simulated SDK's callback thread) that WaitIdle waits for too,
    /// until RemoveIdleWait with the returned id.
    static std::size_t AddIdleWait(IdleWait wait);
    static void RemoveIdleWait(std::size_t id);
    /// Work queued or running.
    static std::size_t PendingCount();
    /// True while the pool is being stopped; long work should end early.
    static bool StopRequested();
    /// Stops the pool (drops queued work, joins the workers); the next Post starts it again.
    static void Shutdown();
};

} // namespace Engine
