/*
 * Runs coroutine routines from a pooled table with one entry per started root coroutine.
 * StartRoutine takes an entry and runs the first step at once; a wait inside the body reaches
 * SuspendRoutine, which records the innermost coroutine and what it waits for. RunRoutines polls
 * the active entries and resumes those whose wait is over, while the awaiters pass control between
 * nested coroutines without going back to the scheduler. Finish ends an entry, and its slot
 * becomes free only at the next compaction. The table is process-wide and has no locking, so calls
 * belong on one thread.
 */
#include "Engine/Core/Routine.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace Detail {

// One started routine. The entry owns the frame of root, the outermost coroutine; leaf is the
// innermost one and the one that gets resumed.
struct RoutineEntry {
    Routine::Handle root;
    Routine::Handle leaf;
    Component* owner = nullptr;
    std::uint32_t index = 0;
    // Raised whenever the entry finishes, so handles from an earlier use stop matching. Starting
    // at 1 keeps it apart from the 0 of a default handle.
    std::uint32_t generation = 1;
    WaitKind wait = WaitKind::None;
    // The frame of suspension or, for an end-of-frame wait, the first frame whose end may resume
    // it.
    std::int64_t frame = 0;
    double target = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    bool alive = false;
    bool running = false;
    bool stopRequested = false;
};

} // namespace Detail

using Detail::RoutineEntry;
using Detail::WaitKind;

struct RoutineScheduler {
    struct State {
        // Promises and the active list hold raw entry pointers, so entries must keep their address
        // while this vector grows.
        std::vector<std::unique_ptr<RoutineEntry>> pool;
        std::vector<std::uint32_t> free;
        std::vector<RoutineEntry*> active; // start order; finished entries leave at compaction
        std::size_t finished = 0;
        bool inEndOfFrame = false;
    };

    static State& Get() {
        // Never deleted, so the table still exists for code that runs during static destruction.
        static auto* state = new State();
        return *state;
    }

    static RoutineEntry* Allocate() {
        auto& state = Get();
        RoutineEntry* entry;
        if (!state.free.empty()) {
            entry = state.pool[state.free.back()].get();
            state.free.pop_back();
        } else {
            state.pool.push_back(std::make_unique<RoutineEntry>());
            entry = state.pool.back().get();
            entry->index = static_cast<std::uint32_t>(state.pool.size() - 1);
        }
        entry->alive = true;
        entry->running = false;
        entry->stopRequested = false;
        entry->wait = WaitKind::None;
        state.active.push_back(entry);
        return entry;
    }

    // A slot's first handle carries generation 1; Finish raises the slot to 2, so that handle
    // finds nothing even after the slot is reused. A default handle fails the index check.
    static RoutineEntry* Find(RoutineHandle handle) {
        auto& state = Get();
        if (handle.index_ >= state.pool.size()) {
            return nullptr;
        }
        RoutineEntry* entry = state.pool[handle.index_].get();
        return entry->alive && entry->generation == handle.generation_ ? entry : nullptr;
    }

    // Clears alive and raises the generation before destroying anything: destructors of the
    // predicate's captures or the coroutine's locals may call back in here and must find the entry
    // ended. The slot stays in the active list until Compact; reusing it sooner would list the
    // same entry twice.
    static void Finish(RoutineEntry& entry) {
        if (!entry.alive) {
            return;
        }
        entry.alive = false;
        ++entry.generation;
        ++Get().finished;
        if (entry.owner != nullptr) {
            --entry.owner->routineCount_;
            entry.owner = nullptr;
        }
        entry.predicate = nullptr;
        entry.operation.reset();
        entry.wait = WaitKind::None;
        auto root = std::exchange(entry.root, {});
        entry.leaf = {};
        if (root) {
            // Destroys the nested routines too: each is owned by the awaiter in its caller's frame.
            root.destroy();
        }
    }

    static void Stop(RoutineEntry& entry) {
        if (!entry.alive) {
            return;
        }
        // Only a suspended coroutine may be destroyed, so Resume finishes the job once control is
        // back.
        if (entry.running) {
            // Its frame is on the stack: it ends when it next suspends.
            entry.stopRequested = true;
            return;
        }
        Finish(entry);
    }

    static void Resume(RoutineEntry& entry) {
        // Cleared first, so that None after the resume means this step recorded no wait.
        entry.wait = WaitKind::None;
        entry.predicate = nullptr;
        entry.operation.reset();
        entry.running = true;
        entry.leaf.resume();
        entry.running = false;
        // The root decides, not the leaf: a nested coroutine that ends continues its caller within
        // the same resume.
        if (entry.root.done()) {
            // Copied out because Finish destroys the frame that holds the promise.
            const auto error = entry.root.promise().error;
            Finish(entry);
            LogException(error);
        } else if (entry.stopRequested) {
            Finish(entry);
        } else if (entry.wait == WaitKind::None) {
            // Suspended on an awaitable that is not ours: treat it as a wait for the next frame.
            entry.wait = WaitKind::NextFrame;
            entry.frame = Time::FrameCount();
        }
    }

    static bool Ready(RoutineEntry& entry, std::int64_t frame, bool endOfFrame) {
        // Absorbs rounding in summed times: ten steps of 0.1 give just under 1.0 in double, and a
        // one-second wait would otherwise need an eleventh.
        constexpr double kSlack = 1e-9;
        if (entry.wait == WaitKind::EndOfFrame) {
            return endOfFrame && frame >= entry.frame;
        }
        // These waits need a later frame than the one they began in: a zero-second wait made in
        // frame 10 is ready in frame 11 at the earliest.
        if (endOfFrame || frame <= entry.frame) {
            return false;
        }
        switch (entry.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Time::GameTime() + kSlack >= entry.target;
        case WaitKind::RealSeconds:
            return Time::UnscaledTime() + kSlack >= entry.target;
        case WaitKind::Until:
        case WaitKind::While: {
            bool value = true;
            if (!SafeCall([&] { value = entry.predicate ? entry.predicate() : true; })) {
                // A predicate that throws ends its routine.
                Finish(entry);
                return false;
            }
            return entry.wait == WaitKind::Until ? value : !value;
        }
        case WaitKind::Operation:
            return !entry.operation || entry.operation->IsDone();
        case WaitKind::EndOfFrame:
            return false;
        }
        return false;
    }

    // Closes the gaps in place, which keeps start order, and frees the slots. It shifts entries to
    // lower indices, so it must not run inside a loop over the active list.
    static void Compact() {
        auto& state = Get();
        if (state.finished == 0) {
            return;
        }
        std::size_t kept = 0;
        for (RoutineEntry* entry : state.active) {
            if (entry->alive) {
                state.active[kept++] = entry;
            } else {
                state.free.push_back(entry->index);
            }
        }
        state.active.resize(kept);
        state.finished = 0;
    }

    static void RunPhase(bool endOfFrame) {
        auto& state = Get();
        if (state.active.empty()) {
            return;
        }
        state.inEndOfFrame = endOfFrame;
        const std::int64_t frame = Time::FrameCount();
        // Taken before the loop, so routines started during this phase are not visited in it.
        // Starting one can also move the vector's storage, hence the access by index.
        const std::size_t count = state.active.size();
        for (std::size_t i = 0; i < count; ++i) {
            RoutineEntry* entry = state.active[i];
            if (!entry->alive || entry->running) {
                continue;
            }
            // Ready may call a predicate that stops this routine, so alive is read again.
            if (Ready(*entry, frame, endOfFrame) && entry->alive) {
                Resume(*entry);
            }
        }
        state.inEndOfFrame = false;
        Compact();
    }

    // Does not compact, because a routine may get here while RunPhase is walking the same list.
    static void StopAllOf(Component* owner) {
        auto& active = Get().active;
        // Index loop: destroying a frame may start routines through destructors.
        for (std::size_t i = 0; i < active.size(); ++i) {
            RoutineEntry* entry = active[i];
            if (entry->alive && entry->owner == owner) {
                Stop(*entry);
            }
        }
    }

    static void StopEverything() {
        auto& state = Get();
        // Index loop: destroying a frame may start or stop routines through destructors.
        for (std::size_t i = 0; i < state.active.size(); ++i) {
            Finish(*state.active[i]);
        }
        Compact();
    }
};

namespace Detail {

void SuspendRoutine(Routine::Handle leaf, WaitKind kind, double seconds, std::function<bool()> predicate,
                    std::shared_ptr<AsyncOperation> operation) {
    RoutineEntry* entry = leaf.promise().entry;
    // Without an entry the wait is not recorded, and the scheduler will not resume this coroutine.
    if (entry == nullptr) {
        return;
    }
    // A NaN target would never be reached. NaN, infinite and negative times all become 0, which
    // waits for the next frame.
    if (!std::isfinite(seconds) || seconds < 0.0) {
        seconds = 0.0;
    }
    entry->leaf = leaf;
    entry->wait = kind;
    entry->frame = Time::FrameCount();
    switch (kind) {
    // A wait made in Update of frame 10 keeps 10 and ends with that frame; one made in the
    // end-of-frame phase of frame 10 gets 11.
    case WaitKind::EndOfFrame:
        // During the end-of-frame phase itself, "end of frame" means the next frame's.
        entry->frame = RoutineScheduler::Get().inEndOfFrame ? entry->frame + 1 : entry->frame;
        break;
    case WaitKind::GameSeconds:
        entry->target = Time::GameTime() + seconds;
        break;
    case WaitKind::RealSeconds:
        entry->target = Time::UnscaledTime() + seconds;
        break;
    case WaitKind::Until:
    case WaitKind::While:
        entry->predicate = std::move(predicate);
        break;
    case WaitKind::Operation:
        entry->operation = std::move(operation);
        break;
    default:
        break;
    }
}

void RunRoutines(bool endOfFrame) {
    RoutineScheduler::RunPhase(endOfFrame);
}

void StopAllRoutinesForReset() {
    RoutineScheduler::StopEverything();
}

} // namespace Detail

// For a nested routine, makes the caller the leaf again and transfers straight to it, so it goes
// on in the same frame.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    if (promise.continuation) {
        if (promise.entry != nullptr) {
            promise.entry->leaf = promise.continuation;
        }
        return promise.continuation;
    }
    // A root returns control to Resume and stays suspended at its end, where done() is true and
    // its error can still be read.
    return std::noop_coroutine();
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) {
        child.destroy();
    }
}

// Hands the entry down so that waits in the child find it, then starts the child immediately by
// returning its handle.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& promise = child.promise();
    promise.entry = parent.promise().entry;
    promise.continuation = parent;
    if (promise.entry != nullptr) {
        promise.entry->leaf = child;
    }
    return child;
}

// Runs before the awaiter's destructor frees the child, so the stored error is still there to
// rethrow in the caller.
void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().error) {
        std::rethrow_exception(child.promise().error);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Holds a frame only if the routine was neither started, awaited nor moved from.
Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool RoutineHandle::IsRunning() const {
    return RoutineScheduler::Find(*this) != nullptr;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    if (object_ == nullptr || destroyed_ || pendingDestroy_) {
        DeviceLog::Error(fmt::format("Routine not started on '{}': the component is being destroyed.", Name()));
        return {};
    }
    if (!object_->ActiveInHierarchy()) {
        DeviceLog::Error(fmt::format("Routine not started on '{}': the object is inactive.", Name()));
        return {};
    }
    RoutineEntry* entry = RoutineScheduler::Allocate();
    entry->owner = this;
    ++routineCount_;
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // Must be set before the first step, whose first wait looks the entry up through the promise.
    entry->root.promise().entry = entry;
    // Made before Resume: a routine that ends in its first step raises the generation, and a
    // handle made afterwards could match the slot's next user.
    const RoutineHandle handle(entry->index, entry->generation);
    RoutineScheduler::Resume(*entry);
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    RoutineEntry* entry = RoutineScheduler::Find(handle);
    // A handle to another component's routine is ignored.
    if (entry != nullptr && entry->owner == this) {
        RoutineScheduler::Stop(*entry);
    }
}

void Component::StopAllRoutines() {
    if (routineCount_ == 0) {
        return;
    }
    RoutineScheduler::StopAllOf(this);
}

} // namespace Engine
