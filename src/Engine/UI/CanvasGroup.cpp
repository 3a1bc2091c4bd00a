#include "Engine/UI/CanvasGroup.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

// The group on `object` that counts: enabled and not being destroyed.
const CanvasGroup* ActiveGroup(const Object* object) {
    const RectTransform* rect = RectTransform::Of(object);
    const CanvasGroup* group = rect != nullptr ? rect->GetCanvasGroup() : object->GetComponent<CanvasGroup>();
    return group != nullptr && group->Enabled() && !group->IsPendingDestroy() ? group : nullptr;
}

} // namespace

bool CanvasGroup::AllowsInteraction(const Object* object) {
    for (const Object* at = object; at != nullptr; at = at->Parent()) {
        if (const CanvasGroup* group = ActiveGroup(at)) {
            if (!group->interactable) {
                return false;
            }
            if (group->ignoreParentGroups) {
                return true;
            }
        }
    }
    return true;
}

float CanvasGroup::EffectiveAlpha(const Object* object) {
    float alpha = 1.0f;
    for (const Object* at = object; at != nullptr; at = at->Parent()) {
        if (const CanvasGroup* group = ActiveGroup(at)) {
            alpha *= group->alpha;
            if (group->ignoreParentGroups) {
                break;
            }
        }
    }
    return std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::Awake() {
    RectTransform* rect = RectTransform::Of(GetObject());
    if (rect == nullptr) {
        rect = GetObject()->AddComponent<RectTransform>();
    }
    if (rect != nullptr && rect->canvasGroup_ == nullptr) {
        rect->canvasGroup_ = this;
        registeredWith_ = rect;
    }
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rect = registeredWith_.Get(); rect != nullptr && rect->canvasGroup_ == this) {
        rect->canvasGroup_ = nullptr;
    }
    registeredWith_.Reset();
}

} // namespace Engine
