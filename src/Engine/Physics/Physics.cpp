/*
 * Mirrors the engine's colliders and rigidbodies into a Bullet world, steps that world, answers
 * ray queries and reports trigger overlaps. Components register on enable and afterwards only set
 * dirty flags; Sync later brings shapes, poses and bodies up to date in Bullet, and queries,
 * velocity access and steps call it first. Each collider with a shape has a static Bullet object
 * of its own for queries, and a solid one under an enabled body is also a child of that body's
 * compound, which is what the solver moves. Simulate syncs, steps, writes dynamic poses back to
 * the transforms, syncs again and then compares the trigger pairs with those of the last step. All
 * of it shares the one PhysicsState returned by State().
 */
#include "Engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Terrain/TerrainData.h"

namespace Engine {

namespace {

// Collision filter groups. Only bodies and static solids take part in the simulation; the shapes
// of colliders that move with a body and of triggers are there for queries alone.
constexpr int kStaticGroup = 1;
constexpr int kBodyGroup = 2;
constexpr int kAttachedGroup = 4;
constexpr int kTriggerGroup = 8;
// kBodyGroup is left out, so a query meets the colliders' own objects and not a body's compound.
// Otherwise a solid collider under a body would be met twice, once without a ColliderState to name
// it.
constexpr int kQueryGroups = kStaticGroup | kAttachedGroup | kTriggerGroup;

// Below these a difference is rounding, not a change: poses written back after every step drift
// by a few ulps, and must not make a body rebuild its compound each time.
constexpr float kSizeEpsilon = 1e-6f;
constexpr float kPositionEpsilon = 1e-4f;
// Compared with |dot| of two unit quaternions, the cosine of half the angle between them: 1e-6
// below 1 is a turn of about 0.0028 rad, or 0.16 degrees.
constexpr float kRotationEpsilon = 1e-6f;

btVector3 ToBt(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(v.x(), v.y(), v.z());
}
// Bullet takes w last and glm's constructor takes it first, so the component order differs between
// this conversion and the one back.
btQuaternion ToBt(const glm::quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(glm::vec3 position, const glm::quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Tells whether a built Bullet shape can be kept. Centre and rotation are not compared, because
// PushCollider hands them over through the object's transform without making a new shape.
bool SameSize(const ColliderWorldShape& a, const ColliderWorldShape& b) {
    return a.shape == b.shape && glm::all(glm::lessThanEqual(glm::abs(a.halfExtents - b.halfExtents),
                                                             glm::vec3(kSizeEpsilon))) &&
           std::abs(a.radius - b.radius) <= kSizeEpsilon && std::abs(a.height - b.height) <= kSizeEpsilon &&
           a.axis == b.axis && a.terrain == b.terrain;
}

// The inner abs is needed because q and -q are the same rotation: a dot product of -1 counts as
// equal, just as 1 does.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() <= kPositionEpsilon * kPositionEpsilon &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) <= kRotationEpsilon;
}

} // namespace

namespace Detail {

// The Bullet side of one collider, owned by Collider::state_. Its address is held in the object's
// user pointer and in PhysicsState::colliders, so it must stay where it was allocated for as long
// as it is registered.
struct ColliderState {
    Collider* owner = nullptr;
    btCollisionObject object;
    // The object and the body's compound both hold this as a raw pointer. Whoever replaces it must
    // take the object out of the world first and have the compound rebuilt before Bullet runs
    // again; PushCollider does the one and asks for the other by returning true.
    std::unique_ptr<btCollisionShape> shape;
    // The shape the Bullet shape was made from (sizes only), and its centre pose.
    ColliderWorldShape built;
    // False while MakeShape has nothing to build, as for a terrain collider without a grid; such a
    // collider stays registered but out of the world.
    bool hasShape = false;
    std::uint64_t seenCount = 0;
    bool shapeDirty = true;
    bool registered = false;
    bool inWorld = false;
    int group = 0;
    // The body found by FindBody at the last push, or null. It may lag behind the object tree
    // until the next Sync looks it up again.
    Rigidbody* attached = nullptr;
    // Where the collider sits in its body's frame when it was last put into the body's compound.
    btTransform inBody = btTransform::getIdentity();
};

struct BodyState {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // A Bullet body needs a shape even when no solid collider belongs to it. This one stands in,
    // and RebuildBody then adds the body with an empty filter mask so that it touches nothing.
    btSphereShape placeholder{0.01f};
    bool registered = false;
    bool inWorld = false;
    std::uint64_t seenCount = 0;
};

// The member order matters: the world is built from pointers to the four objects before it, so it
// must be constructed after them and destroyed before them.
struct PhysicsWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    PhysicsWorld() {
        world.setGravity(btVector3(0.0f, Physics::Gravity, 0.0f));
        // Poses are pushed one by one when they change; a full pass per step would cost O(all).
        world.setForceUpdateAllAabbs(false);
        dispatcher.setNearCallback(&NearCallback);
    }

    /// Contacts are worked out only where the solver moves something: a pair of static or kinematic
    /// objects (an animal's kinematic body over the terrain) costs a narrow phase for nothing.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) {
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }
};

// Two overlapping colliders, keyed by their sequence numbers with the smaller in `low`, so the
// pair has one key whichever side found it. The list outlives a step and the colliders may not,
// hence handles instead of pointers.
struct TriggerPair {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    Handle<Collider> first;
    Handle<Collider> second;

    bool operator<(const TriggerPair& other) const {
        return low != other.low ? low < other.low : high < other.high;
    }
    bool SameKey(const TriggerPair& other) const { return low == other.low && high == other.high; }
};

struct PhysicsState {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<ColliderState*> colliders; // in sequence order
    std::vector<BodyState*> bodies;        // in enable order
    std::vector<TriggerPair> pairs;        // the last step's, sorted
    // Transform::ChangeEpoch() as of the last Sync. While it is unchanged and structureDirty is
    // false, Sync returns without looking at a single collider.
    std::uint64_t seenEpoch = 0;
    bool structureDirty = true;
    bool tickerAdded = false;
    bool inSimulate = false;
    // ResetPhysics leaves this alone, so a collider created after a reset does not get a number
    // that an older one already holds.
    std::uint64_t nextSequence = 0;
};

PhysicsState& State();

// The states belong to the components and can outlive this call, so their flags are cleared while
// the lists still lead to them. A later OnDisable then finds `registered` false and does nothing,
// instead of removing its object from a world that no longer holds it.
void ResetPhysics() {
    auto& state = State();
    for (ColliderState* collider : state.colliders) {
        collider->registered = false;
        collider->inWorld = false;
    }
    for (BodyState* body : state.bodies) {
        body->registered = false;
        body->inWorld = false;
    }
    state.colliders.clear();
    state.bodies.clear();
    state.pairs.clear();
    state.world.reset();
    state.seenEpoch = 0;
    state.structureDirty = true;
    state.tickerAdded = false;
    state.inSimulate = false;
}

// Made on first use, together with its reset hook, and not deleted, so components destroyed late
// in the process still find it when they unregister.
PhysicsState& State() {
    static auto* state = [] {
        ProcessState::Register("Engine.Physics", [] { ResetPhysics(); });
        return new PhysicsState();
    }();
    return *state;
}

// Creates the Bullet world when first asked for. Code that only wants to remove something
// therefore checks State().world before calling this.
btDiscreteDynamicsWorld& World() {
    auto& state = State();
    if (!state.world) {
        state.world = std::make_unique<PhysicsWorld>();
    }
    return state.world->world;
}

// The flag keeps this to one ticker however many components register. ResetPhysics clears it, so
// the first registration after a reset adds the ticker again.
void EnsureTicker() {
    auto& state = State();
    if (!state.tickerAdded) {
        state.tickerAdded = true;
        Runtime::AddTicker(TickPhase::FixedStep, "Physics", [] { Physics::Simulate(); });
    }
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderWorldShape& shape) {
    switch (shape.shape) {
    case ColliderShape::Sphere:
        return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShape::Box:
        return std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
    case ColliderShape::Capsule: {
        // The collider's height includes both round caps, while Bullet wants the cylinder alone:
        // height 2 with radius 0.5 gives 1. At height 0.8 the result would be -0.2, so it is
        // clamped to 0 and the capsule becomes a sphere.
        const float cylinder = std::max(shape.height - 2.0f * shape.radius, 0.0f);
        if (shape.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
        }
        if (shape.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
        }
        return std::make_unique<btCapsuleShape>(shape.radius, cylinder);
    }
    case ColliderShape::Terrain: {
        if (!shape.terrain) {
            return nullptr;
        }
        const TerrainData& grid = *shape.terrain;
        // The heights stay owned by the shared grid, which the built shape description keeps alive.
        auto field = std::make_unique<btHeightfieldTerrainShape>(grid.Resolution(), grid.Resolution(),
                                                                 grid.Heights().data(), grid.MinHeight(),
                                                                 grid.MaxHeight(), 1, false);
        // Bullet spaces the samples one unit apart and centres the field on its own origin, so the
        // scale supplies the real cell size and the collider's centre has to be the middle of the
        // grid's box. The accelerator is computed from the heights as they are now; if they
        // change, the shape must be made again through ShapeChanged.
        field->setLocalScaling(btVector3(grid.CellSizeX(), 1.0f, grid.CellSizeZ()));
        field->buildAccelerator();
        return field;
    }
    }
    return nullptr;
}

// A terrain keeps its axes along the world's whatever its object's rotation is.
btTransform ColliderPose(const ColliderWorldShape& shape) {
    return Pose(shape.center, shape.shape == ColliderShape::Terrain ? Math::Identity() : shape.rotation);
}

// Searches the collider's own object first and then its parents, so the nearest enabled body wins.
// A disabled one is passed over, and the collider then belongs to the next enabled body further
// up, or to none.
Rigidbody* FindBody(const Collider& collider) {
    // Walked by index: this runs for every moved collider before each query and step.
    for (const Object* at = collider.GetObject(); at != nullptr; at = at->Parent()) {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(at->GetComponentAt(i));
            if (body != nullptr && body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

// The way into the private state of Collider and Rigidbody. Registering here only enters a
// component in the lists and marks the structure dirty; it reaches the Bullet world at the next
// Sync, so enabling many components at once costs one rebuild.
struct PhysicsAccess {
    static ColliderState& Of(Collider& collider) {
        if (!collider.state_) {
            collider.state_ = std::make_unique<ColliderState>();
            collider.state_->owner = &collider;
            collider.state_->object.setUserPointer(collider.state_.get());
        }
        return *collider.state_;
    }
    static BodyState& Of(Rigidbody& body) {
        if (!body.state_) {
            body.state_ = std::make_unique<BodyState>();
            body.state_->owner = &body;
        }
        return *body.state_;
    }
    static BodyState* Existing(const Rigidbody* body) { return body != nullptr ? body->state_.get() : nullptr; }
    static std::uint64_t NextSequence() { return ++State().nextSequence; }
    // The collider list is put in order only on insertion, by this number, and trigger pairs are
    // matched by it from step to step. Change it only while the collider is not registered.
    static void SetSequence(Collider& collider, std::uint64_t sequence) { collider.sequence_ = sequence; }

    static void RemoveFromWorld(ColliderState& collider) {
        if (collider.inWorld && State().world) {
            World().removeCollisionObject(&collider.object);
        }
        collider.inWorld = false;
    }
    static void RemoveFromWorld(BodyState& body) {
        if (body.inWorld && State().world) {
            World().removeRigidBody(body.body.get());
        }
        body.inWorld = false;
    }

    // Inserts by binary search, which relies on the list being sorted by sequence number. A second
    // call for a registered collider changes nothing.
    static void Register(Collider& collider) {
        ColliderState& state = Of(collider);
        if (state.registered) {
            return;
        }
        auto& colliders = State().colliders;
        const auto at = std::lower_bound(colliders.begin(), colliders.end(), &state,
                                         [](const ColliderState* a, const ColliderState* b) {
                                             return a->owner->Sequence() < b->owner->Sequence();
                                         });
        colliders.insert(at, &state);
        state.registered = true;
        state.shapeDirty = true;
        State().structureDirty = true;
        EnsureTicker();
    }
    // Keeps the state for a later enable. Overlaps the collider was part of stay in
    // PhysicsState::pairs, so the next step finds them gone and reports Exit. The body's compound
    // still points at the shape until the next Sync, which rebuilds it because structureDirty is
    // set.
    static void Unregister(Collider& collider) {
        if (!collider.state_ || !collider.state_->registered) {
            return;
        }
        ColliderState& state = *collider.state_;
        RemoveFromWorld(state);
        std::erase(State().colliders, &state);
        state.registered = false;
        state.attached = nullptr;
        State().structureDirty = true;
    }
    // A collider that is not registered needs no mark, because Register sets shapeDirty itself.
    // structureDirty is set as well, since Sync would otherwise return early when no transform has
    // moved.
    static void ShapeChanged(Collider& collider) {
        if (collider.state_ && collider.state_->registered) {
            collider.state_->shapeDirty = true;
            State().structureDirty = true;
        }
    }
    static void Register(Rigidbody& rigidbody) {
        BodyState& state = Of(rigidbody);
        if (state.registered) {
            return;
        }
        if (!state.body) {
            btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, &state.placeholder);
            state.body = std::make_unique<btRigidBody>(info);
            // The body stays awake, so a velocity or force given to it at rest acts at the next
            // step without a separate wake-up.
            state.body->setActivationState(DISABLE_DEACTIVATION);
            // addRigidBody gives a dynamic body the world's gravity unless this flag is set.
            // RebuildBody chooses the gravity before adding the body, and without the flag one
            // with useGravity_ off would be overruled.
            state.body->setFlags(state.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        }
        State().bodies.push_back(&state);
        state.registered = true;
        State().structureDirty = true;
        EnsureTicker();
    }
    // Colliders may still name this body in `attached` afterwards; structureDirty makes the next
    // Sync look up the body of each one again.
    static void Unregister(Rigidbody& rigidbody) {
        if (!rigidbody.state_ || !rigidbody.state_->registered) {
            return;
        }
        BodyState& state = *rigidbody.state_;
        RemoveFromWorld(state);
        std::erase(State().bodies, &state);
        state.registered = false;
        State().structureDirty = true;
    }
    static void BodyChanged(Rigidbody& rigidbody) {
        if (rigidbody.state_ && rigidbody.state_->registered) {
            State().structureDirty = true;
        }
    }
    static bool IsKinematic(const BodyState& body) { return body.owner->isKinematic_; }
    static float Mass(const BodyState& body) { return body.owner->mass_; }
    static bool UsesGravity(const BodyState& body) { return body.owner->useGravity_; }
};

namespace {

// The order of the tests decides: a terrain is static even if marked as a trigger or placed under
// a body, and a trigger under a body stays a trigger, which keeps it out of the compound.
int GroupOf(const ColliderState& collider) {
    if (collider.owner->Shape() == ColliderShape::Terrain) {
        return kStaticGroup;
    }
    if (collider.owner->IsTrigger()) {
        return kTriggerGroup;
    }
    return collider.attached != nullptr ? kAttachedGroup : kStaticGroup;
}

bool InCompound(const ColliderState& collider) {
    return GroupOf(collider) == kAttachedGroup;
}

// Brings one collider's shape and pose up to date; true when its body's compound must be rebuilt.
bool PushCollider(ColliderState& collider) {
    collider.seenCount = collider.owner->GetTransform()->ChangeCount();
    const ColliderWorldShape shape = collider.owner->WorldShape();
    bool compoundStale = false;
    if (collider.shapeDirty || !collider.hasShape || !SameSize(shape, collider.built)) {
        // The object must leave the world before the next line frees the old shape it points at.
        PhysicsAccess::RemoveFromWorld(collider);
        collider.shape = MakeShape(shape);
        collider.built = shape;
        collider.hasShape = collider.shape != nullptr;
        collider.shapeDirty = false;
        if (collider.hasShape) {
            collider.object.setCollisionShape(collider.shape.get());
        }
        compoundStale = true;
    }
    if (!collider.hasShape) {
        return compoundStale;
    }
    // RebuildBody works out the child poses from `built`, so the centre and rotation have to
    // follow even when the shape itself is kept.
    collider.built.center = shape.center;
    collider.built.rotation = shape.rotation;
    collider.object.setWorldTransform(ColliderPose(shape));
    const int group = GroupOf(collider);
    // Bullet stores the filter group when an object is added, so a collider that changes group,
    // say by gaining a body, has to be taken out and added again.
    if (!collider.inWorld || group != collider.group) {
        PhysicsAccess::RemoveFromWorld(collider);
        collider.group = group;
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (group == kTriggerGroup) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        collider.object.setCollisionFlags(flags);
        // Bullet refreshes the bounds of every awake object at each step; these are static to it and
        // get fresh bounds here whenever they move, so they sleep (which changes nothing else for a
        // static object: it never joins an island, and a pair with an awake body is still tested).
        collider.object.forceActivationState(ISLAND_SLEEPING);
        // Static solids meet bodies only. Attached colliders and triggers get an empty mask: they
        // form no pairs in the simulation but remain in the broadphase, where rays and
        // CurrentPairs find them.
        World().addCollisionObject(&collider.object, group, group == kStaticGroup ? kBodyGroup : 0);
        collider.inWorld = true;
        compoundStale = true;
    } else {
        // With setForceUpdateAllAabbs(false) the step does not refresh a sleeping object's bounds,
        // so without this call a moved collider would be looked for at its old place.
        World().updateSingleAabb(&collider.object);
    }
    if (collider.attached != nullptr && InCompound(collider)) {
        const Transform& bodyTransform = *collider.attached->GetTransform();
        const btTransform inBody =
            Pose(bodyTransform.Position(), bodyTransform.Rotation()).inverse() * ColliderPose(shape);
        // A collider carried along by its body keeps its relative pose, so the compound is kept
        // too. The comparison is with the pose at the last rebuild and not at the last push, so
        // slow drift adds up and is caught once it passes the tolerance.
        if (!SamePose(inBody, collider.inBody)) {
            compoundStale = true;
        }
    }
    return compoundStale;
}

// Takes the body out, gathers its solid colliders into a new compound, applies mass, kinematic
// state and gravity, and adds it again. It reads `attached` and `built`, so the colliders must
// have been pushed first. A dynamic body's velocity is not touched and carries over.
void RebuildBody(BodyState& body) {
    PhysicsAccess::RemoveFromWorld(body);
    const Transform& transform = *body.owner->GetTransform();
    body.seenCount = transform.ChangeCount();
    const btTransform pose = Pose(transform.Position(), transform.Rotation());
    body.compound = std::make_unique<btCompoundShape>(false);
    for (ColliderState* collider : State().colliders) {
        if (collider->attached != body.owner || !collider->hasShape || !InCompound(*collider)) {
            continue;
        }
        // The collider's pose seen from the body: with an unrotated body at (10, 0, 0) and a
        // collider centred at (10, 1, 0), the child sits at (0, 1, 0).
        collider->inBody = pose.inverse() * ColliderPose(collider->built);
        body.compound->addChildShape(collider->inBody, collider->shape.get());
    }
    const bool solid = body.compound->getNumChildShapes() > 0;
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(body.compound.get()) : &body.placeholder;
    btRigidBody& rigid = *body.body;
    rigid.setCollisionShape(shape);
    const bool kinematic = PhysicsAccess::IsKinematic(body);
    const float mass = PhysicsAccess::Mass(body);
    // Mass 0 means immovable to Bullet, so the solver cannot push a kinematic body; only its
    // transform moves it. The other branch has to clear the flag again, because the same
    // btRigidBody is reused when the setting changes.
    if (kinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    } else {
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        shape->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
    }
    rigid.updateInertiaTensor();
    rigid.setGravity(PhysicsAccess::UsesGravity(body) ? btVector3(0.0f, Physics::Gravity, 0.0f)
                                                      : btVector3(0.0f, 0.0f, 0.0f));
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    World().addRigidBody(&rigid, kBodyGroup, solid ? (kStaticGroup | kBodyGroup) : 0);
    body.inWorld = true;
}

// Colliders go first and bodies second, because a body's compound is made from the colliders'
// fresh shapes and poses. One stale compound or changed attachment rebuilds all bodies; otherwise
// a moved body only gets its new pose and bounds.
void Sync() {
    auto& state = State();
    const std::uint64_t epoch = Transform::ChangeEpoch();
    if (!state.structureDirty && epoch == state.seenEpoch) {
        return;
    }
    bool rebuildBodies = state.structureDirty;
    for (ColliderState* collider : state.colliders) {
        // A re-parented collider may have changed bodies; re-parenting counts as a move.
        if (!state.structureDirty && !collider->shapeDirty &&
            collider->owner->GetTransform()->ChangeCount() == collider->seenCount) {
            continue;
        }
        Rigidbody* attached = FindBody(*collider->owner);
        if (attached != collider->attached) {
            collider->attached = attached;
            rebuildBodies = true;
        }
        // The call stands on the left of || so that it runs for each collider reached, even when a
        // rebuild is already certain.
        rebuildBodies = PushCollider(*collider) || rebuildBodies;
    }
    for (BodyState* body : state.bodies) {
        if (rebuildBodies) {
            RebuildBody(*body);
            continue;
        }
        const Transform& transform = *body->owner->GetTransform();
        if (transform.ChangeCount() == body->seenCount) {
            continue;
        }
        body->seenCount = transform.ChangeCount();
        const btTransform pose = Pose(transform.Position(), transform.Rotation());
        body->body->setWorldTransform(pose);
        // At the step Bullet derives a kinematic body's velocity from the distance between its
        // interpolation transform and its world transform. Setting both here would make it seem at
        // rest to whatever it pushes. A dynamic body has a velocity of its own, so an outside move
        // is a plain teleport.
        if (!PhysicsAccess::IsKinematic(*body)) {
            body->body->setInterpolationWorldTransform(pose);
        }
        World().updateSingleAabb(body->body.get());
    }
    state.structureDirty = false;
    state.seenEpoch = Transform::ChangeEpoch();
}

// User pointers are set only on the colliders' own objects, in PhysicsAccess::Of, so a body's
// compound object gives null here.
ColliderState* StateOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<ColliderState*>(object->getUserPointer()) : nullptr;
}

bool Visible(const btBroadphaseProxy* proxy, LayerMask mask, QueryTriggers triggers) {
    const int group = proxy->m_collisionFilterGroup;
    if ((group & kQueryGroups) == 0 || (group == kTriggerGroup && triggers == QueryTriggers::Ignore)) {
        return false;
    }
    const ColliderState* collider = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return collider != nullptr && collider->registered && mask.Contains(collider->owner->GetObject()->Layer());
}

// Collects ray hits in one of two ways: the nearest hit alone, or, with `all`, the nearest hit of
// each collider.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderState* collider = nullptr;
        float fraction = 1.0f;
        btVector3 normal{0.0f, 0.0f, 0.0f};
    };

    RayCallback(LayerMask layers, QueryTriggers which, bool every) : mask(layers), triggers(which), all(every) {
        // The GJK cast lands on round shapes within a fraction of a millimetre; the default
        // sub-simplex cast stops up to a millimetre short.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Terrains are cast after the rest (CastTerrains).
        return Visible(proxy, mask, triggers) &&
               static_cast<const btCollisionObject*>(proxy->m_clientObject)->getCollisionShape()->getShapeType() !=
                   TERRAIN_SHAPE_PROXYTYPE;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        ColliderState* collider = StateOf(result.m_collisionObject);
        // Lowering m_closestHitFraction lets Bullet skip whatever lies farther away. The `all`
        // mode leaves it at 1, so that a near hit does not hide the colliders behind it.
        if (!all) {
            if (result.m_hitFraction < m_closestHitFraction) {
                m_closestHitFraction = result.m_hitFraction;
                m_collisionObject = result.m_collisionObject;
                nearest = Hit{collider, result.m_hitFraction, normal};
            }
            return m_closestHitFraction;
        }
        // A collider can report several hits on one ray, as a terrain does for different
        // triangles. Hits at 0.4 and then 0.3 leave one entry, at 0.3.
        auto found = std::find_if(hits.begin(), hits.end(), [&](const Hit& hit) { return hit.collider == collider; });
        if (found == hits.end()) {
            hits.push_back(Hit{collider, result.m_hitFraction, normal});
        } else if (result.m_hitFraction < found->fraction) {
            *found = Hit{collider, result.m_hitFraction, normal};
        }
        return m_closestHitFraction;
    }

    LayerMask mask;
    QueryTriggers triggers;
    bool all;
    Hit nearest;
    std::vector<Hit> hits;
};

// Rays of "unlimited" length end just past the farthest corner of everything in the world, so
// that hit fractions keep their precision.
float RayLength(glm::vec3 origin, float maxDistance) {
    btVector3 low;
    btVector3 high;
    World().getBroadphase()->getBroadphaseAabb(low, high);
    float reach = 0.0f;
    // Each bit of `corner` picks the high or low side of one axis: 5 is binary 101, so high x, low
    // y, high z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                              (corner & 4) ? high.z() : low.z());
        reach = std::max(reach, glm::length(point - origin));
    }
    // The extra unit puts the end beyond the farthest surface. With a reach of 5, an infinite
    // maxDistance gives 6, while a maxDistance of 2 stays 2.
    return std::min(maxDistance, reach + 1.0f);
}

/// Hands a heightfield's triangle hits to the query's callback, as Bullet's own ray test does, and
/// keeps the nearest it found.
struct TerrainRayCallback final : btTriangleRaycastCallback {
    TerrainRayCallback(const btVector3& from, const btVector3& to, RayCallback& query, const btCollisionObject& terrain)
        : btTriangleRaycastCallback(from, to, query.m_flags), callback(query), object(terrain) {
        // Starting from the query's best fraction so far means that triangles behind a hit already
        // found are not reported.
        m_hitFraction = query.m_closestHitFraction;
    }

    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId, int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shape;
        shape.m_shapePart = partId;
        shape.m_triangleIndex = triangleIndex;
        btCollisionWorld::LocalRayResult result(&object, &shape, object.getWorldTransform().getBasis() * hitNormalLocal,
                                                hitFraction);
        // For an `all` query addSingleResult returns 1 each time, which leaves m_hitFraction at 1;
        // this separate minimum is what lets CastTerrains stop early there too.
        nearest = std::min(nearest, hitFraction);
        return callback.addSingleResult(result, true);
    }

    RayCallback& callback;
    const btCollisionObject& object;
    btScalar nearest = 1.0f;
};

/// The ray against each visible terrain, from its near end outwards: Bullet walks a heightfield's
/// cells to the far end of the ray even after a hit, and rays that reach past the whole world walk
/// hundreds of them. Pieces of growing length are walked in turn with the whole ray's end points,
/// so every hit has the fraction the whole walk gives it; once a hit (on this terrain, or for the
/// nearest-hit query anywhere) lies before the end of the pieces walked, no cell beyond can hold a
/// nearer one.
void CastTerrains(const btVector3& from, const btVector3& to, RayCallback& callback) {
    constexpr int kFirstPiece = 64; // the first piece is 1/64 of the ray; each next one doubles the reach
    // A hit this close to the end of a piece does not stop the walk, since rounding could have put
    // a nearer one in the next piece's first cell.
    constexpr btScalar kBoundary = 1e-4f;
    for (ColliderState* collider : State().colliders) {
        if (!collider->inWorld || !collider->hasShape || collider->object.getBroadphaseHandle() == nullptr ||
            collider->shape->getShapeType() != TERRAIN_SHAPE_PROXYTYPE ||
            !Visible(collider->object.getBroadphaseHandle(), callback.mask, callback.triggers)) {
            continue;
        }
        const auto* field = static_cast<const btHeightfieldTerrainShape*>(collider->shape.get());
        const btTransform toLocal = collider->object.getWorldTransform().inverse();
        const btVector3 fromLocal = toLocal * from;
        const btVector3 toLocalEnd = toLocal * to;
        TerrainRayCallback terrain(fromLocal, toLocalEnd, callback, collider->object);
        btScalar walked = 0.0f;
        // The pieces end at 1/64, 1/32, 1/16 and so on up to 1, seven at most. A hit at fraction
        // 0.1 ends the walk after the fourth piece, which reaches 0.125.
        for (btScalar reach = 1.0f / kFirstPiece;; reach = std::min<btScalar>(reach * 2.0f, 1.0f)) {
            field->performRaycast(&terrain, fromLocal.lerp(toLocalEnd, walked), fromLocal.lerp(toLocalEnd, reach));
            walked = reach;
            const btScalar found = callback.all ? terrain.nearest : terrain.m_hitFraction;
            if (reach >= 1.0f || found < reach - kBoundary) {
                break;
            }
        }
    }
}

// Shared by both ray queries: checks the input, syncs, casts against the world and then the
// terrains, and calls onHit once for the nearest hit or once per collider hit. onHit is not called
// when nothing was hit.
template <class Fn>
void CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance, RayCallback& callback, Fn&& onHit) {
    const glm::vec3 unit = Math::Normalize(direction);
    // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones. An
    // infinite distance passes and is cut down by RayLength.
    if (unit == glm::vec3(0.0f) || !Math::IsFinite(origin) || !(maxDistance > 0.0f) || State().colliders.empty()) {
        return;
    }
    // Must come before RayLength, which measures the broadphase bounds that Sync updates.
    Sync();
    const float length = RayLength(origin, maxDistance);
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    World().rayTest(ToBt(origin), ToBt(origin + unit * length), callback);
    // Runs after rayTest so that, for a nearest-hit query, a hit already found on another shape
    // shortens the walk over the terrain.
    CastTerrains(ToBt(origin), ToBt(origin + unit * length), callback);
    auto report = [&](const RayCallback::Hit& hit) {
        if (hit.collider == nullptr) {
            return;
        }
        RaycastHit out;
        out.distance = hit.fraction * length;
        out.point = origin + unit * out.distance;
        out.normal = Math::Normalize(ToGlm(hit.normal));
        out.collider = hit.collider->owner;
        onHit(out);
    };
    if (callback.all) {
        for (const auto& hit : callback.hits) {
            report(hit);
        }
    } else {
        report(callback.nearest);
    }
}

// Collects the colliders that touch one trigger, each once, and decides beforehand which ones are
// worth testing.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const btCollisionObject* self, const Rigidbody* body) : own(self), ownBody(body) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((proxy->m_collisionFilterGroup & kQueryGroups) == 0 || proxy->m_clientObject == own) {
            return false;
        }
        const ColliderState* other = StateOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // The colliders of one body never meet each other (an organ inside its animal's hull
        // would cost a deep-penetration test every step for an overlap nobody hears of).
        if (ownBody != nullptr && other != nullptr && other->attached == ownBody) {
            return false;
        }
        // Overlaps count only where one side moves with a body; of a trigger without a body only
        // the colliders of bodies are tested (not, say, the whole terrain under it).
        if (ownBody != nullptr) {
            return true;
        }
        return other != nullptr && other->attached != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points where the shapes are close but still apart; a positive
        // distance is such a gap and no overlap.
        if (point.getDistance() > 0.0f) {
            return 0.0f;
        }
        Add(StateOf(a->getCollisionObject() == own ? b->getCollisionObject() : a->getCollisionObject()));
        return 0.0f;
    }

    void Add(ColliderState* state) {
        if (state != nullptr && std::find(found.begin(), found.end(), state) == found.end()) {
            found.push_back(state);
        }
    }

    const btCollisionObject* own;
    const Rigidbody* ownBody;
    std::vector<ColliderState*> found;
};

/// The objects whose broadphase bounds meet `own`'s and that `callback` wants tested, as
/// btCollisionWorld::contactTest gathers them.
struct Candidates final : btBroadphaseAabbCallback {
    Candidates(const btCollisionObject* self, const OverlapCallback& filter) : own(self), callback(filter) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object != own && callback.needsCollision(object->getBroadphaseHandle())) {
            found.push_back(object);
        }
        return true;
    }

    const btCollisionObject* own;
    const OverlapCallback& callback;
    std::vector<btCollisionObject*> found;
};

enum class Overlap { Apart, Overlapping, Unsure };

// Bullet rounds a box's edges by its collision margin, at most its default; the band covers that
// and the rounding in the narrow phase's answer.
constexpr float kMaxBoxMargin = 0.04f;
constexpr float kOverlapBand = 2e-3f;

/// Distance from `point` to the box of `halfExtents` round the origin (0 inside).
float OutsideBox(const btVector3& point, const btVector3& halfExtents) {
    btVector3 outside = point.absolute() - halfExtents;
    outside.setMax(btVector3(0.0f, 0.0f, 0.0f));
    return outside.length();
}

/// A sphere against a sphere or a box, where the answer is plain: organ spheres deep inside their
/// animal's body box are tested every step, and the full narrow phase (GJK and EPA) costs far more
/// than the answer. Within the band of the boundary, and for other shapes, the narrow phase decides.
Overlap QuickOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    // Puts the sphere first whichever argument it is. If `a` is not a sphere, `b` takes its place,
    // so the next test fails only when neither is one.
    const bool aSphere = a.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btCollisionObject& sphere = aSphere ? a : b;
    const btCollisionObject& other = aSphere ? b : a;
    if (sphere.getCollisionShape()->getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        return Overlap::Unsure;
    }
    const btVector3& center = sphere.getWorldTransform().getOrigin();
    const float radius = static_cast<const btSphereShape*>(sphere.getCollisionShape())->getRadius();
    float nearest = 0.0f;
    float farthest = 0.0f;
    switch (other.getCollisionShape()->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        // Distance from this centre to the other sphere's surface, negative when inside it. With
        // centres 3 apart and the other radius 1 the gap is 2: a radius of 1.5 is Apart, 2.5 is
        // Overlapping, and 2 falls within the band and is Unsure.
        const float gap = (center - other.getWorldTransform().getOrigin()).length() -
                          static_cast<const btSphereShape*>(other.getCollisionShape())->getRadius();
        nearest = gap;
        farthest = gap;
        break;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 local = other.getWorldTransform().invXform(center);
        const btVector3 half = static_cast<const btBoxShape*>(other.getCollisionShape())->getHalfExtentsWithMargin();
        // The box shrunk by the largest margin, so a half extent of 0.5 becomes 0.46. Thinner
        // boxes clamp to 0, which only makes a certain overlap harder to claim.
        btVector3 core = half - btVector3(kMaxBoxMargin, kMaxBoxMargin, kMaxBoxMargin);
        core.setMax(btVector3(0.0f, 0.0f, 0.0f));
        // Bullet's rounded box lies between the core and the full box.
        nearest = OutsideBox(local, half);
        farthest = OutsideBox(local, core);
        break;
    }
    default:
        return Overlap::Unsure;
    }
    if (!std::isfinite(nearest) || !std::isfinite(farthest)) {
        return Overlap::Unsure;
    }
    // The full box must be out of reach to rule an overlap out, and the smaller core must be
    // within reach to confirm one.
    if (nearest > radius + kOverlapBand) {
        return Overlap::Apart;
    }
    if (farthest < radius - kOverlapBand) {
        return Overlap::Overlapping;
    }
    return Overlap::Unsure;
}

// Tests each trigger in the world against its neighbours and returns the overlaps sorted and
// without duplicates, as ReportTriggers needs for its merge. Two overlapping triggers are found
// once from each side, and the shared key lets std::unique drop the second.
std::vector<TriggerPair> CurrentPairs() {
    std::vector<TriggerPair> pairs;
    for (ColliderState* trigger : State().colliders) {
        if (!trigger->inWorld || trigger->group != kTriggerGroup) {
            continue;
        }
        OverlapCallback callback(&trigger->object, trigger->attached);
        Candidates near(&trigger->object, callback);
        btVector3 low;
        btVector3 high;
        trigger->object.getCollisionShape()->getAabb(trigger->object.getWorldTransform(), low, high);
        // Triggers have an empty mask and so form no broadphase pairs of their own; their
        // neighbours have to be looked up by bounds.
        World().getBroadphase()->aabbTest(low, high, near);
        for (btCollisionObject* object : near.found) {
            switch (QuickOverlap(trigger->object, *object)) {
            case Overlap::Apart:
                break;
            case Overlap::Overlapping:
                callback.Add(StateOf(object));
                break;
            case Overlap::Unsure:
                World().contactPairTest(&trigger->object, object, callback);
                break;
            }
        }
        for (ColliderState* other : callback.found) {
            if (!other->registered || (trigger->attached == nullptr && other->attached == nullptr)) {
                continue;
            }
            Collider* a = trigger->owner;
            Collider* b = other->owner;
            if (b->Sequence() < a->Sequence()) {
                std::swap(a, b);
            }
            pairs.push_back(TriggerPair{a->Sequence(), b->Sequence(), a, b});
        }
    }
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.SameKey(y); }),
                pairs.end());
    return pairs;
}

// The values are bit positions in HandlerBits: Enter is bit 1, Stay 2 and Exit 4. Reordering them
// means changing the masks there as well.
enum class TriggerEvent { Enter, Stay, Exit };

/// Which trigger handlers a component's type implements, one bit per TriggerEvent. Pairs that stay
/// are reported at every fixed step to every component of both objects, and a failed cross cast
/// (most components handle nothing) costs a walk of the whole class tree each time.
std::uint8_t HandlerBits(Component& component) {
    using Table = std::unordered_map<const std::type_info*, std::uint8_t>;
    static Table& table = []() -> Table& {
        static Table known;
        ProcessState::Register("Engine.Physics.TriggerHandlers", [] { known.clear(); });
        return known;
    }();
    const std::type_info* type = &typeid(component);
    if (const auto found = table.find(type); found != table.end()) {
        return found->second;
    }
    const std::uint8_t bits = (dynamic_cast<ITriggerEnterHandler*>(&component) != nullptr ? 1u : 0u) |
                              (dynamic_cast<ITriggerStayHandler*>(&component) != nullptr ? 2u : 0u) |
                              (dynamic_cast<ITriggerExitHandler*>(&component) != nullptr ? 4u : 0u);
    table.emplace(type, bits);
    return bits;
}

// Delivers one event to the enabled components on `self`'s object that handle it. If that collider
// has been destroyed since the report was made, nothing is sent.
void Tell(const Handle<Collider>& self, const Handle<Collider>& other, TriggerEvent event) {
    Collider* own = self.Get();
    if (own == nullptr || own->GetObject() == nullptr) {
        return;
    }
    const ObjectHandle object(own->GetObject());
    // A handler may destroy the object or change its component list, so the handle and the count
    // are checked again on each pass.
    for (std::size_t i = 0; object && i < object->ComponentCount(); ++i) {
        Component* component = object->GetComponentAt(i);
        if (component == nullptr || !component->IsActiveAndEnabled() ||
            (HandlerBits(*component) & (1u << static_cast<int>(event))) == 0) {
            continue;
        }
        // Fetched anew for each component, because the previous handler may have destroyed the
        // other collider. Handlers can receive null, above all on Exit.
        Collider* with = other.Get();
        switch (event) {
        case TriggerEvent::Enter:
            if (auto* handler = dynamic_cast<ITriggerEnterHandler*>(component)) {
                SafeCall([&] { handler->OnTriggerEnter(with); });
            }
            break;
        case TriggerEvent::Stay:
            if (auto* handler = dynamic_cast<ITriggerStayHandler*>(component)) {
                SafeCall([&] { handler->OnTriggerStay(with); });
            }
            break;
        case TriggerEvent::Exit:
            if (auto* handler = dynamic_cast<ITriggerExitHandler*>(component)) {
                SafeCall([&] { handler->OnTriggerExit(with); });
            }
            break;
        }
    }
}

// Merges two sorted lists, the last step's pairs and the current ones. With (1,2), (1,5) before
// and (1,5), (3,4) now, it yields Exit for (1,2), Stay for (1,5) and Enter for (3,4). Without the
// sort order a lasting pair could show up as Exit and Enter.
void ReportTriggers() {
    auto& state = State();
    std::vector<TriggerPair> current = CurrentPairs();
    struct Report {
        TriggerPair pair;
        TriggerEvent event;
    };
    std::vector<Report> reports;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < state.pairs.size() || j < current.size()) {
        if (j == current.size() || (i < state.pairs.size() && state.pairs[i] < current[j])) {
            reports.push_back({state.pairs[i++], TriggerEvent::Exit});
        } else if (i == state.pairs.size() || current[j] < state.pairs[i]) {
            reports.push_back({current[j++], TriggerEvent::Enter});
        } else {
            reports.push_back({current[j], TriggerEvent::Stay});
            ++i;
            ++j;
        }
    }
    // Stored before any handler runs, so that what a handler does to the shared state is not
    // overwritten afterwards.
    state.pairs = std::move(current);
    // Handlers may move, disable or destroy anything; the reports hold handles only.
    for (const Report& report : reports) {
        Tell(report.pair.first, report.pair.second, report.event);
        Tell(report.pair.second, report.pair.first, report.event);
    }
}

} // namespace

} // namespace Detail

using Detail::PhysicsAccess;

// --- Collider -------------------------------------------------------------------------------

Collider::Collider(ColliderShape shape) : shape_(shape), sequence_(PhysicsAccess::NextSequence()) {}

// The lists hold raw pointers to the state this object owns, so it has to leave them before it
// goes.
Collider::~Collider() {
    PhysicsAccess::Unregister(*this);
}

// The trigger flag decides the filter group and whether the collider belongs in a compound;
// marking the shape dirty makes the next Sync settle both.
void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ != trigger) {
        isTrigger_ = trigger;
        PhysicsAccess::ShapeChanged(*this);
    }
}

// Searches the tree instead of reading the cached `attached`, so the answer is right even before
// the next Sync.
Rigidbody* Collider::AttachedRigidbody() const {
    return Detail::FindBody(*this);
}

void Collider::ShapeChanged() {
    PhysicsAccess::ShapeChanged(*this);
}

void Collider::OnEnable() {
    PhysicsAccess::Register(*this);
}

void Collider::OnDisable() {
    PhysicsAccess::Unregister(*this);
}

// --- Rigidbody ------------------------------------------------------------------------------

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    PhysicsAccess::Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsAccess::Register(*this);
}

void Rigidbody::OnDisable() {
    PhysicsAccess::Unregister(*this);
}

// Refuses NaN, infinite, zero and negative masses and keeps the old value. Zero in particular
// would make Bullet treat a dynamic body as static.
void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || !(mass > 0.0f)) {
        DeviceLog::Error(fmt::format("Rigidbody on '{}': mass {} refused.", Name(), mass));
        return;
    }
    mass_ = mass;
    PhysicsAccess::BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ != kinematic) {
        isKinematic_ = kinematic;
        PhysicsAccess::BodyChanged(*this);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ != use) {
        useGravity_ = use;
        PhysicsAccess::BodyChanged(*this);
    }
}

namespace {

// Returns the Bullet body, or null when the component is not registered. Sync comes first because
// a body enabled a moment ago enters the world only there; without it, a velocity set right after
// enabling would be lost.
btRigidBody* LiveBody(const Rigidbody& rigidbody) {
    Detail::BodyState* state = PhysicsAccess::Existing(&rigidbody);
    if (state == nullptr || !state->registered) {
        return nullptr;
    }
    Detail::Sync();
    return state->inWorld ? state->body.get() : nullptr;
}

} // namespace

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* body = LiveBody(*this);
    // A kinematic body reports zero here, even though Bullet derives a velocity for it from its
    // movement.
    return body != nullptr && !isKinematic_ ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    btRigidBody* body = LiveBody(*this);
    if (body != nullptr && !isKinematic_ && Math::IsFinite(velocity)) {
        body->setLinearVelocity(ToBt(velocity));
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = LiveBody(*this);
    return body != nullptr && !isKinematic_ ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 radiansPerSecond) {
    btRigidBody* body = LiveBody(*this);
    if (body != nullptr && !isKinematic_ && Math::IsFinite(radiansPerSecond)) {
        body->setAngularVelocity(ToBt(radiansPerSecond));
    }
}

// Force and Acceleration act over the next step, Impulse and VelocityChange at once. For mass 2
// and a value of 10, Force accelerates by 5 and Acceleration by 10, while Impulse adds 5 to the
// velocity and VelocityChange adds 10. Calls on kinematic or disabled bodies, or with non-finite
// values, do nothing.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* body = LiveBody(*this);
    if (body == nullptr || isKinematic_ || !Math::IsFinite(force)) {
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        body->applyCentralForce(ToBt(force * mass_));
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(force));
        break;
    }
}

// --- Physics --------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    Detail::RayCallback callback(mask, triggers, false);
    std::optional<RaycastHit> nearest;
    Detail::CastRay(origin, direction, maxDistance, callback, [&](const RaycastHit& hit) { nearest = hit; });
    return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    Detail::RayCallback callback(mask, triggers, true);
    std::vector<RaycastHit> hits;
    Detail::CastRay(origin, direction, maxDistance, callback, [&](const RaycastHit& hit) { hits.push_back(hit); });
    // The result is ordered by the colliders' sequence numbers and not by distance; a caller who
    // wants the nearest first has to sort it.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.collider->Sequence() < b.collider->Sequence(); });
    return hits;
}

void Physics::SyncTransforms() {
    Detail::Sync();
}

void Physics::Simulate() {
    auto& state = Detail::State();
    // inSimulate stops a trigger handler from starting a step within a step. Leftover pairs count
    // as work even with no components registered, so that their Exit events still go out.
    if (state.inSimulate || (state.colliders.empty() && state.bodies.empty() && state.pairs.empty())) {
        return;
    }
    state.inSimulate = true;
    Detail::Sync();
    // With zero substeps Bullet takes exactly one step of the given length, instead of collecting
    // time and dividing it up itself.
    Detail::World().stepSimulation(static_cast<btScalar>(Time::FixedStep), 0);
    // Runs over a copy, so the loop stays valid if writing a transform leads to a change in the
    // list of bodies. Kinematic bodies are skipped because they follow their transforms and not
    // the reverse.
    for (Detail::BodyState* body : std::vector<Detail::BodyState*>(state.bodies)) {
        if (!body->inWorld || PhysicsAccess::IsKinematic(*body)) {
            continue;
        }
        const btTransform& pose = body->body->getWorldTransform();
        Transform& transform = *body->owner->GetTransform();
        transform.SetPosition(ToGlm(pose.getOrigin()));
        transform.SetRotation(ToGlm(pose.getRotation()));
        // Marks the write-back as already seen; otherwise the next Sync would take it for an
        // outside move and push the rounded pose back into Bullet.
        body->seenCount = transform.ChangeCount();
    }
    // The step moved only the bodies. This moves their colliders' query objects, triggers
    // included, to the new poses before the overlaps are tested.
    Detail::Sync();
    Detail::ReportTriggers();
    state.inSimulate = false;
}

} // namespace Engine
