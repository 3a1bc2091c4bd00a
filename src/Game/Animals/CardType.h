/*
 * Defines the four card looks with fixed numbers and gives each one its name for
 * Engine::EnumNames.
 */
#pragma once
// The look of a species' card in the trophy room.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class CardType : std::int32_t { Wood = 0, Bronze = 1, Silver = 2, Gold = 3 };

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::CardType> {
    // The count goes with the enum: a fifth value needs a row here and a count of 5, and a row
    // added without raising the count does not compile.
    static constexpr std::array<Engine::EnumName<Kestrine::CardType>, 4> values{{{"Wood", Kestrine::CardType::Wood},
                                                                                 {"Bronze", Kestrine::CardType::Bronze},
                                                                                 {"Silver", Kestrine::CardType::Silver},
                                                                                 {"Gold", Kestrine::CardType::Gold}}};
};
