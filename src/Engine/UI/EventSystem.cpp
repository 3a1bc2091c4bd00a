#include "Engine/UI/EventSystem.h"

#include <array>
#include <cmath>
#include <vector>

#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Screen.h"

namespace Engine {

namespace {

struct PointerState {
    PointerEventData data;
    bool down = false;
};

struct State {
    std::array<PointerState, EventSystem::MaxPointers> pointers;
    float dragThreshold = EventSystem::DefaultDragThreshold;
};

State& GetState() {
    static State state;
    return state;
}

const bool registered = [] {
    ProcessState::Register("Engine::EventSystem", [] { GetState() = State(); });
    return true;
}();

PointerState* Find(int pointerId) {
    if (pointerId < 0 || pointerId >= EventSystem::MaxPointers) {
        return nullptr;
    }
    return &GetState().pointers[static_cast<std::size_t>(pointerId)];
}

/// The pointer a report is for, or null when the report does not count (unknown id, or a second
/// touch while multi-touch is off).
PointerState* Reported(int pointerId) {
    if (pointerId != 0 && !Input::MultiTouchEnabled()) {
        return nullptr;
    }
    return Find(pointerId);
}

// --- Hit test -------------------------------------------------------------------------------------

bool GroupBlocks(const RectTransform* rect, bool inherited) {
    const CanvasGroup* group = rect != nullptr ? rect->GetCanvasGroup() : nullptr;
    if (group == nullptr || !group->Enabled() || group->IsPendingDestroy()) {
        return inherited;
    }
    return group->ignoreParentGroups ? group->blocksRaycasts : inherited && group->blocksRaycasts;
}

/// The graphics under `point` in this subtree, topmost first: into `all` when given (every one),
/// else only the first, which is answered.
Graphic* Visit(const Object& object, const Placement2D& parentWorld, const Rect& parentRect, bool blocks,
               glm::vec2 point, std::vector<Graphic*>* all) {
    if (!object.ActiveSelf() || object.IsPendingDestroy()) {
        return nullptr;
    }
    const RectTransform* rect = RectTransform::Of(&object);
    Placement2D world = parentWorld;
    Rect own = parentRect;
    if (rect != nullptr) {
        world = parentWorld.Then(rect->LocalPlacement(parentRect));
        own = rect->RectIn(parentRect);
    }
    blocks = GroupBlocks(rect, blocks);
    const auto children = object.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        if (Graphic* hit = Visit(*children[i], world, own, blocks, point, all)) {
            return hit;
        }
    }
    if (!blocks || rect == nullptr) {
        return nullptr;
    }
    Graphic* graphic = rect->GetGraphic();
    if (graphic == nullptr || !graphic->raycastTarget || !graphic->IsActiveAndEnabled() ||
        graphic->IsPendingDestroy()) {
        return nullptr;
    }
    glm::vec2 local;
    if (!world.Inverse(point, local) || !own.Contains(local)) {
        return nullptr;
    }
    if (all != nullptr) {
        all->push_back(graphic);
        return nullptr;
    }
    return graphic;
}

/// Walks the root canvases from the one drawn last; see Visit.
Graphic* CastCanvases(glm::vec2 screenPosition, std::vector<Graphic*>* all) {
    const auto canvases = Canvas::EnabledCanvases();
    const Rect screen{glm::vec2(0.0f), Screen::Size()};
    for (std::size_t i = canvases.size(); i-- > 0;) {
        Canvas* canvas = canvases[i];
        if (!canvas->IsActiveAndEnabled() || canvas->IsPendingDestroy() || !canvas->IsRoot()) {
            continue;
        }
        // A root canvas under plain placed objects still sits where they put it.
        Placement2D parentWorld;
        Rect parentRect = screen;
        if (const RectTransform* rect = RectTransform::Of(canvas->GetObject())) {
            if (const RectTransform* parent = rect->ParentRectTransform()) {
                parentWorld = parent->LocalToWorld();
                parentRect = parent->GetRect();
            }
        }
        if (Graphic* hit = Visit(*canvas->GetObject(), parentWorld, parentRect, true, screenPosition, all)) {
            return hit;
        }
    }
    return nullptr;
}

// --- Dispatch -------------------------------------------------------------------------------------

template <class Handler>
Handler* HandlerOn(Object* object, std::size_t index) {
    Component* component = object->GetComponentAt(index);
    if (component == nullptr || !component->IsActiveAndEnabled() || component->IsPendingDestroy()) {
        return nullptr;
    }
    return dynamic_cast<Handler*>(component);
}

template <class Handler>
bool HasHandler(Object* object) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        if (HandlerOn<Handler>(object, i) != nullptr) {
            return true;
        }
    }
    return false;
}

/// Calls `call` on every live handler component of `object`; true when there was one.
template <class Handler, class Call>
bool Execute(Object* object, PointerEventData& data, Call call) {
    if (object == nullptr || object->IsPendingDestroy()) {
        return false;
    }
    bool any = false;
    const std::size_t count = object->ComponentCount();
    for (std::size_t i = 0; i < count && i < object->ComponentCount(); ++i) {
        if (Handler* handler = HandlerOn<Handler>(object, i)) {
            any = true;
            SafeCall([&] { call(*handler, data); });
        }
    }
    return any;
}

/// The first object from `start` upwards with a handler, or null.
template <class Handler>
Object* HandlerObject(Object* start) {
    for (Object* at = start; at != nullptr; at = at->Parent()) {
        if (!at->IsPendingDestroy() && at->ActiveInHierarchy() && HasHandler<Handler>(at)) {
            return at;
        }
    }
    return nullptr;
}

bool IsSelfOrAncestor(const Object* candidate, const Object* of) {
    return candidate != nullptr && of != nullptr && (candidate == of || of->IsChildOf(candidate));
}

void ExitAndEnter(PointerEventData& data, Object* target) {
    Object* old = data.pointerEnter.Get();
    if (old == target) {
        return;
    }
    for (Object* at = old; at != nullptr && !IsSelfOrAncestor(at, target); at = at->Parent()) {
        Execute<IPointerExitHandler>(at, data, [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); });
    }
    data.pointerEnter = target;
    for (Object* at = target; at != nullptr && !IsSelfOrAncestor(at, old); at = at->Parent()) {
        Execute<IPointerEnterHandler>(at, data,
                                      [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); });
    }
}

void UpdateHit(PointerEventData& data, glm::vec2 position) {
    Graphic* hit = EventSystem::Raycast(position);
    data.hitGraphic = hit;
    data.hitObject = hit != nullptr ? hit->GetObject() : nullptr;
}

void Release(PointerState& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    data.delta = position - data.position;
    data.position = position;
    UpdateHit(data, position);
    Object* press = data.pointerPress.Get();
    Execute<IPointerUpHandler>(press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    Object* clickHandler = HandlerObject<IPointerClickHandler>(data.hitObject.Get());
    if (press != nullptr && press == clickHandler && data.eligibleForClick) {
        Execute<IPointerClickHandler>(press, data,
                                      [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
    }
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                                 [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    }
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.Reset();
    data.rawPointerPress.Reset();
    data.pointerDrag.Reset();
    pointer.down = false;
    // A touch ends where it is lifted: nothing stays hovered.
    ExitAndEnter(data, nullptr);
    data.hitObject.Reset();
    data.hitGraphic.Reset();
    if (data.pointerId == 0) {
        Input::SetKey(KeyCode::Mouse0, false);
    }
}

} // namespace

Graphic* EventSystem::Raycast(glm::vec2 screenPosition) {
    return CastCanvases(screenPosition, nullptr);
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screenPosition) {
    std::vector<Graphic*> hits;
    CastCanvases(screenPosition, &hits);
    return hits;
}

bool EventSystem::PointerDown(glm::vec2 screenPosition, int pointerId) {
    PointerState* pointer = Reported(pointerId);
    if (pointer == nullptr) {
        return false;
    }
    if (pointer->down) {
        Release(*pointer, pointer->data.position);
    }
    PointerEventData& data = pointer->data;
    data.pointerId = pointerId;
    data.position = screenPosition;
    data.pressPosition = screenPosition;
    data.delta = glm::vec2(0.0f);
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.clickCount = 1;
    pointer->down = true;
    if (pointerId == 0) {
        Input::SetKey(KeyCode::Mouse0, true);
    }
    UpdateHit(data, screenPosition);
    Object* hit = data.hitObject.Get();
    ExitAndEnter(data, hit);

    Object* pressed = HandlerObject<IPointerDownHandler>(hit);
    if (pressed != nullptr) {
        Execute<IPointerDownHandler>(pressed, data,
                                     [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    } else {
        pressed = HandlerObject<IPointerClickHandler>(hit);
    }
    data.pointerPress = pressed;
    data.rawPointerPress = hit;
    Object* drag = HandlerObject<IDragHandler>(hit);
    data.pointerDrag = drag;
    if (drag != nullptr) {
        Execute<IInitializePotentialDragHandler>(
            drag, data,
            [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
    }
    return hit != nullptr;
}

void EventSystem::PointerMove(glm::vec2 screenPosition, int pointerId) {
    PointerState* pointer = Reported(pointerId);
    if (pointer == nullptr) {
        return;
    }
    PointerEventData& data = pointer->data;
    data.pointerId = pointerId;
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    UpdateHit(data, screenPosition);
    ExitAndEnter(data, data.hitObject.Get());
    if (!pointer->down) {
        return;
    }
    Object* drag = data.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    if (!data.dragging) {
        const glm::vec2 moved = screenPosition - data.pressPosition;
        const float threshold = GetState().dragThreshold;
        if (!data.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
            Execute<IBeginDragHandler>(drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
            data.dragging = true;
        }
    }
    if (!data.dragging) {
        return;
    }
    Object* press = data.pointerPress.Get();
    if (press != nullptr && press != drag) {
        // The drag is someone else's: the press ends without a click.
        Execute<IPointerUpHandler>(press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        data.eligibleForClick = false;
        data.pointerPress.Reset();
        data.rawPointerPress.Reset();
    }
    Execute<IDragHandler>(data.pointerDrag.Get(), data, [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::PointerUp(glm::vec2 screenPosition, int pointerId) {
    PointerState* pointer = Reported(pointerId);
    if (pointer == nullptr || !pointer->down) {
        return;
    }
    Release(*pointer, screenPosition);
}

bool EventSystem::Tap(glm::vec2 screenPosition, int pointerId) {
    const bool taken = PointerDown(screenPosition, pointerId);
    PointerUp(screenPosition, pointerId);
    return taken;
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    PointerDown(from, pointerId);
    steps = std::clamp(steps, 1, 1000);
    for (int i = 1; i <= steps; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    }
    PointerUp(to, pointerId);
}

bool EventSystem::IsPointerDown(int pointerId) {
    const PointerState* pointer = Find(pointerId);
    return pointer != nullptr && pointer->down;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const PointerState* pointer = Find(pointerId);
    return pointer != nullptr && pointer->data.hitObject.Get() != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) {
    const PointerState* pointer = Find(pointerId);
    return pointer != nullptr ? &pointer->data : nullptr;
}

float EventSystem::DragThreshold() {
    return GetState().dragThreshold;
}

void EventSystem::SetDragThreshold(float pixels) {
    if (std::isfinite(pixels) && pixels >= 0.0f) {
        GetState().dragThreshold = pixels;
    }
}

} // namespace Engine
