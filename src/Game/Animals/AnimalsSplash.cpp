/*
 * Answers WaterSplash's questions from the state of the animal behind myAnimal; when that handle
 * is empty, the animal counts neither as moving nor as out of play.
 */
#include "Game/Animals/AnimalsSplash.h"

#include "Game/Animals/Animal.h"

namespace Kestrine {

bool AnimalsSplash::IsMoving() const {
    const Animal* animal = myAnimal.Get();
    if (animal == nullptr) {
        return false;
    }
    const AnimalMoveState state = animal->animalMoveMoveState;
    return state == AnimalMoveState::Walk || state == AnimalMoveState::Run || state == AnimalMoveState::Attack;
}

bool AnimalsSplash::IsOutOfPlay() const {
    const Animal* animal = myAnimal.Get();
    return animal != nullptr && animal->isDeath();
}

} // namespace Kestrine
