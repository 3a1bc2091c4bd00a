/*
 * Gathers the triangles and obstacle volumes that a navigation mesh is built from. Build turns the
 * terrain's height grid into triangles, then each non-null collider into a volume made from a set
 * of points, and passes the result to the overload that takes geometry. Both steps append to one
 * shared geometry. A terrain without data or a disabled collider adds nothing, and the build still
 * goes on.
 */
#include <algorithm>
#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"

namespace Engine {

void NavMesh::AddTerrain(NavMeshSourceGeometry& geometry, const Terrain& terrain) {
    const auto& data = terrain.Data();
    if (!data) {
        return;
    }
    // Only the position is read; the object's own rotation and scale leave the vertices unchanged.
    const glm::vec3 origin = terrain.GetTransform()->Position();
    const int resolution = data->Resolution();
    // Indices start after the vertices already gathered; without this offset the triangles would
    // point into an earlier source.
    const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
    geometry.vertices.reserve(geometry.vertices.size() + static_cast<std::size_t>(resolution) * resolution);
    for (int iz = 0; iz < resolution; ++iz) {
        for (int ix = 0; ix < resolution; ++ix) {
            geometry.vertices.emplace_back(origin.x + static_cast<float>(ix) * data->CellSizeX(),
                                           origin.y + data->HeightAt(ix, iz),
                                           origin.z + static_cast<float>(iz) * data->CellSizeZ());
        }
    }
    // The same split as the heightfield's: the diagonal from (ix + 1, iz) to (ix, iz + 1), wound to
    // face up.
    const auto row = static_cast<std::uint32_t>(resolution);
    geometry.triangles.reserve(geometry.triangles.size() + static_cast<std::size_t>(resolution - 1) * (resolution - 1) * 6);
    for (std::uint32_t iz = 0; iz + 1 < row; ++iz) {
        for (std::uint32_t ix = 0; ix + 1 < row; ++ix) {
            // With resolution 3 and base 0, the first cell has a = 0 and gives the triangles 0, 3,
            // 1 and 1, 3, 4.
            const std::uint32_t a = base + iz * row + ix;
            geometry.triangles.insert(geometry.triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

namespace {

/// Points round a horizontal circle whose polygon contains the circle.
void AddCircle(std::vector<glm::vec3>& points, glm::vec3 center, float radius, float low, float high) {
    constexpr int kSides = 16;
    // Pushing the corners out puts the middle of each side on the circle, so the polygon cuts
    // nothing off. With radius 1 the corners lie at 1 / cos(11.25 degrees), about 1.02.
    const float outer = radius / std::cos(Math::Pi / kSides);
    for (int i = 0; i < kSides; ++i) {
        const float angle = 2.0f * Math::Pi * static_cast<float>(i) / kSides;
        const float x = center.x + outer * std::cos(angle);
        const float z = center.z + outer * std::sin(angle);
        points.emplace_back(x, low, z);
        points.emplace_back(x, high, z);
    }
}

} // namespace

void NavMesh::AddObstacle(NavMeshSourceGeometry& geometry, const Collider& collider) {
    if (!collider.IsActiveAndEnabled()) {
        return;
    }
    const ColliderWorldShape shape = collider.WorldShape();
    std::vector<glm::vec3> points;
    switch (shape.shape) {
    case ColliderShape::Box:
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the corner number picks the side on one axis: corner 5 (binary 101)
            // gives (1, -1, 1).
            const glm::vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                 (corner & 4) != 0 ? 1.0f : -1.0f);
            points.push_back(shape.center + shape.rotation * (shape.halfExtents * sign));
        }
        break;
    case ColliderShape::Sphere:
        AddCircle(points, shape.center, shape.radius, shape.center.y - shape.radius, shape.center.y + shape.radius);
        break;
    case ColliderShape::Capsule: {
        // Seen from above a capsule is the hull of the circles round its two cap centres.
        glm::vec3 axis(0.0f);
        axis[std::clamp(shape.axis, 0, 2)] = 1.0f;
        // Distance from the centre to a cap centre: height 2 and radius 0.5 give 0.5. A capsule no
        // taller than its diameter gives 0, and both circles coincide.
        const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec3 cap = shape.center + shape.rotation * (axis * (half * side));
            AddCircle(points, cap, shape.radius, cap.y - shape.radius, cap.y + shape.radius);
        }
        break;
    }
    case ColliderShape::Terrain:
        return;
    }
    for (const auto& p : points) {
        // One NaN or infinite coordinate drops the whole obstacle, so FromPoints is given finite
        // points only.
        if (!Math::IsFinite(p)) {
            return;
        }
    }
    geometry.obstacles.push_back(NavMeshObstacleVolume::FromPoints(points));
}

std::shared_ptr<NavMesh> NavMesh::Build(const Terrain& terrain, std::span<const Collider* const> obstacles,
                                        const NavMeshBuildSettings& settings) {
    NavMeshSourceGeometry geometry;
    AddTerrain(geometry, terrain);
    for (const Collider* obstacle : obstacles) {
        if (obstacle != nullptr) {
            AddObstacle(geometry, *obstacle);
        }
    }
    return Build(geometry, settings);
}

} // namespace Engine
