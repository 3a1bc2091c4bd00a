#pragma once
// The engine runtime: the driven clock, the object world, scenes, routines, delayed calls, the
// dispatcher, tasks and the random source, stepped one frame at a time. A frame runs:
//   input (keys latched; Input tickers), dispatcher (actions queued before the frame began),
//   scene loads, starts (Start before the first Update), fixed steps (FixedUpdate and FixedStep
//   tickers, 0.02 s of game time each, at most 8), Update, routines, delayed calls and Tweens
//   tickers, Animation tickers (navigation, animation), Camera tickers, LateUpdate,
//   AfterLateUpdate tickers, end-of-frame routines, deferred destroys; then the frame's key edges
//   are consumed.
// No exception leaves Step. Tests step by hand (Step(1/60.0)); the app runs frames as fast as the
// CPU allows or, with realtime pacing, at wall-clock speed. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Lifetime.h"

namespace Engine {

/// Where a ticker runs in the frame (see the frame order above).
enum class TickPhase { Input, FixedStep, Tweens, Animation, Camera, AfterLateUpdate };

using TickerId = std::uint64_t;

/// The parts of a frame, in frame order, as the phase timing splits it: Dispatcher is the queued
/// actions and the scene loads, FixedStep every fixed step (FixedUpdate and the FixedStep tickers),
/// Tweens the delayed calls and Tweens tickers, EndOfFrame the end-of-frame routines, the deferred
/// destroys and the frame's cleanup.
enum class FramePart {
    Input,
    Dispatcher,
    Starts,
    FixedStep,
    Update,
    Routines,
    Tweens,
    Animation,
    Camera,
    LateUpdate,
    AfterLateUpdate,
    EndOfFrame,
};
inline constexpr int FramePartCount = static_cast<int>(FramePart::EndOfFrame) + 1;

/// Wall seconds spent in each part of the frame and in whole frames, summed over the frames run
/// since the phase timing was switched on.
struct PhaseTimes {
    std::array<double, FramePartCount> seconds{};
    double frameSeconds = 0.0;
    std::uint64_t frames = 0;

    double Seconds(FramePart part) const { return seconds[static_cast<int>(part)]; }
};

class Runtime {
public:
    static constexpr double DefaultFrameSeconds = 1.0 / 60.0;

    /// Runs the BeforeSceneLoad launch entries, loads the scene `firstSceneIndex` (its objects are
    /// set up at once), then runs the AfterSceneLoad entries. False when already booted (nothing
    /// happens) or when the scene is not registered (the entries still run).
    static bool Boot(int firstSceneIndex);
    static bool IsBooted();

    /// Runs one frame of `realSeconds` (negative or non-finite counts as 0). Ignored, with an error,
    /// when called from inside a frame or from another thread.
    static void Step(double realSeconds);
    /// True while a frame runs.
    static bool InStep();

    /// Steps up to `count` frames of `frameSeconds`, stopping early once the application quits;
    /// returns the frames stepped.
    static int RunFrames(int count, double frameSeconds = DefaultFrameSeconds);
    /// Steps frames until `predicate` is true (checked before each frame and after the last),
    /// at most `maxFrames`; true when the predicate held. Stops early once the application quits.
    static bool RunUntil(const std::function<bool()>& predicate, int maxFrames,
                         double frameSeconds = DefaultFrameSeconds);
    /// With realtime pacing, RunFrames and RunUntil sleep so that each frame takes its frame
    /// seconds of wall time; without (the default) they run as fast as the CPU allows.
    static void SetRealtime(bool realtime);
    static bool IsRealtime();
    /// With settling on, each frame first waits for the background work in hand (Tasks::WaitIdle
    /// with Tasks::SettleTimeout), so that what a frame sees does not depend on the machine's speed:
    /// the headless commands run so. Off by default and after a reset.
    static void SetSettleBackgroundWork(bool settle);

    /// Adds a per-frame function at `phase`, run in registration order within the phase while
    /// `owner` is alive (`name` only says what it is, to whoever reads the call). A ticker added
    /// while its phase runs first runs in the next frame; one removed is not run again. Engine parts
    /// (tweens, navigation, animation, camera, physics) plug in here; tickers are dropped by the
    /// test reset, so a part that adds one on first use must clear its "added" flag in its own
    /// ProcessState reset.
    /// Switches the phase timing on (the sums start again from zero) or off, between frames; a frame
    /// already running keeps the setting it began with. Off, as it starts, a frame reads no clock for it.
    static void SetPhaseTiming(bool on);
    /// The sums since the timing was last switched on (all zero when it never was).
    static const PhaseTimes& TimedPhases();

    static TickerId AddTicker(TickPhase phase, std::string name, std::function<void()> tick,
                              Lifetime owner = Lifetime::Unbound());
    static bool RemoveTicker(TickerId id);

    /// Tears everything down for the end of the process: tasks stopped, every object destroyed
    /// (OnDisable, OnDestroy), routines, delayed calls, tickers and queued actions dropped.
    static void Shutdown();
    /// Shutdown, then a fresh process state: clock, time scale, input, application state, random
    /// seed, scenes and their registrations, ProcessState::ResetAll(), launch entries re-armed, phase
    /// timing off.
    static void ResetForTests();
};

} // namespace Engine
