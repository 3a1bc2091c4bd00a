/*
 * Walks agents over small meshes built for each test and checks their speed, turning, stopping,
 * arrival and errors, then how they cross a link between two separate floors. A test describes the
 * ground, makes its mesh the active one with Use, and only then creates the agent, which is placed
 * on the mesh when it is enabled. After SetDestination the frames are advanced, usually until
 * RemainingDistance falls to 0.1, and the position is compared with the expected end. The link
 * tests extend the same fixture with two floors and a link across the gap.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshGeometry.h"
#include "Engine/Navigation/NavMeshLink.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::NavMesh;
using Engine::NavMeshAgent;
using Engine::NavMeshSourceGeometry;
using Engine::Object;

// Distance on the ground plane. Heights are left out because the mesh follows the ground only
// roughly, so the tests check y with its own, wider tolerance.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A smooth hill with its top of 6 at (20, 20). It falls off quickly: at (4, 20) d2 is 256 and the
// height is about 0.08.
float Hill(float x, float z) {
    const float d2 = (x - 20.0f) * (x - 20.0f) + (z - 20.0f) * (z - 20.0f);
    return 6.0f * std::exp(-d2 / 60.0f);
}

class NavMeshAgentTest : public RuntimeFixture {
protected:
    // Replaces whatever mesh was active and hands the ownership over. A failed ASSERT leaves this
    // helper but not the test that called it.
    void Use(const NavMeshSourceGeometry& geometry) {
        auto mesh = NavMesh::Build(geometry);
        ASSERT_NE(mesh, nullptr);
        NavMesh::SetActive(std::move(mesh));
    }

    static NavMeshAgent* MakeAgent(glm::vec3 position, float speed = 3.0f, const std::string& name = "Walker") {
        Object* object = Object::Create(name);
        // The position is set before the agent is added, because the agent looks for the nearest
        // mesh point as soon as it is enabled. For the same reason a mesh should be active before
        // this is called.
        object->GetTransform().SetPosition(position);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->speed = speed;
        return agent;
    }

    /// Frames of 1/60 s until `done` holds (at most `seconds`); the game seconds it took.
    static double RunUntil(const std::function<bool()>& done, double seconds) {
        // Time is measured by the game clock while the limit is a number of frames. If the
        // condition never holds, the result is about the limit itself, so callers that need to
        // know compare the two or check the state afterwards.
        const double start = Engine::Time::GameTime();
        Engine::Runtime::RunUntil(done, static_cast<int>(seconds * 60.0));
        return Engine::Time::GameTime() - start;
    }

    // Returns a copy, so a position kept from earlier does not follow the agent.
    static glm::vec3 At(const NavMeshAgent* agent) { return agent->GetTransform()->Position(); }
};

TEST_F(NavMeshAgentTest, WalksThirtyMetresInTenSecondsPlusItsAccelerationAndStopsOnTheSpot) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 50, 10);
    Use(geometry);
    NavMeshAgent* agent = MakeAgent({5, 0, 5});
    ASSERT_TRUE(agent->SetDestination({35, 0, 5}));
    EXPECT_NEAR(agent->RemainingDistance(), 30.0f, 0.01f); // the path is there at once

    // Two seconds are well past the 3 / 8 s of speeding up, so the agent is at full speed by now.
    Frames(120);
    EXPECT_NEAR(glm::length(agent->Velocity()), 3.0f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), 30.0f - Flat(At(agent), {5, 0, 5}), 0.01f);

    // Starts from 2.0 for the 120 frames already walked.
    const double took = 2.0 + RunUntil([&] { return agent->RemainingDistance() <= 0.1f; }, 20);
    // 10 s at 3 m/s; speeding up costs half of its 3 / 8 s, braking before the last 0.1 m about 0.06 s,
    // and the last 0.1 m is not waited for.
    EXPECT_NEAR(took, 10.0 + 3.0 / 16.0 + 0.06 - 0.1 / 3.0, 0.03);
    // One more second lets it cover the last 0.1 m, after which distance and velocity must be
    // exactly zero and not merely small.
    Frames(60);
    EXPECT_LT(Flat(At(agent), {35, 0, 5}), 0.01f);
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
}

TEST_F(NavMeshAgentTest, TurnsItsObjectAtItsAngularSpeed) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 30, 30);
    Use(geometry);
    struct Case {
        bool updateRotation;
        float after15Frames;
        float after60Frames;
    };
    // 30 degrees in 15 frames, a quarter of a second, is 120 degrees per second. The quarter turn
    // is therefore done after 45 frames, and at 60 the agent must still be at 90, not beyond it.
    for (const Case c : {Case{true, 30.0f, 90.0f}, Case{false, 0.0f, 0.0f}}) {
        SCOPED_TRACE(c.updateRotation);
        NavMeshAgent* agent = MakeAgent({5, 0, 5});
        agent->updateRotation = c.updateRotation;
        ASSERT_TRUE(agent->SetDestination({25, 0, 5})); // along +x, a quarter turn from forward
        Frames(15);
        EXPECT_NEAR(agent->GetTransform()->EulerAngles().y, c.after15Frames, 0.5f);
        Frames(45);
        EXPECT_NEAR(agent->GetTransform()->EulerAngles().y, c.after60Frames, 0.5f);
        // Removes the agent so that the next row starts from the same spot with nobody standing
        // there.
        Object::DestroyImmediate(agent->GetObject());
    }
}

TEST_F(NavMeshAgentTest, ADestinationAtHeightZeroOverAHillLandsOnTheGround) {
    NavMeshSourceGeometry geometry;
    NavTest::AddGround(geometry, 0, 0, 40, 40, 1.0f, Hill);
    Use(geometry);
    NavMeshAgent* agent = MakeAgent({4, 0, 20});
    EXPECT_NEAR(At(agent).y, Hill(4, 20), 0.3f); // enabling placed it on the ground
    ASSERT_TRUE(agent->SetDestination({20, 0, 20}));
    // The destination was given at height 0, far below the top of the hill. It is moved to the
    // surface, otherwise the remaining distance could not be trusted to reach zero there.
    EXPECT_NEAR(agent->Destination().y, Hill(20, 20), 0.3f);
    RunUntil([&] { return agent->RemainingDistance() <= 0.1f; }, 20);
    EXPECT_LT(Flat(At(agent), {20, 0, 20}), 0.1f);
    EXPECT_NEAR(At(agent).y, Hill(20, 20), 0.3f);
}

TEST_F(NavMeshAgentTest, WalksRoundAnObstacleAndEndsNextToOneItWasSentInto) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 30, 30);
    // The wall spans the floor from z = 0 to 24, which leaves the strip up to z = 30 as the one
    // way round.
    NavTest::AddBox(geometry, {10, 0, 0}, {12, 3, 24});
    Use(geometry);
    struct Case {
        glm::vec3 target;
        glm::vec3 end;
    };
    const Case cases[] = {
        {{20, 0, 5}, {20, 0, 5}},
        {{11.8f, 0, 5}, {12.5f, 0, 5}}, // inside the wall, nearest its far face: reached round the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.x);
        NavMeshAgent* agent = MakeAgent({5, 0, 5});
        ASSERT_TRUE(agent->SetDestination(c.target));
        EXPECT_LT(Flat(agent->Destination(), c.end), 0.35f);
        float closest = 100.0f;
        RunUntil(
            [&] {
                const glm::vec3 p = At(agent);
                // The largest of the three values is the distance outside the wall, and it is
                // negative inside. At (9.4, 5) they are 0.6, -2.6 and -19, so the clearance is
                // 0.6. The face at z = 0 needs no term because the floor ends there. The smallest
                // clearance of the whole walk is kept.
                closest = std::min(closest, std::max({10.0f - p.x, p.x - 12.0f, p.z - 24.0f}));
                return agent->RemainingDistance() <= 0.1f;
            },
            40);
        // About its radius off the wall, less what the mesh outline simplification cuts at the corners.
        EXPECT_GT(closest, 0.25f);
        EXPECT_LT(Flat(At(agent), agent->Destination()), 0.1f);
        Object::DestroyImmediate(agent->GetObject());
    }
}

TEST_F(NavMeshAgentTest, AnUnreachableDestinationIsWalkedToTheNearestReachablePoint) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 10, 10);
    // Leaves a gap of 4 m between x = 10 and x = 14 that no path can cross.
    NavTest::AddFlat(geometry, 14, 0, 24, 10);
    Use(geometry);
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    // The call still succeeds; the partial flag is what tells the caller that the target itself is
    // out of reach. The destination becomes a point about half a metre in from the edge, where the
    // mesh ends.
    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    EXPECT_TRUE(agent->IsPathPartial());
    EXPECT_NEAR(agent->Destination().x, 9.5f, 0.35f);
    RunUntil([&] { return agent->RemainingDistance() <= 0.1f; }, 10);
    EXPECT_LT(Flat(At(agent), agent->Destination()), 0.1f); // so an arrival test on it fires
}

TEST_F(NavMeshAgentTest, StopsAtOnceKeepsItsRemainingDistanceResumesAndWarps) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 50, 10);
    Use(geometry);
    NavMeshAgent* agent = MakeAgent({5, 0, 5});
    ASSERT_TRUE(agent->SetDestination({35, 0, 5}));
    Frames(60);
    // Stopping skips the braking but keeps the path, which is why the remaining distance survives
    // and the walk can go on without a new destination.
    agent->SetIsStopped(true);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));
    const glm::vec3 stoppedAt = At(agent);
    const float remaining = agent->RemainingDistance();
    Frames(60);
    EXPECT_EQ(At(agent), stoppedAt);
    EXPECT_NEAR(agent->RemainingDistance(), remaining, 1e-4f);

    agent->SetIsStopped(false);
    Frames(60);
    // Speeding up again from rest covers about 2.4 m in the second, well over the 1 m asked for.
    EXPECT_GT(Flat(At(agent), stoppedAt), 1.0f);
    EXPECT_LT(agent->RemainingDistance(), remaining - 1.0f);

    // The height of 3 is dropped to the ground. The old path is thrown away, and the 30 frames
    // below show that the agent does not walk back to it.
    ASSERT_TRUE(agent->Warp({40, 3, 8}));
    EXPECT_LT(Flat(At(agent), {40, 0, 8}), 0.01f);
    EXPECT_NEAR(At(agent).y, 0.0f, 0.2f);
    EXPECT_FALSE(agent->HasPath());
    Frames(30);
    EXPECT_LT(Flat(At(agent), {40, 0, 8}), 0.01f);
}

TEST_F(NavMeshAgentTest, CallsOnADisabledAgentOrOneOffTheMeshLogAnErrorNamingItAndChangeNothing) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 30, 10);
    Use(geometry);
    struct Case {
        const char* name;
        std::function<void(NavMeshAgent&)> offMesh; // how the agent loses the mesh
    };
    const Case cases[] = {
        {"Disabled", [](NavMeshAgent& agent) { agent.SetEnabled(false); }},
        {"Meshless", [](NavMeshAgent&) { NavMesh::SetActive(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds the mesh anew for each row, so that a row that clears the active mesh cannot
        // affect another.
        Use(geometry);
        NavMeshAgent* agent = MakeAgent({5, 0, 5}, 3.0f, c.name);
        ASSERT_TRUE(agent->SetDestination({25, 0, 5}));
        Frames(30);
        c.offMesh(*agent);
        Frames(1);
        const glm::vec3 before = At(agent);
        // Begins after the agent has lost the mesh, so that it records just the three calls below.
        // The count is asserted before an entry is read by its index.
        Engine::LogCapture log;
        EXPECT_FALSE(agent->SetDestination({6, 0, 5}));
        agent->SetIsStopped(true);
        agent->CompleteOffMeshLink();
        const auto errors = log.Entries();
        ASSERT_EQ(errors.size(), 3u);
        for (const auto& entry : errors) {
            EXPECT_EQ(entry.type, Engine::LogType::Error);
            EXPECT_EQ(entry.context, c.name);
            EXPECT_NE(entry.message.find(c.name), std::string::npos) << entry.message;
        }
        EXPECT_NE(errors[0].message.find("\"SetDestination\""), std::string::npos);
        // The refused SetIsStopped(true) must leave no trace in the agent's state.
        EXPECT_FALSE(agent->IsStopped());
        Frames(60);
        EXPECT_EQ(At(agent), before);
        Object::DestroyImmediate(agent->GetObject());
    }
}

TEST_F(NavMeshAgentTest, EnablingPlacesTheAgentAtTheNearestMeshPointAndGameTimeMovesIt) {
    NavMeshSourceGeometry geometry;
    NavTest::AddFlat(geometry, 0, 0, 30, 10);
    Use(geometry);
    NavMeshAgent* agent = MakeAgent({5, 0, 5});
    agent->baseOffset = 1.0f;
    // Moving the object while the agent is off and then enabling it makes the agent look for its
    // place again. From x = -2, outside the floor, the nearest mesh point is about 0.5 m inside
    // the edge.
    agent->SetEnabled(false);
    agent->GetTransform()->SetPosition({-2, 4, 5});
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_NEAR(At(agent).x, 0.5f, 0.3f);
    EXPECT_NEAR(At(agent).y, 1.0f, 0.2f); // base offset above the ground

    ASSERT_TRUE(agent->SetDestination({25, 0, 5}));
    // With the time scale at 0 the frames go by but no game time does, so the position must be
    // exactly the same.
    Engine::Time::SetTimeScale(0.0);
    const glm::vec3 paused = At(agent);
    Frames(60);
    EXPECT_EQ(At(agent), paused);
    Engine::Time::SetTimeScale(2.0);
    Frames(60);
    // Two seconds at 3 m/s are 6 m, and speeding up at 8 m/s² costs 9 / 16 m of that, which leaves
    // about 5.44 m.
    EXPECT_NEAR(Flat(At(agent), paused), 6.0f - 9.0f / 16.0f, 0.1f); // 2 s of game time, speeding up first
}

// Two floors 4 m apart with a link between them, so that any way from one to the other goes over
// the link.
class NavMeshLinkTest : public NavMeshAgentTest {
protected:
    void SetUp() override {
        NavMeshAgentTest::SetUp();
        NavMeshSourceGeometry geometry;
        NavTest::AddFlat(geometry, 0, 0, 10, 10);
        NavTest::AddFlat(geometry, 14, 0, 24, 10);
        Use(geometry);
        Object* object = Object::Create("Jump");
        object->GetTransform().SetPosition({12, 0, 5});
        link_ = object->AddComponent<Engine::NavMeshLink>();
        // The points are relative to the object at x = 12, so they lie at x = 10 and x = 14, the
        // facing edges of the floors. They are set after the component was added, and UpdateLink
        // then applies them to the mesh.
        link_->startPoint = {-2, 0, 0};
        link_->endPoint = {2, 0, 0};
        link_->UpdateLink();
    }

    Engine::NavMeshLink* link_ = nullptr;
};

TEST_F(NavMeshLinkTest, WithoutAutomaticTraversalTheAgentWaitsOnTheLinkUntilItIsCompleted) {
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    agent->autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    EXPECT_FALSE(agent->IsPathPartial());
    // A result below the limit means the agent got to the link and the wait did not simply run
    // out.
    ASSERT_TRUE(RunUntil([&] { return agent->IsOnOffMeshLink(); }, 10) < 10);
    // Kept in a local because the end position is still needed after the link has been completed.
    // The wide tolerance on x allows for a mesh that stops short of the floor's edge.
    const auto data = agent->CurrentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_NEAR(data.startPos.x, 10.0f, 0.8f);
    EXPECT_NEAR(data.endPos.x, 14.0f, 0.8f);
    EXPECT_EQ(data.owner.Get(), link_);
    const glm::vec3 waitingAt = At(agent);
    Frames(60);
    EXPECT_TRUE(agent->IsOnOffMeshLink());
    EXPECT_EQ(At(agent), waitingAt);
    EXPECT_EQ(agent->Velocity(), glm::vec3(0.0f));

    // Completing puts the agent at the far end at once, and it then walks the rest of its path
    // without a new destination.
    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    EXPECT_LT(Flat(At(agent), data.endPos), 0.01f);
    RunUntil([&] { return agent->RemainingDistance() <= 0.1f; }, 10);
    EXPECT_LT(Flat(At(agent), {20, 0, 5}), 0.1f);
}

TEST_F(NavMeshLinkTest, WithAutomaticTraversalTheAgentCrossesAtItsSpeed) {
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    bool wasOnLink = false;
    float crossingSpeed = 0.0f;
    RunUntil(
        [&] {
            if (agent->IsOnOffMeshLink()) {
                wasOnLink = true;
                // Velocity is sampled in the frames spent on the link and the highest is kept.
                // Without wasOnLink, a walk that never used the link would show up just as a speed
                // of 0.
                crossingSpeed = std::max(crossingSpeed, glm::length(agent->Velocity()));
            }
            return agent->RemainingDistance() <= 0.1f;
        },
        20);
    EXPECT_TRUE(wasOnLink);
    EXPECT_NEAR(crossingSpeed, 3.0f, 0.01f);
    EXPECT_LT(Flat(At(agent), {20, 0, 5}), 0.1f);
}

TEST_F(NavMeshLinkTest, ADisabledLinkLeavesTheMesh) {
    link_->SetEnabled(false);
    EXPECT_FALSE(link_->IsBuilt());
    NavMeshAgent* agent = MakeAgent({2, 0, 5});
    ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
    // With the link gone the far floor is out of reach again. Enabling it must make the path whole
    // without another SetDestination.
    EXPECT_TRUE(agent->IsPathPartial());
    link_->SetEnabled(true);
    EXPECT_TRUE(link_->IsBuilt());
    Frames(1); // the agent paths again over the rebuilt mesh
    EXPECT_FALSE(agent->IsPathPartial());
}

} // namespace
