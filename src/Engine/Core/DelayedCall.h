#pragma once
// Calls that run after some seconds of game time (scaled; they stall while the time scale is 0) or
// of real time, owned by a lifetime: a call whose owner has gone (for an engine object: Destroy
// was asked for) is dropped and never runs. They run in the frame's tween phase, after routines,
// the first frame in which their time has come; calls due in the same frame run in order of due
// time, then of creation. A repeating call runs at most once per frame. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Engine/Core/Lifetime.h"

namespace Engine {

enum class TimeKind { Game, Real };

class DelayedCallHandle {
public:
    DelayedCallHandle() = default;
    std::uint64_t Id() const { return id_; }
    bool operator==(const DelayedCallHandle& other) const = default;

private:
    friend class DelayedCall;
    explicit DelayedCallHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

class DelayedCall {
public:
    /// Runs `action` once, `seconds` from now (non-finite or negative delays count as 0).
    static DelayedCallHandle After(Lifetime owner, double seconds, std::function<void()> action,
                                   TimeKind kind = TimeKind::Game);
    /// Runs `action` every `interval` seconds until cancelled or the owner goes; an interval of 0
    /// or less runs it once per frame.
    static DelayedCallHandle Every(Lifetime owner, double interval, std::function<void()> action,
                                   TimeKind kind = TimeKind::Game);
    /// False when the call already ran, was cancelled or is unknown.
    static bool Cancel(DelayedCallHandle handle);
    static bool IsPending(DelayedCallHandle handle);
    /// Cancels every call of `owner`; returns how many.
    static std::size_t CancelAll(Lifetime owner);
    static std::size_t PendingCount();
};

namespace Detail {
/// The tween phase's first work: runs the calls that are due.
void RunDelayedCalls();
void ClearDelayedCalls();
} // namespace Detail

} // namespace Engine
