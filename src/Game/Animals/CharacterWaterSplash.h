#pragma once
// Water splashes at the character's feet: on while it walks through a trigger tagged "Lake", off as
// soon as it stands still or leaves the water. Sits on an object of the character that takes part
// in trigger overlaps (a collider with a body). Main thread only.

#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"

namespace Kestrine {

class Character;

class CharacterWaterSplash : public Engine::Component,
                             public Engine::ITriggerStayHandler,
                             public Engine::ITriggerExitHandler {
public:
    static constexpr std::string_view LakeTag = "Lake";

    bool isParticleActive = false;
    std::vector<Engine::ObjectHandle> splashedList;
    Engine::Handle<Character> myCharacter;

    void ParticleSetActive(bool isActive);

    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

protected:
    void FixedUpdate() override;

private:
    bool IsMoving() const;
};

} // namespace Kestrine
