/*
 * Registers the haptics view and test buttons with the diagnostics panel. The type and preset
 * buttons go through Vibrator, while the effect and view feedback buttons call the Android classes
 * directly, which lets one of those calls be tried without Vibrator in between. Each group numbers
 * its buttons upwards from its own starting priority.
 */
#include "UI/Haptics/VibratorDebugger.h"

#include <array>
#include <string>

#include "Foundation/Modules/DebugPanel.h"
#include "UI/Haptics/Android/HapticFeedback.h"
#include "UI/Haptics/Android/VibrationEffect.h"

namespace QuillmereGames::VibrationModule {

namespace {

using Android::HapticFeedbackConstants;
using Android::VibrationEffectConstants;

// The label is kept beside the constant because the two names can differ, so EnumName could not
// supply it.
struct FeedbackButton {
    const char* name;
    HapticFeedbackConstants key;
};

// In panel order. HF_KEYBOARD_TAP plays KEYBOARD_PRESS, the same platform value.
constexpr std::array<FeedbackButton, 12> FeedbackButtons{{
    {"HF_LONG_PRESS", HapticFeedbackConstants::LONG_PRESS},
    {"HF_VIRTUAL_KEY", HapticFeedbackConstants::VIRTUAL_KEY},
    {"HF_CONTEXT_CLICK", HapticFeedbackConstants::CONTEXT_CLICK},
    {"HF_KEYBOARD_TAP", HapticFeedbackConstants::KEYBOARD_PRESS},
    {"HF_CLOCK_TICK", HapticFeedbackConstants::CLOCK_TICK},
    {"HF_KEYBOARD_RELEASE", HapticFeedbackConstants::KEYBOARD_RELEASE},
    {"HF_TEXT_HANDLE_MOVE", HapticFeedbackConstants::TEXT_HANDLE_MOVE},
    {"HF_GESTURE_START", HapticFeedbackConstants::GESTURE_START},
    {"HF_GESTURE_END", HapticFeedbackConstants::GESTURE_END},
    {"HF_CONFIRM", HapticFeedbackConstants::CONFIRM},
    {"HF_REJECT", HapticFeedbackConstants::REJECT},
    {"HF_VIRTUAL_KEY_RELEASE", HapticFeedbackConstants::VIRTUAL_KEY_RELEASE},
}};

// The count has to match the rows: a larger one would add zero-valued constants, and each would
// get a button.
constexpr std::array<VibrationEffectConstants, 4> EffectButtons{
    VibrationEffectConstants::EFFECT_CLICK,
    VibrationEffectConstants::EFFECT_TICK,
    VibrationEffectConstants::EFFECT_HEAVY_CLICK,
    VibrationEffectConstants::EFFECT_DOUBLE_CLICK,
};

// Listed by hand, unlike the types, so a new preset gets a button only once it is added here.
constexpr std::array<VibrationPreset, 3> PresetButtons{
    VibrationPreset::Success,
    VibrationPreset::Warning,
    VibrationPreset::Error,
};

} // namespace

void VibratorDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    AddRequiredView(
        "CanVibrate", [] { return Vibrator::CanVibrate(); }, {}, DebugPanel::LowestPriority + 5);
}

void VibratorDebugger::InitializeOptionalParameters() {
    // Types count from 1, presets take 10 to 12, effects 20 to 23 and view feedbacks 30 to 41.
    // More than nine types would run into the presets' numbers.
    std::int32_t priority = 1;
    for (const auto& entry : EnumNameTable(VibrationType{})) {
        // Copied so that the callback owns its value and does not refer to the table entry, which
        // need not outlive the loop.
        const VibrationType type = entry.value;
        AddOptionalButton(
            "Vibrate" + std::string(entry.name), [type] { Vibrator::Vibrate(type); }, priority++);
    }
    priority = 10;
    for (const VibrationPreset preset : PresetButtons) {
        AddOptionalButton(
            "VibratePreset" + Utilities::EnumName(preset), [preset] { Vibrator::VibratePreset(preset); }, priority++);
    }
    priority = 20;
    for (const VibrationEffectConstants effect : EffectButtons) {
        AddOptionalButton(
            Utilities::EnumName(effect), [effect] { Android::VibrationEffect::VibratePredefined(effect); }, priority++);
    }
    priority = 30;
    for (const FeedbackButton& button : FeedbackButtons) {
        const HapticFeedbackConstants key = button.key;
        AddOptionalButton(
            button.name, [key] { Android::HapticFeedback::Feedback(key); }, priority++);
    }
}

} // namespace QuillmereGames::VibrationModule
