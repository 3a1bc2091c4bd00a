/*
 * Holds the local parameters of each collider kind and works out its world shape from the object's
 * transform whenever it is asked for. Setters check a value, store it and then call ShapeChanged;
 * a refused value leaves the old shape and sends no notice. WorldBounds builds on the virtual
 * WorldShape, so a new kind of shape needs a case in its switch as well as its own override.
 */
#include "Engine/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"

namespace Engine {

namespace {

// Zero passes as a length; negative, NaN and infinite values are logged and refused.
bool AcceptLength(const Collider& collider, float value, const char* what) {
    if (std::isfinite(value) && value >= 0.0f) {
        return true;
    }
    DeviceLog::Error(fmt::format("Collider on '{}': {} {} refused.", collider.Name(), what, value));
    return false;
}

// A mirrored object has negative scale factors; taking their absolute value keeps radii and
// extents from turning negative.
glm::vec3 AbsScale(const Collider& collider) {
    const Transform* transform = collider.GetTransform();
    return transform != nullptr ? glm::abs(transform->LossyScale()) : glm::vec3(1.0f);
}

// Fills in only the pose; the caller adds the scaled sizes. Without a transform the centre stays
// at the origin, whatever localCenter holds.
ColliderWorldShape Posed(const Collider& collider, ColliderShape shape, glm::vec3 localCenter) {
    ColliderWorldShape world;
    world.shape = shape;
    if (const Transform* transform = collider.GetTransform()) {
        world.center = transform->TransformPoint(localCenter);
        world.rotation = transform->Rotation();
    }
    return world;
}

} // namespace

Bounds Collider::WorldBounds() const {
    const ColliderWorldShape world = WorldShape();
    glm::vec3 extent(0.0f);
    switch (world.shape) {
    case ColliderShape::Sphere:
        extent = glm::vec3(world.radius);
        break;
    case ColliderShape::Box: {
        const glm::mat3 basis = glm::mat3_cast(world.rotation);
        for (int axis = 0; axis < 3; ++axis) {
            // Each box axis adds its reach along every world axis. Half extents of (1, 1, 1)
            // turned 45 degrees about y reach 0.707 + 0.707, about 1.41, in x and z, and still 1
            // in y.
            extent += glm::abs(basis[axis]) * world.halfExtents[axis];
        }
        break;
    }
    case ColliderShape::Capsule: {
        glm::vec3 local(0.0f);
        // Only the segment between the cap centres is turned, since the radius reaches equally far
        // in all directions. Height 2 and radius 0.5 give 0.5 + 0.5 = 1 along the axis and 0.5
        // across it.
        local[world.axis] = std::max(world.height * 0.5f - world.radius, 0.0f);
        extent = glm::abs(world.rotation * local) + glm::vec3(world.radius);
        break;
    }
    case ColliderShape::Terrain:
        extent = world.halfExtents;
        break;
    }
    return Bounds(world.center, extent * 2.0f);
}

void SphereCollider::SetCenter(glm::vec3 center) {
    if (Math::IsFinite(center)) {
        center_ = center;
        ShapeChanged();
    }
}

void SphereCollider::SetRadius(float radius) {
    if (AcceptLength(*this, radius, "radius")) {
        radius_ = radius;
        ShapeChanged();
    }
}

ColliderWorldShape SphereCollider::WorldShape() const {
    ColliderWorldShape world = Posed(*this, ColliderShape::Sphere, center_);
    const glm::vec3 scale = AbsScale(*this);
    // A sphere stays round under uneven scale by taking the largest factor: radius 0.5 with scale
    // (1, 2, 3) gives 1.5.
    world.radius = radius_ * std::max({scale.x, scale.y, scale.z});
    return world;
}

void BoxCollider::SetCenter(glm::vec3 center) {
    if (Math::IsFinite(center)) {
        center_ = center;
        ShapeChanged();
    }
}

void BoxCollider::SetSize(glm::vec3 size) {
    // The smallest side shows whether one is negative, but a NaN or infinity in another side can
    // slip past the minimum, so the whole vector is checked too.
    if (AcceptLength(*this, std::min({size.x, size.y, size.z}), "size") && Math::IsFinite(size)) {
        size_ = size;
        ShapeChanged();
    }
}

ColliderWorldShape BoxCollider::WorldShape() const {
    ColliderWorldShape world = Posed(*this, ColliderShape::Box, center_);
    world.halfExtents = size_ * AbsScale(*this) * 0.5f;
    return world;
}

void CapsuleCollider::SetCenter(glm::vec3 center) {
    if (Math::IsFinite(center)) {
        center_ = center;
        ShapeChanged();
    }
}

void CapsuleCollider::SetRadius(float radius) {
    if (AcceptLength(*this, radius, "radius")) {
        radius_ = radius;
        ShapeChanged();
    }
}

void CapsuleCollider::SetHeight(float height) {
    if (AcceptLength(*this, height, "height")) {
        height_ = height;
        ShapeChanged();
    }
}

void CapsuleCollider::SetAxis(int axis) {
    // WorldShape and WorldBounds use the axis as a vector index without checking it again, so a
    // value outside 0 to 2 must not be stored.
    if (axis < 0 || axis > 2) {
        DeviceLog::Error(fmt::format("Capsule on '{}': axis {} refused (0 x, 1 y, 2 z).", Name(), axis));
        return;
    }
    axis_ = axis;
    ShapeChanged();
}

ColliderWorldShape CapsuleCollider::WorldShape() const {
    ColliderWorldShape world = Posed(*this, ColliderShape::Capsule, center_);
    const glm::vec3 scale = AbsScale(*this);
    // The two axes across the capsule: for axis 1 these are 2 and 0.
    const int a = (axis_ + 1) % 3;
    const int b = (axis_ + 2) % 3;
    world.axis = axis_;
    world.radius = radius_ * std::max(scale[a], scale[b]);
    // The height never drops below the diameter. Radius 0.5 and height 2 along y with scale (3, 1,
    // 1) give radius 1.5 and height 3, which is a sphere.
    world.height = std::max(height_ * scale[axis_], world.radius * 2.0f);
    return world;
}

void TerrainCollider::SetData(std::shared_ptr<const TerrainData> data) {
    data_ = std::move(data);
    ShapeChanged();
}

std::shared_ptr<const TerrainData> TerrainCollider::Data() const {
    // Own data wins over the Terrain component; setting null data brings the component's back into
    // use.
    if (data_) {
        return data_;
    }
    const Terrain* terrain = GetComponent<Terrain>();
    return terrain != nullptr ? terrain->Data() : nullptr;
}

ColliderWorldShape TerrainCollider::WorldShape() const {
    ColliderWorldShape world;
    world.shape = ColliderShape::Terrain;
    world.origin = GetTransform() != nullptr ? GetTransform()->Position() : glm::vec3(0.0f);
    world.terrain = Data();
    world.center = world.origin;
    if (world.terrain) {
        const TerrainData& grid = *world.terrain;
        // The grid starts at the origin corner, so the box centre lies half a size further along x
        // and z. Heights from 2 to 10 give a half extent of 4 and a centre 6 above the origin.
        // Without data the box stays empty at the origin.
        world.halfExtents =
            glm::vec3(grid.SizeX(), grid.MaxHeight() - grid.MinHeight(), grid.SizeZ()) * 0.5f;
        world.center = world.origin + glm::vec3(grid.SizeX() * 0.5f, (grid.MinHeight() + grid.MaxHeight()) * 0.5f,
                                                grid.SizeZ() * 0.5f);
    }
    return world;
}

} // namespace Engine
