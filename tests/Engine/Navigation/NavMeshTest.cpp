/*
 * Builds navigation meshes from hand-made ground, terrains and colliders, then checks what the
 * mesh answers to position samples and path requests. A test fills a NavMeshSourceGeometry or
 * creates scene objects, hands them to NavMesh::Build, and asserts that the result is not null
 * before querying it. The expected values are worked out from the input shapes, with tolerances
 * wide enough for a mesh made of cells. Walkable ground ends half a metre inside its outer edges
 * and the same distance from obstacles, which is why 9.5 stands for an edge or a wall at 10.
 */
#include "Engine/Navigation/NavMesh.h"

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::NavMesh;
using Engine::NavMeshPathStatus;
using Engine::NavMeshSourceGeometry;

class NavMeshTest : public RuntimeFixture {};

// Horizontal distance, with the height left out, so that errors across the ground and errors in
// height can be held to different tolerances.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A smooth hill 6 m high in the middle of a 40 m square (slopes stay well under 45 degrees).
float Hill(float x, float z) {
    // The slope of this curve is steepest where the distance from the centre is the square root of
    // 30, about 5.5 m. There it is about 0.66, or 34 degrees, so the whole hill remains walkable
    // ground.
    const float d2 = (x - 20.0f) * (x - 20.0f) + (z - 20.0f) * (z - 20.0f);
    return 6.0f * std::exp(-d2 / 60.0f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheGroundAboveAndBelowWithinTheDistance) {
    NavMeshSourceGeometry geometry;
    NavTest::AddGround(geometry, 0, 0, 40, 40, 1.0f, Hill);
    const auto mesh = NavMesh::Build(geometry);
    ASSERT_NE(mesh, nullptr);

    struct Case {
        // The search distance limits the horizontal offset and not the height. The second case
        // starts at y = 50, 44 m above the hill top, and still has to hit with a limit of 1. The
        // last case needs a limit above 3.5, since the walkable edge at x = 0.5 is that far from x
        // = -3.
        glm::vec3 point;
        float maxDistance;
        bool hit;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{20, 0, 20}, 1.0f, true, {20, Hill(20, 20), 20}}, // under the hill top: lands on it
        {{20, 50, 20}, 1.0f, true, {20, Hill(20, 20), 20}}, // far above
        {{8, 0, 8}, 0.5f, true, {8, Hill(8, 8), 8}},
        {{-3, 0, 10}, 1.0f, false, {}}, // 3 m off the edge, more than an agent radius away
        {{-3, 0, 10}, 5.0f, true, {0.5f, Hill(0.5f, 10), 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance);
        const auto hit = mesh->SamplePosition(c.point, c.maxDistance);
        // A wrong hit flag ends the test here, because the position of a miss has no expected
        // value to compare with.
        ASSERT_EQ(hit.hit, c.hit);
        if (c.hit) {
            EXPECT_LT(Flat(hit.position, c.expected), 0.35f);
            EXPECT_NEAR(hit.position.y, c.expected.y, 0.3f);
            // The reported distance is the full 3D one, height included, so it can be larger than
            // the limit passed in: about 44 for the point at y = 50.
            EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
        }
    }
}

TEST_F(NavMeshTest, PathsGoRoundAnObstacleKeepingTheAgentRadiusOff) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 30, 30);
    NavTest::AddBox(geometry, {10, 0, 0}, {12, 3, 24}); // a wall with a way round at z > 24
    const auto mesh = NavMesh::Build(geometry);
    ASSERT_NE(mesh, nullptr);

    // The wall starts at the ground's edge, z = 0, so there is no way past it on that side and the
    // path has to go round the far end.
    const auto path = mesh->CalculatePath({5, 0, 5}, {20, 0, 5});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {5, 0, 5}), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), {20, 0, 5}), 0.01f);
    EXPECT_GT(path.Length(), 2.0f * 19.0f); // up past the wall's end and back down
    for (const auto& corner : path.corners) {
        // The largest of the signed distances to three wall faces is positive as soon as the
        // corner lies outside one of them. A corner at (9.5, 24.5) gives max(0.5, -2.5, 0.5) =
        // 0.5. The face at z = 0 is left out because no ground lies beyond it. The bound of 0.4
        // leaves 0.1 m for cell rounding.
        const float outside = std::max({10.0f - corner.x, corner.x - 12.0f, corner.z - 24.0f});
        EXPECT_GT(outside, 0.4f) << corner.x << "," << corner.z;
    }

    // Asked for a point inside the wall, the path ends at the reachable ground nearest to it.
    const auto inside = mesh->CalculatePath({5, 0, 5}, {10.5f, 0, 5});
    ASSERT_NE(inside.status, NavMeshPathStatus::PathInvalid);
    // The point at x = 10.5 is 1 m from the walkable edge at 9.5 and 2 m from the one at 12.5
    // behind the wall, so the near side must win.
    EXPECT_NEAR(inside.corners.back().x, 9.5f, 0.35f);
    EXPECT_NEAR(inside.corners.back().z, 5.0f, 0.35f);
}

TEST_F(NavMeshTest, AnUnreachableEndGivesThePartialPathToTheNearestReachablePoint) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 10, 10);
    // The 4 m gap between the two grounds has no triangles, so the mesh falls into two parts that
    // no path joins.
    NavTest::AddFlat(geometry, 14, 0, 24, 10);
    const auto mesh = NavMesh::Build(geometry);
    ASSERT_NE(mesh, nullptr);

    const auto path = mesh->CalculatePath({2, 0, 5}, {20, 0, 5});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // The partial path stops at the edge of the first ground, level with the target in z.
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.35f);
    EXPECT_NEAR(path.corners.back().z, 5.0f, 0.35f);

    // An end with no ground anywhere near it is a different result from an end that is on the mesh
    // but cut off: the path is invalid, not partial.
    EXPECT_EQ(mesh->CalculatePath({2, 0, 5}, {200, 0, 5}).status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshTest, LargeGroundIsTiledAndPathsCrossTheTiles) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 100, 100);
    Engine::NavMeshBuildSettings settings;
    settings.tileSize = 32; // 8 m tiles
    const auto mesh = NavMesh::Build(geometry, settings);
    ASSERT_NE(mesh, nullptr);
    // Part tiles count as whole ones: 100 m / 8 m = 12.5, so 13 tiles are needed along a side.
    EXPECT_EQ(mesh->TileCount(), 13 * 13);

    const auto path = mesh->CalculatePath({3, 0, 3}, {97, 0, 90});
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // An extra corner here would mean that the path bends where it passes from one tile to the
    // next.
    ASSERT_EQ(path.corners.size(), 2u); // open ground: straight across every tile edge
    EXPECT_NEAR(path.Length(), glm::length(glm::vec2(94, 87)), 0.05f);

    // 100 m / 32 m = 3.125 gives 4 tiles a side, and the 20 m ground below fits in one.
    EXPECT_EQ(NavMesh::Build(geometry)->TileCount(), 4 * 4); // default 32 m tiles
    NavMeshSourceGeometry small;
    NavTest::AddFlat(small, 0, 0, 20, 20);
    EXPECT_EQ(NavMesh::Build(small)->TileCount(), 1);
}

TEST_F(NavMeshTest, TheSameInputGivesTheSameMeshAndPaths) {
    NavMeshSourceGeometry geometry;
    NavTest::AddGround(geometry, 0, 0, 40, 40, 1.0f, Hill);
    // The wall reaches y = 8, above the hill's 6 m, so the hill cannot carry a path over it.
    NavTest::AddBox(geometry, {15, 0, 5}, {17, 8, 30});
    Engine::NavMeshBuildSettings settings;
    // At the quarter-metre cells of the tiling test this makes 12 m tiles, so the 40 m ground
    // takes several and the comparison covers the joins between them too.
    settings.tileSize = 48;
    const auto first = NavMesh::Build(geometry, settings);
    const auto second = NavMesh::Build(geometry, settings);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->TileCount(), second->TileCount());
    EXPECT_EQ(first->PolygonCount(), second->PolygonCount());
    const auto a = first->CalculatePath({3, 0, 12}, {35, 0, 20});
    const auto b = second->CalculatePath({3, 0, 12}, {35, 0, 20});
    ASSERT_EQ(a.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i) {
        // The corners are compared exactly, without a tolerance: two builds from equal input must
        // agree to the last bit.
        EXPECT_EQ(a.corners[i], b.corners[i]);
    }
}

TEST_F(NavMeshTest, AnOffMeshLinkJoinsTwoGroundsOneWayOrBoth) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 10, 10);
    NavTest::AddFlat(geometry, 14, 0, 24, 10);
    struct Case {
        bool bidirectional;
        NavMeshPathStatus back;
    };
    // The mesh is built anew for both cases, so the link of the first cannot help the second.
    for (const Case c : {Case{true, NavMeshPathStatus::PathComplete}, Case{false, NavMeshPathStatus::PathPartial}}) {
        SCOPED_TRACE(c.bidirectional);
        const auto mesh = NavMesh::Build(geometry);
        ASSERT_NE(mesh, nullptr);
        const auto before = mesh->Revision();
        // The link's ends lie on the ground edges at x = 10 and x = 14, half a metre outside the
        // walkable mesh, so they have to be joined to the mesh close by.
        const std::uint32_t id = mesh->AddOffMeshLink({{10, 0, 5}, {14, 0, 5}, 0.0f, c.bidirectional, {}});
        ASSERT_NE(id, 0u);
        // Adding a link must raise the revision, which lets a holder of the mesh notice the
        // change.
        EXPECT_GT(mesh->Revision(), before);

        const auto over = mesh->CalculatePath({2, 0, 5}, {20, 0, 5});
        ASSERT_EQ(over.status, NavMeshPathStatus::PathComplete);
        // The straight way from x = 2 to x = 20 is 18 m. The tolerance allows for small bends
        // where the path joins and leaves the link.
        EXPECT_NEAR(over.Length(), 18.0f, 1.2f);
        EXPECT_EQ(mesh->CalculatePath({20, 0, 5}, {2, 0, 5}).status, c.back);

        mesh->RemoveOffMeshLink(id);
        EXPECT_EQ(mesh->FindOffMeshLink(id), nullptr);
        // With the link removed the grounds are apart again, so the same request falls back to a
        // partial path.
        EXPECT_EQ(mesh->CalculatePath({2, 0, 5}, {20, 0, 5}).status, NavMeshPathStatus::PathPartial);
    }
}

TEST_F(NavMeshTest, ATerrainsMeshFollowsItsGroundWhereverItIsPlaced) {
    constexpr int kResolution = 41;
    std::vector<float> heights;
    for (int iz = 0; iz < kResolution; ++iz) {
        for (int ix = 0; ix < kResolution; ++ix) {
            // 41 samples over 40 m are 1 m apart, so a sample's index is also its local position
            // in metres.
            heights.push_back(Hill(static_cast<float>(ix), static_cast<float>(iz)));
        }
    }
    auto* object = Engine::Object::Create("Ground");
    object->GetTransform().SetPosition({100, 5, -20});
    auto* terrain = object->AddComponent<Engine::Terrain>(Engine::TerrainData::Create(kResolution, 40, 40, heights));
    const auto mesh = NavMesh::Build(*terrain);
    ASSERT_NE(mesh, nullptr);
    // World points on a terrain whose corner is at (100, 5, -20): the hill top at local (20, 20),
    // a point near the corner, and one that falls between the height samples.
    for (const glm::vec2 at : {glm::vec2(120, 0), glm::vec2(104, -16), glm::vec2(131.3f, 9.7f)}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        const auto hit = mesh->SamplePosition({at.x, 0, at.y}, 0.5f);
        ASSERT_TRUE(hit.hit);
        EXPECT_LT(Flat(hit.position, {at.x, 0, at.y}), 0.01f);
        EXPECT_NEAR(hit.position.y, terrain->SampleHeight(at.x, at.y), 0.25f);
    }
    // This is 5 m outside the terrain's edge at x = 100, well beyond the limit of 1.
    EXPECT_FALSE(mesh->SamplePosition({95, 0, 0}, 1.0f).hit);

    auto* empty = Engine::Object::Create("Empty")->AddComponent<Engine::Terrain>();
    // A terrain component without data gives no mesh instead of an empty one.
    EXPECT_EQ(NavMesh::Build(*empty), nullptr);
}

TEST_F(NavMeshTest, CollidersPassedAsObstaclesAreWalkedRound) {
    auto* ground = Engine::Object::Create("Ground")->AddComponent<Engine::Terrain>(Engine::TerrainData::Flat(41, 40, 40));
    struct Case {
        const char* name;
        std::function<Engine::Collider*(Engine::Object&)> make;
        bool blocks;
    };
    // The shapes are centred at (20, 1, 20), in the middle of the ground and across the straight
    // way from z = 12 to z = 28. The disabled box covers the same place and must leave the mesh
    // untouched.
    const Case cases[] = {
        {"box turned 45 degrees",
         [](Engine::Object& o) {
             o.GetTransform().SetRotation(Engine::Math::Euler(0, 45, 0));
             auto* box = o.AddComponent<Engine::BoxCollider>();
             box->SetSize({6, 2, 1});
             return box;
         },
         true},
        {"sphere",
         [](Engine::Object& o) {
             auto* sphere = o.AddComponent<Engine::SphereCollider>();
             sphere->SetRadius(3);
             return sphere;
         },
         true},
        {"capsule lying along x",
         [](Engine::Object& o) {
             auto* capsule = o.AddComponent<Engine::CapsuleCollider>();
             capsule->SetRadius(1);
             capsule->SetHeight(8);
             capsule->SetAxis(0);
             return capsule;
         },
         true},
        {"disabled box",
         [](Engine::Object& o) {
             auto* box = o.AddComponent<Engine::BoxCollider>();
             box->SetSize({6, 2, 6});
             box->SetEnabled(false);
             return box;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Object* object = Engine::Object::Create(c.name);
        object->GetTransform().SetPosition({20, 1, 20});
        const Engine::Collider* obstacle = c.make(*object);
        // The obstacles are passed as a span, here over the single local pointer.
        const auto mesh = NavMesh::Build(*ground, {&obstacle, 1});
        ASSERT_NE(mesh, nullptr);
        // Even the thinnest shape, the box 1 m deep, holds walkable ground about 1 m off the
        // centre (half its depth plus half a metre), so a search of 0.2 m cannot reach past it.
        EXPECT_EQ(mesh->SamplePosition({20, 0, 20}, 0.2f).hit, !c.blocks);
        const auto path = mesh->CalculatePath({20, 0, 12}, {20, 0, 28});
        ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
        if (c.blocks) {
            // The straight way is 16 m, so a longer path shows that it went round.
            EXPECT_GT(path.Length(), 16.5f);
        } else {
            EXPECT_NEAR(path.Length(), 16.0f, 0.01f);
        }
        Engine::Object::DestroyImmediate(object);
    }
}

TEST_F(NavMeshTest, BuildRefusesInputWithoutUsableTriangles) {
    NavMeshSourceGeometry empty;
    EXPECT_EQ(NavMesh::Build(empty), nullptr);

    NavMeshSourceGeometry outOfRange;
    outOfRange.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // Three vertices have the indices 0 to 2, so 3 points past the end.
    outOfRange.triangles = {0, 1, 3};
    EXPECT_EQ(NavMesh::Build(outOfRange), nullptr);

    NavMeshSourceGeometry notFinite;
    // One height that is not a number is enough to have the whole input refused.
    notFinite.vertices = {{0, 0, 0}, {0, NAN, 1}, {1, 0, 0}};
    notFinite.triangles = {0, 1, 2};
    EXPECT_EQ(NavMesh::Build(notFinite), nullptr);
}

} // namespace
