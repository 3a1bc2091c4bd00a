#pragma once
// Short haptic patterns that mean something to the player; written by name in configuration assets
// and log lines ("Vibration preset: Warning"). The numbers are stable.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::VibrationModule {

enum class VibrationPreset : std::int32_t {
    Warning = 0,
    Error = 1,
    Success = 2,
};

constexpr auto EnumNameTable(VibrationPreset) {
    using Entry = Utilities::EnumEntry<VibrationPreset>;
    return std::to_array<Entry>({
        {VibrationPreset::Warning, "Warning"},
        {VibrationPreset::Error, "Error"},
        {VibrationPreset::Success, "Success"},
    });
}

} // namespace QuillmereGames::VibrationModule
