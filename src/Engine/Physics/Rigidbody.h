#pragma once
// A body that the physics simulation moves, or that the game moves (kinematic) while it still
// counts for triggers. Its colliders are the solid ones on its object and below it (down to the next
// Rigidbody). A simulated body falls under gravity (-9.81 along y when UseGravity), is pushed by
// AddForce and collides with static colliders and other bodies; after each fixed step its pose is
// written back to the transform. One simulation step of exactly 0.02 s runs per fixed step, so
// nothing moves at time scale 0. Turning a kinematic body simulated takes effect from the next
// step. The centre of mass is the object's origin. Main thread only.

#include <memory>

#include <glm/ext/vector_float3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

namespace Detail {
struct BodyState;
struct PhysicsAccess;
} // namespace Detail

enum class ForceMode {
    Force,          // mass * distance / time^2, spread over the step
    Acceleration,   // distance / time^2, spread over the step, mass ignored
    Impulse,        // mass * distance / time, at once
    VelocityChange, // distance / time, at once, mass ignored
};

class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    /// Positive and finite; anything else is refused (error logged).
    void SetMass(float mass);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    /// The linear velocity (zero for kinematic bodies).
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 radiansPerSecond);
    /// Pushes a simulated body through its centre of mass (kinematic bodies ignore it).
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Detail::PhysicsAccess;

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    std::unique_ptr<Detail::BodyState> state_;
};

} // namespace Engine
