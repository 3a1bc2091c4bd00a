#pragma once
// The engine's 3D conventions and scalar helpers, on glm's vectors and quaternions. Space is
// left-handed with Y up, Z forward and X right; angles are degrees. A rotation turns vectors as
// glm does (q * v); Euler(x, y, z) is Ry * Rx * Rz: the z rotation is applied first, then x, then y.
// Euler angles read back with x in [-90, 90] before each angle is wrapped into [0, 360); at the
// gimbal lock (x = +-90) z reads 0 and y takes the whole turn. Directions shorter than
// NormalizeEpsilon count as zero, so no function here turns a degenerate input into NaN.

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>

namespace Engine::Math {

inline constexpr float NormalizeEpsilon = 1e-5f;
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 Back{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr glm::vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 Left{-1.0f, 0.0f, 0.0f};

inline glm::quat Identity() {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

/// The rotation by these Euler angles (degrees): Ry * Rx * Rz.
glm::quat Euler(float x, float y, float z);
glm::quat Euler(glm::vec3 degrees);
/// The Euler angles of `rotation`, each in [0, 360) (see the header comment).
glm::vec3 EulerAngles(const glm::quat& rotation);
/// The rotation that turns Forward into `forward` and keeps its up as close to `up` as it can.
/// A zero forward gives the identity (with a warning); a forward along `up` takes the shortest turn
/// from Forward instead, which picks another up.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = Up);
/// `degrees` about `axis`; identity for a zero axis.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
/// The angle in degrees, in [0, 180], between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
/// Spherical interpolation along the shorter arc; `t` is clamped to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
/// The rotation that turns `from` into `to` along the shortest arc (identity for zero vectors).
glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
/// `rotation` made unit length; the identity when it is zero or not finite.
glm::quat NormalizeRotation(const glm::quat& rotation);

/// `value` scaled to length 1, or zero when shorter than NormalizeEpsilon (or not finite).
glm::vec3 Normalize(glm::vec3 value);
glm::vec2 Normalize(glm::vec2 value);

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// a + (b - a) * t with `t` clamped to [0, 1].
float Lerp(float a, float b, float t);
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t);
/// `current` moved towards `target` by at most `maxDelta` (never past it).
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
/// +1 for zero and positive values, -1 for negative ones.
float Sign(float value);
/// The shortest signed difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// `degrees` wrapped into [0, 360).
float WrapAngle(float degrees);
/// glm's Perlin noise at (x, y), mapped from [-1, 1] to [0, 1].
float PerlinNoise(float x, float y);
/// True when every component is finite.
bool IsFinite(glm::vec3 value);
bool IsFinite(const glm::quat& value);

} // namespace Engine::Math
