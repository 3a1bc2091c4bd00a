#pragma once
// The haptics module: short haptic signals by strength (VibrationType) or by meaning
// (VibrationPreset). On Android a request plays the platform's predefined effect where the system
// has them (level 29 and above) and a view haptic feedback followed by a timed vibration below; on
// iOS it goes to the haptic engine's entry points, which do nothing in this build; anywhere else
// it is only written to the debug log ("Vibrated: Light", "Vibration preset: Warning").
//
//     if (Vibrator::CanVibrate() && GameSettings::CanVibrate()) {
//         Vibrator::Vibrate(VibrationType::Heavy);
//     }
//
// Every call site asks both Vibrator::CanVibrate and the player's setting first. A preset on
// Android plays its steps on real time through delayed calls, so it plays while the game is paused
// or in slow motion; each step checks Enabled when it comes. The module starts from the start-up
// chain (or its launch entry when the asset says AutoInitialize) and is ready at once; requests do
// not wait for it. Platform errors never reach the caller. Main thread.

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Module.h"
#include "UI/Haptics/VibrationPreset.h"
#include "UI/Haptics/VibrationSequence.h"
#include "UI/Haptics/VibrationType.h"
#include "UI/Haptics/VibratorConfig.h"

namespace QuillmereGames::VibrationModule {

class VibratorDebugger;

class Vibrator final : public Module<Vibrator, VibratorConfig, VibratorDebugger> {
    friend class Module<Vibrator, VibratorConfig, VibratorDebugger>;

public:
    static constexpr std::string_view ClassName = "Vibrator";
    /// The launch entry's name (Engine::Launch).
    static constexpr std::string_view LaunchEntryName = ClassName;

    using Module::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return logger_; }

    /// The configuration's Enabled, read once and kept; false while there is no configuration.
    static bool Enabled();
    /// Sets the kept value for this run only: the configuration and saved data stay as they are.
    static void Enabled(bool value);

    /// On Android, whether the phone has a vibrator; false everywhere else.
    static bool CanVibrate();

    /// One signal of that strength; nothing when not Enabled.
    static void Vibrate(VibrationType type);
    /// The preset's pattern; nothing when not Enabled.
    static void VibratePreset(VibrationPreset preset);
    /// Plays each step at the sum of its own delay and those of the steps before it (a negative sum
    /// counts as 0), in real time. Nothing when not Enabled.
    static void VibrateSequence(std::span<const VibrationSequence> sequence);

protected:
    /// Ready at once.
    void Initialize(SetResult setResult) override;

private:
    Vibrator();

    /// The configuration, or the new-asset values when there is none.
    static const VibratorConfig& Settings(std::shared_ptr<VibratorConfig>& holder);
    static void VibrateAndroid(const VibratorConfig& config, VibrationType type);

    std::shared_ptr<Logging::ILog> logger_;
    // Owns the waiting steps of sequences: they go with the module.
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::VibrationModule

// The debugger completes the module's type for whoever starts it (its launch entry and the tests).
#include "UI/Haptics/VibratorDebugger.h"
