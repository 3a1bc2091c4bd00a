#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"

namespace Engine {

void NavMesh::AddTerrain(NavMeshSourceGeometry& geometry, const Terrain& terrain) {
    const auto& data = terrain.Data();
    if (!data) {
        return;
    }
    const glm::vec3 origin = terrain.GetTransform()->Position();
    const int resolution = data->Resolution();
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
            const std::uint32_t a = base + iz * row + ix;
            geometry.triangles.insert(geometry.triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

std::shared_ptr<NavMesh> NavMesh::Build(const Terrain& terrain, const NavMeshBuildSettings& settings) {
    NavMeshSourceGeometry geometry;
    AddTerrain(geometry, terrain);
    return Build(geometry, settings);
}

} // namespace Engine
