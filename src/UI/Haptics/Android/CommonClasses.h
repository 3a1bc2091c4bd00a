#pragma once
// The Android platform objects the haptics back-end works with, each fetched through the bridge on
// first use and kept (the current activity, the engine's player view, the vibrator service, the
// class android.os.VibrationEffect, the system level), and the system-level tests built on them.
// Installing another bridge (Platform::AndroidHaptics::AndroidBridge::Set) fetches them afresh.
//
// Every platform call of the back-end goes through Call: a platform error is written through the
// "Vibrator" logger as "Error occurred while calling \"<method>\"" with the exception, and the call
// answers its failure value, so no platform error reaches game code. A lookup that failed is not
// kept and is tried again on the next use. Main thread.

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Logging/ILog.h"
#include "Platform/AndroidHaptics/IAndroidVibrationBridge.h"

namespace QuillmereGames::VibrationModule::Android {

using Platform::AndroidHaptics::IAndroidVibrationBridge;
using Platform::AndroidHaptics::PlatformObject;

class CommonClasses {
public:
    /// The system's API level; 0 while it cannot be read.
    static int SDKVersion();
    /// Level above 25: android.os.VibrationEffect exists.
    static bool SupportVibrationEffect();
    /// Level above 28: predefined effects.
    static bool SupportPredefinedEffect();
    /// Level 30 and above: compositions.
    static bool SupportVibrationCompositionEffect();
    /// Level 32 and below: the view honours the flag that ignores the user's global haptic setting.
    static bool SupportOverrideGlobalSetting();
    /// Level 26 or more, a vibrator, and the service's hasAmplitudeControl().
    static bool HasAmplitudeControl();
    /// The service's hasVibrator(), asked at every call; false without a service.
    static bool HasVibrator();

    static PlatformObject CurrentActivity();
    static PlatformObject PlayerView();
    static PlatformObject VibratorService();
    /// Null below level 26, where the class does not exist.
    static PlatformObject VibrationEffectClass();

    /// The bridge the objects above belong to.
    static IAndroidVibrationBridge& Bridge();

    /// Runs one platform call `method`; on an error logs it and gives `failure`.
    template <class R, class F>
    static R Call(std::string_view method, R failure, F&& call) noexcept {
        try {
            return call();
        } catch (const std::exception& error) {
            ReportError(method, &error);
        } catch (...) {
            ReportError(method, nullptr);
        }
        return failure;
    }

    /// "Error occurred while calling \"<method>\"".
    static std::string ErrorText(std::string_view method);

private:
    static void ReportError(std::string_view method, const std::exception* error) noexcept;
};

} // namespace QuillmereGames::VibrationModule::Android
