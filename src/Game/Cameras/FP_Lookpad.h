#pragma once
// The invisible full-screen pad the player drags on to aim. It hears its object's pointer events
// (press, drag, end of drag) and turns the finger's movement into a look speed once per frame;
// LookInput gives that speed over the current delta time. A press without a drag keeps it pressed
// until a later drag ends, as the pad does not listen to the pointer's release. Its object stays
// off the "UI" layer, so the shot does not read a touch on it as a touch on the interface. A scene
// singleton. Main thread only.

#include <glm/vec2.hpp>

#include "Engine/Core/Handle.h"
#include "Game/Startup/Singleton.h"

namespace Engine {
class CanvasGroup;
class EventTrigger;
struct PointerEventData;
} // namespace Engine

namespace Kestrine {

class FP_Lookpad : public Helpers::Singleton<FP_Lookpad> {
public:
    /// Pixels per second.
    glm::vec2 touchInput{0.0f};
    /// The pointer's position at the last frame.
    glm::vec2 prevDelta{0.0f};
    /// The pointer's position now.
    glm::vec2 dragInput{0.0f};
    bool isPressed = false;
    Engine::Handle<Engine::EventTrigger> eventTrigger;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;

    /// touchInput over the current delta time (the step's inside a physics step).
    glm::vec2 LookInput() const;
    bool IsPressed() const { return isPressed; }

protected:
    void Start() override;
    void Update() override;
};

/// The pad the look input reads.
struct Inputs {
    Engine::Handle<FP_Lookpad> lookPad;
};

/// Where the camera manager reads the look input: the pad on its own object. A scene singleton.
class FP_Input : public Helpers::Singleton<FP_Input> {
public:
    Inputs mobileInputs;

    /// The pad's input, or zero when the object has no pad.
    glm::vec2 LookInput();
};

} // namespace Kestrine
