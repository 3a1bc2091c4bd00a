#pragma once
// The part of an animal a shot hits; All stands for a hit that names no organ.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class OrganType : std::int32_t { Brain = 0, Heart = 1, Lung = 2, All = 3 };

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::OrganType> {
    static constexpr std::array<Engine::EnumName<Kestrine::OrganType>, 4> values{{{"Brain", Kestrine::OrganType::Brain},
                                                                                  {"Heart", Kestrine::OrganType::Heart},
                                                                                  {"Lung", Kestrine::OrganType::Lung},
                                                                                  {"All", Kestrine::OrganType::All}}};
};
