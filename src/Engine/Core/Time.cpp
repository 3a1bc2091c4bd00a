/*
 * Keeps one shared clock and works out from it how many fixed steps a frame owes. AdvanceClock
 * adds a frame's seconds to the totals and to an accumulator, which TakeFixedSteps then turns into
 * whole steps, so AdvanceClock has to run first. The Time accessors read that same state, and
 * SetTimeScale changes what later frames add to it.
 */
#include "Engine/Core/Time.h"

#include <cmath>
#include <fmt/format.h>

#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace Detail {

constinit Clock clock{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, false};

namespace {
// Sums of frame times rarely land exactly on a step boundary (six frames of 1/60 s fall a hair
// short of 0.1 s); a nanosecond of slack makes such boundaries count as reached.
constexpr double kSlack = 1e-9;
} // namespace

void AdvanceClock(double realSeconds) {
    ++clock.frameCount;
    clock.unscaledDeltaTime = realSeconds;
    clock.deltaTime = realSeconds * clock.timeScale;
    clock.unscaledTime += realSeconds;
    clock.gameTime += clock.deltaTime;
    clock.fixedAccumulator += clock.deltaTime;
}

// Whole steps leave the accumulator and the remainder waits for the next frame: 0.05 s gives 2
// steps and keeps 0.01.
int TakeFixedSteps() {
    int steps = 0;
    while (clock.fixedAccumulator + kSlack >= Time::FixedStep && steps < Time::MaxFixedStepsPerFrame) {
        clock.fixedAccumulator -= Time::FixedStep;
        ++steps;
    }
    // The slack can grant a step a hair early, which leaves a tiny negative remainder.
    if (clock.fixedAccumulator < 0.0) {
        clock.fixedAccumulator = 0.0;
    }
    // A full step still left means the cap was hit. Whole steps are dropped and the fraction
    // stays: 0.51 s runs 8 steps, leaves 0.35 and keeps about 0.01.
    if (clock.fixedAccumulator + kSlack >= Time::FixedStep) {
        clock.fixedAccumulator = std::fmod(clock.fixedAccumulator, Time::FixedStep);
    }
    return steps;
}

void ResetClock() {
    clock = Clock{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0, false};
}

} // namespace Detail

double Time::TimeScale() {
    return Detail::clock.timeScale;
}

void Time::SetTimeScale(double scale) {
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(scale) || scale < 0.0) {
        DeviceLog::Warning(fmt::format("Time scale {} refused: it must be a finite value of 0 or more.", scale));
        return;
    }
    Detail::clock.timeScale = scale;
}

double Time::DeltaTime() {
    return Detail::clock.inFixedStep ? FixedStep : Detail::clock.deltaTime;
}
double Time::UnscaledDeltaTime() {
    return Detail::clock.unscaledDeltaTime;
}
double Time::GameTime() {
    return Detail::clock.gameTime;
}
double Time::UnscaledTime() {
    return Detail::clock.unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return Detail::clock.unscaledTime;
}
double Time::FixedTime() {
    return Detail::clock.fixedTime;
}
std::int64_t Time::FrameCount() {
    return Detail::clock.frameCount;
}
bool Time::InFixedStep() {
    return Detail::clock.inFixedStep;
}

} // namespace Engine
