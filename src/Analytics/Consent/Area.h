#pragma once
// Where the player is, as far as data-usage consent is concerned.

#include <array>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

enum class Area : int { Safe = 0, EuropeEconomicArea = 1, California = 2 };

constexpr auto EnumNameTable(Area) {
    return std::to_array<Utilities::EnumEntry<Area>>(
        {{Area::Safe, "Safe"}, {Area::EuropeEconomicArea, "EuropeEconomicArea"}, {Area::California, "California"}});
}

} // namespace QuillmereGames::DataUsageConsentModule
