/*
 * Turns pointer positions into a look speed and back into a movement per step. The listeners only
 * record positions and the pressed state; Update derives the speed once per frame, and LookInput
 * scales it by the delta time in force at the call. FP_Input hands on the value of the pad beside
 * it.
 */
#include "Game/Cameras/FP_Lookpad.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventTrigger.h"

namespace Kestrine {

glm::vec2 FP_Lookpad::LookInput() const {
    // A 12 pixel drag in a 0.02 s frame is 600 pixels per second; read in a 0.01 s step it gives
    // 6.
    return touchInput * static_cast<float>(Engine::Time::DeltaTime());
}

void FP_Lookpad::Start() {
    if (Engine::EventTrigger* trigger = eventTrigger.Get()) {
        trigger->AddListener(
            Engine::EventTriggerType::PointerDown,
            [this](Engine::PointerEventData& data) {
                isPressed = true;
                // Both positions start at the touch, so the distance from the previous touch is
                // not read as a drag.
                prevDelta = data.position;
                dragInput = data.position;
            },
            GetLifetime());
        trigger->AddListener(
            Engine::EventTriggerType::Drag, [this](Engine::PointerEventData& data) { dragInput = data.position; },
            GetLifetime());
        trigger->AddListener(
            Engine::EventTriggerType::EndDrag,
            [this](Engine::PointerEventData&) {
                isPressed = false;
                touchInput = glm::vec2(0.0f);
                // A drag that ended within one frame would still read as a speed in the next.
                prevDelta = dragInput;
            },
            GetLifetime());
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
    }
}

void FP_Lookpad::Update() {
    const auto deltaTime = static_cast<float>(Engine::Time::DeltaTime());
    // A paused frame has no speed to give (and would divide by zero).
    touchInput = deltaTime > 0.0f ? (dragInput - prevDelta) / deltaTime : glm::vec2(0.0f);
    prevDelta = dragInput;
}

glm::vec2 FP_Input::LookInput() {
    mobileInputs.lookPad = Engine::Handle<FP_Lookpad>(GetComponent<FP_Lookpad>());
    const FP_Lookpad* pad = mobileInputs.lookPad.Get();
    return pad != nullptr ? pad->LookInput() : glm::vec2(0.0f);
}

} // namespace Kestrine
