#pragma once
// An axis-aligned box: a centre and a size (extents are half the size). Value type.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    constexpr Bounds() = default;
    constexpr Bounds(glm::vec3 boxCenter, glm::vec3 boxSize) : center(boxCenter), size(boxSize) {}
    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, max - min}; }

    glm::vec3 Extents() const { return size * 0.5f; }
    glm::vec3 Min() const { return center - Extents(); }
    glm::vec3 Max() const { return center + Extents(); }
    /// Inside or on the faces.
    bool Contains(glm::vec3 point) const;
    /// Grows the box to hold `point`.
    void Encapsulate(glm::vec3 point);
    /// The axis-aligned box around this box's eight corners carried by `matrix`.
    Bounds Transformed(const glm::mat4& matrix) const;

    bool operator==(const Bounds&) const = default;
};

} // namespace Engine
