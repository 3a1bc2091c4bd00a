#pragma once
// Settings shared by an object and everything below it: an alpha multiplier, whether the widgets
// below accept input (interactable) and whether their graphics catch pointer hits (blocks
// raycasts). Groups nest: a group takes its parents' settings along unless it ignores them. A
// disabled group has no effect. Main thread only.

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {

class RectTransform;

class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// False when an enabled group on `object` or above it (up to one that ignores its parents)
    /// is not interactable.
    static bool AllowsInteraction(const Object* object);
    /// The product of the enabled groups' alphas from `object` up (same stopping rule), clamped.
    static float EffectiveAlpha(const Object* object);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Handle<RectTransform> registeredWith_;
};

} // namespace Engine
