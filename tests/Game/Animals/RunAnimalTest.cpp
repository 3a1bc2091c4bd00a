/*
 * Takes a running animal through its life: hidden while the player stands at the start, shown and
 * set off when the player enters its trigger, and removed at its last point. The first fixture
 * builds a runner by hand, and each test sets the runner's points before the next Step, the one
 * that hides it. The last test repeats the course on a loaded level, moving a player from the
 * first station towards the second. A finished runner is destroyed, so the tests watch an object
 * handle and read the model only while that handle still holds.
 */
#include "Game/Animals/RunAnimal.h"

#include <gtest/gtest.h>

#include <optional>

#include <glm/geometric.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Game/Animals/AnimalAnimationController.h"
#include "Game/Animals/AnimalFixture.h"
#include "Game/Animals/AnimalsSplash.h"
#include "Game/Interface/AnimalMarkers.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/LinkAndTriggers.h"

namespace Kestrine {
namespace {

// Distance along the ground only: x and z count and height is dropped, so a model standing higher
// or lower than its target point still measures as arrived.
float Ground(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

/// A runner as a level places one: its trigger across the character's path at the root, the model
/// (agent, clips, controller, splash, health bar) as a child, and a trigger near the character's
/// start that hides it with "Init". The player is a tagged capsule with a kinematic body.
class RunAnimalTest : public AnimalFixture {
protected:
    // The root has no rotation or scale, so the trigger's centre relative to it is PathCrossing -
    // RunnerStart = (20, 0, 0). With a size of 12 by 4 by 4 the box covers x from -6 to 6 and z
    // from 8 to 12 in the world, far from where the runner stands.
    static constexpr glm::vec3 RunnerStart{-20.0f, 0.0f, 10.0f};
    static constexpr glm::vec3 PathCrossing{0.0f, 0.0f, 10.0f};
    static constexpr glm::vec3 PlayerStart{0.0f, 0.0f, -20.0f};

    void SetUp() override {
        AnimalFixture::SetUp();
        Engine::Object* start = Engine::Object::Create("Runner 1 Init");
        start->GetTransform().SetPosition(PlayerStart);
        auto* area = start->AddComponent<Engine::BoxCollider>();
        area->SetIsTrigger(true);
        area->SetSize({4.0f, 4.0f, 4.0f});
        initEvents = start->AddComponent<OnTriggerEvents>();
        player = Engine::Object::Create("Character");
        player->SetTag("Player");
        player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        player->AddComponent<Engine::CapsuleCollider>();
        MakeRunner();
    }

    /// A new runner in place of the last one; the player goes back to the start, where the next
    /// step hides the runner.
    void MakeRunner() {
        // The handle is empty on the call from SetUp, and again once a runner has finished its run
        // and been removed, so there is nothing to destroy in either case.
        if (runnerRoot) {
            Engine::Object::Destroy(runnerRoot.Get());
        }
        // The start trigger covers z from -22 to -18. Parking the player at z = -40 and stepping
        // once makes it leave that box, so that putting it back at the end counts as a new entry
        // and sends "Init" to the new runner.
        player->GetTransform().SetPosition({0.0f, 0.0f, -40.0f});
        Step();
        Engine::Object* root = Engine::Object::Create("Runner 1");
        root->GetTransform().SetPosition(RunnerStart);
        auto* crossing = root->AddComponent<Engine::BoxCollider>();
        crossing->SetIsTrigger(true);
        crossing->SetCenter(PathCrossing - RunnerStart);
        crossing->SetSize({12.0f, 4.0f, 4.0f});
        model = Engine::Object::Create("Zebra", root);
        auto* agent = model->AddComponent<Engine::NavMeshAgent>();
        // Differs on purpose from the runner's own speed of 5 set below, so reading 5 from the
        // agent later shows that the runner passed its speed on.
        agent->speed = 3.0f;
        auto* clips = model->AddComponent<Engine::AnimationPlayer>();
        // The order matters: the controller picks clips by index, 0 for "Idle" and 1 for "Run".
        clips->clips.push_back(Engine::AnimationClip::Make("Idle", 2.0f, true));
        clips->clips.push_back(Engine::AnimationClip::Make("Run", 0.7f, true));
        aac = model->AddComponent<AnimalAnimationController>();
        aac->animationPlayer = Engine::Handle<Engine::AnimationPlayer>(clips);
        aac->idleAnimIndex = 0;
        aac->runAnimIndex = 1;
        splash = model->AddComponent<AnimalsSplash>();
        healthbar = Engine::Object::Create("HealthBar", model);
        healthbar->AddComponent<AnimalHealthbar>();
        // Added after the model and its components exist, so the runner can find the agent and the
        // controller below its root.
        runner = root->AddComponent<RunAnimal>();
        runnerRoot = Engine::ObjectHandle(root);
        runner->speed = 5.0f;
        // The counter belongs to the fixture, not to one runner, so it must restart here when a
        // test makes several runners.
        setOff = 0;
        runner->onTriggerEvent.Subscribe([this] { ++setOff; });
        // Assigns the whole list instead of adding to it, so no entry for the previous, destroyed
        // runner stays behind.
        initEvents->OnEnterEvents = {{Engine::ObjectHandle(root), "Init"}};
        player->GetTransform().SetPosition(PlayerStart);
    }

    Engine::ObjectHandle Point(const char* name, glm::vec3 at) {
        Engine::Object* point = Engine::Object::Create(name);
        point->GetTransform().SetPosition(at);
        return Engine::ObjectHandle(point);
    }

    // The raw pointers in this group that belong to the runner are valid only until it is removed
    // or MakeRunner replaces it.
    RunAnimal* runner = nullptr;
    Engine::ObjectHandle runnerRoot;
    Engine::Object* model = nullptr;
    AnimalAnimationController* aac = nullptr;
    AnimalsSplash* splash = nullptr;
    Engine::Object* healthbar = nullptr;
    Engine::Object* player = nullptr;
    OnTriggerEvents* initEvents = nullptr;
    int setOff = 0;
};

TEST_F(RunAnimalTest, HiddenByInitItRunsOnlyOnceThePlayerEntersItsTrigger) {
    runner->target = Point("Runner Target 1", {20.0f, 0.0f, 12.0f});
    Step();
    // The player starts inside the trigger that sends "Init".
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FALSE(healthbar->ActiveSelf());
    EXPECT_FALSE(splash->Enabled());
    ASSERT_EQ(runner->agent.Get(), model->GetComponent<Engine::NavMeshAgent>());
    EXPECT_EQ(runner->aac.Get(), aac);
    EXPECT_FLOAT_EQ(runner->agent->speed, 5.0f);
    EXPECT_TRUE(runner->agent->Enabled());

    // Anything else crossing its trigger leaves it hidden.
    Engine::Object* stone = Engine::Object::Create("Stone");
    stone->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    stone->AddComponent<Engine::SphereCollider>();
    stone->GetTransform().SetPosition(PathCrossing);
    // The condition is never true, so this lets the full 0.5 pass. The stone has a kinematic body
    // and a collider just as the player does; what it lacks is the "Player" tag.
    RunUntil([] { return false; }, 0.5);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_EQ(setOff, 0);

    player->GetTransform().SetPosition(PathCrossing);
    ASSERT_TRUE(RunUntil([&] { return setOff > 0; }, 0.2));
    EXPECT_TRUE(model->ActiveSelf());
    // A missing animation turns into an empty string here, so the check fails with a message
    // instead of reading through null.
    EXPECT_EQ(aac->_currentAnimation ? aac->_currentAnimation->Clip()->Name() : std::string(), "Run");
    // Turned to its point before it moves: forward along the ground towards (20, 12).
    const glm::vec3 forward = model->GetTransform().Forward();
    const glm::vec3 towards = glm::normalize(glm::vec3(20.0f, 0.0f, 12.0f) - RunnerStart);
    // The direction is (40, 0, 2) made unit length, nearly along x. A dot product above 0.999
    // allows about 2.6 degrees of error, while a model still facing +z would give only about 0.05.
    EXPECT_GT(glm::dot(forward, towards), 0.999f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_EQ(setOff, 1);
}

TEST_F(RunAnimalTest, ItRunsThroughItsPointsAndIsRemovedWithinTwentyCentimetresOfTheLast) {
    struct Case {
        bool second;
    };
    // The runner made in SetUp is replaced at once. The second case leaves target2 unset, which
    // makes the first point the last one.
    for (const Case& row : {Case{true}, Case{false}}) {
        SCOPED_TRACE(row.second);
        MakeRunner();
        // The two points lie 12 m apart along z, so a runner removed near the second is still more
        // than 11 m from the first, well over the 5 m checked at the end.
        const glm::vec3 first{10.0f, 0.0f, 12.0f};
        const glm::vec3 second{10.0f, 0.0f, 24.0f};
        runner->target = Point("Runner Target 1", first);
        if (row.second) {
            runner->target2 = Point("Runner Target 2", second);
        }
        Step();
        player->GetTransform().SetPosition(PathCrossing);
        // Taken while the runner still exists; after its removal `runner` and `model` must not be
        // read, and this handle is what tells.
        const Engine::ObjectHandle root(runner->GetObject());
        float nearestFirst = 1e9f;
        std::optional<glm::vec3> last;
        // Each check tests the handle before it touches the model. When the root is gone, `last`
        // still holds the position from the check before, a little short of the final one, which
        // is why the arrival check below allows 0.1 more.
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!root) {
                    return true;
                }
                last = model->GetTransform().Position();
                nearestFirst = std::min(nearestFirst, Ground(*last, first));
                return false;
            },
            20.0));
        ASSERT_TRUE(last.has_value());
        // Holds for both cases: with two points the runner must really come within the arrival
        // distance of the first, not cut the corner to the second.
        EXPECT_LE(nearestFirst, RunAnimal::ArrivalDistance);
        EXPECT_LE(Ground(*last, row.second ? second : first), RunAnimal::ArrivalDistance + 0.1f);
        if (row.second) {
            // Removed at the second point only, not on its way through the first.
            EXPECT_GT(Ground(*last, first), 5.0f);
        }
    }
}

} // namespace
} // namespace Kestrine

namespace Kestrine {
namespace {

class ShippedRunnerTest : public AnimalFixture {};

TEST_F(ShippedRunnerTest, TheShippedRunnerHidesAtTheStartAndCrossesAsThePlayerWalksToTheNextStation) {
    Engine::InstanceHandle handle = InstantiateShippedLevel("Level/Level 18");
    ASSERT_NE(handle.Result(), nullptr);
    const LevelManager* level = LevelsBrain::currentLevelManager.Get();
    ASSERT_NE(level, nullptr);
    ASSERT_GE(level->stationDatas.size(), 2U);
    RunAnimal* runner = handle.Result()->GetComponentInChildren<RunAnimal>(true);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(runner->target.Get(), nullptr);
    // Copied by value now, because the goal is needed after the runner has been removed.
    const glm::vec3 goal = runner->target->GetTransform().Position();
    const glm::vec3 from = level->stationDatas[0].target->GetTransform().Position();
    const glm::vec3 to = level->stationDatas[1].target->GetTransform().Position();

    Engine::Object* player = Engine::Object::Create("Character");
    player->SetTag("Player");
    player->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* body = player->AddComponent<Engine::CapsuleCollider>();
    // With its centre at 0.9 and a height of 1.8 the capsule reaches from 0 to 1.8, so the
    // object's position is at the character's feet.
    body->SetCenter({0.0f, 0.9f, 0.0f});
    body->SetHeight(1.8f);
    body->SetRadius(0.3f);
    player->GetTransform().SetPosition(from);
    // The player already stands at the first station, and these two steps have to be enough for
    // the level's own trigger to hide the model.
    Step(0.02);
    Step(0.02);
    ASSERT_NE(runner->agent.Get(), nullptr);
    Engine::Object* model = runner->agent->GetObject();
    EXPECT_FALSE(model->ActiveSelf());

    // The character's walk to the next station, in fixed steps of 0.1 m.
    const float length = glm::distance(from, to);
    float walked = 0.0f;
    // Stops at the first step that shows the model. By then `walked` has been advanced once more,
    // so the check after the loop asks for the runner to appear at least one step before the next
    // station. A step of 0.1 m every 0.02 s is a walk of 5 m/s.
    for (; walked < length && !model->ActiveSelf(); walked += 0.1f) {
        player->GetTransform().SetPosition(from + (to - from) * (walked / length));
        Step(0.02);
    }
    ASSERT_TRUE(model->ActiveSelf());
    EXPECT_LT(walked, length);

    const Engine::ObjectHandle root(runner->GetObject());
    glm::vec3 last = model->GetTransform().Position();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!root) {
                return true;
            }
            last = model->GetTransform().Position();
            return false;
        },
        30.0));
    EXPECT_LE(glm::distance(glm::vec2(last.x, last.z), glm::vec2(goal.x, goal.z)), RunAnimal::ArrivalDistance + 0.1f);
    // The handle is released only after the last read of the level's objects, and one more step
    // runs before the test ends.
    handle.Release();
    Step();
}

} // namespace
} // namespace Kestrine
