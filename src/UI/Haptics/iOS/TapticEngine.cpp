/*
 * Passes each feedback value on to the one entry point that belongs to it. A number outside the
 * enumeration matches no case and does nothing.
 */
#include "UI/Haptics/iOS/TapticEngine.h"

namespace QuillmereGames::VibrationModule::IOS {

void TapticEngine::Impact(ImpactFeedback feedback) {
    // There is no default label, so a compiler can warn when an enumerator is added without a
    // case.
    switch (feedback) {
    case ImpactFeedback::Soft:
        ImpactSoft();
        break;
    case ImpactFeedback::Selection:
        // Selection is the one value here that does not lead to an Impact entry point.
        SelectionChanged();
        break;
    case ImpactFeedback::Light:
        ImpactLight();
        break;
    case ImpactFeedback::Medium:
        ImpactMedium();
        break;
    case ImpactFeedback::Rigid:
        ImpactRigid();
        break;
    case ImpactFeedback::Heavy:
        ImpactHeavy();
        break;
    }
}

void TapticEngine::Notify(NotificationFeedback feedback) {
    switch (feedback) {
    case NotificationFeedback::Warning:
        NotificationWarning();
        break;
    case NotificationFeedback::Error:
        NotificationError();
        break;
    case NotificationFeedback::Success:
        NotificationSuccess();
        break;
    }
}

} // namespace QuillmereGames::VibrationModule::IOS
