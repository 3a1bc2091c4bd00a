/*
 * Keeps a process-wide list of the enabled virtual cameras and derives each camera's pose from its
 * targets. OnEnable adds a camera with a growing order number, OnDisable takes it out, and Live
 * scans the list by priority and then by that number. UpdatePose writes into the object's
 * transform, and Position and Rotation read that transform back, so they give the pose last
 * written there rather than where the targets are now.
 */
#include "Engine/Camera/VirtualCamera.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Math/Math.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<VirtualCamera*> enabled;
    std::uint64_t nextOrder = 1;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

const bool registered = [] {
    ProcessState::Register("Engine::VirtualCamera", [] { GetRegistry() = Registry(); });
    return true;
}();

} // namespace

void VirtualCamera::UpdatePose() {
    Transform& own = GetObject()->GetTransform();
    if (const Object* target = follow.Get()) {
        const Transform& pose = target->GetTransform();
        glm::vec3 heading = pose.Forward();
        heading.y = 0.0f;
        // A target looking straight up or down has no heading left once y is zeroed. The identity
        // rotation then stands in, and the offset is applied along the world axes.
        const glm::quat yaw =
            glm::length(heading) > Math::NormalizeEpsilon ? Math::LookRotation(heading) : Math::Identity();
        own.SetPosition(pose.Position() + yaw * followOffset);
        if (followRotation) {
            own.SetRotation(pose.Rotation());
        }
    }
    // Comes after the follow step because the direction is measured from the position just set. A
    // target at the camera's own position gives no direction, so the rotation is left as it is.
    if (const Object* target = lookAt.Get()) {
        const glm::vec3 toTarget = target->GetTransform().Position() - own.Position();
        if (glm::length(toTarget) > Math::NormalizeEpsilon) {
            own.SetRotation(Math::LookRotation(toTarget));
        }
    }
}

glm::vec3 VirtualCamera::Position() const {
    return GetObject()->GetTransform().Position();
}

glm::quat VirtualCamera::Rotation() const {
    return GetObject()->GetTransform().Rotation();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : GetRegistry().enabled) {
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->enabledOrder_ > best->enabledOrder_)) {
            best = camera;
        }
    }
    return best;
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return GetRegistry().enabled;
}

void VirtualCamera::OnEnable() {
    Registry& registry = GetRegistry();
    enabledOrder_ = registry.nextOrder++;
    registry.enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(GetRegistry().enabled, this);
}

} // namespace Engine
