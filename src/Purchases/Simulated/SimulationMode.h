#pragma once
// How the simulated purchasing service answers one kind of request: at once or after the
// configured delay, with success or failure. The numbers are stored in the configuration asset.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TradwellModule {

enum class SimulationMode : std::int32_t { Ok = 0, Fail = 1, OkDelayed = 2, FailDelayed = 3 };

constexpr auto EnumNameTable(SimulationMode) {
    return std::to_array<Utilities::EnumEntry<SimulationMode>>({{SimulationMode::Ok, "Ok"},
                                                                {SimulationMode::Fail, "Fail"},
                                                                {SimulationMode::OkDelayed, "OkDelayed"},
                                                                {SimulationMode::FailDelayed, "FailDelayed"}});
}

} // namespace QuillmereGames::TradwellModule
