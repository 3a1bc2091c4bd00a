#pragma once
// What an animal is doing. Hit is declared for the stored numbering and never entered.

#include <array>
#include <cstdint>

#include "Engine/Json/EnumNames.h"

namespace Kestrine {

enum class AnimalMoveState : std::int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Hit = 3,
    Attack = 4,
    Death = 5,
    AttackBreak = 6,
};

} // namespace Kestrine

template <>
struct Engine::EnumNames<Kestrine::AnimalMoveState> {
    static constexpr std::array<Engine::EnumName<Kestrine::AnimalMoveState>, 7> values{
        {{"Idle", Kestrine::AnimalMoveState::Idle},
         {"Walk", Kestrine::AnimalMoveState::Walk},
         {"Run", Kestrine::AnimalMoveState::Run},
         {"Hit", Kestrine::AnimalMoveState::Hit},
         {"Attack", Kestrine::AnimalMoveState::Attack},
         {"Death", Kestrine::AnimalMoveState::Death},
         {"AttackBreak", Kestrine::AnimalMoveState::AttackBreak}}};
};
