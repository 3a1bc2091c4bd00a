/*
 * Raycasts the interface at pointer 0's position and looks for a hit whose object is on the UI
 * layer. Without such a pointer the answer is false.
 */
#include "Game/Startup/GameUtilities.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"

namespace Kestrine {

bool GameUtilities::IsPointerOverUIObject() {
    const Engine::PointerEventData* primary = Engine::EventSystem::Pointer(0);
    if (primary == nullptr) {
        return false;
    }
    // All hits are walked, because an element on another layer may come before one on UI.
    for (const Engine::Graphic* hit : Engine::EventSystem::RaycastAll(primary->position)) {
        const Engine::Object* object = hit->GetObject();
        if (object != nullptr && object->Layer() == Engine::Layers::UI) {
            return true;
        }
    }
    return false;
}

} // namespace Kestrine
