#pragma once
// The place of an object in 3D space: a local position, rotation and scale relative to the parent
// object (the object tree is the transform tree), and the world pose worked out from them. Every
// Object holds one (Object::GetTransform). Conventions are those of Engine/Math/Math.h: left-handed,
// Y up, Z forward, degrees.
//
// Accessors are pairs in the engine's style: Position()/SetPosition() for the world pose,
// LocalPosition()/SetLocalPosition() for the local one, likewise Rotation, Scale, EulerAngles.
// World matrices are cached and marked stale down the subtree whenever a local value or the parent
// changes. Setters refuse values that are not finite (an error is logged and nothing changes), and
// inverses treat a zero scale as collapsing its axis, so no NaN reaches the pose. Interface objects
// are placed by their RectTransform, not by this. Main thread only.

#include <cstdint>

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>

namespace Engine {

class Object;

/// The frame a rotation is given in: the object's own axes or the world's.
enum class Space { Self, World };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object* GetObject() const { return owner_; }
    /// The parent object's transform, or null at the root.
    Transform* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return localRotation_; }
    /// Normalised on the way in (a zero quaternion is refused).
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale);
    /// The local rotation as Euler angles, each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    /// The world rotation as Euler angles, each in [0, 360).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// The world scale as far as a scale can say it (exact unless a parent's non-uniform scale
    /// skews a rotated child).
    glm::vec3 LossyScale() const;
    /// Sets the local scale so that LossyScale reads `scale` (axes of a parent scaled to zero stay).
    void SetLossyScale(glm::vec3 scale);

    /// The object's axes in world space (unit length even under scale).
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    /// Turns the object so that its forward points at `point` and its up is as close to `worldUp`
    /// as it can be; nothing changes when `point` is the object's own position.
    void LookAt(glm::vec3 point, glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    /// Turns by Euler angles (z, then x, then y) about the object's own axes or the world's.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);

    /// Local point -> world point (position, rotation and scale).
    glm::vec3 TransformPoint(glm::vec3 point) const;
    glm::vec3 InverseTransformPoint(glm::vec3 point) const;
    /// Local direction -> world direction (rotation only: lengths are kept).
    glm::vec3 TransformDirection(glm::vec3 direction) const;
    glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

    /// The cached local-to-world matrix (rebuilt when stale).
    const glm::mat4& LocalToWorldMatrix() const;

    /// Goes up whenever the world pose may have changed (this transform's or an ancestor's local
    /// values, or the parent). Engine parts that mirror poses (physics) compare it with the value
    /// they last saw, and read the pose after the count: reading the pose is what lets a later
    /// change of an ancestor count again.
    std::uint64_t ChangeCount() const { return changeCount_; }
    /// Goes up whenever any transform's ChangeCount does: nothing moved while it holds still.
    static std::uint64_t ChangeEpoch();

private:
    friend class Object;

    /// Marks this transform and its subtree stale (a stale transform's subtree is already stale).
    void MarkStale();
    void Refresh() const;

    Object* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool stale_ = true;
    std::uint64_t changeCount_ = 1;
};

} // namespace Engine
