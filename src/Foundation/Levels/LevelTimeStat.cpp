/*
 * Computes the playing time from the stored times without changing them.
 */
#include "Foundation/Levels/LevelTimeStat.h"

#include <algorithm>

namespace QuillmereGames {

double LevelTimeStat::Duration() const {
    if (!StartTime || !EndTime) {
        return 0.0;
    }
    using Seconds = std::chrono::duration<double>;
    const UtcTime start = *StartTime;
    const UtcTime end = *EndTime;
    // The system clock can be set back between the two readings.
    if (end <= start) {
        return 0.0;
    }
    // Example in seconds: span 0 to 100, pauses -10 to 5, 40 to 50 and 95 to 120 give 5 + 10 + 5 =
    // 20, so 80 remain.
    double paused = 0.0;
    for (const auto& [pauseStart, pauseEnd] : PauseIntervals) {
        // Only the part of a pause inside the measured span is taken off.
        const UtcTime from = std::max(pauseStart, start);
        const UtcTime to = std::min(pauseEnd, end);
        if (to > from) {
            paused += std::chrono::duration_cast<Seconds>(to - from).count();
        }
    }
    return std::max(0.0, std::chrono::duration_cast<Seconds>(end - start).count() - paused);
}

} // namespace QuillmereGames
