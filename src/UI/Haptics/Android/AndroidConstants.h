/*
 * Wraps the bridge's integer constants in three scoped enums, gives each a table of names, and
 * turns an enumerator back into its number with Value. The numbers come from the bridge's
 * constants, while the names are spelled out here, so a new enumerator needs a row in its table as
 * well. The EnumNameTable overloads differ only in their parameter type, which selects the table.
 */
#pragma once
// The Android back-end's names for the platform's vibration constants. Each value is the
// platform's own number (taken from the bridge's constants), so an enumeration value can be handed
// to the platform as it is. Written by name in configuration assets.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"
#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"

namespace QuillmereGames::VibrationModule::Android {

using Platform::AndroidHaptics::CompositionApi;
using Platform::AndroidHaptics::HapticFeedbackApi;
using Platform::AndroidHaptics::VibrationEffectApi;

/// The predefined effect ids of android.os.VibrationEffect.
enum class VibrationEffectConstants : std::int32_t {
    // The three enums are numbered independently, so one integer can stand for different things in
    // two of them. Scoped enums keep them apart: passing one where another is expected does not
    // compile without a cast.
    EFFECT_CLICK = VibrationEffectApi::EFFECT_CLICK,
    EFFECT_DOUBLE_CLICK = VibrationEffectApi::EFFECT_DOUBLE_CLICK,
    EFFECT_TICK = VibrationEffectApi::EFFECT_TICK,
    EFFECT_HEAVY_CLICK = VibrationEffectApi::EFFECT_HEAVY_CLICK,
};

/// The view feedbacks of android.view.HapticFeedbackConstants. KEYBOARD_PRESS and KEYBOARD_TAP are
/// one value; its name is written as KEYBOARD_PRESS.
enum class HapticFeedbackConstants : std::int32_t {
    // An enumerator says nothing about the Android release that introduced its constant, so its
    // presence here does not mean that the running device knows it.
    LONG_PRESS = HapticFeedbackApi::LONG_PRESS,
    VIRTUAL_KEY = HapticFeedbackApi::VIRTUAL_KEY,
    CONTEXT_CLICK = HapticFeedbackApi::CONTEXT_CLICK,
    KEYBOARD_PRESS = HapticFeedbackApi::KEYBOARD_PRESS,
    // As this equals KEYBOARD_PRESS, the two compare equal and a switch cannot have a case for
    // both.
    KEYBOARD_TAP = HapticFeedbackApi::KEYBOARD_TAP,
    CLOCK_TICK = HapticFeedbackApi::CLOCK_TICK,
    KEYBOARD_RELEASE = HapticFeedbackApi::KEYBOARD_RELEASE,
    VIRTUAL_KEY_RELEASE = HapticFeedbackApi::VIRTUAL_KEY_RELEASE,
    TEXT_HANDLE_MOVE = HapticFeedbackApi::TEXT_HANDLE_MOVE,
    GESTURE_START = HapticFeedbackApi::GESTURE_START,
    GESTURE_END = HapticFeedbackApi::GESTURE_END,
    CONFIRM = HapticFeedbackApi::CONFIRM,
    REJECT = HapticFeedbackApi::REJECT,
};

/// The primitives of android.os.VibrationEffect.Composition.
enum class VibrationEffectCompositionConstants : std::int32_t {
    PRIMITIVE_CLICK = CompositionApi::PRIMITIVE_CLICK,
    PRIMITIVE_THUD = CompositionApi::PRIMITIVE_THUD,
    PRIMITIVE_SPIN = CompositionApi::PRIMITIVE_SPIN,
    PRIMITIVE_QUICK_RISE = CompositionApi::PRIMITIVE_QUICK_RISE,
    PRIMITIVE_SLOW_RISE = CompositionApi::PRIMITIVE_SLOW_RISE,
    PRIMITIVE_QUICK_FALL = CompositionApi::PRIMITIVE_QUICK_FALL,
    PRIMITIVE_TICK = CompositionApi::PRIMITIVE_TICK,
    PRIMITIVE_LOW_TICK = CompositionApi::PRIMITIVE_LOW_TICK,
};

// The argument's value is not used and the parameter has no name; any VibrationEffectConstants
// value gives the same table.
constexpr auto EnumNameTable(VibrationEffectConstants) {
    using Entry = Utilities::EnumEntry<VibrationEffectConstants>;
    // to_array takes the length from the rows, so adding one needs no count to be changed. An
    // enumerator left out still compiles but has no name in the table.
    return std::to_array<Entry>({
        {VibrationEffectConstants::EFFECT_CLICK, "EFFECT_CLICK"},
        {VibrationEffectConstants::EFFECT_DOUBLE_CLICK, "EFFECT_DOUBLE_CLICK"},
        {VibrationEffectConstants::EFFECT_TICK, "EFFECT_TICK"},
        {VibrationEffectConstants::EFFECT_HEAVY_CLICK, "EFFECT_HEAVY_CLICK"},
    });
}

constexpr auto EnumNameTable(HapticFeedbackConstants) {
    using Entry = Utilities::EnumEntry<HapticFeedbackConstants>;
    // KEYBOARD_PRESS and KEYBOARD_TAP both have a row, so both spellings are present although the
    // value is shared. Keep KEYBOARD_PRESS first: a search by value from the top then meets the
    // name that is meant to be written.
    return std::to_array<Entry>({
        {HapticFeedbackConstants::LONG_PRESS, "LONG_PRESS"},
        {HapticFeedbackConstants::VIRTUAL_KEY, "VIRTUAL_KEY"},
        {HapticFeedbackConstants::CONTEXT_CLICK, "CONTEXT_CLICK"},
        {HapticFeedbackConstants::KEYBOARD_PRESS, "KEYBOARD_PRESS"},
        {HapticFeedbackConstants::KEYBOARD_TAP, "KEYBOARD_TAP"},
        {HapticFeedbackConstants::CLOCK_TICK, "CLOCK_TICK"},
        {HapticFeedbackConstants::KEYBOARD_RELEASE, "KEYBOARD_RELEASE"},
        {HapticFeedbackConstants::VIRTUAL_KEY_RELEASE, "VIRTUAL_KEY_RELEASE"},
        {HapticFeedbackConstants::TEXT_HANDLE_MOVE, "TEXT_HANDLE_MOVE"},
        {HapticFeedbackConstants::GESTURE_START, "GESTURE_START"},
        {HapticFeedbackConstants::GESTURE_END, "GESTURE_END"},
        {HapticFeedbackConstants::CONFIRM, "CONFIRM"},
        {HapticFeedbackConstants::REJECT, "REJECT"},
    });
}

// These strings are the spelling used in configuration assets, so renaming one here affects assets
// that already contain the old name.
constexpr auto EnumNameTable(VibrationEffectCompositionConstants) {
    using Entry = Utilities::EnumEntry<VibrationEffectCompositionConstants>;
    return std::to_array<Entry>({
        {VibrationEffectCompositionConstants::PRIMITIVE_CLICK, "PRIMITIVE_CLICK"},
        {VibrationEffectCompositionConstants::PRIMITIVE_THUD, "PRIMITIVE_THUD"},
        {VibrationEffectCompositionConstants::PRIMITIVE_SPIN, "PRIMITIVE_SPIN"},
        {VibrationEffectCompositionConstants::PRIMITIVE_QUICK_RISE, "PRIMITIVE_QUICK_RISE"},
        {VibrationEffectCompositionConstants::PRIMITIVE_SLOW_RISE, "PRIMITIVE_SLOW_RISE"},
        {VibrationEffectCompositionConstants::PRIMITIVE_QUICK_FALL, "PRIMITIVE_QUICK_FALL"},
        {VibrationEffectCompositionConstants::PRIMITIVE_TICK, "PRIMITIVE_TICK"},
        {VibrationEffectCompositionConstants::PRIMITIVE_LOW_TICK, "PRIMITIVE_LOW_TICK"},
    });
}

/// The platform's number of a constant.
template <class E>
constexpr int Value(E constant) {
    // A scoped enum does not convert to int by itself, so the cast is required. It changes no
    // number: Value of PRIMITIVE_THUD is CompositionApi::PRIMITIVE_THUD.
    return static_cast<int>(constant);
}

} // namespace QuillmereGames::VibrationModule::Android
