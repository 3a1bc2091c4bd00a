#pragma once
// Colliders: shapes on an object that ray casts see and trigger volumes overlap. A collider's layer
// and tag are its object's, read at query time. It belongs to the Rigidbody on its object or the
// nearest parent (AttachedRigidbody) and moves with it; without one it is static. A trigger is seen
// by rays (unless the query leaves triggers out) and reports overlaps, but stops nothing. Shapes
// follow the object's world pose and lossy scale; moved colliders are pushed to the collision world
// before the next query or fixed step. Disabling, deactivating or destroying a collider takes it out
// of queries at once. Every collider exposes its world-space shape (WorldShape, WorldBounds) for
// parts that treat colliders as obstacles. Main thread only.

#include <cstdint>
#include <memory>

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Math/Bounds.h"

namespace Engine {

class Rigidbody;
class TerrainData;

namespace Detail {
struct ColliderState;
struct PhysicsAccess;
} // namespace Detail

enum class ColliderShape { Sphere, Box, Capsule, Terrain };

/// A collider's shape in world space, scale applied. Box: `halfExtents` along `rotation`'s axes.
/// Sphere: `radius`. Capsule: `radius` and total `height` (caps included) along local `axis` (0 x,
/// 1 y, 2 z) turned by `rotation`. Terrain: `center` and `halfExtents` of the heightfield's box;
/// `terrain` is the grid (laid out from `origin` along +x and +z).
struct ColliderWorldShape {
    ColliderShape shape = ColliderShape::Sphere;
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int axis = 1;
    glm::vec3 origin{0.0f};
    std::shared_ptr<const TerrainData> terrain;
};

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return shape_; }
    bool IsTrigger() const { return isTrigger_; }
    /// A trigger made solid (or the reverse) acts as one from the next query or fixed step.
    void SetIsTrigger(bool trigger);
    /// The Rigidbody this collider moves with (its object's or the nearest parent's), or null.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderWorldShape WorldShape() const = 0;
    Bounds WorldBounds() const;

    /// Increasing with creation: the order in which queries and trigger reports list colliders.
    std::uint64_t Sequence() const { return sequence_; }

protected:
    explicit Collider(ColliderShape shape);
    /// Tells the collision world that the shape's parameters changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Detail::PhysicsAccess;

    ColliderShape shape_;
    bool isTrigger_ = false;
    std::uint64_t sequence_ = 0;
    std::unique_ptr<Detail::ColliderState> state_;
};

class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float Radius() const { return radius_; }
    /// Negative or non-finite radii are refused.
    void SetRadius(float radius);
    ColliderWorldShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return size_; }
    void SetSize(glm::vec3 size);
    ColliderWorldShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// The total height, caps included (never less than the diameter in use).
    float Height() const { return height_; }
    void SetHeight(float height);
    /// The local axis the capsule stands along: 0 x, 1 y (the default), 2 z.
    int Axis() const { return axis_; }
    void SetAxis(int axis);
    ColliderWorldShape WorldShape() const override;

private:
    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

/// The solid ground of a terrain: the heightfield of the Terrain on its object (or data of its
/// own), at the object's world position, unturned and unscaled. Always static.
class TerrainCollider final : public Collider {
public:
    TerrainCollider() : Collider(ColliderShape::Terrain) {}
    /// Own data; when none is set, the Terrain component's on the same object.
    void SetData(std::shared_ptr<const TerrainData> data);
    std::shared_ptr<const TerrainData> Data() const;
    ColliderWorldShape WorldShape() const override;

private:
    std::shared_ptr<const TerrainData> data_;
};

} // namespace Engine
