/*
 * Checks that a Path turns a distance along its segments into a point and a direction, and that a
 * PathFollower moves its object by that. The Path tests need no runtime and use plain TEST, while
 * the follower test runs frames through the fixture.
 */
#include "Engine/Paths/PathFollower.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Support/RuntimeFixture.h"
#include "Support/VectorNear.h"

namespace Engine {
namespace {

// Ten metres ahead, then ten metres to the front right (a 6-8-10 triangle).
const Path kThreePoints({{0, 0, 0}, {0, 0, 10}, {6, 0, 18}});

TEST(PathTest, PointsAndDirectionsAlongTheSegments) {
    EXPECT_FLOAT_EQ(kThreePoints.Length(), 20.0f);
    struct Case {
        float distance;
        glm::vec3 point;
        glm::vec3 direction;
    };
    // Distances outside 0 to 20 are clamped to the ends. Exactly at the joint, 10, the direction
    // is already that of the second segment, and past the end the last direction holds. At 15 the
    // point is 5 m into the second segment: (0.6 * 5, 0, 10 + 0.8 * 5) = (3, 0, 14).
    for (const Case& c : {Case{-3.0f, {0, 0, 0}, {0, 0, 1}}, Case{4.0f, {0, 0, 4}, {0, 0, 1}},
                          Case{10.0f, {0, 0, 10}, {0.6f, 0, 0.8f}}, Case{15.0f, {3, 0, 14}, {0.6f, 0, 0.8f}},
                          Case{20.0f, {6, 0, 18}, {0.6f, 0, 0.8f}}, Case{99.0f, {6, 0, 18}, {0.6f, 0, 0.8f}}}) {
        SCOPED_TRACE(c.distance);
        EXPECT_TRUE(VectorNear(kThreePoints.PointAtDistance(c.distance), c.point));
        EXPECT_TRUE(VectorNear(kThreePoints.DirectionAtDistance(c.distance), c.direction));
    }
}

TEST(PathTest, RepeatedPointsAndPathsWithoutLength) {
    const Path repeated({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}});
    EXPECT_FLOAT_EQ(repeated.Length(), 4.0f);
    // The doubled points make segments of no length at both ends, which have no direction of their
    // own, so the one real segment has to supply it.
    EXPECT_TRUE(VectorNear(repeated.DirectionAtDistance(0.0f), {1, 0, 0}));
    EXPECT_TRUE(VectorNear(repeated.DirectionAtDistance(4.0f), {1, 0, 0}));
    EXPECT_TRUE(VectorNear(repeated.PointAtDistance(2.0f), {2, 0, 0}));

    const Path single({{1, 2, 3}});
    EXPECT_FLOAT_EQ(single.Length(), 0.0f);
    EXPECT_TRUE(VectorNear(single.PointAtDistance(5.0f), {1, 2, 3}));
    // Without any segment the direction falls back to +z, and an empty path gives the origin as
    // its point.
    EXPECT_TRUE(VectorNear(single.DirectionAtDistance(5.0f), {0, 0, 1}));
    EXPECT_TRUE(VectorNear(Path().PointAtDistance(1.0f), {0, 0, 0}));
}

class PathFollowerTest : public RuntimeFixture {};

TEST_F(PathFollowerTest, AFollowerAtFourMetresASecondIsAtTheRightPointAndHeadingAndStopsAtTheEnd) {
    Object* jeep = Object::Create("Jeep");
    auto* follower = jeep->AddComponent<PathFollower>();
    follower->path = kThreePoints;
    follower->speed = 4.0f;
    // A frame of 0.25 s at speed 4 moves exactly 1 m. Two metres into the second segment is (0.6 *
    // 2, 0, 10 + 0.8 * 2) = (1.2, 0, 11.6).
    Frames(12, 0.25); // 3 s: 12 m, two metres into the second segment
    EXPECT_FLOAT_EQ(follower->distanceTravelled, 12.0f);
    EXPECT_TRUE(VectorNear(jeep->GetTransform().Position(), {1.2f, 0, 11.6f}));
    EXPECT_TRUE(VectorNear(jeep->GetTransform().Forward(), {0.6f, 0, 0.8f}));

    Time::SetTimeScale(0.0);
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(follower->distanceTravelled, 12.0f) << "game time";
    Time::SetTimeScale(1.0);
    // Ten seconds would cover 40 m, but 8 m are left, so the follower must stop at 20 and keep its
    // last heading.
    Frames(40, 0.25);
    EXPECT_TRUE(follower->IsAtEnd());
    EXPECT_FLOAT_EQ(follower->distanceTravelled, 20.0f);
    EXPECT_TRUE(VectorNear(jeep->GetTransform().Position(), {6, 0, 18}));
    EXPECT_TRUE(VectorNear(jeep->GetTransform().Forward(), {0.6f, 0, 0.8f}));
}

} // namespace
} // namespace Engine
