/*
 * Implements the rotation, vector and scalar helpers as free functions without shared state. Most
 * rotation functions pass quaternions through NormalizeRotation and directions through Normalize,
 * which return the identity and the zero vector for input too short to scale. Callers compare the
 * normalised direction with exact zero to pick their fallback, so that result must stay exactly
 * zero.
 */
#include "Engine/Math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/noise.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Device/DeviceLog.h"

namespace Engine::Math {

namespace {

// Beyond this |sin x| the pitch is taken as +-90 degrees: y and z then turn about the same axis.
constexpr double kGimbalLock = 0.999999;
// An angle this close below 360 reads as 0, so that rounding never shows a full turn.
constexpr double kFullTurnSnap = 1e-4;

// fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. With a snap of 1e-4,
// 359.99995 reads as 0; with a snap of 0 the test still catches a tiny negative angle whose sum
// rounds to 360.
double WrapDegrees(double degrees, double snap) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    if (wrapped >= 360.0 - snap) {
        wrapped = 0.0;
    }
    return wrapped;
}

} // namespace

glm::quat Euler(float x, float y, float z) {
    const glm::quat ry = glm::angleAxis(y * Deg2Rad, Up);
    const glm::quat rx = glm::angleAxis(x * Deg2Rad, Right);
    const glm::quat rz = glm::angleAxis(z * Deg2Rad, Forward);
    // EulerAngles takes this product apart entry by entry, so a change of order here needs new
    // formulas there.
    return NormalizeRotation(ry * rx * rz);
}

glm::quat Euler(glm::vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    const glm::quat q = NormalizeRotation(rotation);
    const double w = q.w;
    const double x = q.x;
    const double y = q.y;
    const double z = q.z;
    // The entries of the rotation matrix (row, column) that Ry * Rx * Rz fixes.
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);
    // In this rotation order m12 is -sin x. Rounding can push it just past 1, where asin would
    // give NaN.
    const double sinX = std::clamp(-m12, -1.0, 1.0);
    double pitch = std::asin(sinX);
    double yaw = 0.0;
    double roll = 0.0;
    // Away from the lock cos x is positive and cancels inside atan2, leaving plain y and z.
    if (std::abs(sinX) < kGimbalLock) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // At the lock cos x vanishes, and with it the four entries used above, so atan2 would read
        // noise. With roll held at 0, -m20 is sin y and m00 is cos y.
        pitch = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        yaw = std::atan2(-m20, m00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return glm::vec3(static_cast<float>(WrapDegrees(pitch * toDegrees, kFullTurnSnap)),
                     static_cast<float>(WrapDegrees(yaw * toDegrees, kFullTurnSnap)),
                     static_cast<float>(WrapDegrees(roll * toDegrees, kFullTurnSnap)));
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const glm::vec3 f = Normalize(forward);
    if (f == glm::vec3(0.0f)) {
        DeviceLog::Warning("LookRotation: the forward direction is zero; the rotation is the identity.");
        return Identity();
    }
    const glm::vec3 right = Normalize(glm::cross(Normalize(up), f));
    // The cross product is zero when `up` is zero or lies along the forward direction.
    if (right == glm::vec3(0.0f)) {
        return FromToRotation(Forward, f);
    }
    // Both inputs are unit length and perpendicular, so this needs no normalising. The three
    // vectors become the matrix columns, the images of the X, Y and Z axes.
    const glm::vec3 trueUp = glm::cross(f, right);
    return NormalizeRotation(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
    const glm::vec3 unit = Normalize(axis);
    if (unit == glm::vec3(0.0f) || !std::isfinite(degrees)) {
        return Identity();
    }
    return NormalizeRotation(glm::angleAxis(degrees * Deg2Rad, unit));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. The minimum keeps acos inside its
    // domain.
    const float d = std::min(std::abs(glm::dot(NormalizeRotation(a), NormalizeRotation(b))), 1.0f);
    // The dot is the cosine of half the angle: a quarter turn gives 0.707, acos reads 45 and
    // doubling gives 90.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Rad2Deg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return NormalizeRotation(glm::slerp(NormalizeRotation(a), NormalizeRotation(b), Clamp01(t)));
}

glm::quat FromToRotation(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 a = Normalize(from);
    const glm::vec3 b = Normalize(to);
    if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) {
        return Identity();
    }
    const float d = glm::dot(a, b);
    if (d > 1.0f - 1e-6f) {
        return Identity();
    }
    // Opposite vectors have no cross product to turn about, so a perpendicular axis is chosen, by
    // way of Up when `a` lies along Right. A w of 0 makes it a half turn.
    if (d < -1.0f + 1e-6f) {
        glm::vec3 axis = Normalize(glm::cross(a, Right));
        if (axis == glm::vec3(0.0f)) {
            axis = Normalize(glm::cross(a, Up));
        }
        return glm::quat(0.0f, axis.x, axis.y, axis.z);
    }
    const glm::vec3 axis = glm::cross(a, b);
    // This is the half-angle quaternion before scaling. For perpendicular vectors it is (1, axis),
    // which normalises to (0.707, 0.707 * axis), a turn of 90 degrees.
    return NormalizeRotation(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

glm::quat NormalizeRotation(const glm::quat& rotation) {
    const float length = std::sqrt(glm::dot(rotation, rotation));
    if (!std::isfinite(length) || length < NormalizeEpsilon) {
        return Identity();
    }
    return rotation * (1.0f / length);
}

glm::vec3 Normalize(glm::vec3 value) {
    const float length = glm::length(value);
    if (!std::isfinite(length) || length < NormalizeEpsilon) {
        return glm::vec3(0.0f);
    }
    return value / length;
}

glm::vec2 Normalize(glm::vec2 value) {
    const float length = glm::length(value);
    if (!std::isfinite(length) || length < NormalizeEpsilon) {
        return glm::vec2(0.0f);
    }
    return value / length;
}

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Testing the remaining distance first prevents overshoot. A negative `maxDelta` fails the
    // test and moves away: from 0 towards 10 by -2 gives -2.
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The zero test matters for a negative `maxDelta`, where the first test fails and the division
    // below would be by zero.
    if (distance <= maxDelta || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDelta;
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

// From 350 to 10 the remainder is -340, which becomes 20; from 10 to 350 it is 340, which becomes
// -20. Exactly 180 stays positive.
float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float WrapAngle(float degrees) {
    if (!std::isfinite(degrees)) {
        return 0.0f;
    }
    const auto wrapped = static_cast<float>(WrapDegrees(degrees, 0.0));
    // A double just below 360 can round up to 360 as a float: -1e-6 wraps to 359.999999, which
    // would otherwise break the half-open range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float PerlinNoise(float x, float y) {
    return Clamp01((glm::perlin(glm::vec2(x, y)) + 1.0f) * 0.5f);
}

bool IsFinite(glm::vec3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool IsFinite(const glm::quat& value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) && std::isfinite(value.w);
}

} // namespace Engine::Math
