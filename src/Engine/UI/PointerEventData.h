#pragma once
// What the event system tells a widget about a pointer, and the interfaces a component implements
// to hear about it. The event system looks for handlers from the object under the pointer upwards
// and calls every enabled component of the first object that has one. Main thread only.

#include <glm/glm.hpp>

#include "Engine/Core/Handle.h"

namespace Engine {

class Object;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// The object under the pointer now (null over nothing).
    ObjectHandle hitObject;
    Handle<Graphic> hitGraphic;
    /// The object hovered (the last that received enter).
    ObjectHandle pointerEnter;
    /// The object that took the press (down handler, else click handler), and the one hit then.
    ObjectHandle pointerPress;
    ObjectHandle rawPointerPress;
    /// The object that takes drags of this press.
    ObjectHandle pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Drags start once the pointer has moved the drag threshold from where it went down.
    bool useDragThreshold = true;
    int clickCount = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// Told when a press lands on a drag handler, before any drag; it may turn the threshold off.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace Engine
