#pragma once
// A rectangle in some 2D space. Value type.

#include <glm/glm.hpp>

namespace Engine {

/// A rectangle in some local space: its lower-left corner and size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x && point.y <= min.y + size.y;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
