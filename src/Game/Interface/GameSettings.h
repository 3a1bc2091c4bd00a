#pragma once
// The player's own settings: look sensitivity, sound volume and vibration, kept in the engine's
// preference store and announced on every write (also when the value did not change). Sensitivity
// and volume are cached after the first read; 0 stands for "not read yet", so a stored 0 is read
// from the store again each time. Vibration is never cached: only a stored 1 means on. No range
// check here; the settings popup clamps before it writes. Main thread only.

#include <string_view>

#include "Engine/Core/Event.h"

namespace Kestrine {

class GameSettings {
public:
    static constexpr std::string_view SensitivityKey = "settings_sensitivity";
    static constexpr std::string_view VolumeKey = "settings_volume";
    static constexpr std::string_view CanVibrateKey = "settings_vibrate";

    static float Sensitivity();
    static void Sensitivity(float value);
    static float Volume();
    static void Volume(float value);
    static bool CanVibrate();
    static void CanVibrate(bool value);

    static Engine::Event<float>& OnSensitivityChanged();
    static Engine::Event<float>& OnVolumeChanged();
    static Engine::Event<bool>& OnCanVibrateChanged();
};

} // namespace Kestrine
