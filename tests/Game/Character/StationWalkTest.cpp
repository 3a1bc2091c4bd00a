// The walk from station to station as the level and the character play it.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Camera/VirtualCamera.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Physics/Collider.h"
#include "Game/Character/OnTriggerCamera.h"
#include "Game/Levels/LevelPieces.h"
#include "Game/Character/WalkFixture.h"

using namespace Kestrine;

namespace {

// Turns events into lines of text in trace, so a test can compare the whole order of a walk in one
// check. A test assigns manager, deer and stageObject, builds the level, calls Follow and then
// starts the walk. The leave callback reads all three, so they must be set before the first
// departure.
class StationWalkTest : public WalkFixture {
protected:
    /// Follows the character's events after the level manager, as the interface does.
    void Follow() {
        Character::OnLeaveStationMove.Subscribe(leave_);
        Character::OnArriveStationMove.Subscribe(arrive_);
    }

    // Distance on the ground only, so a height difference between the character and its stand
    // point does not count.
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

    void Note(std::string line) { trace.push_back(std::move(line)); }

    /// A box trigger across the walk at z.
    static Engine::Object* Gate(float z) {
        Engine::Object* gate = Engine::Object::Create("Gate");
        // The walk runs along x = 5, and a box 10 wide covers x from 0 to 10, so the character
        // cannot pass beside it.
        gate->GetTransform().SetPosition({5, 1, z});
        auto* box = gate->AddComponent<Engine::BoxCollider>();
        box->SetSize({10, 2, 0.5f});
        box->SetIsTrigger(true);
        return gate;
    }

    std::vector<std::string> trace;
    LevelManager* manager = nullptr;
    Animal* deer = nullptr;
    Engine::ObjectHandle stageObject;

private:
    // Writes the station index after the departure, followed by what is awake at that moment, for
    // example "leave 1 deer on stage on".
    QuillmereGames::Utilities::GameEvent<>::EventCallback leave_{[this] {
        Note("leave " + std::to_string(manager->stationIndex) + (deer->GetObject()->ActiveSelf() ? " deer on" : "") +
             (stageObject->ActiveSelf() ? " stage on" : ""));
    }};
    QuillmereGames::Utilities::GameEvent<>::EventCallback arrive_{[this] { Note("arrive " + PlayingClip()); }};
};

TEST_F(StationWalkTest, TheLevelStartWalksToStationOneAndAnnouncesTheArrivalAfterTheAimClip) {
    // The deer and the stage object both start asleep, so finding them on in the leave line proves
    // that the departure woke them.
    deer = MakeAnimal({5, 0, 30}, AnimalType::MainAnimal, false);
    stageObject = Engine::Object::Create("Stage");
    stageObject->SetActive(false);
    StationAndTarget second = Station({5, 0, 20}, {deer}, CharacterPositions::Stand);
    second.stageObjects.push_back(stageObject);
    manager = MakeLevel({Station({5, 0, 5}), std::move(second)});
    Follow();
    EXPECT_LT(Flat(Position(), glm::vec3(5, 0, 5)), 0.01f) << "spawned at station 0";

    // On the way: a camera shot and a trigger that calls again 0.5 s later.
    Engine::Object* shot = Gate(10);
    auto* camera = Engine::Object::Create("ShotCamera")->AddComponent<Engine::VirtualCamera>();
    camera->GetObject()->SetActive(false);
    auto* cut = shot->AddComponent<OnTriggerCamera>();
    cut->cvcCamera = camera;
    auto* solo = shot->AddComponent<Engine::AnimationPlayer>();
    solo->clips.push_back(Engine::AnimationClip::Make("Cut", 1.0f));
    cut->soloAnimation = solo;
    cut->characterSpeed = 7.0f;
    cut->OnTriggerEvent.Subscribe([this] { Note("camera shot"); });
    auto* trigger = Gate(14)->AddComponent<CharacterTrigger>();
    trigger->useDelayedTrigger = true;
    trigger->delay = 0.5f;
    trigger->OnPlayerTrigged.Subscribe([this] { Note("player trigger"); });
    trigger->DelayedTriggerEvent.Subscribe([this] { Note("delayed trigger"); });

    LevelsBrain::OnLevelStarted.Raise();
    EXPECT_TRUE(manager->isStart);
    EXPECT_EQ(manager->stationIndex, 0) << "the departure waits for the timer";
    Step();
    EXPECT_TRUE(character->isWalk);
    EXPECT_EQ(PlayingClip(), "StandWalk");
    EXPECT_FLOAT_EQ(character->cac->animationPlayer->CurrentState()->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(character->aimIK->Weight(), 0.0f);

    double arrivedAt = -1.0;
    float speedInShot = 0.0f;
    bool cameraOnInShot = false;
    double announcedAt = -1.0;
    Engine::Runtime::RunUntil(
        [&] {
            // The speed is sampled once, on the first check after the shot's line. The other gate
            // is 4 further on, so that line is still the last one in the trace.
            if (!trace.empty() && trace.back() == "camera shot" && speedInShot == 0.0f) {
                speedInShot = character->_navMeshAgent->speed;
                cameraOnInShot = camera->GetObject()->ActiveSelf();
            }
            if (arrivedAt < 0.0 && !character->isWalk) {
                arrivedAt = Engine::Time::GameTime();
                Note("arrived " + PlayingClip());
                EXPECT_LE(Flat(Position(), glm::vec3(5, 0, 20)), 0.1f);
            }
            // The space in the prefix matters: without it the "arrived" line noted just above
            // would pass for the announcement.
            if (announcedAt < 0.0 && !trace.empty() && trace.back().rfind("arrive ", 0) == 0) {
                announcedAt = Engine::Time::GameTime();
            }
            return announcedAt >= 0.0;
        },
        60 * 20);
    // The wait may also end by running out of frames; announcedAt is then still -1, and the timing
    // below would mean nothing.
    ASSERT_GE(announcedAt, 0.0);
    // Both times are read once per frame, so the 0.3 s between standing still and the announcement
    // may be off by one frame.
    EXPECT_NEAR(announcedAt - arrivedAt, 0.3, 1.0 / 60 + 1e-6);
    EXPECT_EQ(trace, (std::vector<std::string>{"leave 1 deer on stage on", "camera shot", "player trigger",
                                               "delayed trigger", "arrived StandIdle", "arrive StandAim"}));
    EXPECT_FLOAT_EQ(speedInShot, 7.0f);
    EXPECT_TRUE(cameraOnInShot);
    EXPECT_FLOAT_EQ(character->_navMeshAgent->speed, 3.5f) << "the speed comes back after the shot";
    EXPECT_FALSE(camera->GetObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(character->aimIK->Weight(), 1.0f);
    EXPECT_FALSE(character->_onStageDelay);
}

// Same setup as a normal level but for the jeep flag. The deer is missing from the leave line
// while the stage object is there, so the two are switched under different conditions.
TEST_F(StationWalkTest, AJeepLevelLeavesTheAnimalsAsleepButSwitchesTheStageOn) {
    deer = MakeAnimal({5, 0, 30}, AnimalType::MainAnimal, false);
    stageObject = Engine::Object::Create("Stage");
    stageObject->SetActive(false);
    StationAndTarget second = Station({5, 0, 20}, {deer});
    second.stageObjects.push_back(stageObject);
    manager = MakeLevel({Station({5, 0, 5}), std::move(second)}, true);
    Follow();
    LevelsBrain::OnLevelStarted.Raise();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"leave 1 stage on"}));
}

// The deer and the stage object belong to no station here and exist only for the leave callback to
// read. The stage object is awake from the start, hence "stage on" in the trace. Without animals
// there is no arrival event and the character stays in its walking state.
TEST_F(StationWalkTest, AStationWithoutAnimalsLogsOncePerArrivalAndKeepsWalking) {
    deer = MakeAnimal({5, 0, 30}, AnimalType::MainAnimal, false);
    stageObject = Engine::Object::Create("Stage");
    LevelsBrain::LevelNumber(4);
    manager = MakeLevel({Station({5, 0, 5}), Station({5, 0, 12})});
    Follow();
    Engine::LogCapture log;
    LevelsBrain::OnLevelStarted.Raise();
    // The way is 7 long and takes about 2 s at a speed of 3.5. The remaining 4 s would show a
    // message repeated on every frame.
    Frames(60 * 6);
    EXPECT_EQ(log.Count("No animal have in this stage. Returning.. Lv:4 stg:1"), 1u);
    EXPECT_TRUE(character->isWalk);
    EXPECT_EQ(trace, (std::vector<std::string>{"leave 1 stage on"}));
}

// At the last station the departure has to stop before anything is touched: the index stays valid,
// no leave event goes out, and the log names the station.
TEST_F(StationWalkTest, ADepartureWithoutANextStationIsLoggedAndChangesNothing) {
    deer = MakeAnimal({5, 0, 30});
    stageObject = Engine::Object::Create("Stage");
    manager = MakeLevel({Station({5, 0, 5})});
    Follow();
    Engine::LogCapture log;
    character->GoToTarget(0.0f);
    Step();
    EXPECT_EQ(manager->stationIndex, 0);
    EXPECT_FALSE(character->isWalk);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.ContainsPart("No station after station 0"));
}

// In a jeep level the departure from station 1 completes the level instead of leading on. The
// index stays at 1 and no leave event is raised, so listeners get the completion alone, and only
// once.
TEST_F(StationWalkTest, LeavingStationOneOfAJeepLevelWinsIt) {
    deer = MakeAnimal({5, 0, 30});
    stageObject = Engine::Object::Create("Stage");
    manager = MakeLevel({Station({5, 0, 5}), Station({5, 0, 20}, {deer})}, true);
    Follow();
    manager->stationIndex = 1;
    int completed = 0;
    QuillmereGames::Utilities::GameEvent<>::EventCallback count{[&completed] { ++completed; }};
    LevelsBrain::OnLevelCompleted.Subscribe(count);
    character->GoToTarget(0.0f);
    Step();
    EXPECT_EQ(manager->stationIndex, 1);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(completed, 1);
}

} // namespace
