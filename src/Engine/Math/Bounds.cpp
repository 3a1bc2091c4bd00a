#include "Engine/Math/Bounds.h"

#include <glm/common.hpp>

namespace Engine {

bool Bounds::Contains(glm::vec3 point) const {
    const glm::vec3 min = Min();
    const glm::vec3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
}

void Bounds::Encapsulate(glm::vec3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The centre moves with the matrix; each extent axis adds its absolute contribution (Arvo's
    // method), which gives the box around all eight corners without visiting them.
    const glm::vec3 newCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::vec3 extents = Extents();
    glm::vec3 newExtents(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            newExtents[row] += glm::abs(matrix[column][row]) * extents[column];
        }
    }
    return {newCenter, newExtents * 2.0f};
}

} // namespace Engine
