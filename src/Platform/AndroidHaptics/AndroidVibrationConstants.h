#pragma once
// The Android platform's vibration constants with the values the platform documents, and the API
// levels at which the platform added what the haptics back-end uses. Everything above the bridge
// takes its numbers from here, so a value is written once.

#include <string_view>

namespace Platform::AndroidHaptics {

/// The system levels ("android.os.Build$VERSION".SDK_INT) that matter for vibration.
struct AndroidApiLevel {
    /// android.os.VibrationEffect, one-shots, waveforms, Vibrator.hasAmplitudeControl().
    static constexpr int VibrationEffect = 26;
    /// The view feedbacks KEYBOARD_PRESS, KEYBOARD_RELEASE, VIRTUAL_KEY_RELEASE, TEXT_HANDLE_MOVE.
    static constexpr int KeyboardFeedback = 27;
    /// VibrationEffect.createPredefined and the EFFECT_ ids.
    static constexpr int PredefinedEffect = 29;
    /// VibrationEffect.startComposition and the first composition primitives; the view feedbacks
    /// GESTURE_START, GESTURE_END, CONFIRM, REJECT.
    static constexpr int Composition = 30;
    /// The primitives THUD, SPIN, LOW_TICK (and NOOP).
    static constexpr int MoreCompositionPrimitives = 31;
    /// From this level on the platform ignores FLAG_IGNORE_GLOBAL_SETTING.
    static constexpr int GlobalSettingFlagIgnored = 33;
};

/// android.os.VibrationEffect.
struct VibrationEffectApi {
    static constexpr int EFFECT_CLICK = 0;
    static constexpr int EFFECT_DOUBLE_CLICK = 1;
    static constexpr int EFFECT_TICK = 2;
    static constexpr int EFFECT_HEAVY_CLICK = 5;
    /// The amplitude that lets the device choose its own strength.
    static constexpr int DEFAULT_AMPLITUDE = -1;
    /// The strongest amplitude.
    static constexpr int MAX_AMPLITUDE = 255;
};

/// android.os.VibrationEffect.Composition.
struct CompositionApi {
    static constexpr int PRIMITIVE_NOOP = 0;
    static constexpr int PRIMITIVE_CLICK = 1;
    static constexpr int PRIMITIVE_THUD = 2;
    static constexpr int PRIMITIVE_SPIN = 3;
    static constexpr int PRIMITIVE_QUICK_RISE = 4;
    static constexpr int PRIMITIVE_SLOW_RISE = 5;
    static constexpr int PRIMITIVE_QUICK_FALL = 6;
    static constexpr int PRIMITIVE_TICK = 7;
    static constexpr int PRIMITIVE_LOW_TICK = 8;
};

/// android.view.HapticFeedbackConstants.
struct HapticFeedbackApi {
    static constexpr int LONG_PRESS = 0;
    static constexpr int VIRTUAL_KEY = 1;
    /// KEYBOARD_TAP and KEYBOARD_PRESS are one value on the platform.
    static constexpr int KEYBOARD_TAP = 3;
    static constexpr int KEYBOARD_PRESS = 3;
    static constexpr int CLOCK_TICK = 4;
    static constexpr int CONTEXT_CLICK = 6;
    static constexpr int KEYBOARD_RELEASE = 7;
    static constexpr int VIRTUAL_KEY_RELEASE = 8;
    static constexpr int TEXT_HANDLE_MOVE = 9;
    static constexpr int GESTURE_START = 12;
    static constexpr int GESTURE_END = 13;
    static constexpr int CONFIRM = 16;
    static constexpr int REJECT = 17;

    /// Flags of View.performHapticFeedback(int, int).
    static constexpr int FLAG_IGNORE_VIEW_SETTING = 1;
    static constexpr int FLAG_IGNORE_GLOBAL_SETTING = 2;
};

/// Names the back-end looks platform objects up by.
struct AndroidNames {
    static constexpr std::string_view VibrationEffectClass = "android.os.VibrationEffect";
    static constexpr std::string_view BuildVersionClass = "android.os.Build$VERSION";
    static constexpr std::string_view VibratorService = "vibrator";
};

} // namespace Platform::AndroidHaptics
