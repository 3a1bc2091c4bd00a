/*
 * Checks that a renderer's local box becomes an axis-aligned world box through position, rotation,
 * own scale and parent scale, and that Bounds tests and grows as expected. Bounds is built from a
 * centre and a full size, not half extents, and the expected numbers rely on that. Results are
 * compared with VectorNear because rotation leaves rounding errors.
 */
#include "Engine/Rendering/Renderer.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Support/RuntimeFixture.h"
#include "Support/VectorNear.h"

namespace Engine {
namespace {

class RendererBoundsTest : public RuntimeFixture {};

TEST_F(RendererBoundsTest, WorldBoundsFollowARotatedScaledObject) {
    Object* cage = Object::Create("Cage");
    auto* renderer = cage->AddComponent<Renderer>();
    renderer->localBounds = Bounds({0, 0, 1}, {2, 2, 4});
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().center, {0, 0, 1}));
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().size, {2, 2, 4}));

    cage->GetTransform().SetPosition({1, 2, 3});
    // The centre offset (0, 0, 1) turns to (1, 0, 0) and is added to the position (1, 2, 3),
    // giving (2, 2, 3).
    cage->GetTransform().SetEulerAngles({0, 90, 0});
    cage->GetTransform().SetLocalScale({3, 1, 1});
    // Scaled: extents (3, 1, 2) about (0, 0, 1); a quarter turn about y swaps x and z.
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().center, {2, 2, 3}));
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().size, {4, 2, 6}));

    cage->GetTransform().SetEulerAngles({0, 45, 0});
    // 5 * 0.7071 is about 3.54, so the box is about 7.07 wide and deep.
    const float half = 0.5f * (3.0f + 2.0f) * 1.41421356f; // both scaled extents project onto x and z
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().size, {2.0f * half, 2, 2.0f * half}));

    Object* parent = Object::Create("Truck");
    parent->GetTransform().SetLocalScale({2, 2, 2});
    // With false the cage keeps its local scale, so the parent doubles (4, 2, 6) to (8, 4, 12).
    cage->SetParent(parent, false);
    cage->GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(VectorNear(renderer->WorldBounds().size, {8, 4, 12})) << "the parent's scale counts too";
}

TEST(BoundsTest, ContainsAndEncapsulate) {
    Bounds box({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(box.Contains({1, 1, 1})) << "faces count as inside";
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    // Only the upper x face moves, from 1 to 3.
    box.Encapsulate({3, 0, 0});
    EXPECT_TRUE(VectorNear(box.Min(), {-1, -1, -1}));
    EXPECT_TRUE(VectorNear(box.Max(), {3, 1, 1}));
}

} // namespace
} // namespace Engine
