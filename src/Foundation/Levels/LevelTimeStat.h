#pragma once
// One measurement of a level's playing time: when it started and ended (UTC) and the pauses that
// ended in between. The duration is the time from start to end less the paused time inside it;
// only pauses after the start count (a timer started twice measures from the second start), and
// the result is never negative.

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace QuillmereGames {

struct LevelTimeStat {
    using UtcTime = std::chrono::system_clock::time_point;

    std::optional<UtcTime> StartTime;
    std::optional<UtcTime> EndTime;
    /// (pause start, pause end), in the order they ended.
    std::vector<std::pair<UtcTime, UtcTime>> PauseIntervals;

    /// Seconds; 0 while the start or the end is missing.
    double Duration() const;
};

} // namespace QuillmereGames
