#pragma once
// The driven clock. Time moves only when the runtime steps a frame (Runtime::Step(realSeconds)):
// real and unscaled time advance by the frame's real seconds, game time by those seconds times the
// time scale (0 stops game time). Main thread only.

#include <cstdint>

namespace Engine {

class Time {
public:
    /// Game time covered by one fixed step.
    static constexpr double FixedStep = 0.02;
    /// Fixed steps run in one frame at most; game time beyond that is dropped from the fixed clock
    /// so a long frame cannot snowball.
    static constexpr int MaxFixedStepsPerFrame = 8;

    static double TimeScale();
    /// Sets the time scale from the next use on; negative or non-finite values are refused with a
    /// warning and the scale stays as it was.
    static void SetTimeScale(double scale);

    /// Game seconds of this frame (time scale applied); inside a fixed step, the fixed step.
    static double DeltaTime();
    /// Real seconds of this frame.
    static double UnscaledDeltaTime();
    /// Game seconds since start, at the beginning of this frame.
    static double GameTime();
    /// Real seconds since start, at the beginning of this frame.
    static double UnscaledTime();
    /// Real seconds since start (the driven clock has no time inside a frame, so this equals
    /// UnscaledTime; it is kept apart for callers that mean the device's running time).
    static double RealtimeSinceStartup();
    static double FixedDeltaTime() { return FixedStep; }
    /// Game time covered by the fixed steps run so far.
    static double FixedTime();
    /// Frames stepped since start; 0 before the first frame, 1 during the first.
    static std::int64_t FrameCount();
    /// True while FixedUpdate hooks and fixed-step tickers run.
    static bool InFixedStep();
};

namespace Detail {

struct Clock {
    double timeScale;
    double deltaTime;
    double unscaledDeltaTime;
    double gameTime;
    double unscaledTime;
    double fixedTime;
    double fixedAccumulator;
    std::int64_t frameCount;
    bool inFixedStep;
};

extern constinit Clock clock;

/// Starts a frame of `realSeconds` (already checked to be finite and not negative).
void AdvanceClock(double realSeconds);
/// How many fixed steps this frame runs (at most MaxFixedStepsPerFrame); consumes the accumulator.
int TakeFixedSteps();
void ResetClock();

} // namespace Detail

} // namespace Engine
