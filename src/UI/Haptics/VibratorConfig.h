#pragma once
// The haptics module's configuration asset ("Config/VibratorConfig"). A default-constructed
// configuration holds the values a new asset gets; the shipped asset is editor data and may differ
// in Enabled, the three Android maps and DefaultVibrationDuration. The two iOS maps are fixed (an
// asset cannot change them).
//
// The module looks up every key of every map. When an authored map lacks a key (or its entry does
// not read), the key gets its new-asset value and the "Vibrator" logger warns once, at load; a key
// that names nothing is ignored with a warning. A field of the wrong kind (a map that is not an
// object) makes the whole asset unreadable, as for every configuration.

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "UI/Haptics/Android/AndroidConstants.h"
#include "UI/Haptics/VibrationPreset.h"
#include "UI/Haptics/VibrationSequence.h"
#include "UI/Haptics/VibrationType.h"
#include "UI/Haptics/iOS/TapticEngine.h"

namespace QuillmereGames::VibrationModule {

class VibratorConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "VibratorConfig";
    /// Milliseconds of the timed vibration that follows a view haptic feedback, in a new asset.
    static constexpr std::int64_t NewAssetVibrationDuration = 150;

    /// The new-asset values.
    VibratorConfig();

    /// A configuration with the new-asset values, for lookups when there is no asset.
    static const VibratorConfig& NewAsset();

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return false; }

    /// Each type to the impact feedback of the same name.
    const std::map<VibrationType, IOS::ImpactFeedback>& IOSImpactFeedbacks() const { return iosImpactFeedbacks; }
    /// Each preset to the notification feedback of the same name.
    const std::map<VibrationPreset, IOS::NotificationFeedback>& IOSNotificationFeedbacks() const {
        return iosNotificationFeedbacks;
    }

    // Lookups; a key a map lacks (only possible when code changed the map) gives its new-asset value.
    IOS::ImpactFeedback ImpactFeedbackFor(VibrationType type) const;
    IOS::NotificationFeedback NotificationFeedbackFor(VibrationPreset preset) const;
    std::vector<VibrationSequence> PresetSteps(VibrationPreset preset) const;
    Android::VibrationEffectConstants EffectFor(VibrationType type) const;
    Android::HapticFeedbackConstants HapticFeedbackFor(Android::VibrationEffectConstants effect) const;

    bool enabled = true;
    /// The steps each preset plays on Android.
    std::map<VibrationPreset, std::vector<VibrationSequence>> AndroidVibrationPresetFallbacks;
    /// The predefined effect each type plays on Android.
    std::map<VibrationType, Android::VibrationEffectConstants> AndroidVibrationEffectFallbacks;
    /// The view feedback that stands in for a predefined effect where the system has none.
    std::map<Android::VibrationEffectConstants, Android::HapticFeedbackConstants> AndroidHapticFeedbackFallbacks;
    /// Milliseconds of the timed vibration that follows a view haptic feedback.
    std::int64_t DefaultVibrationDuration = NewAssetVibrationDuration;

private:
    std::map<VibrationType, IOS::ImpactFeedback> iosImpactFeedbacks;
    std::map<VibrationPreset, IOS::NotificationFeedback> iosNotificationFeedbacks;
};

/// Reads "AutoInitialize", "Enabled", the three Android maps (keys and values by name; a preset's
/// steps as a list of {"VibrationType", "Delay"}) and "DefaultVibrationDuration".
void from_json(const nlohmann::json& json, VibratorConfig& config);
/// Writes the fields an asset holds, in the form from_json reads.
void to_json(nlohmann::json& json, const VibratorConfig& config);

} // namespace QuillmereGames::VibrationModule
