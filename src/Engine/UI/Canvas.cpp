#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

const bool registered = [] {
    ProcessState::Register("Engine::Canvas", [] { EnabledList().clear(); });
    return true;
}();

// Keeps draw order: by sorting order, then by the order in which canvases were enabled.
void Insert(Canvas* canvas) {
    auto& list = EnabledList();
    const auto at = std::upper_bound(list.begin(), list.end(), canvas->SortingOrder(),
                                     [](int order, const Canvas* c) { return order < c->SortingOrder(); });
    list.insert(at, canvas);
}

void Remove(Canvas* canvas) {
    std::erase(EnabledList(), canvas);
}

} // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == sortingOrder_) {
        return;
    }
    const bool listed = std::find(EnabledList().begin(), EnabledList().end(), this) != EnabledList().end();
    if (listed) {
        Remove(this);
    }
    sortingOrder_ = order;
    if (listed) {
        Insert(this);
    }
}

std::span<Canvas* const> Canvas::EnabledCanvases() {
    return EnabledList();
}

bool Canvas::IsRoot() const {
    const Object* object = GetObject();
    if (object == nullptr) {
        return false;
    }
    for (const Object* at = object->Parent(); at != nullptr; at = at->Parent()) {
        if (at->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::Awake() {
    RectTransform* rect = RectTransform::Of(GetObject());
    if (rect == nullptr) {
        rect = GetObject()->AddComponent<RectTransform>();
    }
    if (rect != nullptr && IsRoot()) {
        rect->Stretch();
        rect->pivot = glm::vec2(0.5f);
    }
}

void Canvas::OnEnable() {
    Insert(this);
}

void Canvas::OnDisable() {
    Remove(this);
}

} // namespace Engine
