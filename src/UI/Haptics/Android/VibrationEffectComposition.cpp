#include "UI/Haptics/Android/VibrationEffectComposition.h"

#include <vector>

#include "Platform/AndroidHaptics/AndroidVibrationConstants.h"
#include "UI/Haptics/Android/CommonClasses.h"

namespace QuillmereGames::VibrationModule::Android {

namespace {

using Platform::AndroidHaptics::AndroidNames;

// Releases, at the end of a composite attempt, every object made for it.
class Releases {
public:
    explicit Releases(IAndroidVibrationBridge& bridge) : bridge_(bridge) {}
    Releases(const Releases&) = delete;
    Releases& operator=(const Releases&) = delete;
    ~Releases() {
        for (const PlatformObject object : objects_) {
            CommonClasses::Call("release", false, [&] {
                bridge_.Release(object);
                return true;
            });
        }
    }

    void Add(PlatformObject object) {
        if (object) {
            objects_.push_back(object);
        }
    }

private:
    IAndroidVibrationBridge& bridge_;
    std::vector<PlatformObject> objects_;
};

} // namespace

PlatformObject VibrationEffectComposition::ClassForName(std::string_view className) {
    return CommonClasses::Call("forName", PlatformObject{},
                               [&] { return CommonClasses::Bridge().ClassForName(className); });
}

PlatformObject VibrationEffectComposition::Cast(PlatformObject source, std::string_view destClass) {
    const PlatformObject target = ClassForName(destClass);
    if (!target) {
        return {};
    }
    return CommonClasses::Call("cast", PlatformObject{}, [&] { return CommonClasses::Bridge().Cast(source, target); });
}

void VibrationEffectComposition::VibrateComposite(std::span<const CompositeVibration> compositeVibrations) {
    if (!CommonClasses::SupportVibrationCompositionEffect()) {
        return;
    }
    const PlatformObject effectClass = CommonClasses::VibrationEffectClass();
    const PlatformObject service = CommonClasses::VibratorService();
    if (!effectClass || !service) {
        return;
    }
    auto& bridge = CommonClasses::Bridge();
    Releases releases(bridge);

    const PlatformObject composition =
        CommonClasses::Call("startComposition", PlatformObject{}, [&] { return bridge.StartComposition(effectClass); });
    if (!composition) {
        return;
    }
    releases.Add(composition);
    for (const CompositeVibration& item : compositeVibrations) {
        const int primitive = Value(item.PrimitiveID);
        const bool added = CommonClasses::Call("addPrimitive", false, [&] {
            if (!item.scale) {
                bridge.AddPrimitive(composition, primitive);
            } else if (!item.delay) {
                bridge.AddPrimitive(composition, primitive, *item.scale);
            } else {
                bridge.AddPrimitive(composition, primitive, *item.scale, *item.delay);
            }
            return true;
        });
        if (!added) {
            return;
        }
    }
    const PlatformObject composed =
        CommonClasses::Call("compose", PlatformObject{}, [&] { return bridge.Compose(composition); });
    if (!composed) {
        return;
    }
    releases.Add(composed);
    const PlatformObject effect = Cast(composed, AndroidNames::VibrationEffectClass);
    if (!effect) {
        return;
    }
    if (effect != composed) {
        releases.Add(effect);
    }
    CommonClasses::Call("vibrate", false, [&] {
        bridge.Vibrate(service, effect);
        return true;
    });
}

} // namespace QuillmereGames::VibrationModule::Android
