/*
 * Carries work to the main thread through two buffers: a queue that other threads may fill under a
 * mutex, and a batch that the main thread takes and runs. A frame calls TakeDispatcherQueue, then
 * RunDispatcherQueue, which holds no lock while actions run, so they may call Enqueue themselves.
 * Atomic counts mirror the sizes for readers that must not touch the buffers.
 */
#include "Engine/Core/MainThreadDispatcher.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/SafeCall.h"

namespace Engine {

namespace {

struct DispatcherState {
    std::mutex mutex;
    std::vector<std::function<void()>> queue; // guarded by mutex
    std::atomic<std::size_t> queued{0};
    std::vector<std::function<void()>> taken; // main thread only
    std::atomic<std::size_t> takenLeft{0};
    // A default id matches no running thread, so IsMainThread is false everywhere until
    // SetMainThread has run.
    std::atomic<std::thread::id> mainThread{};
};

DispatcherState& State() {
    // Never destroyed: worker threads may still enqueue while the process exits.
    static auto* state = new DispatcherState();
    return *state;
}

} // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) {
        return;
    }
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.queue.push_back(std::move(action));
    state.queued.store(state.queue.size(), std::memory_order_release);
}

std::size_t MainThreadDispatcher::PendingCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.queue.size() + state.takenLeft.load(std::memory_order_acquire);
}

bool MainThreadDispatcher::IsMainThread() {
    return State().mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

namespace Detail {

void SetMainThread() {
    State().mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

void TakeDispatcherQueue() {
    auto& state = State();
    // Frames with nothing queued skip the lock; an action that arrives just after this check waits
    // for the next take.
    if (state.queued.load(std::memory_order_acquire) == 0) {
        return;
    }
    std::lock_guard lock(state.mutex);
    if (state.taken.empty()) {
        // Swapping keeps both buffers' capacity, so a steady flow of actions does not allocate.
        state.taken.swap(state.queue);
    } else {
        for (auto& action : state.queue) {
            state.taken.push_back(std::move(action));
        }
        state.queue.clear();
    }
    state.queued.store(0, std::memory_order_release);
    // Leftovers count too: two actions taken earlier but not yet run plus three new ones give 5.
    state.takenLeft.store(state.taken.size(), std::memory_order_release);
}

void RunDispatcherQueue() {
    auto& state = State();
    auto& taken = state.taken;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        // Moved out first: the action may enqueue more, and the buffer must not change under it.
        auto action = std::move(taken[i]);
        // Lowered before the call, so an action that asks PendingCount does not count itself.
        state.takenLeft.fetch_sub(1, std::memory_order_acq_rel);
        SafeCall(action);
    }
    taken.clear();
    state.takenLeft.store(0, std::memory_order_release);
}

void ClearDispatcher() {
    auto& state = State();
    // Emptied after the lock is released: the destructor of something an action captured may call
    // Enqueue, which would deadlock on this mutex.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(state.mutex);
        dropped.swap(state.queue);
        state.queued.store(0, std::memory_order_release);
    }
    dropped.clear();
    state.taken.clear();
    state.takenLeft.store(0, std::memory_order_release);
}

} // namespace Detail

} // namespace Engine
