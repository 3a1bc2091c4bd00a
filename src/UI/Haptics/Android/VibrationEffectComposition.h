#pragma once
// Effects composed of the platform's haptic primitives (level 30 and above). Nothing in the game
// plays one; the back-end offers it for tools and later use.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "Platform/AndroidHaptics/IAndroidVibrationBridge.h"
#include "UI/Haptics/Android/AndroidConstants.h"

namespace QuillmereGames::VibrationModule::Android {

/// One element of a composition: a primitive, optionally scaled (0..1) and, when scaled, delayed.
struct CompositeVibration {
    VibrationEffectCompositionConstants PrimitiveID = VibrationEffectCompositionConstants::PRIMITIVE_CLICK;
    std::optional<float> scale;
    /// Milliseconds before the primitive; passed on only together with a scale.
    std::optional<std::int32_t> delay;
};

class VibrationEffectComposition {
public:
    /// Below level 30 nothing happens. Otherwise composes the elements in order and hands the
    /// effect, seen as android.os.VibrationEffect, to the vibrator service. A platform error ends
    /// the attempt (logged); the objects made for it are released either way.
    static void VibrateComposite(std::span<const CompositeVibration> compositeVibrations);

    /// `source` seen as the class named `destClass`; null when the platform refuses (logged).
    static Platform::AndroidHaptics::PlatformObject Cast(Platform::AndroidHaptics::PlatformObject source,
                                                         std::string_view destClass);
    /// The platform's class of that name; null when there is none (logged).
    static Platform::AndroidHaptics::PlatformObject ClassForName(std::string_view className);
};

} // namespace QuillmereGames::VibrationModule::Android
