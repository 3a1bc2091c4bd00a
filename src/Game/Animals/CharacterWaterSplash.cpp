/*
 * Reads the character's isWalk flag for WaterSplash; with no character, nothing counts as moving.
 */
#include "Game/Animals/CharacterWaterSplash.h"

#include "Game/Character/Character.h"

namespace Kestrine {

bool CharacterWaterSplash::IsMoving() const {
    const Character* character = myCharacter.Get();
    return character != nullptr && character->isWalk;
}

} // namespace Kestrine
