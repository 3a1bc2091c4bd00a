#pragma once
// A haptic feedback of the engine's player view, the stand-in for predefined effects on systems
// that have none.

#include "UI/Haptics/Android/AndroidConstants.h"

namespace QuillmereGames::VibrationModule::Android {

class HapticFeedback {
public:
    /// performHapticFeedback(key) on level 33 and above; below, performHapticFeedback(key,
    /// FLAG_IGNORE_GLOBAL_SETTING), so the feedback plays even when the user switched haptics off
    /// for the system (the game has its own setting). True when the call went through, whatever the
    /// view answered; a failed call is logged as "Error occurred while calling
    /// \"performHapticFeedback\"" and gives false.
    static bool Feedback(HapticFeedbackConstants key);
};

} // namespace QuillmereGames::VibrationModule::Android
