/*
 * Keeps a list of timed actions and runs the due ones in each pass of RunDelayedCalls. After and
 * Every append entries, while Cancel and CancelAll only mark them done. A pass collects the
 * indexes of due calls, sorts them by due time and then id, and runs them. Marked entries are
 * erased only at its end, which keeps the indexes good while actions run.
 */
#include "Engine/Core/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

// Absorbs rounding in summed frame times. Ten steps of 0.1 add up to slightly less than 1.0, and
// without the slack a call due at 1.0 would wait one more frame.
constexpr double kSlack = 1e-9;

struct Call {
    std::uint64_t id;
    Lifetime owner;
    double due;
    double interval; // < 0: runs once
    TimeKind kind;
    // Frame of the last run, -1 before the first. It keeps a repeating call, even one with
    // interval 0, to one run per frame if a second pass happens in the same frame.
    std::int64_t lastFrame;
    std::function<void()> action;
    bool done;
};

struct DelayedCallState {
    std::vector<Call> calls;
    std::vector<std::size_t> due; // scratch, reused every frame
    std::uint64_t nextId = 1;
    // True during a pass. A nested pass started by an action returns at once; otherwise it would
    // clear the index list and erase calls under the outer loop.
    bool running = false;
};

DelayedCallState& State() {
    static auto* state = new DelayedCallState();
    return *state;
}

double Now(TimeKind kind) {
    return kind == TimeKind::Game ? Time::GameTime() : Time::UnscaledTime();
}

// Negative, infinite and NaN delays become 0, so the call is due at the next pass. A NaN due time
// would never count as reached.
double SafeDelay(double seconds) {
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// The due time is measured on the clock that `kind` names. A negative interval marks a single run;
// SafeDelay never returns one, so Every with interval 0 still repeats.
std::uint64_t Schedule(Lifetime owner, double delay, double interval, std::function<void()> action, TimeKind kind) {
    auto& state = State();
    const auto id = state.nextId++;
    state.calls.push_back(Call{id, owner, Now(kind) + delay, interval, kind, -1, std::move(action), false});
    return id;
}

} // namespace

DelayedCallHandle DelayedCall::After(Lifetime owner, double seconds, std::function<void()> action, TimeKind kind) {
    if (!action || !owner.IsAlive()) {
        return {};
    }
    return DelayedCallHandle(Schedule(owner, SafeDelay(seconds), -1.0, std::move(action), kind));
}

DelayedCallHandle DelayedCall::Every(Lifetime owner, double interval, std::function<void()> action, TimeKind kind) {
    if (!action || !owner.IsAlive()) {
        return {};
    }
    const double step = SafeDelay(interval);
    return DelayedCallHandle(Schedule(owner, step, step, std::move(action), kind));
}

// A repeating action can cancel itself this way. A single call is marked done before its action
// runs, so cancelling it from inside that action returns false.
bool DelayedCall::Cancel(DelayedCallHandle handle) {
    for (auto& call : State().calls) {
        if (call.id == handle.id_ && !call.done) {
            call.done = true;
            return true;
        }
    }
    return false;
}

bool DelayedCall::IsPending(DelayedCallHandle handle) {
    for (const auto& call : State().calls) {
        if (call.id == handle.id_) {
            return !call.done && call.owner.IsAlive();
        }
    }
    return false;
}

std::size_t DelayedCall::CancelAll(Lifetime owner) {
    std::size_t cancelled = 0;
    for (auto& call : State().calls) {
        if (call.owner == owner && !call.done) {
            call.done = true;
            ++cancelled;
        }
    }
    return cancelled;
}

std::size_t DelayedCall::PendingCount() {
    std::size_t pending = 0;
    for (const auto& call : State().calls) {
        pending += (!call.done && call.owner.IsAlive()) ? 1 : 0;
    }
    return pending;
}

namespace Detail {

void RunDelayedCalls() {
    auto& state = State();
    if (state.calls.empty() || state.running) {
        return;
    }
    state.running = true;
    const std::int64_t frame = Time::FrameCount();
    auto& due = state.due;
    due.clear();
    for (std::size_t i = 0; i < state.calls.size(); ++i) {
        auto& call = state.calls[i];
        if (call.done) {
            continue;
        }
        if (!call.owner.IsAlive()) {
            call.done = true;
            continue;
        }
        if (Now(call.kind) + kSlack >= call.due && call.lastFrame != frame) {
            due.push_back(i);
        }
    }
    // Ids are unique, so the order is total; std::sort needs no buffer (no allocation per frame).
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const auto& left = state.calls[a];
        const auto& right = state.calls[b];
        return left.due != right.due ? left.due < right.due : left.id < right.id;
    });
    for (std::size_t index : due) {
        // Indexes stay valid: calls scheduled meanwhile are appended, and removal waits for the end.
        auto& call = state.calls[index];
        // Checked again because an action earlier in this pass may have cancelled this call or
        // ended its owner.
        if (call.done || !call.owner.IsAlive()) {
            call.done = true;
            continue;
        }
        call.lastFrame = frame;
        if (call.interval < 0.0) {
            call.done = true;
            // Moved to a local before it runs, since calls scheduled by the action can reallocate
            // the list that `call` refers into.
            auto action = std::move(call.action);
            SafeCall(action);
        } else {
            // A long frame skips the missed repeats instead of running them one per frame later.
            const double now = Now(call.kind);
            // With interval 1 and a call due at 5, a run at 5.2 sets the next one to 6, so small
            // delays do not add up. A run at 8.5 finds 6 already past and sets 9.5.
            call.due += call.interval;
            if (call.due + kSlack < now) {
                call.due = now + call.interval;
            }
            // Copied: the action may schedule more calls, which can move the list under it.
            auto action = call.action;
            SafeCall(action);
        }
    }
    std::erase_if(state.calls, [](const Call& call) { return call.done; });
    state.running = false;
}

// nextId keeps counting, so a handle from before the clear cannot match a call scheduled later.
void ClearDelayedCalls() {
    auto& state = State();
    state.calls.clear();
    state.due.clear();
}

} // namespace Detail

} // namespace Engine
