#pragma once
// The base of every animal of a level. Declared with the fields the level system reads (what kind
// of animal it is, how much life it has left); the animals' behaviour is built on it later.

#include <cstdint>

#include "Engine/Core/Component.h"

namespace Kestrine {

enum class AnimalType : std::int32_t { PassiveAnimal = 0, MainAnimal = 1, FailAnimal = 2 };

class Animal : public Engine::Component {
public:
    AnimalType animalType = AnimalType::PassiveAnimal;
    /// Remaining life; the animal is dead at 0 or less.
    std::int32_t lifeCount = 1;

    bool isDeath() const { return lifeCount <= 0; }
};

} // namespace Kestrine
