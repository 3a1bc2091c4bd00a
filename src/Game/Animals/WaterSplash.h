#pragma once
// The family of water splashes: the owner's effect objects are on while the owner moves inside a
// trigger tagged "Lake", and off once it leaves the water or stands still (checked every physics
// step), or once the owner is out of play. The members say what moving and out of play mean for
// their owner. Sits on an object that takes part in trigger overlaps (a collider with a body).
// Main thread only.

#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"

namespace Kestrine {

class WaterSplash : public Engine::Component, public Engine::ITriggerStayHandler, public Engine::ITriggerExitHandler {
public:
    static constexpr std::string_view LakeTag = "Lake";

    bool isParticleActive = false;
    std::vector<Engine::ObjectHandle> splashedList;

    void ParticleSetActive(bool isActive);

    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

protected:
    void FixedUpdate() override;

    virtual bool IsMoving() const = 0;
    /// The effects go off for good while this holds; never, unless a member says otherwise.
    virtual bool IsOutOfPlay() const { return false; }
};

} // namespace Kestrine
