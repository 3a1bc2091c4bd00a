/*
 * Plays a three-second timeline through fixture frames and checks which signals are heard, when
 * and in what order. SetUp binds a recorder to each signal name and to onStopped; they append the
 * name and the game time to one list, which the tests compare after stepping frames.
 */
#include "Engine/Timeline/PlayableDirector.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Timeline/Timeline.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class PlayableDirectorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto jeep = std::make_shared<Timeline>(3.0);
        // Added out of time order, with two signals at 1.0, so the expected lists show both
        // sorting by time and ties kept in the order of adding.
        jeep->AddSignal(2.0, "crouch").AddSignal(0.0, "walk").AddSignal(1.0, "jump").AddSignal(1.0, "land");
        timeline = jeep;
        director = Object::Create("JeepTimeline")->AddComponent<PlayableDirector>();
        director->timeline = timeline;
        for (const char* name : {"walk", "jump", "land", "crouch"}) {
            director->Bind(name, [this, name] { heard.push_back(fmt::format("{}@{:.2f}", name, Time::GameTime())); });
        }
        director->onStopped.Subscribe([this] { heard.push_back(fmt::format("stopped@{:.2f}", Time::GameTime())); });
    }

    std::shared_ptr<const Timeline> timeline;
    PlayableDirector* director = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PlayableDirectorTest, SignalsFireAtTheirGameTimesInOrder) {
    director->Play();
    Frames(16, 0.25);
    // The signal at 0 is heard during the first frame, when game time already reads 0.25. Sixteen
    // frames make 4 s, yet the director's time stays at its 3 s end.
    EXPECT_EQ(heard, (std::vector<std::string>{"walk@0.25", "jump@1.00", "land@1.00", "crouch@2.00", "stopped@3.00"}));
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->Time(), 3.0);
}

TEST_F(PlayableDirectorTest, NothingFiresWhileTheGameIsPausedOrTheDirectorIs) {
    director->Play();
    Frames(2, 0.25);
    Time::SetTimeScale(0.0);
    Frames(20, 0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"walk@0.25"}));
    Time::SetTimeScale(1.0);
    director->Pause();
    Frames(4, 0.25);
    EXPECT_EQ(heard.size(), 1u);
    director->Play();
    Frames(2, 0.25);
    // The director had played 0.5 s when paused. Four paused frames move only game time, to 1.5,
    // and two more bring the director to 1.0 and the game to 2.0.
    EXPECT_EQ(heard.back(), "land@2.00") << "due after 1 s of the director's own time";
}

TEST_F(PlayableDirectorTest, StopGoesBackAndAReceiverMayStopThePlay) {
    // A second binding adds to the recorder from SetUp, which is still heard before the stop.
    director->Bind("jump", [this] { director->Stop(); });
    director->Play();
    Frames(8, 0.25);
    EXPECT_EQ(heard, (std::vector<std::string>{"walk@0.25", "jump@1.00", "stopped@1.00"}))
        << "land, at the same time as jump, is not reached";
    EXPECT_DOUBLE_EQ(director->Time(), 0.0);
}

TEST_F(PlayableDirectorTest, ReceiversOfAGoneOwnerAreNotCalled) {
    Object* receiver = Object::Create("Receiver");
    int calls = 0;
    director->Bind(
        "walk", [&calls] { ++calls; }, receiver->GetLifetime());
    // The binding is tied to the receiver's lifetime, so destroying the receiver silences it
    // before play begins.
    Object::Destroy(receiver);
    director->Play();
    Step(0.25);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Engine
