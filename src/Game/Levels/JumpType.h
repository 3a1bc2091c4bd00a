/*
 * Defines the kinds of link crossing and the table that pairs each with its text name. A new kind
 * needs an enumerator, a table entry and a case in AgentLinkMover::MethodFor, which otherwise
 * treats it as a parabola.
 */
#pragma once
// How the character crosses a navigation link; the name is what records hold.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class JumpType : std::int32_t {
    Walk = 0,
    Fly = 1,
    Jump = 2,
    Fall = 3,
    Climb = 4,
    Hurdle = 5,
    Teleport = 6,
    Diving = 7,
    Rolling = 8
};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::JumpType> {
    // The size is written out, so it has to grow with the list.
    static constexpr std::array<Engine::EnumName<Kestrine::JumpType>, 9> values{
        {{"Walk", Kestrine::JumpType::Walk},
         {"Fly", Kestrine::JumpType::Fly},
         {"Jump", Kestrine::JumpType::Jump},
         {"Fall", Kestrine::JumpType::Fall},
         {"Climb", Kestrine::JumpType::Climb},
         {"Hurdle", Kestrine::JumpType::Hurdle},
         {"Teleport", Kestrine::JumpType::Teleport},
         {"Diving", Kestrine::JumpType::Diving},
         {"Rolling", Kestrine::JumpType::Rolling}}};
};
