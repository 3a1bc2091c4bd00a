#pragma once
// Ready-made tweens of an object's 3D pose. Each has the transform as its target (Tweens::Kill on
// it stops them) and is linked to the object's lifetime, so destroying the object ends the tween
// without anything being called again. Rotations turn along the shorter arc. A null transform gives
// an empty handle. Main thread only.

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>

#include "Engine/Tween/Tween.h"

namespace Engine {

class Transform;

class TransformTweens {
public:
    /// The world position.
    static Tween Move(Transform* transform, glm::vec3 end, double duration);
    static Tween LocalMove(Transform* transform, glm::vec3 end, double duration);
    /// The world rotation.
    static Tween Rotate(Transform* transform, const glm::quat& end, double duration);
    /// The local rotation, to these Euler angles (degrees).
    static Tween LocalRotate(Transform* transform, glm::vec3 endEuler, double duration);
    /// Turns to look at `point` (as Transform::LookAt would) within `duration`; the end rotation is
    /// taken when the tween is made.
    static Tween LookAt(Transform* transform, glm::vec3 point, double duration,
                        glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    /// The local scale.
    static Tween Scale(Transform* transform, glm::vec3 end, double duration);
};

} // namespace Engine
