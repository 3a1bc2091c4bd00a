/*
 * Turns a pointer release over the area into one onExecute. A release can arrive through the mouse
 * poll in Update or through the pointer-up event; the first to run clears isMouseEnter, and
 * Execute returns at once while it is clear.
 */
#include "Game/Levels/PointerUpHandler.h"

#include "Engine/Core/Input.h"
#include "Engine/Core/ProcessState.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/TutorialBrain.h"

namespace Kestrine {

bool PointerUpHandler::isMouseEnter = false;

namespace {
const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::PointerUpHandler", [] { PointerUpHandler::isMouseEnter = false; });
    return true;
}();
} // namespace

void PointerUpHandler::OnEnable() {
    // The flag is static and outlives any one component, so a value left by an earlier one is
    // dropped here.
    isMouseEnter = false;
}

void PointerUpHandler::OnPointerEnter(Engine::PointerEventData&) {
    isMouseEnter = true;
}

void PointerUpHandler::OnPointerExit(Engine::PointerEventData&) {
    isMouseEnter = false;
}

void PointerUpHandler::Update() {
    if (isMouseEnter && Engine::Input::GetKeyUp(Engine::KeyCode::Mouse0) && LevelsBrain::isGamePlay) {
        Execute();
    }
}

void PointerUpHandler::Execute() {
    if (!isMouseEnter) {
        return;
    }
    TutorialBrain::JumpOnFirstLevel(2);
    onExecute.Raise();
    // Cleared after Raise, so listeners of onExecute still see the flag set.
    isMouseEnter = false;
}

void PointerUpHandler::Execute(Engine::PointerEventData&) {
    Execute();
    isMouseEnter = false;
}

} // namespace Kestrine
