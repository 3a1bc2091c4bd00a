#include "UI/Haptics/Android/VibrationEffect.h"

#include "UI/Haptics/Android/CommonClasses.h"
#include "UI/Haptics/Android/LegacyVibration.h"
#include "UI/Haptics/ArgumentOutOfRangeException.h"

namespace QuillmereGames::VibrationModule::Android {

namespace {

using Platform::AndroidHaptics::AndroidApiLevel;
using Platform::AndroidHaptics::VibrationEffectApi;

} // namespace

bool VibrationEffect::CanVibrate() {
    return CommonClasses::HasVibrator();
}

template <class Factory>
VibrationEffect::Outcome VibrationEffect::VibrateInternal(std::string_view function, Factory&& create) {
    if (CommonClasses::SDKVersion() < AndroidApiLevel::VibrationEffect || !CommonClasses::HasVibrator()) {
        return Outcome::Unavailable;
    }
    const PlatformObject effectClass = CommonClasses::VibrationEffectClass();
    if (!effectClass) {
        return Outcome::Failed;
    }
    auto& bridge = CommonClasses::Bridge();
    const PlatformObject effect =
        CommonClasses::Call(function, PlatformObject{}, [&] { return create(bridge, effectClass); });
    if (!effect) {
        return Outcome::Failed;
    }
    const PlatformObject service = CommonClasses::VibratorService();
    const bool played = CommonClasses::Call("vibrate", false, [&] {
        bridge.Vibrate(service, effect);
        return true;
    });
    CommonClasses::Call("release", false, [&] {
        bridge.Release(effect);
        return true;
    });
    return played ? Outcome::Played : Outcome::Failed;
}

void VibrationEffect::CheckAmplitude(int amplitude) {
    if (amplitude < DEFAULT_AMPLITUDE || amplitude > VibrationEffectApi::MAX_AMPLITUDE) {
        throw ArgumentOutOfRangeException("amplitude", "amplitude must be between -1 and 255");
    }
}

bool VibrationEffect::VibratePredefined(VibrationEffectConstants effectID) {
    if (!CommonClasses::SupportPredefinedEffect()) {
        return false;
    }
    const Outcome outcome =
        VibrateInternal("createPredefined", [&](IAndroidVibrationBridge& bridge, PlatformObject cls) {
            return bridge.CreatePredefined(cls, Value(effectID));
        });
    // A phone without a vibrator counts as played: there is nothing a fallback could do better.
    return outcome != Outcome::Failed;
}

bool VibrationEffect::VibrateOneShot(std::int64_t milliseconds, int amplitude) {
    CheckAmplitude(amplitude);
    const int played = CommonClasses::HasAmplitudeControl() ? amplitude : VibrationEffectApi::MAX_AMPLITUDE;
    const Outcome outcome = VibrateInternal("createOneShot", [&](IAndroidVibrationBridge& bridge, PlatformObject cls) {
        return bridge.CreateOneShot(cls, milliseconds, played);
    });
    if (outcome == Outcome::Played) {
        return true;
    }
    return LegacyVibration::VibrateInternal(milliseconds);
}

bool VibrationEffect::VibrateWaveform(std::span<const std::int64_t> timings, int repeat) {
    const Outcome outcome = VibrateInternal("createWaveform", [&](IAndroidVibrationBridge& bridge, PlatformObject cls) {
        return bridge.CreateWaveform(cls, timings, repeat);
    });
    if (outcome == Outcome::Played) {
        return true;
    }
    return LegacyVibration::VibrateInternal(timings, repeat);
}

bool VibrationEffect::VibrateWaveform(std::span<const std::int64_t> timings, std::span<const int> amplitudes,
                                      int repeat) {
    if (!CommonClasses::HasAmplitudeControl()) {
        return VibrateWaveform(timings, repeat);
    }
    for (const int amplitude : amplitudes) {
        CheckAmplitude(amplitude);
    }
    const Outcome outcome = VibrateInternal("createWaveform", [&](IAndroidVibrationBridge& bridge, PlatformObject cls) {
        return bridge.CreateWaveform(cls, timings, amplitudes, repeat);
    });
    return outcome == Outcome::Played;
}

void VibrationEffect::Cancel() {
    const PlatformObject service = CommonClasses::VibratorService();
    if (!service) {
        return;
    }
    CommonClasses::Call("cancel", false, [&] {
        CommonClasses::Bridge().Cancel(service);
        return true;
    });
}

} // namespace QuillmereGames::VibrationModule::Android
