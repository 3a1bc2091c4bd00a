#pragma once
// Queries on the collision world, and the trigger handler interfaces. The world is the runtime's
// (one per process, emptied by the test reset); queries see the current transforms (moved colliders
// are pushed first). Ray casts skip colliders of layers outside `mask`; triggers are hit unless
// `triggers` is Ignore. Main thread only.
//
// Triggers: at each fixed step, after FixedUpdate and the simulation step, every overlapping pair in
// which one collider is a trigger and at least one has an attached Rigidbody (kinematic counts) is
// compared with the previous step's. Components (active and enabled) of both colliders' objects
// that implement the handler interfaces hear enter, stay and exit, pair by pair in collider
// sequence order, the lower collider's object first. A pair that ends because a collider was
// disabled, deactivated, destroyed or made solid reports exit at the next step; `other` is null when
// the other collider has been destroyed by then.

#include <limits>
#include <optional>
#include <vector>

#include <glm/ext/vector_float3.hpp>

#include "Engine/Core/Layers.h"

namespace Engine {

class Collider;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

class ITriggerEnterHandler {
public:
    virtual ~ITriggerEnterHandler() = default;
    virtual void OnTriggerEnter(Collider* other) = 0;
};

class ITriggerStayHandler {
public:
    virtual ~ITriggerStayHandler() = default;
    virtual void OnTriggerStay(Collider* other) = 0;
};

class ITriggerExitHandler {
public:
    virtual ~ITriggerExitHandler() = default;
    virtual void OnTriggerExit(Collider* other) = 0;
};

class Physics {
public:
    static constexpr float Gravity = -9.81f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// The nearest hit along the ray, or nothing. A zero or non-finite direction hits nothing.
    static std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    /// One hit per collider (its nearest), in collider sequence order (not sorted by distance).
    static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = Infinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggers triggers = QueryTriggers::Collide);

    /// Pushes moved colliders and bodies to the collision world (queries and steps do it themselves).
    static void SyncTransforms();
    /// One simulation step of the fixed step, then trigger reports. The runtime's FixedStep ticker
    /// calls it (added when the first collider or body is enabled); tests and benchmarks may too.
    static void Simulate();
};

} // namespace Engine
