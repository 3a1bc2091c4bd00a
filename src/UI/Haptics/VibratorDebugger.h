#pragma once
// The haptics module's entries for the diagnostics panel: the shared ones, the read-only view
// "CanVibrate", and buttons for every type, preset, predefined effect and view feedback.

#include "Foundation/Modules/ModuleDebugger.h"
#include "UI/Haptics/Vibrator.h"
#include "UI/Haptics/VibratorConfig.h"

namespace QuillmereGames::VibrationModule {

class VibratorDebugger final : public ModuleDebugger<VibratorDebugger, Vibrator, VibratorConfig> {
    friend class ModuleDebugger<VibratorDebugger, Vibrator, VibratorConfig>;

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    VibratorDebugger() = default;
};

} // namespace QuillmereGames::VibrationModule
