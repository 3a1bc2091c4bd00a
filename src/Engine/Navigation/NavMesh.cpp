/*
 * Builds walkable meshes from triangles with Recast and answers nearest-point and path queries
 * with Detour. A build checks its input, splits the ground into square tiles, voxelises them on up
 * to four threads and then adds them to the Detour mesh on the calling thread. Tiles keep their
 * Recast polygons, so adding or removing an off-mesh link only regenerates the Detour data of the
 * tile it starts in. A path query snaps both ends to polygons, finds a corridor of polygons
 * between them and pulls it straight into corners. One mesh at a time is the process-wide active
 * one.
 */
#include "Engine/Navigation/NavMesh.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include <glm/geometric.hpp>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "Engine/Core/ProcessState.h"
#include "Engine/Navigation/NavMeshImpl.h"
#include "Engine/Navigation/NavMeshLink.h"

namespace Engine {

namespace Detail {

// Recast and Detour allocate these objects with their own allocators, so each owner has to release
// them through the matching library function and not with delete.
void RecastPolyMeshDeleter::operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
void RecastDetailMeshDeleter::operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

} // namespace Detail

namespace {

using Detail::NavCorner;
using Detail::NavCorridor;
using Detail::NavPoint;
using Detail::NavTile;

struct ActiveMesh {
    std::shared_ptr<NavMesh> mesh;
};

// The first call registers a reset callback with ProcessState, and the static flag keeps that to
// once. The callback drops the mesh directly, not through SetActive, so it does not rebind links.
ActiveMesh& GetActive() {
    static ActiveMesh active;
    static const bool registered = [] {
        ProcessState::Register("Engine::NavMesh", [] { GetActive().mesh.reset(); });
        return true;
    }();
    (void)registered;
    return active;
}

struct HeightfieldDeleter {
    void operator()(rcHeightfield* field) const { rcFreeHeightField(field); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* field) const { rcFreeCompactHeightfield(field); }
};
struct ContourDeleter {
    void operator()(rcContourSet* set) const { rcFreeContourSet(set); }
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The cell sizes are divisors in TileConfig and must be above zero, while radius, climb and slope
// may be zero. The tile size counts cells, not world units.
bool SettingsUsable(const NavMeshBuildSettings& s) {
    const float values[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    for (float value : values) {
        if (!std::isfinite(value) || value < 0.0f) {
            return false;
        }
    }
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.tileSize >= 16 &&
           s.tileSize <= 1024;
}

// The fewest bits that can number `count` items: 1 needs 0, 5 needs 3 and 8 needs 3.
int BitsFor(unsigned int count) {
    int bits = 0;
    while ((1u << bits) < count) {
        ++bits;
    }
    return bits;
}

// Converts world units to whole cells. Height and radius round up and climb rounds down, so the
// mesh is never more generous than the settings: a radius of 0.5 with cells of 0.3 becomes 2
// cells, and a climb of 0.4 with cells of 0.25 becomes 1. Build also takes the border size from
// here, so its triangle buckets match the voxel grid.
rcConfig TileConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // Recast takes this length in cells, so 12 world units are divided by the cell size.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Both region limits are areas in cells: regions below 64 are dropped where they do not touch
    // the tile border, and those below 400 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border lets erosion and region building see past the tile edge, so that neighbouring
    // tiles meet edge to edge.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The grid has the border on both sides: a tile of 64 cells with a radius of 2 has a border of
    // 5 and a grid of 74 by 74.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    return cfg;
}

/// Convex hull (Andrew's monotone chain) of points in x and z, counter-clockwise.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    // The chain below relies on points ordered by x and then y. Duplicates go first, since a
    // repeated point has no direction to turn from.
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // One or two distinct points come back as they are. Points all on one line end up as two, so
    // callers must expect a hull without area.
    if (points.size() < 3) {
        return points;
    }
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // A point can enter once in the lower and once in the upper chain, so twice the count is
    // enough room.
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const auto& p : points) {
        // Drops the last point while it does not make a left turn. Zero counts too, so (1, 0)
        // between (0, 0) and (2, 0) is removed and only true corners remain.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) {
            --k;
        }
        hull[k++] = p;
    }
    // The upper chain walks back from the second-last point, as the test lowers `i` before its
    // first use. `lower` keeps the finished lower chain, with its end point, from being popped.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The walk back ends on the starting point, which is already first in the hull.
    hull.resize(k - 1);
    return hull;
}

/// Threads a build voxelises its tiles on: the hardware's, at most four (at least one).
std::size_t TileBuildThreads() {
    // The standard allows a result of 0 when the number is unknown, which counts as one thread
    // here.
    const unsigned hardware = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(hardware == 0 ? 1 : hardware, 1, 4);
}

/// Voxelises one tile and turns it into Recast polygons; false when the tile holds no walkable
/// ground.
bool BuildTilePolys(const NavMeshSourceGeometry& geometry, const std::vector<int>& triangles,
                    const NavMeshBuildSettings& settings, const float* tileMin, const float* tileMax, NavTile& tile) {
    // The context, with logging and timers off, and the intermediate fields all belong to this
    // call. That lets Build run it on several threads, each with its own `tile`.
    rcContext context(false);
    rcConfig cfg = TileConfig(settings);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Only x and z grow by the border. The height range is that of the whole mesh, so neighbouring
    // tiles quantise heights from the same base.
    cfg.bmin[0] = tileMin[0] - border;
    cfg.bmin[1] = tileMin[1];
    cfg.bmin[2] = tileMin[2] - border;
    cfg.bmax[0] = tileMax[0] + border;
    cfg.bmax[1] = tileMax[1];
    cfg.bmax[2] = tileMax[2] + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return false;
    }
    const auto* vertices = reinterpret_cast<const float*>(geometry.vertices.data());
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(triangles.size() / 3);
    // Area 0 is Recast's unwalkable one, and the marking only changes triangles flat enough to
    // walk on. Steep triangles are still rasterised below, because they block space.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, vertices, vertexCount, triangles.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles.data(), areas.data(), triangleCount, *solid,
                              cfg.walkableClimb)) {
        return false;
    }
    // The first filter can make spans walkable, such as low kerbs an agent steps onto, while the
    // next two only take walkability away. They therefore have to run after it.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return false;
    }
    // The compact field replaces the voxel spans, so their memory is released before the heavier
    // steps.
    solid.reset();
    // Obstacles are cut out before the erosion, so that agents keep their radius off them too.
    for (const auto& obstacle : geometry.obstacles) {
        // A footprint of fewer than three points has no area to cut out. FromPoints yields one for
        // empty or collinear input.
        if (obstacle.footprint.size() < 3) {
            continue;
        }
        std::vector<float> footprint;
        footprint.reserve(obstacle.footprint.size() * 3);
        for (const auto& p : obstacle.footprint) {
            // The footprint's second coordinate is world z. The marking tests only x and z of
            // these vertices and takes its height range from separate arguments: with an agent
            // height of 2, an obstacle from 5 to 6 closes ground between 3 and 6, so a floor at 0
            // stays open beneath it.
            footprint.insert(footprint.end(), {p.x, obstacle.minY, p.y});
        }
        // Ground under the obstacle is closed where the obstacle takes an agent's head room.
        rcMarkConvexPolyArea(&context, footprint.data(), static_cast<int>(obstacle.footprint.size()),
                             obstacle.minY - settings.agentHeight, obstacle.maxY, RC_NULL_AREA, *compact);
    }
    // The order is fixed: erosion pulls walkable ground back from edges by the agent radius, the
    // distance field measures what is left, and the regions grow from that field. A path along a
    // polygon edge thus keeps the agent's body off the wall.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return false;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return false;
    }
    if (contours->nconts == 0) {
        return false;
    }
    // These two results stay in the tile after the call, because RebuildTile reads them again
    // whenever a link changes.
    tile.polys.reset(rcAllocPolyMesh());
    tile.detail.reset(rcAllocPolyMeshDetail());
    if (!tile.polys || !tile.detail || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *tile.polys) ||
        tile.polys->npolys == 0 ||
        !rcBuildPolyMeshDetail(&context, *tile.polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *tile.detail)) {
        return false;
    }
    for (int i = 0; i < tile.polys->npolys; ++i) {
        // Ground moves from Recast's walkable code to area 0, which RebuildTile also gives to
        // links, so both share one area cost in the filter.
        if (tile.polys->areas[i] == RC_WALKABLE_AREA) {
            tile.polys->areas[i] = 0;
        }
        // The query filter only includes polygons that carry this flag; without it the ground
        // would be invisible to searches.
        tile.polys->flags[i] = NavMesh::Impl::WalkFlag;
    }
    return true;
}

/// Gathers polygons near a point and keeps the nearest in x and z, then in height.
class NearestQuery final : public dtPolyQuery {
public:
    // Keeps a reference and a pointer, so the query and the centre must outlive this object.
    NearestQuery(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

    // Detour may hand over its polygons in several batches, so the best result so far lives in the
    // members and carries over between calls.
    void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], center_, closest, &over))) {
                continue;
            }
            const float dx = closest[0] - center_[0];
            const float dz = closest[2] - center_[2];
            // A point straight above or below the polygon has no horizontal distance, which leaves
            // the choice to height.
            const float flat = over ? 0.0f : dx * dx + dz * dz;
            const float height = std::abs(closest[1] - center_[1]);
            constexpr float kSame = 1e-6f;
            // The tolerance treats nearly equal horizontal distances as a tie, so rounding cannot
            // overrule height. For a point at y 2.5 over floors at 0 and 3, both distances are 0
            // and the floor at 3 wins with 0.5 against 2.5.
            if (ref == 0 || flat < bestFlat - kSame || (std::abs(flat - bestFlat) <= kSame && height < bestHeight)) {
                ref = refs[i];
                bestFlat = flat;
                bestHeight = height;
                dtVcopy(point, closest);
            }
        }
    }

    dtPolyRef ref = 0;
    float point[3] = {0.0f, 0.0f, 0.0f};
    float bestFlat = std::numeric_limits<float>::max();
    float bestHeight = std::numeric_limits<float>::max();

private:
    const dtNavMeshQuery& query_;
    const float* center_;
};

} // namespace

// Flattens the points to a hull in x and z plus a height range, so an obstacle is treated as an
// upright prism. The range starts from the first point, so that the default values cannot widen
// it. No points give the default volume.
NavMeshObstacleVolume NavMeshObstacleVolume::FromPoints(const std::vector<glm::vec3>& points) {
    NavMeshObstacleVolume volume;
    if (points.empty()) {
        return volume;
    }
    std::vector<glm::vec2> flat;
    flat.reserve(points.size());
    volume.minY = points.front().y;
    volume.maxY = points.front().y;
    for (const auto& p : points) {
        flat.emplace_back(p.x, p.z);
        volume.minY = std::min(volume.minY, p.y);
        volume.maxY = std::max(volume.maxY, p.y);
    }
    volume.footprint = ConvexHull(std::move(flat));
    return volume;
}

// Sums the segments between neighbouring corners; a path with fewer than two corners has length 0.
float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += glm::length(corners[i] - corners[i - 1]);
    }
    return length;
}

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined where Impl is a complete type, which unique_ptr needs in order to delete it.
NavMesh::~NavMesh() = default;

// Returns null for rejected input or when Detour cannot be set up. A tile without walkable ground
// is no failure, so a mesh with no tiles at all is a valid result.
std::shared_ptr<NavMesh> NavMesh::Build(const NavMeshSourceGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (geometry.triangles.empty() || geometry.triangles.size() % 3 != 0 || !SettingsUsable(settings)) {
        return nullptr;
    }
    const std::size_t vertexCount = geometry.vertices.size();
    // Recast counts and indexes vertices with int, so a larger count would not survive the casts
    // below.
    if (vertexCount > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return nullptr;
    }
    // Recast follows these indices without checking them, so one out of range must be stopped
    // here.
    for (std::uint32_t index : geometry.triangles) {
        if (index >= vertexCount) {
            return nullptr;
        }
    }
    for (const auto& v : geometry.vertices) {
        if (!Finite(v)) {
            return nullptr;
        }
    }
    std::shared_ptr<NavMesh> built(new NavMesh());
    Impl& impl = *built->impl_;
    impl.settings = settings;

    float bmin[3];
    float bmax[3];
    rcCalcBounds(reinterpret_cast<const float*>(geometry.vertices.data()), static_cast<int>(vertexCount), bmin, bmax);
    impl.minY = bmin[1];
    impl.maxY = bmax[1];
    impl.originX = bmin[0];
    impl.originZ = bmin[2];
    int gridW = 0;
    int gridH = 0;
    rcCalcGridSize(bmin, bmax, settings.cellSize, &gridW, &gridH);
    // Rounds up so that a partly filled tile counts: 130 cells with tiles of 64 give (130 + 63) /
    // 64 = 3. At least one tile remains even for input without width.
    impl.tilesX = std::max(1, (gridW + settings.tileSize - 1) / settings.tileSize);
    impl.tilesZ = std::max(1, (gridH + settings.tileSize - 1) / settings.tileSize);
    impl.tileWorldSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    const auto tileCount = static_cast<unsigned int>(impl.tilesX * impl.tilesZ);
    // A 32-bit poly reference holds the tile, the polygon and at least 10 bits of salt.
    const int tileBits = BitsFor(tileCount);
    if (tileBits > 14) {
        return nullptr;
    }
    // Tile and polygon bits share 22 of the 32, with at most 16 for polygons. A grid of 5 by 4 has
    // 20 tiles, so 5 tile bits and 16 polygon bits; the limit of 14 tile bits still leaves 8, or
    // 256 polygons a tile.
    const int polyBits = std::min(22 - tileBits, 16);

    dtNavMeshParams params{};
    params.orig[0] = bmin[0];
    params.orig[1] = bmin[1];
    params.orig[2] = bmin[2];
    params.tileWidth = impl.tileWorldSize;
    params.tileHeight = impl.tileWorldSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    impl.mesh.reset(dtAllocNavMesh());
    impl.query.reset(dtAllocNavMeshQuery());
    // The tests run from left to right, so the query is only bound to a mesh that exists and is
    // initialised.
    if (!impl.mesh || !impl.query || dtStatusFailed(impl.mesh->init(&params)) ||
        dtStatusFailed(impl.query->init(impl.mesh.get(), Impl::MaxNodes))) {
        return nullptr;
    }
    impl.filter.setIncludeFlags(Impl::WalkFlag);
    impl.filter.setExcludeFlags(0);

    // Each triangle goes to every tile its bounds (widened by the tile border) touch.
    const float border = static_cast<float>(TileConfig(settings).borderSize) * settings.cellSize;
    std::vector<std::vector<int>> buckets(tileCount);
    for (std::size_t t = 0; t + 2 < geometry.triangles.size(); t += 3) {
        const glm::vec3& a = geometry.vertices[geometry.triangles[t]];
        const glm::vec3& b = geometry.vertices[geometry.triangles[t + 1]];
        const glm::vec3& c = geometry.vertices[geometry.triangles[t + 2]];
        // Without the border, a tile would miss triangles just outside its edge that its border
        // cells need. With tiles of 10 and a border of 1, a triangle from 8 to 12 becomes 7 to 13
        // and goes to tiles 0 and 1.
        const float minX = std::min({a.x, b.x, c.x}) - border - impl.originX;
        const float maxX = std::max({a.x, b.x, c.x}) + border - impl.originX;
        const float minZ = std::min({a.z, b.z, c.z}) - border - impl.originZ;
        const float maxZ = std::max({a.z, b.z, c.z}) + border - impl.originZ;
        // Widening can reach past the grid on its outer sides, so the indices are clamped to
        // existing tiles.
        const int x0 = std::clamp(static_cast<int>(std::floor(minX / impl.tileWorldSize)), 0, impl.tilesX - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor(maxX / impl.tileWorldSize)), 0, impl.tilesX - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor(minZ / impl.tileWorldSize)), 0, impl.tilesZ - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor(maxZ / impl.tileWorldSize)), 0, impl.tilesZ - 1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                auto& bucket = buckets[static_cast<std::size_t>(z * impl.tilesX + x)];
                bucket.insert(bucket.end(), {static_cast<int>(geometry.triangles[t]),
                                             static_cast<int>(geometry.triangles[t + 1]),
                                             static_cast<int>(geometry.triangles[t + 2])});
            }
        }
    }
    // The tiles are voxelised side by side (each reads only the shared input and writes only its
    // own slot), then handed to the mesh one by one in tile order, as a build on one thread would.
    std::vector<NavTile> made(tileCount);
    // Uses char and not bool, because vector<bool> packs its entries into shared words and threads
    // writing neighbouring flags would race.
    std::vector<char> walkable(tileCount, 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic counter gives each index to exactly one thread, and a thread with quick tiles
        // simply takes more of them.
        for (std::size_t index = next++; index < tileCount; index = next++) {
            if (buckets[index].empty()) {
                continue;
            }
            // Undoes the bucket index z * tilesX + x.
            const int x = static_cast<int>(index) % impl.tilesX;
            const int z = static_cast<int>(index) / impl.tilesX;
            const float tileMin[3] = {impl.originX + static_cast<float>(x) * impl.tileWorldSize, bmin[1],
                                      impl.originZ + static_cast<float>(z) * impl.tileWorldSize};
            const float tileMax[3] = {tileMin[0] + impl.tileWorldSize, bmax[1], tileMin[2] + impl.tileWorldSize};
            made[index].x = x;
            made[index].z = z;
            walkable[index] = BuildTilePolys(geometry, buckets[index], settings, tileMin, tileMax, made[index]) ? 1 : 0;
        }
    };
    // The calling thread works as well, so one fewer helper is started. There is at least one
    // tile, so the subtraction cannot wrap.
    const std::size_t helpers = std::min<std::size_t>(TileBuildThreads(), tileCount) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    for (std::thread& thread : threads) {
        // Joining makes the helpers' results visible to this thread and ends their use of the
        // local variables they captured.
        thread.join();
    }
    for (std::size_t index = 0; index < tileCount; ++index) {
        if (walkable[index] == 0) {
            continue;
        }
        // RebuildTile works on an index into `tiles`, so the tile has to be stored first. It is
        // taken out again when Detour refuses it, so that the list built here matches the mesh.
        impl.tiles.push_back(std::move(made[index]));
        if (!impl.RebuildTile(impl.tiles.size() - 1)) {
            impl.tiles.pop_back();
        }
    }
    return built;
}

// Makes a tile's Detour data from its stored Recast polygons and the current links, without
// voxelising again, and swaps it into the mesh. Build uses it for new tiles and RebuildTileAt
// after a link change. Polygon references into a replaced tile go stale; the raised revision shows
// that the mesh changed. It returns false without raising the revision on failure.
bool NavMesh::Impl::RebuildTile(std::size_t index) {
    NavTile& tile = tiles[index];
    const rcPolyMesh& polys = *tile.polys;
    const rcPolyMeshDetail& detail = *tile.detail;

    std::vector<float> linkVerts;
    std::vector<float> linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas;
    std::vector<unsigned char> linkDirs;
    std::vector<unsigned int> linkIds;
    // The ranges are half open, so a start exactly on the edge between two tiles belongs to only
    // one of them.
    for (const auto& [id, link] : links) {
        // Detour keeps a connection in the tile its start lies in; others are passed over.
        if (link.start.x < polys.bmin[0] || link.start.x >= polys.bmax[0] || link.start.z < polys.bmin[2] ||
            link.start.z >= polys.bmax[2]) {
            continue;
        }
        // Every link adds six floats here and one entry to each of the other arrays, which Detour
        // reads in parallel by link index.
        linkVerts.insert(linkVerts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        // Detour searches this radius for ground to attach each end to, so a narrow link still
        // gets a minimum: width 1 with an agent radius of 0.5 gives max(0.5, 1.0) = 1.0.
        linkRadii.push_back(std::max(link.width * 0.5f, settings.agentRadius * 2.0f));
        linkFlags.push_back(WalkFlag);
        linkAreas.push_back(0);
        linkDirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // Detour stores this id with the connection, and LinkIdOf reads it back from a polygon
        // reference.
        linkIds.push_back(id);
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    // dtCreateNavMeshData copies all arrays into its own block, so these local vectors need to
    // live only until it returns.
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirs.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(linkIds.size());
    // Detour takes these three in world units, unlike the cell counts in TileConfig.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    params.tileX = tile.x;
    // Detour's tile y is the grid's z.
    params.tileY = tile.z;
    params.tileLayer = 0;
    dtVcopy(params.bmin, polys.bmin);
    dtVcopy(params.bmax, polys.bmax);
    params.cs = settings.cellSize;
    params.ch = settings.cellHeight;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // The new data is made before the old tile goes, so a failure here leaves the mesh as it was.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        return false;
    }
    // Detour refuses a tile at a grid place that is already taken, so the old one is removed
    // first.
    if (const dtTileRef old = mesh->getTileRefAt(tile.x, tile.z, 0); old != 0) {
        mesh->removeTile(old, nullptr, nullptr);
    }
    // With this flag the mesh owns and later frees the data, but only once the tile was added. On
    // failure it still belongs to this function.
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    ++revision;
    return true;
}

// floor, unlike a plain cast, puts a point just left of the origin in tile -1 and not 0, so it
// matches nothing. Tiles without walkable ground are not in the list, and for those no rebuild
// happens.
void NavMesh::Impl::RebuildTileAt(glm::vec3 point) {
    const int x = static_cast<int>(std::floor((point.x - originX) / tileWorldSize));
    const int z = static_cast<int>(std::floor((point.z - originZ) / tileWorldSize));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].x == x && tiles[i].z == z) {
            RebuildTile(i);
            return;
        }
    }
}

bool NavMesh::Impl::FindNearest(glm::vec3 point, float maxDistance, NavPoint& found) const {
    if (!Finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
        return false;
    }
    const float center[3] = {point.x, point.y, point.z};
    // Makes the search box tall enough for the whole mesh, so only horizontal distance limits the
    // search. For a mesh from 0 to 10 and a point at 12 the reach is max(12, 2) + 1 = 13.
    const float reach = std::max(std::abs(point.y - minY), std::abs(point.y - maxY)) + 1.0f;
    const float extents[3] = {maxDistance, reach, maxDistance};
    NearestQuery nearest(*query, center);
    query->queryPolygons(center, extents, &filter, &nearest);
    // The box is square but the limit is a radius. With maxDistance 2, a hit off by 1.9 in both x
    // and z has a squared distance of 7.22, above 4, and is refused.
    if (nearest.ref == 0 || nearest.bestFlat > maxDistance * maxDistance) {
        return false;
    }
    found.ref = nearest.ref;
    found.position = glm::vec3(nearest.point[0], nearest.point[1], nearest.point[2]);
    return true;
}

// Searches small squares first, so that a point near the mesh touches few polygons. With a
// maxDistance of 10 the half sides are 1, 4 and 10.
bool NavMesh::Impl::FindNearestGrowing(glm::vec3 point, float maxDistance, NavPoint& found) const {
    // A hit in a square of half side r is the nearest only when it lies within r: nearer ground
    // cannot hide outside the square then.
    for (float reach = std::min(1.0f, maxDistance);; reach = std::min(reach * 4.0f, maxDistance)) {
        if (FindNearest(point, reach, found)) {
            return true;
        }
        if (reach >= maxDistance) {
            return false;
        }
    }
}

// Finds the chain of polygons from start to end. Both references must come from the mesh as it is
// now, since a tile rebuild makes older ones invalid. The buffer is taken at full size, then cut
// to the count found, and emptied on failure.
bool NavMesh::Impl::FindCorridor(const NavPoint& start, const NavPoint& end, NavCorridor& corridor) const {
    corridor.polys.assign(MaxPathPolys, 0);
    int count = 0;
    const float startPos[3] = {start.position.x, start.position.y, start.position.z};
    const float endPos[3] = {end.position.x, end.position.y, end.position.z};
    const dtStatus status =
        query->findPath(start.ref, end.ref, startPos, endPos, &filter, corridor.polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) {
        corridor.polys.clear();
        return false;
    }
    corridor.polys.resize(static_cast<std::size_t>(count));
    // Detour reports when it could only get close to the goal; comparing the last polygon also
    // covers a corridor that stops short for another reason, such as a full buffer.
    corridor.partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || corridor.polys.back() != end.ref;
    corridor.end = end.position;
    if (corridor.partial) {
        // A partial corridor does not hold the wanted end, so its target becomes the nearest point
        // on the last polygon reached.
        float closest[3];
        if (dtStatusSucceed(query->closestPointOnPoly(corridor.polys.back(), endPos, closest, nullptr))) {
            corridor.end = glm::vec3(closest[0], closest[1], closest[2]);
        }
    }
    return true;
}

std::vector<NavCorner> NavMesh::Impl::StraightPath(glm::vec3 from, glm::vec3 end, const std::vector<dtPolyRef>& polys,
                                                   int maxCorners) const {
    std::vector<NavCorner> corners;
    if (polys.empty()) {
        return corners;
    }
    // A straight path needs room for at least its start and end.
    maxCorners = std::clamp(maxCorners, 2, MaxCorners);
    std::vector<float> points(static_cast<std::size_t>(maxCorners) * 3);
    std::vector<unsigned char> flags(static_cast<std::size_t>(maxCorners));
    std::vector<dtPolyRef> refs(static_cast<std::size_t>(maxCorners));
    int count = 0;
    const float start[3] = {from.x, from.y, from.z};
    const float finish[3] = {end.x, end.y, end.z};
    // Pulls the path tight through the corridor, so corners appear only where it must bend. When
    // more are needed than `maxCorners`, the first ones are returned.
    if (dtStatusFailed(query->findStraightPath(start, finish, polys.data(), static_cast<int>(polys.size()),
                                               points.data(), flags.data(), refs.data(), &count, maxCorners, 0))) {
        return corners;
    }
    corners.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        corners.push_back({glm::vec3(points[at * 3], points[at * 3 + 1], points[at * 3 + 2]), flags[at], refs[at]});
    }
    return corners;
}

float NavMesh::Impl::HeightAt(dtPolyRef ref, glm::vec3 position) const {
    const float pos[3] = {position.x, position.y, position.z};
    float height = position.y;
    // Detour looks the height up on the detail mesh and fails for a position outside the polygon;
    // the position's own height then stands.
    if (dtStatusFailed(query->getPolyHeight(ref, pos, &height)) || !std::isfinite(height)) {
        return position.y;
    }
    return height;
}

// Returns 0 for ordinary ground, a stale reference or a failed lookup.
std::uint32_t NavMesh::Impl::LinkIdOf(dtPolyRef ref) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
        return 0;
    }
    // Connection polygons follow the ground polygons in a tile, starting at offMeshBase: with a
    // base of 40, polygon 42 is connection 2.
    const auto index = static_cast<int>(poly - tile->polys) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount) {
        return 0;
    }
    return tile->offMeshCons[index].userId;
}

std::shared_ptr<NavMesh> NavMesh::Active() { return GetActive().mesh; }

void NavMesh::SetActive(std::shared_ptr<NavMesh> mesh) {
    // Setting the same mesh again is a no-op, which spares every link a rebind.
    if (GetActive().mesh == mesh) {
        return;
    }
    GetActive().mesh = std::move(mesh);
    // Runs after the new mesh is stored, so that a call to Active from here already returns it.
    // This also happens when the mesh is set to null.
    NavMeshLink::RebindAll();
}

const NavMeshBuildSettings& NavMesh::Settings() const { return impl_->settings; }

int NavMesh::TileCount() const { return static_cast<int>(impl_->tiles.size()); }

// Counts Recast ground polygons only. The polygons Detour adds for off-mesh links are not
// included.
int NavMesh::PolygonCount() const {
    int count = 0;
    for (const auto& tile : impl_->tiles) {
        count += tile.polys->npolys;
    }
    return count;
}

std::uint64_t NavMesh::Revision() const { return impl_->revision; }

NavMeshHit NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
    NavMeshHit hit;
    NavPoint found;
    if (impl_->FindNearest(point, maxDistance, found)) {
        hit.hit = true;
        hit.position = found.position;
        // This is the full 3D distance, while maxDistance limits x and z alone: ground 5 straight
        // below is a hit with a maxDistance of 1 and reports 5.
        hit.distance = glm::length(found.position - point);
    }
    return hit;
}

// Both ends are snapped to the mesh first, so the first and last corners may differ from the given
// points. Every failure returns the path with its default status, which is only replaced once
// corners exist.
NavMeshPath NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to) const {
    NavMeshPath path;
    NavPoint start;
    NavPoint end;
    NavCorridor corridor;
    if (!impl_->FindNearestGrowing(from, FarSearchDistance, start) ||
        !impl_->FindNearestGrowing(to, FarSearchDistance, end) || !impl_->FindCorridor(start, end, corridor)) {
        return path;
    }
    for (const auto& corner : impl_->StraightPath(start.position, corridor.end, corridor.polys)) {
        path.corners.push_back(corner.position);
    }
    if (path.corners.empty()) {
        return path;
    }
    path.status = corridor.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

std::uint32_t NavMesh::AddOffMeshLink(const OffMeshLinkSpec& link) {
    if (!Finite(link.start) || !Finite(link.end) || !std::isfinite(link.width)) {
        return 0;
    }
    const std::uint32_t id = impl_->nextLinkId++;
    // Stored before the rebuild, because RebuildTile collects its connections from `links`. The id
    // is returned even if the start lies in no listed tile.
    impl_->links.emplace(id, link);
    impl_->RebuildTileAt(link.start);
    return id;
}

void NavMesh::RemoveOffMeshLink(std::uint32_t id) {
    const auto found = impl_->links.find(id);
    if (found == impl_->links.end()) {
        return;
    }
    // Copied before the erase, which invalidates `found`. The rebuild comes last so that the tile
    // is made without the link.
    const glm::vec3 start = found->second.start;
    impl_->links.erase(found);
    impl_->RebuildTileAt(start);
}

// The pointer leads into the mesh's own table and must not be kept after that link is removed.
const OffMeshLinkSpec* NavMesh::FindOffMeshLink(std::uint32_t id) const {
    const auto found = impl_->links.find(id);
    return found == impl_->links.end() ? nullptr : &found->second;
}

} // namespace Engine
