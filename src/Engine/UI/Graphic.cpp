/*
 * Ties a graphic to its object's RectTransform: Awake claims the graphic_ slot there and remembers
 * the rectangle in registeredWith_, and OnDestroy gives the slot back.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetObject());
}

void Graphic::Awake() {
    RectTransform* rect = RectTransform::Of(GetObject());
    if (rect == nullptr) {
        rect = GetObject()->AddComponent<RectTransform>();
    }
    if (rect == nullptr) {
        return;
    }
    // The first graphic keeps the slot. A later one returns before setting registeredWith_, so
    // destroying it leaves the first one's claim alone.
    if (rect->graphic_ != nullptr && rect->graphic_ != this) {
        DeviceLog::Warning("An object holds one graphic; the second one on \"" + GetObject()->Name() +
                           "\" catches no pointer hits");
        return;
    }
    rect->graphic_ = this;
    registeredWith_ = rect;
}

void Graphic::OnDestroy() {
    if (RectTransform* rect = registeredWith_.Get(); rect != nullptr && rect->graphic_ == this) {
        rect->graphic_ = nullptr;
    }
    registeredWith_.Reset();
}

} // namespace Engine
