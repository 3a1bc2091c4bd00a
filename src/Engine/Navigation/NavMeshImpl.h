#pragma once
// Internal to src/Engine/Navigation: the Detour side of a NavMesh, shared by the mesh's queries and
// the agents' steering. The only header that names Recast or Detour types.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "Engine/Navigation/NavMesh.h"

struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace Engine {

namespace Detail {

struct RecastPolyMeshDeleter {
    void operator()(rcPolyMesh* mesh) const;
};
struct RecastDetailMeshDeleter {
    void operator()(rcPolyMeshDetail* mesh) const;
};
struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};

/// The Recast output of one tile, kept so that adding a link rebuilds the tile's Detour data
/// without voxelising again.
struct NavTile {
    int x = 0;
    int z = 0;
    std::unique_ptr<rcPolyMesh, RecastPolyMeshDeleter> polys;
    std::unique_ptr<rcPolyMeshDetail, RecastDetailMeshDeleter> detail;
};

/// A point on the mesh and the polygon it lies in.
struct NavPoint {
    dtPolyRef ref = 0;
    glm::vec3 position{0.0f};
};

/// A polygon corridor from a start point to an end point (the end lies in the last polygon).
struct NavCorridor {
    std::vector<dtPolyRef> polys;
    glm::vec3 end{0.0f};
    bool partial = false;
};

struct NavCorner {
    glm::vec3 position{0.0f};
    unsigned char flags = 0;
    dtPolyRef ref = 0;
};

} // namespace Detail

struct NavMesh::Impl {
    static constexpr int MaxNodes = 16384;
    static constexpr int MaxPathPolys = 4096;
    static constexpr int MaxCorners = 512;
    static constexpr unsigned short WalkFlag = 1;

    NavMeshBuildSettings settings;
    float originX = 0.0f;
    float originZ = 0.0f;
    float tileWorldSize = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
    float minY = 0.0f;
    float maxY = 0.0f;
    std::vector<Detail::NavTile> tiles; // only tiles that have polygons
    std::unique_ptr<dtNavMesh, Detail::DetourMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, Detail::DetourQueryDeleter> query;
    dtQueryFilter filter;
    std::map<std::uint32_t, OffMeshLinkSpec> links;
    std::uint32_t nextLinkId = 1;
    std::uint64_t revision = 0;

    /// The nearest mesh point within `maxDistance` in x and z, over the whole height of the mesh.
    bool FindNearest(glm::vec3 point, float maxDistance, Detail::NavPoint& found) const;
    /// FindNearest in growing squares up to `maxDistance`: cheap when the mesh is close.
    bool FindNearestGrowing(glm::vec3 point, float maxDistance, Detail::NavPoint& found) const;
    /// The corridor from `start` towards `end`; partial when `end` cannot be reached.
    bool FindCorridor(const Detail::NavPoint& start, const Detail::NavPoint& end, Detail::NavCorridor& corridor) const;
    /// Straight corners from `from` along `polys` to `end` (the first corner is `from`).
    std::vector<Detail::NavCorner> StraightPath(glm::vec3 from, glm::vec3 end, const std::vector<dtPolyRef>& polys,
                                                int maxCorners = MaxCorners) const;
    /// The mesh height under `position` in polygon `ref`, or the position's own height.
    float HeightAt(dtPolyRef ref, glm::vec3 position) const;
    /// The link id of an off-mesh connection polygon, or 0.
    std::uint32_t LinkIdOf(dtPolyRef ref) const;

    /// Rebuilds the Detour data of tile `index` with the links that start in it.
    bool RebuildTile(std::size_t index);
    void RebuildTileAt(glm::vec3 point);
};

} // namespace Engine
