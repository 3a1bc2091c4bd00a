#pragma once
// The scripted runner: not a huntable animal but a model that crosses the path as the character
// walks by. The scene hides it with "Init" (a trigger's call by name); when a collider tagged
// "Player" enters the runner's own trigger it is shown, runs to `target` (then to `target2` when
// set) and is removed within 0.2 m of its last point. Main thread only.

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Messages.h"
#include "Engine/Physics/Physics.h"
#include "Foundation/Modules/GameEvent.h"

namespace Engine {
class NavMeshAgent;
} // namespace Engine

namespace Kestrine {

class AnimalAnimationController;

class RunAnimal : public Engine::Component, public Engine::ITriggerEnterHandler, public Engine::IMessageReceiver {
public:
    /// Ground distance to a point at which the runner counts as there.
    static constexpr float ArrivalDistance = 0.2f;

    float speed = 4.0f;
    Engine::ObjectHandle target;
    /// Optional second point; without it the runner is removed at `target`.
    Engine::ObjectHandle target2;
    Engine::Handle<Engine::NavMeshAgent> agent;
    Engine::Handle<AnimalAnimationController> aac;
    /// Raised when the runner sets off.
    QuillmereGames::Utilities::GameEvent<> onTriggerEvent;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit& visit) {
        visit("speed", self.speed);
        visit("target", self.target);
        visit("target2", self.target2);
        visit("agent", self.agent);
        visit("aac", self.aac);
    }

    /// Hides the runner until the player comes by: its health bar and splash go off, and the
    /// model (the object of the first agent among the children) is deactivated.
    void Init();

    void OnTriggerEnter(Engine::Collider* other) override;
    /// Takes "Init".
    bool ReceiveMessage(std::string_view method) override;

protected:
    void FixedUpdate() override;
};

} // namespace Kestrine
