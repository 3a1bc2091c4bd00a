#include "Engine/Tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Math/Math.h"
#include "Engine/Tween/Tweens.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

class TransformTweensTest : public RuntimeFixture {
protected:
    // Ten frames of 0.1 s: a tween of 1 s runs in them.
    static void Tenths(int count) { Frames(count, 0.1); }
};

TEST_F(TransformTweensTest, RotationTweensTakeTheShorterArc) {
    Object* object = Object::Create("turner");
    Transform& t = object->GetTransform();
    t.SetEulerAngles({0, 350, 0});
    TransformTweens::LocalRotate(&t, {0, 10, 0}, 1.0).SetEase(Ease::Linear);
    Tenths(1); // the tween starts on its first update
    Tenths(5);
    // About half way along the 20 degrees through 0, not the 340 degrees back through 180.
    EXPECT_NEAR(Math::DeltaAngle(t.LocalEulerAngles().y, 0.0f), 0.0f, 3.0f);
    Tenths(6);
    EXPECT_NEAR(Math::DeltaAngle(t.LocalEulerAngles().y, 10.0f), 0.0f, 1e-3f);
}

TEST_F(TransformTweensTest, MoveScaleAndLookAtReachTheirEnds) {
    Object* parent = Object::Create("parent");
    parent->GetTransform().SetLocalPosition({0, 0, 10});
    Object* object = Object::Create("mover", parent);
    Transform& t = object->GetTransform();
    TransformTweens::Move(&t, {4, 0, 0}, 1.0);
    TransformTweens::Scale(&t, {2, 2, 2}, 1.0);
    TransformTweens::LookAt(&t, {4, 0, 10}, 1.0);
    Tenths(12);
    const glm::vec3 position = t.Position();
    EXPECT_NEAR(position.x, 4.0f, 1e-4f);
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
    EXPECT_NEAR(t.LocalPosition().z, -10.0f, 1e-4f);
    EXPECT_NEAR(t.LocalScale().y, 2.0f, 1e-5f);
    // The look rotation is fixed when the tween is made: from (0, 0, 10), along +x.
    EXPECT_NEAR(Math::Angle(t.Rotation(), Math::LookRotation({1, 0, 0})), 0.0f, 0.05f);
    TransformTweens::LocalMove(&t, {0, 3, 0}, 1.0);
    Tenths(12);
    EXPECT_NEAR(t.Position().y, 3.0f, 1e-4f);
}

TEST_F(TransformTweensTest, ATweenEndsWithItsObject) {
    Object* object = Object::Create("gone");
    Transform* t = &object->GetTransform();
    TransformTweens::Move(t, {5, 0, 0}, 1.0);
    Tenths(2);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Object::Destroy(object);
    Tenths(3);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_FALSE(TransformTweens::Move(nullptr, {1, 1, 1}, 1.0).IsActive());
}
