#pragma once
// The iOS back-end: the impact and notification feedbacks of the phone's haptic engine. In this
// build every entry point does nothing and CanVibrate is false; a build for iOS would map the two
// enumerations to the platform's impact and notification feedback generators here.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::VibrationModule::IOS {

enum class ImpactFeedback : std::int32_t {
    Soft = 0,
    Selection = 1,
    Light = 2,
    Medium = 3,
    Rigid = 4,
    Heavy = 5,
};

enum class NotificationFeedback : std::int32_t {
    Warning = 0,
    Error = 1,
    Success = 2,
};

constexpr auto EnumNameTable(ImpactFeedback) {
    using Entry = Utilities::EnumEntry<ImpactFeedback>;
    return std::to_array<Entry>({
        {ImpactFeedback::Soft, "Soft"},
        {ImpactFeedback::Selection, "Selection"},
        {ImpactFeedback::Light, "Light"},
        {ImpactFeedback::Medium, "Medium"},
        {ImpactFeedback::Rigid, "Rigid"},
        {ImpactFeedback::Heavy, "Heavy"},
    });
}

constexpr auto EnumNameTable(NotificationFeedback) {
    using Entry = Utilities::EnumEntry<NotificationFeedback>;
    return std::to_array<Entry>({
        {NotificationFeedback::Warning, "Warning"},
        {NotificationFeedback::Error, "Error"},
        {NotificationFeedback::Success, "Success"},
    });
}

class TapticEngine {
public:
    /// False in this build.
    static bool CanVibrate() { return false; }
    /// Hands the feedback to its native entry point.
    static void Impact(ImpactFeedback feedback);
    static void Notify(NotificationFeedback feedback);

    // The native entry points; none of them does anything in this build.
    static void ImpactSoft() {}
    static void ImpactLight() {}
    static void ImpactMedium() {}
    static void ImpactHeavy() {}
    static void ImpactRigid() {}
    static void SelectionChanged() {}
    static void NotificationSuccess() {}
    static void NotificationWarning() {}
    static void NotificationError() {}
};

} // namespace QuillmereGames::VibrationModule::IOS
