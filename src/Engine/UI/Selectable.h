#pragma once
// The base of widgets that take input. A selectable is interactable when its own flag is set and no
// canvas group above it forbids interaction; it reacts only while it is active and enabled. Main
// thread only.

#include "Engine/Core/Component.h"

namespace Engine {

class Selectable : public Component {
public:
    bool interactable = true;

    /// The own flag and every canvas group above.
    bool IsInteractable() const;
    /// Active, enabled and interactable: the widget takes input now.
    bool AcceptsInput() const { return IsActiveAndEnabled() && !IsPendingDestroy() && IsInteractable(); }
};

} // namespace Engine
