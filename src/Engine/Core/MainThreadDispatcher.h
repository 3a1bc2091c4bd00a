#pragma once
// The one way from another thread back to the main thread. Enqueue may be called from any thread
// and never runs the action itself; the frame loop runs, in enqueue order, the actions that were
// queued before the frame began (actions queued during a frame run in the next one). An exception
// from an action is logged and the next action still runs.

#include <cstddef>
#include <functional>

namespace Engine {

class MainThreadDispatcher {
public:
    /// Queues `action` for a later frame; empty actions are ignored. Thread-safe.
    static void Enqueue(std::function<void()> action);
    /// Actions queued and not yet run. Thread-safe.
    static std::size_t PendingCount();
    /// True on the thread that runs the frame loop (the thread that booted, reset or stepped the
    /// runtime first).
    static bool IsMainThread();
};

namespace Detail {
/// Marks the calling thread as the main thread.
void SetMainThread();
/// At the start of a frame: takes the queue as it stands.
void TakeDispatcherQueue();
/// The dispatcher phase: runs what TakeDispatcherQueue took.
void RunDispatcherQueue();
/// Drops every queued action (the reset between tests); main thread.
void ClearDispatcher();
} // namespace Detail

} // namespace Engine
