#pragma once
// Level objects the shot activates instead of hunting them: the cage that drops onto the animals
// under it and the gold chest. Each fires at most once: a fired cage's collider is off, so the shot
// cannot target it again.

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/GameEvent.h"

namespace Engine {
class Outline;
class ParticleSystem;
class Renderer;
class Rigidbody;
} // namespace Engine

namespace Kestrine {

/// Anything on the "Trap" layer the shot can set off.
class Trap : public Engine::Component {
public:
    virtual void ActivateTrap() = 0;
};

class CageTrap : public Trap {
public:
    /// Present once any cage of the install has fired; it ends the blinking hint for good.
    static constexpr std::string_view FirstTrapKey = "isFirstTrap";
    static constexpr double DustDelaySeconds = 1.3;
    static constexpr std::int32_t Reward = 200;

    /// Raised when a cage fires; the in-level missions strike their trap mission on it.
    static QuillmereGames::Utilities::GameEvent<> OnTrapActivated;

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

    void ActivateTrap() override;

    Engine::Sequence lightSeq;

protected:
    void Start() override;

private:
    Engine::Sequence dustTimer_;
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

    static constexpr std::int32_t Reward = 150;

    void OpenChest();
};

class ChestTrigger : public Trap {
public:
    Engine::Handle<OpenableChest> openableChest;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("openableChest", self.openableChest);
    }

    void ActivateTrap() override;
};

/// Moves scenery at a constant velocity, in metres per second of game time.
class Movement : public Engine::Component {
public:
    glm::vec3 movementVector{0.0f};

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("movementVector", self.movementVector);
    }

protected:
    void Update() override;
};

} // namespace Kestrine
