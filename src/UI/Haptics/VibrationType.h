#pragma once
// The strengths of a haptic signal game code asks for; written by name in configuration assets and
// log lines ("Vibrated: Light"). The numbers are stable.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::VibrationModule {

enum class VibrationType : std::int32_t {
    Soft = 0,
    Selection = 1,
    Light = 2,
    Medium = 3,
    Rigid = 4,
    Heavy = 5,
};

constexpr auto EnumNameTable(VibrationType) {
    using Entry = Utilities::EnumEntry<VibrationType>;
    return std::to_array<Entry>({
        {VibrationType::Soft, "Soft"},
        {VibrationType::Selection, "Selection"},
        {VibrationType::Light, "Light"},
        {VibrationType::Medium, "Medium"},
        {VibrationType::Rigid, "Rigid"},
        {VibrationType::Heavy, "Heavy"},
    });
}

} // namespace QuillmereGames::VibrationModule
