#pragma once
// The water splash of an animal: its effect objects are on while the animal moves (walks, flees or
// charges) inside a trigger tagged "Lake", and off once it stands, leaves the water or dies. Sits on
// the object whose collider meets the lake. Main thread only.

#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Physics.h"

namespace Kestrine {

class Animal;

class AnimalsSplash : public Engine::Component, public Engine::ITriggerStayHandler, public Engine::ITriggerExitHandler {
public:
    static constexpr std::string_view LakeTag = "Lake";

    bool isParticleActive = false;
    std::vector<Engine::ObjectHandle> splashedList;
    Engine::Handle<Animal> myAnimal;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("splashedList", self.splashedList);
        visit("myAnimal", self.myAnimal);
    }

    void ParticleSetActive(bool isActive);

    void OnTriggerStay(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

protected:
    void FixedUpdate() override;

private:
    bool IsMoving() const;
};

} // namespace Kestrine
