/*
 * Exercises the physics scene through ray queries, trigger reports and simulated bodies. The
 * fixture registers the layers and offers helpers that place animals, shape ground and advance
 * time by whole physics steps. Trigger tests attach a TriggerLog, run steps, and compare the
 * recorded text with the pairs that should have met. Simulation tests compare positions and
 * velocities with values worked out by hand for a step of 0.02 s. Trigger reports arrive during
 * steps, so a log is read after stepping, while ray queries see scene changes at once.
 */
#include "Engine/Physics/Physics.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Layer numbers that SetUp registers by name, so that LayerMask::GetMask can find them.
constexpr int kAnimal = 8;
constexpr int kTerrain = 9;

// Writes every trigger report it hears as "<event>:<other's name>" ("-" for a destroyed other).
struct TriggerLog final : Component, ITriggerEnterHandler, ITriggerStayHandler, ITriggerExitHandler {
    std::vector<std::string> events;
    // The other collider can be null in an exit report, when its object was destroyed while the
    // pair was still touching.
    static std::string NameOf(Collider* other) { return other != nullptr ? other->Name() : "-"; }
    void OnTriggerEnter(Collider* other) override { events.push_back("enter:" + NameOf(other)); }
    void OnTriggerStay(Collider* other) override { events.push_back("stay:" + NameOf(other)); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit:" + NameOf(other)); }
    // Counts the events that begin with the prefix, so "exit:" alone counts exits from any
    // collider. A full name also matches longer names that start with it, so names used in one
    // test should not begin with one another.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) {
            // Searching backwards from position 0 can match at the very start and nowhere else,
            // which makes this a test for a prefix.
            n += e.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

} // namespace

class PhysicsTest : public RuntimeFixture {
protected:
    void SetUp() override {
        // The runtime is set up first, before the layers are registered.
        RuntimeFixture::SetUp();
        Layers::Register(kAnimal, "Animal");
        Layers::Register(kTerrain, "Terrain");
    }

    // Creates a capsule on the animal layer and returns the collider. Its radius of 0.5 puts the
    // near side half a metre before its centre, which the ray tests rely on: an animal at z = 5 is
    // hit at z = 4.5.
    static CapsuleCollider* Animal(const std::string& name, glm::vec3 at) {
        Object* object = Object::Create(name);
        object->SetLayer(kAnimal);
        object->GetTransform().SetPosition(at);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(1.8f);
        return capsule;
    }

    // A terrain of 64 x 64 from (-32, 0, -32) whose ridge along x at z = 12 rises to 6.
    static Terrain* Hills() {
        const int resolution = 65;
        std::vector<float> heights(resolution * resolution);
        for (int iz = 0; iz < resolution; ++iz) {
            for (int ix = 0; ix < resolution; ++ix) {
                const float z = -32.0f + static_cast<float>(iz);
                // 65 samples over 64 m are 1 m apart, so row iz lies at world z = -32 + iz. The
                // heights are 0 at z = 10, 3 at 11, 6 at 12 and back to 0 at 14, a slope of 3 to 1
                // on both sides.
                heights[iz * resolution + ix] = std::max(0.0f, 6.0f - std::abs(z - 12.0f) * 3.0f);
            }
        }
        Object* object = Object::Create("ground");
        object->SetLayer(kTerrain);
        object->GetTransform().SetPosition({-32, 0, -32});
        auto* terrain = object->AddComponent<Terrain>(TerrainData::Create(resolution, 64, 64, heights));
        object->AddComponent<TerrainCollider>();
        return terrain;
    }

    // Rolling ground of `resolution` squared heights up to `height`, its noise sampled every
    // `frequency` per grid step.
    static Terrain* NoisyGround(int resolution, glm::vec3 at, glm::vec2 size, float height, glm::vec2 frequency) {
        std::vector<float> heights(resolution * resolution);
        for (int iz = 0; iz < resolution; ++iz) {
            for (int ix = 0; ix < resolution; ++ix) {
                // The noise depends on the grid index and not on the world position, so moving or
                // stretching the ground keeps its pattern. With 33 samples over 80 x 48 m the grid
                // cells are 2.5 x 1.5 m.
                heights[iz * resolution + ix] = height * Math::PerlinNoise(ix * frequency.x, iz * frequency.y);
            }
        }
        Object* object = Object::Create("ground");
        object->GetTransform().SetPosition(at);
        auto* terrain = object->AddComponent<Terrain>(TerrainData::Create(resolution, size.x, size.y, heights));
        object->AddComponent<TerrainCollider>();
        return terrain;
    }

    // Runs frames that last exactly one fixed step, so `count` is also the number of physics
    // steps.
    static void FixedSteps(int count) {
        for (int i = 0; i < count; ++i) {
            Runtime::Step(Time::FixedStep);
        }
    }
};

TEST_F(PhysicsTest, ARayThroughAnimalsHitsEachOnceAndStopsAtAHill) {
    CapsuleCollider* first = Animal("first", {0, 1, 5});
    CapsuleCollider* second = Animal("second", {0, 1, 9});
    CapsuleCollider* third = Animal("third", {0, 1, 16});
    Hills();
    const LayerMask animals = LayerMask::GetMask({"Animal"});
    const LayerMask animalsAndTerrain = LayerMask::GetMask({"Animal", "Terrain"});

    // The mask leaves out the terrain, so the third animal is found although the hill stands
    // before it. Hits come sorted from near to far.
    const auto all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, Physics::Infinity, animals);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, first);
    EXPECT_EQ(all[1].collider, second);
    EXPECT_EQ(all[2].collider, third);
    // The second animal's centre is at z = 9 and its radius is 0.5, so the ray meets it at 8.5.
    // The normal points back towards the ray's origin.
    EXPECT_NEAR(all[1].distance, 8.5f, 1e-3f);
    EXPECT_NEAR(all[1].normal.z, -1.0f, 1e-3f);

    const auto nearest = Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::Infinity, animalsAndTerrain);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->collider, first);
    EXPECT_NEAR(nearest->point.z, 4.5f, 1e-3f);

    // From behind the second animal the hill (rising from z = 10) stands before the third one.
    const auto blocked = Physics::Raycast({0, 1, 9.6f}, {0, 0, 1}, Physics::Infinity, animalsAndTerrain);
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ(blocked->collider->GetObject()->Name(), "ground");
    // The slope climbs 3 m per metre from z = 10, so it reaches the ray's height of 1 a third of a
    // metre further on.
    EXPECT_NEAR(blocked->point.z, 10.0f + 1.0f / 3.0f, 1e-3f);
    EXPECT_EQ(Physics::Raycast({0, 1, 9.6f}, {0, 0, 1}, Physics::Infinity, animals)->collider, third);
    // The first animal begins at 4.5, just beyond a ray of length 4.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.0f, animals).has_value());

    // Changes are seen by the very next query.
    first->SetEnabled(false);
    second->GetObject()->SetLayer(Layers::Default);
    // One animal is disabled and another has left the layer, so the third alone remains.
    const auto after = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, Physics::Infinity, animals);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].collider, third);
    // Moved 3 m sideways, the capsule of radius 0.5 is well clear of the ray.
    third->GetObject()->GetTransform().SetPosition({3, 1, 16});
    EXPECT_TRUE(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, Physics::Infinity, animals).empty());
}

TEST_F(PhysicsTest, TriggersAreHitUnlessTheQueryLeavesThemOut) {
    CapsuleCollider* organ = Animal("organ", {0, 1, 5});
    organ->SetIsTrigger(true);
    Animal("body", {0, 1, 8});
    // Without further arguments a query includes triggers, so the organ at z = 5 hides the body at
    // z = 8.
    const auto with = Physics::Raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(with.has_value());
    EXPECT_EQ(with->collider, organ);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}).size(), 2u);
    const auto without = Physics::Raycast({0, 1, 0}, {0, 0, 1}, Physics::Infinity, LayerMask::Everything(),
                                          QueryTriggers::Ignore);
    ASSERT_TRUE(without.has_value());
    EXPECT_EQ(without->collider->Name(), "body");
    // Degenerate rays hit nothing.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}).has_value());
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, -1.0f).has_value());
}

TEST_F(PhysicsTest, SampleHeightAgreesWithADownwardRay) {
    // The ground lies away from the origin in all three axes, so a height or position left in
    // local space would show up as a difference.
    Terrain* terrain = NoisyGround(33, {-40, -3, 10}, {80, 48}, 12.0f, {0.23f, 0.19f});
    // A fixed seed gives the same points on each run, so a failure can be repeated.
    RandomSource random(11);
    for (int i = 0; i < 300; ++i) {
        const float x = random.Range(-40.0f, 40.0f);
        const float z = random.Range(10.0f, 58.0f);
        const auto hit = Physics::Raycast({x, 50, z}, {0, -1, 0});
        ASSERT_TRUE(hit.has_value()) << x << "," << z;
        EXPECT_NEAR(hit->point.y, terrain->SampleHeight(x, z), 1e-3f) << x << "," << z;
    }
}

TEST_F(PhysicsTest, AGrazingRayOverHillsHitsTheFirstSlopeItMeets) {
    Terrain* terrain = NoisyGround(65, {-64, 0, -64}, {128, 128}, 8.0f, {0.17f, 0.21f});
    RandomSource random(5);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        // From above one side, low over the ground, towards the far side.
        const glm::vec3 origin(random.Range(-60.0f, 60.0f), random.Range(8.5f, 12.0f), -63.0f);
        const glm::vec3 direction =
            Math::Normalize(glm::vec3(random.Range(-0.3f, 0.3f), -random.Range(0.005f, 0.12f), 1.0f));
        const auto nearest = Physics::Raycast(origin, direction);
        const auto all = Physics::RaycastAll(origin, direction);
        // Both queries must agree on whether there is a hit, and below on where the first one is.
        ASSERT_EQ(nearest.has_value(), !all.empty()) << i;
        if (!nearest) {
            continue;
        }
        // Rays that pass over the ground are skipped, so hits are counted and checked at the end.
        // Otherwise the loop could pass without having compared anything.
        ++hits;
        EXPECT_FLOAT_EQ(all.front().distance, nearest->distance) << i;
        EXPECT_NEAR(nearest->point.y, terrain->SampleHeight(nearest->point.x, nearest->point.z), 1e-2f) << i;
        // Nothing of the ground stands on the ray before the hit.
        for (float along = 0.0f; along < nearest->distance - 0.05f; along += 0.05f) {
            // Walks along the ray in steps of 5 cm and stops just short of the hit. This catches a
            // query that misses a nearer slope and reports one behind it.
            const glm::vec3 p = origin + direction * along;
            // A ray can drift sideways off the terrain, where there is no ground height to compare
            // with.
            if (p.x > -64.0f && p.x < 64.0f && p.z > -64.0f && p.z < 64.0f) {
                ASSERT_GT(p.y, terrain->SampleHeight(p.x, p.z) - 1e-3f) << i << " at " << along;
            }
        }
    }
    EXPECT_GT(hits, 100);
}

TEST_F(PhysicsTest, AWalkerWithAKinematicBodyEntersStaysAndLeavesATrigger) {
    Object* zone = Object::Create("zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<TriggerLog>();

    Object* walker = Object::Create("walker");
    walker->SetTag("Player");
    walker->GetTransform().SetPosition({-3, 0, 0});
    // A pair is reported if at least one side has a Rigidbody. The zone has none, so the walker
    // has to bring it.
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    walker->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* walkerLog = walker->AddComponent<TriggerLog>();

    for (int step = 0; step < 30; ++step) {
        // The zone reaches 0.5 m from its centre and the walker 0.25 m, so they overlap while x
        // lies between -0.75 and 0.75. In steps of 0.2 that is from -0.6 to 0.6: the walker enters
        // at step 12, leaves at step 19, and leaves about six steps in between for stay reports.
        walker->GetTransform().SetPosition({-3.0f + step * 0.2f, 0, 0});
        FixedSteps(1);
    }
    EXPECT_EQ(zoneLog->Count("enter:walker"), 1);
    EXPECT_EQ(zoneLog->Count("exit:walker"), 1);
    EXPECT_GT(zoneLog->Count("stay:walker"), 3);
    EXPECT_EQ(zoneLog->events.front(), "enter:walker");
    EXPECT_EQ(zoneLog->events.back(), "exit:walker");
    // Both sides of the pair are told, so the walker hears of the zone as well.
    EXPECT_EQ(walkerLog->Count("enter:zone"), 1);
    EXPECT_EQ(walkerLog->Count("exit:zone"), 1);
    // The walker stays put: no more reports.
    const auto seen = zoneLog->events.size();
    // Stepping on after the exit shows that it is not repeated.
    FixedSteps(3);
    EXPECT_EQ(zoneLog->events.size(), seen);
}

TEST_F(PhysicsTest, APairThatEndsWithoutLeavingReportsOneExit) {
    Object* zone = Object::Create("zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<TriggerLog>();
    // Creates a walker at the origin, which is also the zone's centre, so the pair overlaps from
    // its first step without any movement.
    auto walkerInside = [](const char* name) {
        Object* walker = Object::Create(name);
        walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
        return walker->AddComponent<SphereCollider>();
    };

    SphereCollider* destroyed = walkerInside("destroyed");
    FixedSteps(2);
    Object::Destroy(destroyed->GetObject());
    FixedSteps(3);
    EXPECT_EQ(log->Count("enter:destroyed"), 1);
    // Counting every exit, whatever its name, makes sure that the destroyed walker is not reported
    // a second time under its old name.
    EXPECT_EQ(log->Count("exit:"), 1);
    EXPECT_EQ(log->events.back(), "exit:-");

    struct Ending {
        const char* name;
        void (*end)(SphereCollider*);
    };
    // Ways to end a pair while both objects live on and nothing moves. The last one switches off
    // the walker's Rigidbody, which leaves the pair with no body on either side.
    const Ending endings[] = {
        {"disabled", [](SphereCollider* c) { c->SetEnabled(false); }},
        {"deactivated", [](SphereCollider* c) { c->GetObject()->SetActive(false); }},
        {"solid", [](SphereCollider* c) { c->GetObject()->GetComponent<Rigidbody>()->SetEnabled(false); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        // The log is shared by the rounds, so it is emptied before the next walker arrives.
        log->events.clear();
        SphereCollider* collider = walkerInside(ending.name);
        FixedSteps(2);
        ending.end(collider);
        FixedSteps(3);
        EXPECT_EQ(log->Count(std::string("enter:") + ending.name), 1);
        EXPECT_EQ(log->Count(std::string("exit:") + ending.name), 1);
        // The object still exists here, so the exit carries its name and not the "-" of a
        // destroyed one.
        EXPECT_EQ(log->events.back(), std::string("exit:") + ending.name);
        Object::Destroy(collider->GetObject());
        // A frame of no length after Destroy lets the removal finish before the next walker is
        // created.
        Runtime::Step(0.0);
    }

    // A trigger made solid ends its pairs too.
    log->events.clear();
    walkerInside("stays");
    FixedSteps(2);
    // The change is on the zone's side this time: two solid colliders are not a trigger pair, so
    // the overlap has to be closed with an exit.
    zone->GetComponent<BoxCollider>()->SetIsTrigger(false);
    FixedSteps(2);
    EXPECT_EQ(log->Count("exit:stays"), 1);
}

TEST_F(PhysicsTest, TheCollidersOfOneBodyNeverMeetEachOther) {
    // An animal: a kinematic body with its hull and two organ triggers inside it, one in the other.
    Object* animal = Object::Create("animal");
    animal->AddComponent<Rigidbody>()->SetIsKinematic(true);
    animal->AddComponent<BoxCollider>()->SetSize({1.0f, 1.0f, 2.0f});
    // The organs are children without a Rigidbody of their own, so they belong to the animal's
    // body. They sit at its centre, where both overlap each other and the hull.
    auto organ = [animal](const char* name, float radius) {
        Object* object = Object::Create(name, animal);
        object->AddComponent<SphereCollider>()->SetRadius(radius);
        object->GetComponent<SphereCollider>()->SetIsTrigger(true);
        return object->AddComponent<TriggerLog>();
    };
    TriggerLog* heart = organ("heart", 0.3f);
    TriggerLog* brain = organ("brain", 0.2f);
    auto* hullLog = animal->AddComponent<TriggerLog>();
    FixedSteps(3);
    EXPECT_TRUE(heart->events.empty());
    EXPECT_TRUE(brain->events.empty());
    EXPECT_TRUE(hullLog->events.empty());

    // Another body's collider at the organs is met by both.
    Object* other = Object::Create("other");
    other->AddComponent<Rigidbody>()->SetIsKinematic(true);
    other->AddComponent<SphereCollider>()->SetRadius(0.1f);
    FixedSteps(1);
    // Comparing the whole log shows that the first step of a contact gives an enter and no stay
    // yet.
    EXPECT_EQ(heart->events, std::vector<std::string>{"enter:other"});
    EXPECT_EQ(brain->events, std::vector<std::string>{"enter:other"});
}

TEST_F(PhysicsTest, WithoutARigidbodyOnEitherSideNothingIsReported) {
    Object* zone = Object::Create("zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<TriggerLog>();
    Object* still = Object::Create("still");
    still->AddComponent<SphereCollider>();
    FixedSteps(5);
    EXPECT_TRUE(log->events.empty());
    // The colliders already overlap when the body is added, and the next step must still report an
    // enter.
    still->AddComponent<Rigidbody>()->SetIsKinematic(true);
    FixedSteps(1);
    EXPECT_EQ(log->events, std::vector<std::string>{"enter:still"});
}

TEST_F(PhysicsTest, ASimulatedBoxFallsUnderGravityOnlyWhileTimeRuns) {
    Object* box = Object::Create("box");
    box->GetTransform().SetPosition({0, 10, 0});
    box->AddComponent<BoxCollider>();
    auto* body = box->AddComponent<Rigidbody>();
    FixedSteps(50);
    // Semi-implicit Euler: after n steps v = g n dt and the drop is g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    // The step of 0.02 s squared is 0.0004, and 50 * 51 / 2 = 1275. The drop is therefore about
    // 5.003 m, a little more than the 4.905 m of exact free fall after one second.
    EXPECT_NEAR(box->GetTransform().Position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);

    Time::SetTimeScale(0.0);
    const glm::vec3 paused = box->GetTransform().Position();
    Runtime::RunFrames(20);
    // With the time scale at 0 frames still run but game time stands still, so the position must
    // stay exactly equal.
    EXPECT_EQ(box->GetTransform().Position(), paused);
}

TEST_F(PhysicsTest, EachForceModeGivesItsVelocityAfterOneStep) {
    struct Case {
        ForceMode mode;
        float velocity;
    };
    // Mass 2, a push of 10 along x, one step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Object* object = Object::Create("pushed");
        object->AddComponent<SphereCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(2.0f);
        // Without gravity the push alone sets the body in motion.
        body->SetUseGravity(false);
        body->AddForce({10, 0, 0}, c.mode);
        FixedSteps(1);
        EXPECT_NEAR(body->Velocity().x, c.velocity, 1e-4f);
        // The new velocity already moves the body in the same step, so the position is the
        // velocity times 0.02 s.
        EXPECT_NEAR(object->GetTransform().Position().x, c.velocity * 0.02f, 1e-5f);
        // The next body is created at the same place, so this one has to be gone at once or the
        // two solid spheres would overlap.
        Object::DestroyImmediate(object);
    }
}

TEST_F(PhysicsTest, AKinematicBodyTurnedSimulatedStartsToFall) {
    Object* cage = Object::Create("cage");
    cage->GetTransform().SetPosition({0, 5, 0});
    cage->AddComponent<BoxCollider>();
    auto* body = cage->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->AddForce({0, 100, 0}, ForceMode::VelocityChange); // kinematic bodies ignore pushes
    FixedSteps(10);
    EXPECT_EQ(cage->GetTransform().Position().y, 5.0f);
    body->SetIsKinematic(false);
    FixedSteps(10);
    // Ten steps drop the cage by 9.81 * 0.0004 * 55 = 0.22 m and bring it to about -1.96 m/s. Had
    // the earlier push been stored and applied now, the cage would shoot upwards instead.
    EXPECT_LT(cage->GetTransform().Position().y, 4.9f);
    EXPECT_LT(body->Velocity().y, -1.5f);
}

TEST_F(PhysicsTest, AFallingBoxComesToRestOnTheGround) {
    Object* ground = Object::Create("floor");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    Object* crate = Object::Create("crate");
    crate->GetTransform().SetPosition({0, 3, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    // Falling 2.5 m takes about 0.7 s, so the 3 s run here leave ample time for the crate to
    // settle.
    FixedSteps(150);
    // The floor's centre is at -0.5 and it is 1 m thick, so its top is at y = 0 and the unit crate
    // rests with its centre at 0.5.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
    const Bounds bounds = crate->GetComponent<BoxCollider>()->WorldBounds();
    EXPECT_NEAR(bounds.Min().y, 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ASphereTriggerMeetsABoxOrASphereExactlyWhereTheirShapesOverlap) {
    // A box of 2 x 1 x 1 turned 30 degrees about y, and a ball of radius 0.5 at (0, 0, 4); the
    // trigger (radius 0.25) is placed in the box's frame. Cases deep inside, at a corner, a
    // hair's breadth either side of a face, and clear of both.
    Object* box = Object::Create("box");
    box->GetTransform().SetRotation(Math::Euler({0.0f, 30.0f, 0.0f}));
    box->AddComponent<BoxCollider>()->SetSize({2.0f, 1.0f, 1.0f});
    Object* ball = Object::Create("ball");
    ball->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);

    struct Case {
        glm::vec3 local; // in the box's frame, or from the ball's centre with `nearBall`
        bool nearBall;
        const char* expected;
    };
    // The box ends at x = 1 in its own frame, so the trigger reaches it up to 1.25: 1.24 hits and
    // 1.26 does not. Near the edge the offsets combine: at (1.2, 0.7) they are 0.2 and 0.2, each
    // below 0.25, yet the distance is 0.28 and there is no contact. For the ball the limit is 0.5
    // + 0.25 = 0.75.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, false, "enter:box"},  {{0.9f, 0.4f, 0.4f}, false, "enter:box"},
        {{1.2f, 0.0f, 0.0f}, false, "enter:box"},  {{1.24f, 0.0f, 0.0f}, false, "enter:box"},
        {{1.26f, 0.0f, 0.0f}, false, ""},          {{1.15f, 0.65f, 0.0f}, false, "enter:box"}, // 0.21 from the edge
        {{1.2f, 0.7f, 0.0f}, false, ""},                                                       // 0.28 from the edge
        {{0.0f, 0.0f, 3.0f}, false, ""},           {{0.0f, 0.0f, 0.0f}, true, "enter:ball"},
        {{0.74f, 0.0f, 0.0f}, true, "enter:ball"}, {{0.76f, 0.0f, 0.0f}, true, ""},
        {{0.3f, 0.3f, 0.3f}, true, "enter:ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local.x << " " << c.local.y << " " << c.local.z << " " << c.nearBall);
        Object* probe = Object::Create("probe");
        // The box and the ball have no Rigidbody, so the probe must carry one to be reported.
        probe->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* sphere = probe->AddComponent<SphereCollider>();
        sphere->SetRadius(0.25f);
        sphere->SetIsTrigger(true);
        auto* log = probe->AddComponent<TriggerLog>();
        // The box stands at the origin, so its rotation alone turns a local point into a world
        // one. The ball is not turned, so adding its position is enough.
        const glm::vec3 at =
            c.nearBall ? ball->GetTransform().Position() + c.local : box->GetTransform().Rotation() * c.local;
        probe->GetTransform().SetPosition(at);
        FixedSteps(1);
        EXPECT_EQ(log->events.empty() ? std::string() : log->events.front(), c.expected);
        // More than one event would mean a duplicate report or contact with both shapes.
        EXPECT_LE(log->events.size(), 1u);
        Object::Destroy(probe);
        Runtime::Step(0.0);
    }
}
