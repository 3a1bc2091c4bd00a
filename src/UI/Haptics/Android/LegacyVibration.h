#pragma once
// The vibrator service's calls from before android.os.VibrationEffect: a timed vibration and a
// pattern. Both give false on a phone without a vibrator or when the platform call fails (logged).

#include <cstdint>
#include <span>

namespace QuillmereGames::VibrationModule::Android {

class LegacyVibration {
public:
    /// vibrate(milliseconds).
    static bool VibrateInternal(std::int64_t milliseconds);
    /// vibrate(pattern, repeat): off and on durations in milliseconds, starting with off; repeat is
    /// the index to loop from, or -1 to play once.
    static bool VibrateInternal(std::span<const std::int64_t> pattern, int repeat);
};

} // namespace QuillmereGames::VibrationModule::Android
