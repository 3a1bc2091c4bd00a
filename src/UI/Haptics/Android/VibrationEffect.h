#pragma once
// Vibrations through android.os.VibrationEffect (level 26 and above), with the legacy vibrator
// calls as the fallback below. Platform errors are logged and answered as failures (see
// CommonClasses); an amplitude outside -1..255 is the caller's mistake and throws
// ArgumentOutOfRangeException("amplitude", "amplitude must be between -1 and 255"). Every effect
// object made for a call is released after it. Main thread.

#include <cstdint>
#include <span>
#include <string_view>

#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"
#include "UI/Haptics/Android/AndroidConstants.h"

namespace QuillmereGames::VibrationModule::Android {

class VibrationEffect {
public:
    /// The amplitude that lets the device choose its strength.
    static constexpr int DEFAULT_AMPLITUDE = Platform::AndroidHaptics::VibrationEffectApi::DEFAULT_AMPLITUDE;

    /// The phone has a vibrator.
    static bool CanVibrate();

    /// Above level 28: plays the predefined effect and gives true, also on a phone without a
    /// vibrator (nothing is felt there); false when the platform call fails. At level 28 and below:
    /// false, and nothing happens.
    static bool VibratePredefined(VibrationEffectConstants effectID);
    /// A vibration of `milliseconds` at `amplitude` (DEFAULT_AMPLITUDE or 0..255), or at 255 on a
    /// phone without amplitude control; through the legacy call when there is no VibrationEffect or
    /// the effect fails. Gives whether a vibration was handed to the phone.
    static bool VibrateOneShot(std::int64_t milliseconds, int amplitude);
    /// A waveform of off/on timings; through the legacy pattern call when the effect cannot play.
    static bool VibrateWaveform(std::span<const std::int64_t> timings, int repeat);
    /// A waveform with an amplitude per timing. Without amplitude control the amplitudes are
    /// dropped (the form above); with it, each must be in -1..255, and there is no legacy fallback.
    static bool VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes, int repeat);
    /// Stops the vibration playing now (steps of a sequence still waiting are not touched).
    static void Cancel();

private:
    enum class Outcome {
        /// The effect went to the vibrator service.
        Played,
        /// Below level 26 or without a vibrator: nothing was tried.
        Unavailable,
        /// A platform call failed (logged).
        Failed,
    };

    // Builds an effect with the static factory `function` of android.os.VibrationEffect, hands it
    // to the vibrator service and releases it.
    template <class Factory>
    static Outcome VibrateInternal(std::string_view function, Factory&& create);
    static void CheckAmplitude(int amplitude);
};

} // namespace QuillmereGames::VibrationModule::Android
