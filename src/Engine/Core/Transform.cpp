/*
 * Stores a local pose per object and works out the world pose only when someone reads it. Setters
 * check their input, write a local value and call MarkStale, which flags the subtree and raises
 * the change counters. Readers go through Refresh, which brings the ancestors up to date before
 * combining their pose with the local one. World setters convert their value into the parent's
 * frame and end in the matching local setter, so the local values stay the single source of truth.
 */
#include "Engine/Core/Transform.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"

namespace Engine {

namespace {

// Below this a scale axis counts as collapsed: its inverse is 0 rather than infinite.
constexpr float kCollapsedScale = 1e-12f;

// One counter shared by all transforms. It starts at 1, so a reader that remembers 0 sees a change
// on its first look.
std::uint64_t& Epoch() {
    static std::uint64_t epoch = 1;
    return epoch;
}

float InverseScale(float scale) {
    return std::abs(scale) < kCollapsedScale ? 0.0f : 1.0f / scale;
}

// Returns true when the setter has to stop. The caller passes in the finished verdict, so a
// quaternion too short to normalise is refused by the same path as NaN.
bool Refuse(const Object* owner, bool finite, const char* what) {
    if (finite) {
        return false;
    }
    DeviceLog::Error(fmt::format("Transform of '{}': a {} that is not finite was refused.",
                                 owner != nullptr ? owner->Name() : std::string(), what));
    return true;
}

} // namespace

std::uint64_t Transform::ChangeEpoch() {
    return Epoch();
}

Transform* Transform::Parent() const {
    Object* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// The counters rise even if the transform is already stale, but the walk down stops there. That
// shortcut holds because Refresh cleans ancestors first, so a clean child does not sit below a
// stale parent. A descendant's own count therefore stays put on repeated changes until a pose is
// read in between.
void Transform::MarkStale() {
    ++changeCount_;
    ++Epoch();
    if (stale_) {
        return;
    }
    stale_ = true;
    for (Object* child : owner_->Children()) {
        child->GetTransform().MarkStale();
    }
}

void Transform::Refresh() const {
    if (!stale_) {
        return;
    }
    // Built as translation * rotation * scale, so a point is scaled first, then turned, then
    // moved. InverseTransformPoint undoes these in the opposite order.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    if (const Transform* parent = Parent()) {
        parent->Refresh();
        localToWorld_ = parent->localToWorld_ * local;
        // The rotation is carried beside the matrix because the matrix also holds scale and
        // possibly skew. Normalising at each level keeps rounding errors from building up in deep
        // trees.
        worldRotation_ = Math::NormalizeRotation(parent->worldRotation_ * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    stale_ = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    Refresh();
    return localToWorld_;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    if (Refuse(owner_, Math::IsFinite(position), "position")) {
        return;
    }
    localPosition_ = position;
    MarkStale();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    const float length = std::sqrt(glm::dot(rotation, rotation));
    // The length test keeps the division below from blowing up on a zero or nearly zero
    // quaternion.
    if (Refuse(owner_, Math::IsFinite(rotation) && length >= Math::NormalizeEpsilon, "rotation")) {
        return;
    }
    localRotation_ = rotation * (1.0f / length);
    MarkStale();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    if (Refuse(owner_, Math::IsFinite(scale), "scale")) {
        return;
    }
    localScale_ = scale;
    MarkStale();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return Math::EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    if (Refuse(owner_, Math::IsFinite(degrees), "rotation")) {
        return;
    }
    SetLocalRotation(Math::Euler(degrees));
}

glm::vec3 Transform::Position() const {
    Refresh();
    return glm::vec3(localToWorld_[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    if (Refuse(owner_, Math::IsFinite(position), "position")) {
        return;
    }
    const Transform* parent = Parent();
    // On an axis where an ancestor's scale is collapsed, the inverse yields 0 before the next
    // offset is taken off, so the requested world position cannot be reached there.
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const float length = std::sqrt(glm::dot(rotation, rotation));
    if (Refuse(owner_, Math::IsFinite(rotation) && length >= Math::NormalizeEpsilon, "rotation")) {
        return;
    }
    const glm::quat unit = rotation * (1.0f / length);
    const Transform* parent = Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent != nullptr ? glm::inverse(parent->Rotation()) * unit : unit);
}

glm::vec3 Transform::EulerAngles() const {
    return Math::EulerAngles(Rotation());
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    if (Refuse(owner_, Math::IsFinite(degrees), "rotation")) {
        return;
    }
    SetRotation(Math::Euler(degrees));
}

glm::vec3 Transform::LossyScale() const {
    Refresh();
    // The world matrix's columns measured along the world rotation's axes.
    glm::vec3 scale;
    // A dot product keeps the sign that a column's length would lose: a root scaled (2, -1, 1)
    // reads back as exactly that, up to rounding.
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 unit(0.0f);
        unit[axis] = 1.0f;
        scale[axis] = glm::dot(worldRotation_ * unit, glm::vec3(localToWorld_[axis]));
    }
    return scale;
}

void Transform::SetLossyScale(glm::vec3 scale) {
    if (Refuse(owner_, Math::IsFinite(scale), "scale")) {
        return;
    }
    const Transform* parent = Parent();
    if (parent == nullptr) {
        SetLocalScale(scale);
        return;
    }
    const glm::vec3 parentScale = parent->LossyScale();
    glm::vec3 local = localScale_;
    // Divides per axis: a parent scale of 2 and a wanted 6 give a local 3. A collapsed parent axis
    // keeps its old local value, since no local scale could bring it back.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(parentScale[axis]) >= kCollapsedScale) {
            local[axis] = scale[axis] / parentScale[axis];
        }
    }
    SetLocalScale(local);
}

glm::vec3 Transform::Forward() const {
    return Rotation() * Math::Forward;
}

glm::vec3 Transform::Right() const {
    return Rotation() * Math::Right;
}

glm::vec3 Transform::Up() const {
    return Rotation() * Math::Up;
}

void Transform::LookAt(glm::vec3 point, glm::vec3 worldUp) {
    if (Refuse(owner_, Math::IsFinite(point) && Math::IsFinite(worldUp), "look-at point")) {
        return;
    }
    const glm::vec3 direction = point - Position();
    // A direction that normalises to zero has no heading to build a rotation from.
    if (Math::Normalize(direction) == glm::vec3(0.0f)) {
        return;
    }
    SetRotation(Math::LookRotation(direction, worldUp));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    if (Refuse(owner_, Math::IsFinite(eulerDegrees), "rotation")) {
        return;
    }
    const glm::quat turn = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * Rotation());
    }
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

// With a root at (1, 0, 0) scaled by 2 and not rotated, world (5, 0, 0) becomes 4 after the offset
// and 2 after the scale.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    // Undone level by level rather than through a matrix inverse, so that a zero scale collapses
    // its axis instead of spreading NaN.
    glm::vec3 local = point;
    if (const Transform* parent = Parent()) {
        local = parent->InverseTransformPoint(point);
    }
    local = glm::inverse(localRotation_) * (local - localPosition_);
    return local * glm::vec3(InverseScale(localScale_.x), InverseScale(localScale_.y), InverseScale(localScale_.z));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(Rotation()) * direction;
}

} // namespace Engine
