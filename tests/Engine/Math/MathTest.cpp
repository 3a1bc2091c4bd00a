/*
 * Pins down the conventions of the maths helpers: the axes and order of Euler angles, how
 * rotations read back, what degenerate input gives and where values are clamped. The rotation
 * tests turn known vectors or go from angles to a quaternion and back, comparing angles modulo a
 * full turn and vectors within a tolerance. The scalar helpers, the noise and the seeded random
 * points follow with direct checks.
 */
#include "Engine/Math/Math.h"

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/Random.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Angles compare modulo a full turn, so that 359.9999 and 0 agree.
void ExpectAngles(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Math::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance)
            << "axis " << i << ": " << actual[i] << " vs " << expected[i];
    }
}

// The tolerance is absolute and applies to each component, which suits the short vectors used
// here.
void ExpectVec(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

} // namespace

class MathTest : public RuntimeFixture {};

TEST_F(MathTest, EulerTurnsVectorsByTheConventionTable) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 in;
        glm::vec3 out;
    };
    // A turn about y takes forward (+z) to +x, and a positive turn about x tips forward down. The
    // last row fixes the order z, x, y: the roll leaves forward alone, the 30 degree pitch gives
    // (0, -0.5, 0.866), and the 45 degree yaw splits 0.866 into 0.6124 on x and on z.
    const std::vector<Case> cases = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{30, 45, 60}, {0, 0, 1}, {0.6124f, -0.5f, 0.6124f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectVec(Math::Euler(c.euler) * c.in, c.out);
    }
}

TEST_F(MathTest, EulerAnglesReadBackByTheConventionTable) {
    struct Case {
        glm::vec3 written;
        glm::vec3 read;
    };
    // Pitch reads back within a quarter turn of level, so 120 folds to 180 - 120 = 60 while y and
    // z each gain a half turn. Negative angles gain a full turn. At a pitch of 90 only y - z
    // matters, 30 - 20 = 10, and at -90 it is y + z, 50.
    const std::vector<Case> cases = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},
        {{-97.672f, -38.172f, 135.381f}, {277.672f, 141.828f, 315.381f}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        // At the gimbal lock z reads 0 and y carries the whole turn about the vertical.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written.x << "," << c.written.y << "," << c.written.z);
        const glm::vec3 read = Math::EulerAngles(Math::Euler(c.written));
        ExpectAngles(read, c.read);
        // ExpectAngles ignores full turns, so the range from 0 up to but not including 360 has to
        // be checked separately.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
        // What is read back is the same rotation.
        EXPECT_NEAR(Math::Angle(Math::Euler(read), Math::Euler(c.written)), 0.0f, 0.05f);
    }
}

TEST_F(MathTest, LookRotationReadsBackByTheConventionTable) {
    // Looking down is a positive pitch: (1, -1, 1) drops by 35.264 degrees. Looking up along (3,
    // 4, 0) is a pitch of -53.13, which reads as 306.87.
    ExpectAngles(Math::EulerAngles(Math::LookRotation({1, -1, 1})), {35.264f, 45, 0});
    ExpectAngles(Math::EulerAngles(Math::LookRotation({3, 4, 0})), {306.87f, 90, 0});
    const glm::quat look = Math::LookRotation({1, -1, 1}, {0, 1, 0});
    ExpectVec(look * Math::Forward, glm::normalize(glm::vec3(1, -1, 1)));
    // The forward direction leaves the roll open, so this makes sure the result is not upside
    // down.
    EXPECT_GT((look * Math::Up).y, 0.0f);
}

TEST_F(MathTest, LookRotationOfDegenerateInputsStaysFinite) {
    // The capture has to exist before the call, because a zero forward must both give the identity
    // and leave a log entry.
    LogCapture capture;
    const glm::quat zero = Math::LookRotation(glm::vec3(0.0f));
    EXPECT_EQ(zero, Math::Identity());
    EXPECT_FALSE(capture.Entries().empty());
    // Forward along up: another up is chosen, the forward is still honoured.
    for (const glm::vec3 forward : {glm::vec3(0, 1, 0), glm::vec3(0, -3, 0)}) {
        // Both directions are parallel to the given up, where a cross product of the two is zero
        // and would leave no sideways axis. The second one also points the opposite way and is not
        // of unit length.
        const glm::quat look = Math::LookRotation(forward, {0, 1, 0});
        ExpectVec(look * Math::Forward, glm::normalize(forward));
        EXPECT_TRUE(Math::IsFinite(look));
    }
}

TEST_F(MathTest, AngleAxisAngleAndSlerpAgree) {
    const glm::quat a = Math::AngleAxis(30.0f, {0, 1, 0});
    const glm::quat b = Math::AngleAxis(130.0f, {0, 1, 0});
    EXPECT_NEAR(Math::Angle(a, b), 100.0f, 1e-3f);
    // A quarter of the 100 degrees between them is 25. A factor of 2 is clamped to 1 and ends on b
    // rather than turning past it.
    EXPECT_NEAR(Math::Angle(Math::Slerp(a, b, 0.25f), a), 25.0f, 1e-3f);
    EXPECT_NEAR(Math::Angle(Math::Slerp(a, b, 2.0f), b), 0.0f, 1e-3f);
    // The shorter arc even when the quaternions lie in opposite hemispheres.
    const glm::quat c = -Math::AngleAxis(350.0f, {0, 1, 0});
    // A turn of 350 degrees is also one of 10 degrees the other way, so halfway along the shorter
    // arc is 5 and not 175. Negating a quaternion does not change the rotation it stands for.
    EXPECT_NEAR(Math::Angle(Math::Slerp(Math::Identity(), c, 0.5f), Math::Identity()), 5.0f, 1e-2f);
    EXPECT_EQ(Math::AngleAxis(45.0f, glm::vec3(0.0f)), Math::Identity());
}

TEST_F(MathTest, ScalarHelpers) {
    // Zero counts as positive, so the result is never 0 and can be used as a factor.
    EXPECT_EQ(Math::Sign(0.0f), 1.0f);
    EXPECT_EQ(Math::Sign(-0.5f), -1.0f);
    EXPECT_EQ(Math::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Math::Clamp(-3, 0, 5), 0);
    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    // Lerp clamps its factor, and MoveTowards below stops at the target instead of overshooting
    // it.
    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, 7.0f), 4.0f);
    EXPECT_EQ(Math::MoveTowards(1.0f, 2.0f, 0.25f), 1.25f);
    EXPECT_EQ(Math::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    ExpectVec(Math::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 3.0f), {0, 0, 3});
    EXPECT_NEAR(Math::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(Math::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
    // A half turn could be read either way; it comes out as +180.
    EXPECT_NEAR(Math::DeltaAngle(0.0f, 180.0f), 180.0f, 1e-4f);
    EXPECT_NEAR(Math::WrapAngle(-30.0f), 330.0f, 1e-4f);
    // A vector this short gives exactly zero instead of being blown up to unit length.
    EXPECT_EQ(Math::Normalize(glm::vec3(1e-6f, 0, 0)), glm::vec3(0.0f));
    ExpectVec(Math::Normalize(glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f});
}

TEST_F(MathTest, PerlinNoiseStaysInTheUnitRangeAndVaries) {
    // Low and high start at the opposite ends of the range, so that the samples replace them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const float value = Math::PerlinNoise(i * 0.137f, i * 0.071f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // A constant function would pass both range checks, so a real spread is asked for as well.
    EXPECT_GT(high - low, 0.3f);
    EXPECT_EQ(Math::PerlinNoise(1.5f, 2.5f), Math::PerlinNoise(1.5f, 2.5f));
}

TEST_F(MathTest, InsideUnitCircleIsSeededAndFillsTheDisc) {
    Random::SetSeed(7);
    std::vector<glm::vec2> first;
    int quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 point = Random::InsideUnitCircle();
        EXPECT_LT(glm::length(point), 1.0f);
        // The sign of x adds 1 and the sign of y adds 2, so (0.2, -0.4) counts in quadrant 1.
        ++quadrants[(point.x >= 0 ? 1 : 0) + (point.y >= 0 ? 2 : 0)];
        first.push_back(point);
    }
    for (int count : quadrants) {
        // An even spread puts about 100 of the 400 points in each quadrant. The bound of 60 leaves
        // room for chance, and the fixed seed makes the counts repeatable.
        EXPECT_GT(count, 60);
    }
    Random::SetSeed(7);
    EXPECT_EQ(Random::InsideUnitCircle(), first[0]);
}
