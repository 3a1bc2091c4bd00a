#pragma once
// A link between two points of the navigation mesh, built into the active mesh as an off-mesh
// connection while the component is enabled (and moved over when another mesh becomes active).
// The points are in the object's local space, taken to world space when the link is built; call
// UpdateLink after moving the object or changing the fields. Agents that reach the link cross it or
// wait on it (NavMeshAgent::autoTraverseOffMeshLink). Main thread only.

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

class NavMesh;

class NavMeshLink final : public Component {
public:
    NavMeshLink();
    ~NavMeshLink() override;

    glm::vec3 startPoint{0.0f, 0.0f, -2.5f};
    glm::vec3 endPoint{0.0f, 0.0f, 2.5f};
    float width = 0.0f;
    bool bidirectional = true;

    /// Builds the link again from the current fields and pose.
    void UpdateLink();
    /// True while the link is built into the active mesh.
    bool IsBuilt() const;

    /// Moves every enabled link into the active mesh.
    static void RebindAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Remove();

    std::weak_ptr<NavMesh> mesh_;
    std::uint32_t id_ = 0;
};

} // namespace Engine
