/*
 * Checks the widget's own flag first, so a switched-off widget never asks its canvas groups.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/UI/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetObject());
}

} // namespace Engine
