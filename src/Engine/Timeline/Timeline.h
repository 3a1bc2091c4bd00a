#pragma once
// A timeline: a duration and named signals at set times on it, kept in time order. Shared and
// read-only once a director plays it; main thread only.

#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct TimelineSignal {
    double time = 0.0;
    std::string name;
};

class Timeline {
public:
    /// Non-finite or negative durations count as 0.
    explicit Timeline(double duration = 0.0);

    double Duration() const { return duration_; }
    /// Adds a signal; its time is clamped into [0, duration] (non-finite counts as 0). Signals at
    /// the same time keep the order they were added in.
    Timeline& AddSignal(double time, std::string name);
    const std::vector<TimelineSignal>& Signals() const { return signals_; }

private:
    double duration_ = 0.0;
    std::vector<TimelineSignal> signals_;
};

} // namespace Engine
