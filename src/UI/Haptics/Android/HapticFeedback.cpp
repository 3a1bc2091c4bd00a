#include "UI/Haptics/Android/HapticFeedback.h"

#include "UI/Haptics/Android/CommonClasses.h"

namespace QuillmereGames::VibrationModule::Android {

bool HapticFeedback::Feedback(HapticFeedbackConstants key) {
    const bool overrideGlobalSetting = CommonClasses::SupportOverrideGlobalSetting();
    const PlatformObject view = CommonClasses::PlayerView();
    return CommonClasses::Call("performHapticFeedback", false, [&] {
        // The platform's own answer says whether the view played it, which does not change what
        // the caller does next; only a failed call does.
        if (overrideGlobalSetting) {
            CommonClasses::Bridge().PerformHapticFeedback(view, Value(key),
                                                          HapticFeedbackApi::FLAG_IGNORE_GLOBAL_SETTING);
        } else {
            CommonClasses::Bridge().PerformHapticFeedback(view, Value(key));
        }
        return true;
    });
}

} // namespace QuillmereGames::VibrationModule::Android
