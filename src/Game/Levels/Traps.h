#pragma once
// Level objects the shot activates instead of hunting them: the cage that drops onto the animals
// under it and the gold chest. Declared with the fields their level objects set; the activation
// is built on them later.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {
class Outline;
class ParticleSystem;
class Renderer;
class Rigidbody;
} // namespace Engine

namespace Kestrine {

/// Anything on the "Trap" layer the shot can set off.
class Trap : public Engine::Component {};

class CageTrap : public Trap {
public:
    /// Kinematic until the trap fires.
    Engine::Handle<Engine::Rigidbody> rb;
    /// The cage's trigger area.
    Engine::Handle<Engine::Renderer> mr;
    Engine::Handle<Engine::ParticleSystem> particle;
    Engine::Handle<Engine::Outline> outline;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("rb", self.rb);
        visit("mr", self.mr);
        visit("particle", self.particle);
        visit("outline", self.outline);
    }
};

class OpenableChest : public Engine::Component {
public:
    Engine::ObjectHandle targetPoint;
    Engine::ObjectHandle pointer;
    Engine::Handle<Engine::ParticleSystem> goldParticle;
    bool isOpen = false;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("targetPoint", self.targetPoint);
        visit("pointer", self.pointer);
        visit("goldParticle", self.goldParticle);
        visit("isOpen", self.isOpen);
    }
};

class ChestTrigger : public Trap {
public:
    Engine::Handle<OpenableChest> openableChest;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("openableChest", self.openableChest);
    }
};

} // namespace Kestrine
