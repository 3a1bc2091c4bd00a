#include "Engine/Core/Runtime.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/DelayedCall.h"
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

constexpr int kPhaseCount = static_cast<int>(TickPhase::AfterLateUpdate) + 1;

struct Ticker {
    TickerId id;
    std::string name;
    std::function<void()> tick;
    Lifetime owner;
    bool removed;
};

struct RuntimeState {
    bool inStep = false;
    bool booted = false;
    bool realtime = false;
    bool mainThreadKnown = false;
    std::vector<std::unique_ptr<Ticker>> tickers[kPhaseCount];
    std::size_t removedTickers = 0;
    int tickingDepth = 0;
    TickerId nextTicker = 1;
};

RuntimeState& State() {
    static auto* state = new RuntimeState();
    return *state;
}

void EnsureMainThread() {
    auto& state = State();
    if (!state.mainThreadKnown) {
        state.mainThreadKnown = true;
        Detail::SetMainThread();
    }
}

void PruneTickers() {
    auto& state = State();
    if (state.removedTickers == 0 || state.tickingDepth > 0) {
        return;
    }
    for (auto& list : state.tickers) {
        std::erase_if(list, [](const std::unique_ptr<Ticker>& ticker) { return ticker->removed; });
    }
    state.removedTickers = 0;
}

void RunTickers(TickPhase phase) {
    auto& state = State();
    auto& list = state.tickers[static_cast<int>(phase)];
    if (list.empty()) {
        return;
    }
    ++state.tickingDepth;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Ticker* ticker = list[i].get();
        if (ticker->removed) {
            continue;
        }
        if (!ticker->owner.IsAlive()) {
            ticker->removed = true;
            ++state.removedTickers;
            continue;
        }
        SafeCall(ticker->tick);
    }
    --state.tickingDepth;
    PruneTickers();
}

void ClearTickers() {
    auto& state = State();
    for (auto& list : state.tickers) {
        list.clear();
    }
    state.removedTickers = 0;
}

// A phase of the frame; a failure inside the engine's own bookkeeping (not in user code, which is
// guarded call by call) still must not leave the frame loop.
template <class F>
void Phase(F&& phase) noexcept {
    SafeCall(std::forward<F>(phase));
}

void RunFixedSteps() {
    const int steps = Detail::TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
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
    static const bool registered = [] {
        ProcessState::Register("Engine.Core", [] { ResetCoreStatics(); });
        return true;
    }();
    (void)registered;
}

void Pace(std::chrono::steady_clock::time_point start, int frame, double frameSeconds) {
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
    state.booted = true;
    Launch::Run(LaunchPhase::BeforeSceneLoad);
    const bool loaded = Detail::LoadSceneNow(firstSceneIndex, LoadSceneMode::Single).IsValid();
    Launch::Run(LaunchPhase::AfterSceneLoad);
    return loaded;
}

bool Runtime::IsBooted() { return State().booted; }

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
    state.inStep = true;
    Detail::AdvanceClock(realSeconds);
    Phase([] { Detail::TakeDispatcherQueue(); });
    Phase([] {
        Detail::LatchInput();
        RunTickers(TickPhase::Input);
    });
    Phase([] { Detail::RunDispatcherQueue(); });
    Phase([] { Detail::ProcessSceneOperations(); });
    Phase([] { CoreAccess::RunStarts(); });
    Phase([] { RunFixedSteps(); });
    Detail::clock.inFixedStep = false;
    Phase([] { CoreAccess::RunHooks(Detail::HookKind::Update); });
    Phase([] { Detail::RunRoutines(false); });
    Phase([] {
        Detail::RunDelayedCalls();
        RunTickers(TickPhase::Tweens);
    });
    Phase([] { RunTickers(TickPhase::Animation); });
    Phase([] { RunTickers(TickPhase::Camera); });
    Phase([] { CoreAccess::RunHooks(Detail::HookKind::Late); });
    Phase([] { RunTickers(TickPhase::AfterLateUpdate); });
    Phase([] { Detail::RunRoutines(true); });
    Phase([] { CoreAccess::ProcessDeferredDestroys(); });
    Phase([] { Detail::ConsumeInput(); });
    Phase([] { CoreAccess::EndFrameCleanup(); });
    state.inStep = false;
}

bool Runtime::InStep() { return State().inStep; }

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
    auto holds = [&] {
        bool value = false;
        SafeCall([&] { value = predicate && predicate(); });
        return value;
    };
    const auto start = std::chrono::steady_clock::now();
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

void Runtime::SetRealtime(bool realtime) { State().realtime = realtime; }
bool Runtime::IsRealtime() { return State().realtime; }

TickerId Runtime::AddTicker(TickPhase phase, std::string name, std::function<void()> tick, Lifetime owner) {
    const int index = static_cast<int>(phase);
    if (!tick || index < 0 || index >= kPhaseCount || !owner.IsAlive()) {
        return 0;
    }
    auto& state = State();
    const TickerId id = state.nextTicker++;
    state.tickers[index].push_back(std::make_unique<Ticker>(Ticker{id, std::move(name), std::move(tick), owner, false}));
    return id;
}

bool Runtime::RemoveTicker(TickerId id) {
    auto& state = State();
    for (auto& list : state.tickers) {
        for (auto& ticker : list) {
            if (ticker->id == id && !ticker->removed) {
                ticker->removed = true;
                ++state.removedTickers;
                PruneTickers();
                return true;
            }
        }
    }
    return false;
}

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
    if (state.inStep) {
        DeviceLog::Error("Runtime::ResetForTests ignored: a frame is running.");
        return;
    }
    Shutdown();
    ProcessState::ResetAll();
    // Resets of other layers may have queued or scheduled work of their own; none of it survives.
    Shutdown();
    ResetCoreStatics();
    Detail::ResetScenes();
    Launch::Rearm();
    state.booted = false;
    state.realtime = false;
}

} // namespace Engine
