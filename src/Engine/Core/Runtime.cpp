/*
 * Runs the engine one frame at a time: Step advances the clock, then calls the phases in a fixed
 * order through RunPart, which guards them and can time them. Work enters a frame through object
 * hooks, tickers, routines, delayed calls and queued actions. RunFrames and RunUntil loop over
 * Step, and Pace holds them to wall-clock speed when asked. Boot loads the first scene, and
 * ResetForTests leads back to a state that can boot again. One process-wide RuntimeState is shared
 * by all of this, and its inStep flag keeps frames from nesting.
 */
#include "Engine/Core/Runtime.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "Engine/Core/Application.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

// Relies on AfterLateUpdate being the last enumerator; a phase added after it would get no event
// and AddTicker would refuse it.
constexpr int kPhaseCount = static_cast<int>(TickPhase::AfterLateUpdate) + 1;

struct RuntimeState {
    bool inStep = false;
    bool booted = false;
    bool realtime = false;
    bool settle = false;
    bool mainThreadKnown = false;
    bool phaseTiming = false;
    PhaseTimes phaseTimes;
    // A phase's tickers are the subscribers of its event: run in order, skipped and dropped once
    // their owner has gone, safe to add or remove while the phase runs.
    Event<> tickers[kPhaseCount];
};

RuntimeState& State() {
    static auto* state = new RuntimeState();
    return *state;
}

// The first thread to come through here becomes the main thread for the rest of the process;
// ResetForTests does not undo that.
void EnsureMainThread() {
    auto& state = State();
    if (!state.mainThreadKnown) {
        state.mainThreadKnown = true;
        Detail::SetMainThread();
    }
}

// A ticker's id names its phase too, so that RemoveTicker finds it without a search.
TickerId MakeTickerId(int phase, Event<>::SubscriptionId subscription) {
    // Subscription 5 in phase Tweens (2) gives 5 * 6 + 2 = 32, and RemoveTicker gets back 32 % 6 =
    // 2 and 32 / 6 = 5. Zero stays reserved for no ticker.
    return subscription == 0 ? 0 : subscription * kPhaseCount + static_cast<TickerId>(phase);
}

void RunTickers(TickPhase phase) {
    State().tickers[static_cast<int>(phase)].Raise();
}

void ClearTickers() {
    for (auto& phase : State().tickers) {
        phase.Clear();
    }
}

void RunFixedSteps() {
    const int steps = Detail::TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        // Advanced before the hooks, so they see the time at the end of their own step.
        Detail::clock.fixedTime += Time::FixedStep;
        Detail::clock.inFixedStep = true;
        CoreAccess::RunHooks(Detail::HookKind::Fixed);
        RunTickers(TickPhase::FixedStep);
        Detail::clock.inFixedStep = false;
    }
}

void ResetCoreStatics() {
    Detail::ResetClock();
    Detail::ResetInput();
    Detail::ResetApplication();
    Random::SetSeed(Random::DefaultSeed);
}

void RegisterCoreResets() {
    // The static initializer registers the reset once per process, however often Boot and
    // ResetForTests call this.
    static const bool registered = [] {
        ProcessState::Register("Engine.Core", [] { ResetCoreStatics(); });
        return true;
    }();
    (void)registered;
}

// Runs one part of the frame guarded; in a timed frame, its wall time is added to the part's sum.
template <class F>
void RunPart(bool timed, FramePart part, F&& run) {
    if (!timed) {
        SafeCall(std::forward<F>(run));
        return;
    }
    auto& state = State();
    const auto start = std::chrono::steady_clock::now();
    SafeCall(std::forward<F>(run));
    // Added up rather than assigned, since several calls in a frame can share a part, as the three
    // Dispatcher ones do. SafeCall keeps exceptions in, so a failing part is timed too.
    state.phaseTimes.seconds[static_cast<int>(part)] +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Measures each deadline from the start of the run, not from the previous frame, so sleep errors
// do not build up: at 0.02 s a frame, frame 50 is due 1 s after the start. A late run does not
// sleep until it has caught up.
void Pace(std::chrono::steady_clock::time_point start, int frame, double frameSeconds) {
    // Written as a negation so that NaN returns here as well.
    if (!State().realtime || !(frameSeconds > 0.0)) {
        return;
    }
    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(frameSeconds * frame));
    std::this_thread::sleep_until(due);
}

} // namespace

bool Runtime::Boot(int firstSceneIndex) {
    auto& state = State();
    EnsureMainThread();
    RegisterCoreResets();
    if (state.booted) {
        DeviceLog::Error("Runtime::Boot ignored: the runtime is already booted.");
        return false;
    }
    // Set before the launch entries run, so an entry that calls Boot is refused. It stays set when
    // the scene fails to load, and only ResetForTests clears it.
    state.booted = true;
    Launch::Run(LaunchPhase::BeforeSceneLoad);
    const bool loaded = Detail::LoadSceneNow(firstSceneIndex, LoadSceneMode::Single).IsValid();
    Launch::Run(LaunchPhase::AfterSceneLoad);
    return loaded;
}

bool Runtime::IsBooted() {
    return State().booted;
}

void Runtime::Step(double realSeconds) {
    auto& state = State();
    EnsureMainThread();
    if (state.inStep) {
        DeviceLog::Error("Runtime::Step ignored: a frame is already running.");
        return;
    }
    if (!MainThreadDispatcher::IsMainThread()) {
        DeviceLog::Error("Runtime::Step ignored: called off the main thread.");
        return;
    }
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) {
        realSeconds = 0.0;
    }
    if (state.settle) {
        Tasks::WaitIdle(Tasks::SettleTimeout);
    }
    state.inStep = true;
    // Read once, so the whole frame keeps one setting even if a callback switches the timing.
    const bool timed = state.phaseTiming;
    // Starts after the settling wait, which therefore does not count as frame time. The clock
    // advance does count, though it belongs to no part, so the parts need not add up to the whole.
    const auto frameStart = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    Detail::AdvanceClock(realSeconds);
    // Each phase is guarded as a whole as well: a failure inside the engine's own bookkeeping (user
    // code is guarded call by call) still must not leave the frame loop or skip the later phases.
    RunPart(timed, FramePart::Dispatcher, [] { Detail::TakeDispatcherQueue(); });
    RunPart(timed, FramePart::Input, [] {
        Detail::LatchInput();
        RunTickers(TickPhase::Input);
    });
    // The queue was taken before the Input tickers ran, so actions they queue are left for the
    // next frame.
    RunPart(timed, FramePart::Dispatcher, [] { Detail::RunDispatcherQueue(); });
    RunPart(timed, FramePart::Dispatcher, [] { Detail::ProcessSceneOperations(); });
    RunPart(timed, FramePart::Starts, [] { CoreAccess::RunStarts(); });
    RunPart(timed, FramePart::FixedStep, [] { RunFixedSteps(); });
    // An exception that escapes RunFixedSteps skips its own clearing of the flag, and Update would
    // then run as if inside a fixed step.
    Detail::clock.inFixedStep = false;
    RunPart(timed, FramePart::Update, [] { CoreAccess::RunHooks(Detail::HookKind::Update); });
    RunPart(timed, FramePart::Routines, [] { Detail::RunRoutines(false); });
    RunPart(timed, FramePart::Tweens, [] {
        Detail::RunDelayedCalls();
        RunTickers(TickPhase::Tweens);
    });
    RunPart(timed, FramePart::Animation, [] { RunTickers(TickPhase::Animation); });
    RunPart(timed, FramePart::Camera, [] { RunTickers(TickPhase::Camera); });
    RunPart(timed, FramePart::LateUpdate, [] { CoreAccess::RunHooks(Detail::HookKind::Late); });
    RunPart(timed, FramePart::AfterLateUpdate, [] { RunTickers(TickPhase::AfterLateUpdate); });
    RunPart(timed, FramePart::EndOfFrame, [] { Detail::RunRoutines(true); });
    RunPart(timed, FramePart::EndOfFrame, [] { CoreAccess::ProcessDeferredDestroys(); });
    // Comes after the deferred destroys, so callbacks run by them still see this frame's key
    // edges.
    RunPart(timed, FramePart::Input, [] { Detail::ConsumeInput(); });
    RunPart(timed, FramePart::EndOfFrame, [] { CoreAccess::EndFrameCleanup(); });
    // A frame is timed as a whole or not at all: switching the timing inside one takes effect in the next.
    if (timed) {
        state.phaseTimes.frameSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        ++state.phaseTimes.frames;
    }
    state.inStep = false;
}

bool Runtime::InStep() {
    return State().inStep;
}

int Runtime::RunFrames(int count, double frameSeconds) {
    const auto start = std::chrono::steady_clock::now();
    int stepped = 0;
    while (stepped < count && !Application::IsQuitting()) {
        Step(frameSeconds);
        ++stepped;
        Pace(start, stepped, frameSeconds);
    }
    return stepped;
}

bool Runtime::RunUntil(const std::function<bool()>& predicate, int maxFrames, double frameSeconds) {
    // An empty predicate or one that throws counts as false.
    auto holds = [&] {
        bool value = false;
        SafeCall([&] { value = predicate && predicate(); });
        return value;
    };
    const auto start = std::chrono::steady_clock::now();
    // With maxFrames 3 the predicate is checked up to four times, the last after the third frame;
    // with 0 it is checked once and no frame runs. It is asked before the quit test, so a
    // condition that already holds wins over quitting.
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (holds()) {
            return true;
        }
        if (Application::IsQuitting()) {
            return false;
        }
        Step(frameSeconds);
        Pace(start, frame + 1, frameSeconds);
    }
    return holds();
}

void Runtime::SetRealtime(bool realtime) {
    State().realtime = realtime;
}
bool Runtime::IsRealtime() {
    return State().realtime;
}
void Runtime::SetSettleBackgroundWork(bool settle) {
    State().settle = settle;
}

void Runtime::SetPhaseTiming(bool on) {
    auto& state = State();
    state.phaseTiming = on;
    // Switching off keeps the sums readable; switching on clears them, even when timing was
    // already on.
    if (on) {
        state.phaseTimes = PhaseTimes();
    }
}

const PhaseTimes& Runtime::TimedPhases() {
    return State().phaseTimes;
}

TickerId Runtime::AddTicker(TickPhase phase, std::string name, std::function<void()> tick, Lifetime owner) {
    const int index = static_cast<int>(phase);
    // Rejects enum values made by a cast, which would index past the event array.
    if (index < 0 || index >= kPhaseCount) {
        return 0;
    }
    return MakeTickerId(index, State().tickers[index].Subscribe(std::move(tick), owner));
}

bool Runtime::RemoveTicker(TickerId id) {
    if (id == 0) {
        return false;
    }
    return State().tickers[id % kPhaseCount].Unsubscribe(id / kPhaseCount);
}

// The order matters: destroying objects runs their callbacks, which can still start routines,
// schedule calls or queue actions, so those are dropped afterwards. The booted flag is left alone.
void Runtime::Shutdown() {
    EnsureMainThread();
    Tasks::Shutdown();
    CoreAccess::DestroyAll();
    Detail::StopAllRoutinesForReset();
    Detail::ClearDelayedCalls();
    ClearTickers();
    Detail::ClearDispatcher();
    CoreAccess::EndFrameCleanup();
}

void Runtime::ResetForTests() {
    auto& state = State();
    EnsureMainThread();
    RegisterCoreResets();
    // A reset inside a frame would destroy objects and routines whose code is still on the stack.
    if (state.inStep) {
        DeviceLog::Error("Runtime::ResetForTests ignored: a frame is running.");
        return;
    }
    Shutdown();
    ProcessState::ResetAll();
    // Resets of other layers may have queued or scheduled work of their own; none of it survives.
    Shutdown();
    // ResetAll has already done this through the registered entry, but later resets and the second
    // shutdown may have drawn random numbers or touched the input since.
    ResetCoreStatics();
    Detail::ResetScenes();
    Launch::Rearm();
    // Together with the re-armed launch entries, this lets Boot run in full again.
    state.booted = false;
    state.realtime = false;
    state.settle = false;
    state.phaseTiming = false;
    state.phaseTimes = PhaseTimes();
}

} // namespace Engine
