#pragma once
// Turns a dead animal's model into a ragdoll: the model's animator goes, and each listed body
// becomes solid, simulated and pushed once. The scene binds RagdollAnimal (to the death, for
// example); while the component is on the model, a kill keeps the animal's colliders for it.
// Main thread only.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Animator;
class Rigidbody;
} // namespace Engine

namespace Kestrine {

class AnimalRagdollController : public Engine::Component {
public:
    Engine::Handle<Engine::Animator> animatorRagdoll;
    std::vector<Engine::Handle<Engine::Rigidbody>> rigidbodyList;
    float addForceValue = 0.0f;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("animatorRagdoll", self.animatorRagdoll);
        visit("rigidbodyList", self.rigidbodyList);
        visit("addForceValue", self.addForceValue);
    }

    void RagdollAnimal();
};

} // namespace Kestrine
