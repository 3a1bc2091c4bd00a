#pragma once
// A view the main camera can take: a priority, a lens field of view and a pose. With a follow
// target the camera holds `followOffset` from it, the offset turning with the target's heading
// (about the world's up only, so the view stays level); with a look-at target it faces that
// target, or with `followRotation` it takes the follow target's rotation (a view that turns with
// what it follows, such as a first-person pivot); without either it keeps its own transform. The
// camera brain works the pose out in the camera phase and writes it to the camera's transform.
// Every enabled virtual camera on an active object competes for the main camera: the highest
// priority wins, ties going to the one enabled last. Main thread only.

#include <cstdint>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {

class VirtualCamera final : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    Handle<Object> follow;
    Handle<Object> lookAt;
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
    /// Faces as the follow target faces (a look-at target, when set, wins).
    bool followRotation = false;

    /// Applies the follow and look-at targets to the camera's own transform.
    void UpdatePose();
    glm::vec3 Position() const;
    glm::quat Rotation() const;

    /// The camera that wins now among the enabled ones, or null.
    static VirtualCamera* Live();
    /// The enabled virtual cameras, in the order they were enabled.
    static const std::vector<VirtualCamera*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t enabledOrder_ = 0;
};

} // namespace Engine
