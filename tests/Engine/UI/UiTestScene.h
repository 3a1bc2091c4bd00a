#pragma once
// Small builders for interface tests: a screen-sized canvas and widgets placed by pixel rectangles.

#include <string>

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::Testing {

inline Object* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Object* object = CreateUIObject(name);
    object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

/// An object whose rectangle covers [min, min + size] of its parent's rectangle, measured from the
/// parent's lower-left corner.
inline Object* MakeBox(const std::string& name, Object* parent, glm::vec2 min, glm::vec2 size) {
    Object* object = CreateUIObject(name, parent);
    RectTransform* rect = RectTransform::Of(object);
    rect->anchorMin = glm::vec2(0.0f);
    rect->anchorMax = glm::vec2(0.0f);
    rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = min;
    rect->sizeDelta = size;
    return object;
}

/// A full-size image over its parent.
inline Image* MakeOverlay(const std::string& name, Object* parent) {
    Object* object = CreateUIObject(name, parent);
    RectTransform::Of(object)->Stretch();
    return object->AddComponent<Image>();
}

} // namespace Engine::Testing
