/*
 * Checks that world and local poses agree through moved, turned and scaled parents, and that bad
 * input leaves a pose unchanged. Expected values come from a second route, such as the parent's
 * own TransformPoint, or from small cases that can be worked out by hand. The rotation cases show
 * the axis convention: a positive 90 degree turn about Y takes +Z to +X, and a positive turn about
 * X tips forward downwards.
 */
#include "Engine/Core/Transform.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares the angle between the two and not their components, since q and -q describe the same
// rotation.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(Math::Angle(a, b), 0.0f, 0.02f);
}

} // namespace

class TransformTest : public RuntimeFixture {
protected:
    // A parent that is moved, turned and scaled: every round trip below has to undo all three.
    Object* MakeParent() {
        Object* parent = Object::Create("parent");
        Transform& t = parent->GetTransform();
        t.SetLocalPosition({10, -2, 5});
        t.SetLocalEulerAngles({20, 70, -15});
        // The scale is uniform, so a rotated child picks up no shear and its world pose can be
        // restored.
        t.SetLocalScale({2, 2, 2});
        return parent;
    }
};

TEST_F(TransformTest, WorldAndLocalRoundTripUnderARotatedScaledParent) {
    Object* parent = MakeParent();
    Object* child = Object::Create("child", parent);
    Transform& t = child->GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 45, 0});

    const glm::vec3 world = t.Position();
    ExpectVec(world, parent->GetTransform().TransformPoint({1, 2, 3}));
    ExpectVec(parent->GetTransform().InverseTransformPoint(world), {1, 2, 3});

    t.SetPosition({4, 5, 6});
    ExpectVec(t.Position(), {4, 5, 6});
    ExpectVec(parent->GetTransform().TransformPoint(t.LocalPosition()), {4, 5, 6});

    const glm::quat wanted = Math::Euler(10, 200, 30);
    t.SetRotation(wanted);
    ExpectSameRotation(t.Rotation(), wanted);
    // Looser tolerance, because these are angles in degrees that went through a quaternion and
    // back.
    ExpectVec(t.EulerAngles(), Math::EulerAngles(wanted), 2e-3f);
    ExpectVec(t.Forward(), wanted * Math::Forward);

    ExpectVec(t.LossyScale(), {2, 2, 2});
    t.SetLossyScale({3, 1, 0.5f});
    // World scale is divided by the parent's 2 on each axis: 3 / 2 = 1.5, 1 / 2 = 0.5 and 0.5 / 2
    // = 0.25.
    ExpectVec(t.LocalScale(), {1.5f, 0.5f, 0.25f});

    const glm::vec3 direction(0.3f, -0.4f, 0.866f);
    ExpectVec(t.InverseTransformDirection(t.TransformDirection(direction)), direction);
    ExpectVec(t.InverseTransformPoint(t.TransformPoint({1, -1, 2})), {1, -1, 2});
    // Directions ignore scale: the length stays 1 although the world scale is now (3, 1, 0.5).
    EXPECT_NEAR(glm::length(t.TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsThePose) {
    Object* parent = MakeParent();
    Object* kept = Object::Create("kept");
    Object* reset = Object::Create("reset");
    for (Object* object : {kept, reset}) {
        object->GetTransform().SetLocalPosition({1, 2, 3});
        object->GetTransform().SetLocalEulerAngles({0, 30, 0});
    }

    // By default the world pose is kept and the local values are recomputed. World scale 1 under a
    // parent of scale 2 means a local scale of 0.5.
    ASSERT_TRUE(kept->SetParent(parent));
    ExpectVec(kept->GetTransform().Position(), {1, 2, 3});
    ExpectSameRotation(kept->GetTransform().Rotation(), Math::Euler(0, 30, 0));
    ExpectVec(kept->GetTransform().LossyScale(), {1, 1, 1});

    // Passing false keeps the local values instead, so the object jumps to wherever the parent's
    // transform puts them.
    ASSERT_TRUE(reset->SetParent(parent, false));
    ExpectVec(reset->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectVec(reset->GetTransform().Position(), parent->GetTransform().TransformPoint({1, 2, 3}));
    ExpectSameRotation(reset->GetTransform().Rotation(), parent->GetTransform().Rotation() * Math::Euler(0, 30, 0));

    // Back to the root keeping the pose: the world values stay, so the local ones become them.
    const glm::vec3 world = reset->GetTransform().Position();
    ASSERT_TRUE(reset->SetParent(nullptr));
    ExpectVec(reset->GetTransform().LocalPosition(), world, 1e-3f);
}

TEST_F(TransformTest, MovingAParentMovesTheCachedSubtree) {
    Object* root = Object::Create("root");
    Object* mid = Object::Create("mid", root);
    Object* leaf = Object::Create("leaf", mid);
    mid->GetTransform().SetLocalPosition({0, 0, 1});
    leaf->GetTransform().SetLocalPosition({0, 0, 1});
    // Reading the position here matters: it gives the leaf a computed world pose that the later
    // changes to the root must invalidate.
    ExpectVec(leaf->GetTransform().Position(), {0, 0, 2});
    const auto before = leaf->GetTransform().ChangeCount();

    root->GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_GT(leaf->GetTransform().ChangeCount(), before);
    // The 90 degree turn about Y carries (0, 0, 2) to (2, 0, 0).
    ExpectVec(leaf->GetTransform().Position(), {2, 0, 0});
    ExpectVec(mid->GetTransform().Position(), {1, 0, 0});

    // A second change before anything was read still reaches the leaf.
    root->GetTransform().SetLocalPosition({0, 5, 0});
    root->GetTransform().SetLocalScale({3, 3, 3});
    // Scale, then rotation, then translation: the leaf's offset of 2 becomes 6 along X, and the
    // root's move adds 5 in Y.
    ExpectVec(leaf->GetTransform().Position(), {6, 5, 0});
}

TEST_F(TransformTest, LookAtAndRotate) {
    Object* object = Object::Create("eye");
    Transform& t = object->GetTransform();
    t.SetPosition({1, 1, 1});
    t.LookAt({2, 0, 2});
    // The direction is (1, -1, 1): yaw is 45 degrees and pitch is atan(1 / sqrt 2), about 35.264,
    // positive because the target lies below.
    ExpectVec(t.EulerAngles(), {35.264f, 45, 0}, 2e-3f);
    ExpectVec(t.Forward(), glm::normalize(glm::vec3(1, -1, 1)));

    // Looking at its own position leaves the rotation alone.
    const glm::quat before = t.Rotation();
    t.LookAt({1, 1, 1});
    EXPECT_EQ(t.Rotation(), before);

    Object* turner = Object::Create("turner");
    Transform& r = turner->GetTransform();
    r.SetLocalEulerAngles({90, 0, 0}); // forward now points down
    r.Rotate({0, 90, 0}, Space::Self); // about its own up, which is world forward
    // The object's own up is world +Z after the first turn. Turning 90 degrees about it takes
    // right from +X to +Y and forward from -Y to +X.
    ExpectVec(r.Right(), {0, 1, 0});
    ExpectVec(r.Forward(), {1, 0, 0});
    r.SetLocalEulerAngles({90, 0, 0});
    r.Rotate({0, 90, 0}, Space::World); // about world up: forward stays down
    ExpectVec(r.Forward(), {0, -1, 0});
    // About world up, forward lies on the axis and does not move, while right swings from +X to
    // -Z.
    ExpectVec(r.Right(), {0, 0, -1});
}

TEST_F(TransformTest, DegenerateValuesNeverReachThePose) {
    LogCapture capture;
    Object* parent = Object::Create("flat");
    // A zero scale on Y cannot be inverted, so going from world to local under this parent must
    // avoid dividing by it. The checks ask only for finite results, not for particular ones.
    parent->GetTransform().SetLocalScale({1, 0, 1});
    Object* child = Object::Create("child", parent);
    Transform& t = child->GetTransform();

    t.SetPosition({3, 4, 5}); // the parent's collapsed axis cannot be reached
    EXPECT_TRUE(Math::IsFinite(t.LocalPosition()));
    EXPECT_TRUE(Math::IsFinite(parent->GetTransform().InverseTransformPoint({1, 2, 3})));
    t.SetLossyScale({2, 2, 2});
    EXPECT_TRUE(Math::IsFinite(t.LocalScale()));

    const float nan = std::nanf("");
    t.SetLocalPosition({1, 1, 1});
    // Read back instead of assumed, since what SetLossyScale stores under a flattened parent is
    // not fixed by this test.
    const glm::vec3 scale = t.LocalScale();
    t.SetLocalPosition({nan, 0, 0});
    // An all-zero quaternion has no length to normalise by and describes no rotation, so it is
    // rejected and the identity stays.
    t.SetLocalRotation(glm::quat(0, 0, 0, 0));
    t.SetLocalScale({INFINITY, 1, 1});
    t.LookAt({nan, 0, 0});
    ExpectVec(t.LocalPosition(), {1, 1, 1});
    EXPECT_EQ(t.LocalRotation(), Math::Identity());
    ExpectVec(t.LocalScale(), scale);
    // Four bad calls were made: position, rotation, scale and LookAt. The bound is a minimum, so
    // further errors from the flattened parent do not fail the test.
    EXPECT_GE(capture.Messages(LogType::Error).size(), 4u);
}
