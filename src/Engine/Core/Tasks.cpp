/*
 * Runs posted jobs on a small set of worker threads that share one locked queue. Post starts the
 * workers when there are none, WorkerLoop takes and runs jobs, and WaitIdle blocks until the queue
 * and the running count are both zero and the registered outside waits agree. Shutdown drops the
 * queue, joins the workers and leaves the pool ready to start again.
 */
#include "Engine/Core/Tasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Engine/Core/SafeCall.h"

namespace Engine {

namespace {

// `mutex` guards the queue, the workers, `running` and `stopping`. `stopRequested` repeats
// `stopping` as an atomic so that a job can poll it without the lock.
struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    std::vector<std::thread> workers;
    std::size_t running = 0;
    bool stopping = false;
    std::atomic<bool> stopRequested{false};
    std::mutex shutdownMutex; // one Shutdown at a time
};

// Never deleted, so workers still alive at process exit do not lose the mutex they use.
Pool& Get() {
    static auto* pool = new Pool();
    return *pool;
}

void WorkerLoop(Pool& pool) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(pool.mutex);
            pool.wake.wait(lock, [&] { return pool.stopping || !pool.queue.empty(); });
            // Tested before the queue is touched, so a stopping worker leaves even when jobs are
            // waiting.
            if (pool.stopping) {
                return;
            }
            job = std::move(pool.queue.front());
            pool.queue.pop_front();
            // Raised under the same lock as the pop, so a job is always counted as queued or
            // running and the pool cannot look idle in between.
            ++pool.running;
        }
        // Runs without the lock, so a job may call Post itself.
        SafeCall(job);
        // Releases the job's captures before it stops counting as running; once the pool is idle,
        // they are gone.
        job = nullptr;
        {
            std::lock_guard lock(pool.mutex);
            --pool.running;
            if (pool.running == 0 && pool.queue.empty()) {
                pool.idle.notify_all();
            }
        }
    }
}

} // namespace

std::size_t Tasks::WorkerCount() {
    const unsigned hardware = std::thread::hardware_concurrency();
    // An unknown count (0) gives 2, 1 is raised to 2, and 16 is cut to 4.
    return std::clamp<std::size_t>(hardware == 0 ? 2 : hardware, 2, 4);
}

void Tasks::Post(std::function<void()> job) {
    if (!job) {
        return;
    }
    auto& pool = Get();
    std::lock_guard lock(pool.mutex);
    if (pool.stopping) {
        return;
    }
    // True on the first Post and after Shutdown has taken the threads away. New workers block on
    // the mutex held here until the job is queued.
    if (pool.workers.empty()) {
        const std::size_t count = WorkerCount();
        for (std::size_t i = 0; i < count; ++i) {
            pool.workers.emplace_back(WorkerLoop, std::ref(pool));
        }
    }
    pool.queue.push_back(std::move(job));
    pool.wake.notify_one();
}

namespace {

struct IdleWaits {
    std::mutex mutex;
    std::size_t nextId = 1;
    std::vector<std::pair<std::size_t, Tasks::IdleWait>> waits;
};

IdleWaits& Waits() {
    static auto* waits = new IdleWaits();
    return *waits;
}

bool WaitPool(Pool& pool, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(pool.mutex);
    return pool.idle.wait_until(lock, deadline, [&] { return pool.queue.empty() && pool.running == 0; });
}

} // namespace

bool Tasks::WaitIdle(std::chrono::milliseconds timeout) {
    auto& pool = Get();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::vector<IdleWait> others;
    {
        // Copied so that the waits run without this lock and may add or remove entries. A
        // RemoveIdleWait during the call does not affect these copies.
        std::lock_guard lock(Waits().mutex);
        for (const auto& [id, wait] : Waits().waits) {
            others.push_back(wait);
        }
    }
    if (others.empty()) {
        return WaitPool(pool, deadline);
    }
    // Work on one side can queue work on the other: wait until both are idle at once.
    for (;;) {
        if (!WaitPool(pool, deadline)) {
            return false;
        }
        bool othersIdle = true;
        for (const IdleWait& wait : others) {
            // All waits share one deadline: of a 100 ms timeout with 70 ms spent, 30 ms remain.
            // Once it has passed they are asked with 0.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // The call stands left of && so that every wait runs, even after one has failed.
            othersIdle = wait(std::max(left, std::chrono::milliseconds(0))) && othersIdle;
        }
        if (!othersIdle) {
            return false;
        }
        // The outside threads may have queued pool work while being waited for; if so, go round
        // again.
        if (PendingCount() == 0) {
            return true;
        }
    }
}

std::size_t Tasks::AddIdleWait(IdleWait wait) {
    auto& waits = Waits();
    std::lock_guard lock(waits.mutex);
    const std::size_t id = waits.nextId++;
    waits.waits.emplace_back(id, std::move(wait));
    return id;
}

void Tasks::RemoveIdleWait(std::size_t id) {
    auto& waits = Waits();
    std::lock_guard lock(waits.mutex);
    std::erase_if(waits.waits, [id](const auto& entry) { return entry.first == id; });
}

std::size_t Tasks::PendingCount() {
    auto& pool = Get();
    std::lock_guard lock(pool.mutex);
    return pool.queue.size() + pool.running;
}

bool Tasks::StopRequested() {
    return Get().stopRequested.load(std::memory_order_acquire);
}

void Tasks::Shutdown() {
    auto& pool = Get();
    std::lock_guard serial(pool.shutdownMutex);
    // Declared outside the lock so that dropped jobs are destroyed without it; a capture's
    // destructor could otherwise deadlock by calling Post.
    std::deque<std::function<void()>> dropped;
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(pool.mutex);
        pool.stopping = true;
        pool.stopRequested.store(true, std::memory_order_release);
        dropped.swap(pool.queue);
        workers.swap(pool.workers);
        pool.wake.notify_all();
    }
    // Joined without the pool mutex, which a worker needs to finish its job and leave.
    for (auto& worker : workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    dropped.clear();
    {
        std::lock_guard lock(pool.mutex);
        pool.stopping = false;
        pool.running = 0;
        pool.stopRequested.store(false, std::memory_order_release);
        // Wakes WaitIdle callers whose queue was emptied by the drop, with no worker left to
        // signal them.
        pool.idle.notify_all();
    }
}

} // namespace Engine
