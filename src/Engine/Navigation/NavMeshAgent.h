#pragma once
// Walks its object over the active navigation mesh. SetDestination projects the point onto the mesh
// and computes the whole path at once (remainingDistance is right after the call); an unreachable
// point gives the path to the nearest reachable one, and destination then reads that end, so the
// agent arrives there. The agent steers along the path's straight corners, kept on the mesh with
// moveAlongSurface, at up to `speed` with `acceleration` both ways (braking so that it stops at the
// end), and turns its object about y towards its velocity at `angularSpeed`; no avoidance of other
// agents. It moves in the frame's animation phase, in game time.
// At an off-mesh link it crosses at its speed when autoTraverseOffMeshLink is on; with it off it
// waits on the link (IsOnOffMeshLink, CurrentOffMeshLinkData) until CompleteOffMeshLink, leaving its
// object to whoever carries it over. Enabling places the agent at the nearest mesh point; moving its
// object from outside moves the agent to the mesh point nearest there. Calls that need the agent on
// a mesh log an error naming the object and change nothing when it is disabled or off the mesh.
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"

namespace Engine {

class NavMesh;

/// The link an agent stands on: where it joins the mesh and where it leaves it.
struct OffMeshLinkData {
    bool valid = false;
    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    /// The component the link belongs to (a NavMeshLink), or empty.
    Handle<Component> owner;
};

class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;
    /// Degrees per second.
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    /// Height of the object's origin above the mesh.
    float baseOffset = 0.0f;
    bool updateRotation = true;
    bool autoTraverseOffMeshLink = true;

    /// Projects `target` onto the mesh and paths there; false (nothing changes) when no mesh point
    /// is near enough or the agent is disabled or off the mesh (logged).
    bool SetDestination(glm::vec3 target);
    /// The end of the current path, or the agent's own mesh position without one.
    glm::vec3 Destination() const;
    /// Distance along the path's corners to its end; 0 without a path. Off the mesh: logged,
    /// infinity.
    float RemainingDistance() const;
    bool HasPath() const { return hasPath_; }
    bool IsPathPartial() const { return hasPath_ && partial_; }
    /// Halts the agent at once (velocity 0) and keeps its path; clearing it walks on.
    bool IsStopped() const { return stopped_; }
    void SetIsStopped(bool stopped);
    /// Drops the path; the agent stands.
    void ResetPath();
    glm::vec3 Velocity() const { return velocity_; }
    /// True while the agent stands on the mesh.
    bool IsOnNavMesh() const;
    /// Places the agent at the mesh point nearest `position` and drops its path; false (nothing
    /// changes) when no mesh point is near enough, or the agent is disabled (logged).
    bool Warp(glm::vec3 position);

    bool IsOnOffMeshLink() const { return link_.valid; }
    OffMeshLinkData CurrentOffMeshLinkData() const { return link_; }
    /// Moves the agent waiting on a link to the link's end and walks on.
    void CompleteOffMeshLink();

    /// One step of `seconds` of movement, as the animation phase runs it.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State;

    bool Usable(const char* call) const;
    bool Place(glm::vec3 near);
    bool Replan();
    /// The agent stands, without a path.
    void DropPath();
    void WriteTransform(bool moved);
    void Turn(float seconds);

    std::unique_ptr<State> state_;
    bool hasPath_ = false;
    bool partial_ = false;
    bool stopped_ = false;
    float currentSpeed_ = 0.0f;
    float remaining_ = 0.0f;
    glm::vec3 velocity_{0.0f};
    OffMeshLinkData link_;
};

} // namespace Engine
