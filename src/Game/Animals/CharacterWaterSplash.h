#pragma once
// Water splashes at the character's feet: on while it walks through a trigger tagged "Lake", off as
// soon as it stands still or leaves the water (see WaterSplash). Main thread only.

#include "Engine/Core/Handle.h"
#include "Game/Animals/WaterSplash.h"

namespace Kestrine {

class Character;

class CharacterWaterSplash : public WaterSplash {
public:
    Engine::Handle<Character> myCharacter;

protected:
    bool IsMoving() const override;
};

} // namespace Kestrine
