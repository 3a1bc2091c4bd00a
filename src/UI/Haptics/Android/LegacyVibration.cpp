#include "UI/Haptics/Android/LegacyVibration.h"

#include "UI/Haptics/Android/CommonClasses.h"

namespace QuillmereGames::VibrationModule::Android {

bool LegacyVibration::VibrateInternal(std::int64_t milliseconds) {
    if (!CommonClasses::HasVibrator()) {
        return false;
    }
    const PlatformObject service = CommonClasses::VibratorService();
    return CommonClasses::Call("vibrate", false, [&] {
        CommonClasses::Bridge().Vibrate(service, milliseconds);
        return true;
    });
}

bool LegacyVibration::VibrateInternal(std::span<const std::int64_t> pattern, int repeat) {
    if (!CommonClasses::HasVibrator()) {
        return false;
    }
    const PlatformObject service = CommonClasses::VibratorService();
    return CommonClasses::Call("vibrate", false, [&] {
        CommonClasses::Bridge().Vibrate(service, pattern, repeat);
        return true;
    });
}

} // namespace QuillmereGames::VibrationModule::Android
