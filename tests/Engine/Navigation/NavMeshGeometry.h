#pragma once
// Hand-made navigation input for the navigation tests: grids of ground and box obstacles.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Navigation/NavMesh.h"

namespace NavTest {

/// Adds a grid of ground from (x0, z0) to (x1, z1) in cells of `step`, at the height `height(x, z)`.
inline void AddGround(Engine::NavMeshSourceGeometry& geometry, float x0, float z0, float x1, float z1, float step,
                      const std::function<float(float, float)>& height) {
    const int nx = static_cast<int>((x1 - x0) / step + 0.5f);
    const int nz = static_cast<int>((z1 - z0) / step + 0.5f);
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float x = x0 + static_cast<float>(i) * step;
            const float z = z0 + static_cast<float>(j) * step;
            geometry.vertices.emplace_back(x, height(x, z), z);
        }
    }
    const auto row = static_cast<std::uint32_t>(nx + 1);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const std::uint32_t a = base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            geometry.triangles.insert(geometry.triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

inline void AddFlat(Engine::NavMeshSourceGeometry& geometry, float x0, float z0, float x1, float z1, float y = 0.0f) {
    AddGround(geometry, x0, z0, x1, z1, 1.0f, [y](float, float) { return y; });
}

/// An axis-aligned box obstacle.
inline void AddBox(Engine::NavMeshSourceGeometry& geometry, glm::vec3 min, glm::vec3 max) {
    geometry.obstacles.push_back(Engine::NavMeshObstacleVolume::FromPoints(
        {min, {max.x, min.y, min.z}, {min.x, min.y, max.z}, {max.x, min.y, max.z}, {min.x, max.y, min.z}, max}));
}

} // namespace NavTest
