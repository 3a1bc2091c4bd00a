#pragma once
// The gender of a level's main target, shown on the next-level card.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class AnimalGender : std::int32_t { Male = 0, Female = 1 };

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AnimalGender> {
    static constexpr std::array<Engine::EnumName<Kestrine::AnimalGender>, 2> values{
        {{"Male", Kestrine::AnimalGender::Male}, {"Female", Kestrine::AnimalGender::Female}}};
};
