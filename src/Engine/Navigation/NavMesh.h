#pragma once
// A navigation mesh built by Recast from world-space walkable triangles and obstacle volumes, and
// the Detour queries on it: the nearest point on the mesh, paths and their straight corners, and
// off-mesh connections for links. The mesh is tiled (one tile for small inputs), so large grounds
// build within Detour's limits and a link rebuilds only the tile it starts in. The same input and
// settings always give the same mesh, and the same query on it the same answer.
// One mesh is the active one (SetActive): agents walk it and links are built into it. Main thread
// only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Handle.h"

namespace Engine {

class Collider;
class Component;
class Terrain;

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    /// The highest step the agent climbs.
    float agentClimb = 0.4f;
    /// The steepest walkable slope, in degrees.
    float agentSlope = 45.0f;
    /// Voxel size in x and z, and in y. Half the agent radius keeps the erosion round the
    /// obstacles close to the radius.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    /// Tile side in cells.
    int tileSize = 128;
};

/// Ground the agents must keep out of: a convex footprint in x and z, from minY to maxY.
struct NavMeshObstacleVolume {
    std::vector<glm::vec2> footprint;
    float minY = 0.0f;
    float maxY = 0.0f;

    /// The convex hull in x and z of `points`, over their height range.
    static NavMeshObstacleVolume FromPoints(const std::vector<glm::vec3>& points);
};

struct NavMeshSourceGeometry {
    std::vector<glm::vec3> vertices;
    /// Three vertex indices per triangle (a, b, c), wound so that cross(b - a, c - a) points up: Recast
    /// takes the slope from that normal, and a triangle facing down is never walkable.
    std::vector<std::uint32_t> triangles;
    std::vector<NavMeshObstacleVolume> obstacles;
};

struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

/// A path as its straight corners, from the start to the end point (for a partial path, the
/// reachable point nearest the asked end).
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<glm::vec3> corners;

    float Length() const;
};

/// An off-mesh connection: from `start` to `end` (both ways when `bidirectional`). Each end joins
/// the mesh within max(width / 2, agent radius * 2) of it, since the mesh keeps an agent radius off
/// every ledge a link usually starts from.
struct OffMeshLinkSpec {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float width = 0.0f;
    bool bidirectional = true;
    /// The component the link belongs to, handed back to agents that reach it.
    Handle<Component> owner;
};

class NavMesh {
public:
    struct Impl;

    /// Builds the mesh; null when the input has no triangle (or an index out of range).
    static std::shared_ptr<NavMesh> Build(const NavMeshSourceGeometry& geometry,
                                          const NavMeshBuildSettings& settings = {});
    /// Builds the mesh over a terrain's heightfield with the given colliders as obstacles; null
    /// when the terrain has no data.
    static std::shared_ptr<NavMesh> Build(const Terrain& terrain, std::span<const Collider* const> obstacles = {},
                                          const NavMeshBuildSettings& settings = {});
    /// Adds the terrain's cells, two triangles each, as its collider has them.
    static void AddTerrain(NavMeshSourceGeometry& geometry, const Terrain& terrain);
    /// Adds the room a collider takes, seen from above, as an obstacle; disabled colliders and
    /// terrain colliders (ground, not obstacles) add nothing.
    static void AddObstacle(NavMeshSourceGeometry& geometry, const Collider& collider);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The mesh agents and links use; null when none.
    static std::shared_ptr<NavMesh> Active();
    /// Makes `mesh` the active one (null: none). Enabled links are built into it; agents move over
    /// to it at their next step.
    static void SetActive(std::shared_ptr<NavMesh> mesh);

    const NavMeshBuildSettings& Settings() const;
    int TileCount() const;
    int PolygonCount() const;
    /// Grows each time the mesh changes (a link added or removed); poly references from before are
    /// void then.
    std::uint64_t Revision() const;

    /// The nearest point of the mesh to `point` within `maxDistance` in x and z. The search reaches
    /// over the whole height of the mesh, so a point at height 0 lands on the ground below or above
    /// it; among points equally near in x and z the one nearest in height wins.
    NavMeshHit SamplePosition(glm::vec3 point, float maxDistance) const;
    /// The path between the mesh points nearest `from` and `to` (searched as SamplePosition does,
    /// up to FarSearchDistance). Invalid when either end finds no mesh.
    NavMeshPath CalculatePath(glm::vec3 from, glm::vec3 to) const;

    /// How far CalculatePath and agents look for the mesh round a point.
    static constexpr float FarSearchDistance = 64.0f;

    /// Adds a link and rebuilds the tile it starts in; returns its id, or 0 for points that are not
    /// finite (nothing is added).
    std::uint32_t AddOffMeshLink(const OffMeshLinkSpec& link);
    /// Removes a link added before; unknown ids are ignored.
    void RemoveOffMeshLink(std::uint32_t id);
    /// The link with this id, or null.
    const OffMeshLinkSpec* FindOffMeshLink(std::uint32_t id) const;

    Impl& GetImpl() const { return *impl_; }

private:
    NavMesh();

    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
