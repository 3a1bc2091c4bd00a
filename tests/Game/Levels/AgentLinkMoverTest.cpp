// The character crossing navigation links the ways their jump records ask for.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshLink.h"
#include "Game/Character/WalkFixture.h"
#include "Game/Levels/AgentLinkMover.h"
#include "Game/Levels/LinkAndTriggers.h"

using namespace Kestrine;

namespace {

// Puts a character in front of a single link and records what happens while it crosses. A test
// stores a jump record with Jump, calls Cross, then reads the event counters, the types and the
// sampled path. The counters are not reset, so a test can make only one crossing.
class AgentLinkMoverTest : public WalkFixture {
protected:
    void SetUp() override {
        WalkFixture::SetUp();
        // Two grounds with a gap from x 10 to 14, bridged by a link.
        Engine::NavMeshSourceGeometry geometry;
        // The first four corners span x 0 to 10, the last four x 14 to 24, both with z from 0 to
        // 10.
        geometry.vertices = {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}, {10, 0, 10}, {14, 0, 0}, {24, 0, 0}, {14, 0, 10}, {24, 0, 10}};
        // Two triangles for each ground. The grounds share no vertex, so the link is the only way
        // from one to the other.
        geometry.triangles = {0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7};
        Engine::NavMesh::SetActive(Engine::NavMesh::Build(geometry));
        Engine::Object* link = Engine::Object::Create("Link");
        link->GetTransform().SetPosition({12, 0, 5});
        auto* navLink = link->AddComponent<Engine::NavMeshLink>();
        // The points are relative to the link object at x 12, which puts the ends at x 10 and 14,
        // on the facing edges of the grounds.
        navLink->startPoint = {-2, 0, 0};
        navLink->endPoint = {2, 0, 0};
        navLink->UpdateLink();
        // Only the address is set here; Jump puts the record there, so it has to run before Cross.
        link->AddComponent<AgentJump>()->jumpData = Engine::ResourcePath{"JumpDatas/Test"};
        mover = character->LinkMover.Get();
        mover->OnLinkStart.Subscribe(start_);
        mover->OnLinkEnd.Subscribe(end_);
        agent = character->_navMeshAgent.Get();
        // Starts 8 m before the link, so the agent walks up to it by itself.
        agent->Warp({2, 0, 5});
    }

    static JumpData Of(JumpType type) {
        JumpData data;
        data.jumpType = type;
        return data;
    }

    void Jump(JumpData data) {
        nlohmann::json record = data;
        Engine::Assets::Put("JumpDatas/Test", record);
    }

    /// Walks over the link; the character's positions from the start event to the end event.
    void Cross() {
        // The target lies on the far ground and can be reached only over the link.
        ASSERT_TRUE(agent->SetDestination({20, 0, 5}));
        Engine::Runtime::RunUntil(
            [&] {
                // True from the start event until the end event, so the walks before and after the
                // link are not sampled. The condition is evaluated once a frame, which makes an
                // index in the path a frame number.
                if (started > ended) {
                    path.push_back(Position());
                }
                return ended > 0;
            },
            600);
        // Fails both when the frame limit ran out before the end event and when that event came
        // twice.
        ASSERT_EQ(ended, 1);
    }

    AgentLinkMover* mover = nullptr;
    Engine::NavMeshAgent* agent = nullptr;
    int started = 0;
    int ended = 0;
    JumpType startType = JumpType::Walk;
    JumpType endType = JumpType::Walk;
    // Position when the start event arrived; the tests measure heights from it.
    glm::vec3 startAt{0.0f};
    std::vector<glm::vec3> path;

private:
    // The callbacks are declared after the fields they write, so they are built later and
    // destroyed earlier than those fields.
    QuillmereGames::Utilities::GameEvent<JumpData>::EventCallback start_{[this](const JumpData& data) {
        ++started;
        startType = data.jumpType;
        startAt = Position();
    }};
    QuillmereGames::Utilities::GameEvent<JumpData>::EventCallback end_{[this](const JumpData& data) {
        ++ended;
        endType = data.jumpType;
    }};
};

TEST_F(AgentLinkMoverTest, JumpTypesChooseTheirWayAcross) {
    struct Case {
        JumpType type;
        OffMeshLinkMoveMethod method;
    };
    const Case cases[] = {{JumpType::Walk, OffMeshLinkMoveMethod::NormalSpeed},
                          {JumpType::Rolling, OffMeshLinkMoveMethod::NormalSpeed},
                          {JumpType::Fly, OffMeshLinkMoveMethod::Curve},
                          {JumpType::Climb, OffMeshLinkMoveMethod::Curve},
                          {JumpType::Jump, OffMeshLinkMoveMethod::Parabola},
                          {JumpType::Fall, OffMeshLinkMoveMethod::Parabola},
                          {JumpType::Hurdle, OffMeshLinkMoveMethod::Parabola},
                          {JumpType::Diving, OffMeshLinkMoveMethod::Parabola},
                          {JumpType::Teleport, OffMeshLinkMoveMethod::Teleport}};
    for (const Case& c : cases) {
        // Asks for the mapping directly, without a crossing; the number printed on failure is the
        // enum value.
        EXPECT_EQ(AgentLinkMover::MethodFor(c.type), c.method) << static_cast<int>(c.type);
    }
}

TEST_F(AgentLinkMoverTest, NormalSpeedStepsAtTheAgentsSpeed) {
    Jump(Of(JumpType::Walk));
    Cross();
    EXPECT_EQ(startType, JumpType::Walk);
    EXPECT_EQ(endType, JumpType::Walk);
    EXPECT_EQ(mover->m_Method, OffMeshLinkMoveMethod::NormalSpeed);
    for (std::size_t i = 1; i < path.size(); ++i) {
        // At 60 frames a second 3.5 m/s gives about 0.058 m a frame. It is an upper limit because
        // the last step may be shorter.
        EXPECT_LE(glm::distance(path[i], path[i - 1]), 3.5f / 60.0f + 1e-4f);
        EXPECT_NEAR(path[i].y, startAt.y, 1e-4f) << "no rise";
    }
    EXPECT_GT(path.size(), 60u) << "about 4 m at 3.5 m/s";
}

TEST_F(AgentLinkMoverTest, AParabolaRisesByFourHeightsTimesTMinusTSquared) {
    JumpData data = Of(JumpType::Jump);
    data.height = 2.0f;
    data.duration = 0.5f;
    Jump(data);
    Cross();
    EXPECT_EQ(startType, JumpType::Jump);
    EXPECT_EQ(endType, JumpType::Jump);
    // Half a second gives 30 frames, and the loop below reads that many samples.
    ASSERT_GE(path.size(), 30u);
    // Frame k of the crossing places the character at t = k / 30 (0.5 s at 60 frames a second).
    for (std::size_t k = 0; k < 30; ++k) {
        const float t = static_cast<float>(k) / 30.0f;
        // The peak is at t = 0.5, where 2 * 4 * (0.5 - 0.25) = 2, exactly the record's height.
        EXPECT_NEAR(path[k].y - startAt.y, 2.0f * 4.0f * (t - t * t), 0.02f) << k;
    }
}

TEST_F(AgentLinkMoverTest, ACurveStopsMovingAtItsMax) {
    JumpData data = Of(JumpType::Fly);
    data.duration = 1.0f;
    data.max = 0.5f;
    // The curve climbs evenly to 3 at t = 1, but with max at 0.5 the character gets only about
    // halfway, near 1.5.
    data.jumpCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f);
    Jump(data);
    Cross();
    EXPECT_EQ(startType, JumpType::Fly);
    // Max stops the movement, not the crossing: samples are still expected for the full second.
    ASSERT_GE(path.size(), 60u);
    // Only frames before t = 0.5 follow the curve; frame 15, for example, is at t = 0.25 and 0.75
    // up.
    for (std::size_t k = 0; k < 30; ++k) {
        const float t = static_cast<float>(k) / 60.0f;
        EXPECT_NEAR(path[k].y - startAt.y, 3.0f * t, 0.02f) << k;
    }
    // From t = 0.5 on the character stays where the last update put it.
    EXPECT_EQ(path[31], path[59]);
}

TEST_F(AgentLinkMoverTest, ATeleportPutsTheAgentAtTheEndAtOnce) {
    Jump(Of(JumpType::Teleport));
    Cross();
    EXPECT_EQ(startType, JumpType::Teleport);
    EXPECT_EQ(endType, JumpType::Teleport);
    EXPECT_LE(path.size(), 2u);
    // The link starts at x 10 and ends at 14, so anything above 13 means the gap was passed.
    EXPECT_GT(Position().x, 13.0f);
}

TEST_F(AgentLinkMoverTest, AClimbPlaysClimbThenClimbEndThenWalksOrStands) {
    struct Case {
        bool walking;
        const char* after;
    };
    for (const Case c : {Case{true, "StandWalk"}, Case{false, "StandIdle"}}) {
        JumpData climb = Of(JumpType::Climb);
        climb.duration = 2.0f;
        character->isWalk = c.walking;
        // The events are raised by hand and no link is crossed, so the clips can be checked at
        // exact times.
        mover->OnLinkStart.Raise(climb);
        EXPECT_EQ(PlayingClip(), "Climb");
        // Together with the next step this brackets the change of clip between 1.49 and 1.51 s for
        // a climb lasting 2 s.
        Step(1.49);
        EXPECT_EQ(PlayingClip(), "Climb");
        Step(0.02);
        EXPECT_EQ(PlayingClip(), "ClimbEnd");
        mover->OnLinkEnd.Raise(climb);
        // The end event picks the clip from isWalk, which was set before the climb began.
        EXPECT_EQ(PlayingClip(), c.after);
        // Other kinds of jump leave the clips alone.
        mover->OnLinkStart.Raise(Of(JumpType::Jump));
        mover->OnLinkEnd.Raise(Of(JumpType::Hurdle));
        EXPECT_EQ(PlayingClip(), c.after);
    }
}

} // namespace
