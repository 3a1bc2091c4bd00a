#pragma once
// A short camera shot on the way between stations: the first time the player walks in, the trigger
// switches its virtual camera on, walks the character at the shot's own speed for as long as the
// shot's clip lasts, then gives the speed back and switches the camera off. Fires once. Main thread.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Physics/Physics.h"
#include "Foundation/Modules/GameEvent.h"

namespace Engine {
class AnimationPlayer;
class VirtualCamera;
} // namespace Engine

namespace Kestrine {

class OnTriggerCamera : public Engine::Component, public Engine::ITriggerEnterHandler {
public:
    Engine::Handle<Engine::VirtualCamera> cvcCamera;
    /// A single-clip player: its clip's length is the shot's.
    Engine::Handle<Engine::AnimationPlayer> soloAnimation;
    float characterSpeed = 0.0f;
    float characterOriginalSpeed = 0.0f;
    QuillmereGames::Utilities::GameEvent<> OnTriggerEvent;

    void OnTriggerEnter(Engine::Collider* other) override;
};

} // namespace Kestrine
