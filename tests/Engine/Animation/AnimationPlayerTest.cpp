/*
 * Steps an animation player through controlled time and reads the states it returns. Play picks a
 * clip, by index or directly, and gives that clip's single state, which carries its time, weight
 * and speed; each step then advances the times, moves the fade weights and fires the clip events
 * passed on the way. The clips are made anew for each test, so a test may add events to them
 * freely.
 */
#include "Engine/Animation/AnimationPlayer.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Animation/AimIK.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

class AnimationPlayerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // Walk loops and is index 0; Hit plays once and is index 1. The tests rely on these
        // lengths, indexes and loop settings.
        walk = AnimationClip::Make("Walk", 1.2f, true);
        hit = AnimationClip::Make("Hit", 0.9f);
        object = Object::Create("Deer");
        player = object->AddComponent<AnimationPlayer>();
        player->clips = {walk, hit};
    }

    // Records "name@time" for each event the player fires, at the game time of its frame.
    void Listen(const std::string& name) {
        player->AddEventHandler(name, [this](const AnimationEvent& event) {
            // Two decimals are kept, so an event in the frame at 0.125 s is recorded as 0.12.
            fired.push_back(fmt::format("{}@{:.2f}", event.functionName, Time::GameTime()));
        });
    }

    std::shared_ptr<AnimationClip> walk;
    std::shared_ptr<AnimationClip> hit;
    Object* object = nullptr;
    AnimationPlayer* player = nullptr;
    std::vector<std::string> fired;
};

TEST_F(AnimationPlayerTest, PlayByIndexGivesTheClipsStateAndLength) {
    const auto state = player->Play(1);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->Clip(), hit);
    EXPECT_FLOAT_EQ(state->Length(), 0.9f);
    EXPECT_TRUE(state->IsPlaying());
    EXPECT_EQ(player->CurrentState(), state);
    EXPECT_EQ(player->Play(1), state) << "one state per clip";

    // An index outside the list gives null and leaves the current state alone.
    EXPECT_EQ(player->Play(2), nullptr);
    EXPECT_EQ(player->Play(-1), nullptr);
    EXPECT_EQ(player->CurrentState(), state);
}

TEST_F(AnimationPlayerTest, ACrossFadeWeightsBothClipsOverItsDuration) {
    const auto first = player->Play(0);
    Step(0.5);
    // The weights start at 1 and 0 and move linearly over 0.2 s, so after 0.1 s both are 0.5. The
    // outgoing clip keeps advancing meanwhile, from 0.5 to 0.6 s.
    const auto second = player->Play(1, 0.2f);
    EXPECT_FLOAT_EQ(first->Weight(), 1.0f);
    EXPECT_FLOAT_EQ(second->Weight(), 0.0f);
    Step(0.1);
    EXPECT_NEAR(first->Weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(second->Weight(), 0.5f, 1e-5f);
    EXPECT_TRUE(first->IsPlaying()) << "a fading clip still plays";
    EXPECT_NEAR(first->Time(), 0.6f, 1e-5f);
    Step(0.1);
    EXPECT_FLOAT_EQ(first->Weight(), 0.0f);
    EXPECT_FLOAT_EQ(second->Weight(), 1.0f);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FLOAT_EQ(first->Time(), 0.0f) << "faded out: the next play starts from the beginning";
}

TEST_F(AnimationPlayerTest, TheFadeModeDecidesHowAHalfFadedStateGoesOn) {
    struct Case {
        FadeMode mode;
        float secondsToFull; // for the first clip, back from weight 0.5
    };
    // Going back from weight 0.5 with a fade of 0.4 s, FixedDuration spends the full 0.4 s on what
    // is left. FixedSpeed keeps the rate of a whole fade, 1 / 0.4 = 2.5 per second, and needs 0.5
    // / 2.5 = 0.2 s.
    for (const Case& c : {Case{FadeMode::FixedDuration, 0.4f}, Case{FadeMode::FixedSpeed, 0.2f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Clears the states left by the previous mode, so both cases start with the first clip at
        // full weight.
        player->Stop();
        const auto first = player->Play(0);
        player->Play(1, 0.4f, c.mode);
        Step(0.2); // halfway out in both modes
        ASSERT_NEAR(first->Weight(), 0.5f, 1e-5f);
        player->Play(0, 0.4f, c.mode);
        // Stops 0.05 s short of the expected end, so a fade that finishes too early fails as well
        // as one that takes too long.
        Step(c.secondsToFull - 0.05);
        EXPECT_LT(first->Weight(), 1.0f);
        Step(0.05);
        EXPECT_NEAR(first->Weight(), 1.0f, 1e-5f);
    }
}

TEST_F(AnimationPlayerTest, WithoutAFadeThePlayIsImmediate) {
    const auto first = player->Play(0);
    for (const FadeMode mode : {FadeMode::None, FadeMode::FixedDuration}) {
        // Covers both ways to have no fade: FadeMode::None ignores the 0.3 s given to it, and
        // FixedDuration gets a duration of 0.
        const auto second = player->Play(1, mode == FadeMode::None ? 0.3f : 0.0f, mode);
        EXPECT_FLOAT_EQ(second->Weight(), 1.0f);
        EXPECT_FLOAT_EQ(first->Weight(), 0.0f);
        EXPECT_FALSE(first->IsPlaying());
        // Puts the first clip back in charge, so the next mode has something to replace.
        player->Play(0);
    }
}

TEST_F(AnimationPlayerTest, AStateAtSpeedOneAndAHalfEndsAfterItsLengthOverOneAndAHalf) {
    ClipTransition fast{hit, 0.0f, 1.5f};
    const auto state = player->Play(fast);
    EXPECT_FLOAT_EQ(state->Speed(), 1.5f);
    Step(0.59);
    EXPECT_TRUE(state->IsPlaying());
    // At 0.59 s the clip has reached 0.885 of its 0.9 s, about 0.983 of its length.
    EXPECT_NEAR(state->NormalizedTime(), 0.59f * 1.5f / 0.9f, 1e-5f);
    Step(0.01); // 0.6 s = 0.9 / 1.5
    EXPECT_FALSE(state->IsPlaying());
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 1.0f) << "holds its end";
    EXPECT_FLOAT_EQ(state->Weight(), 1.0f);
}

TEST_F(AnimationPlayerTest, ReplayingAPlayingClipGoesOnAndAStoppedOneStartsOver) {
    const auto state = player->Play(0);
    Step(0.5);
    // The clip is still playing, so asking for it again keeps its time at 0.5 instead of
    // restarting it.
    player->Play(0, 0.1f);
    EXPECT_FLOAT_EQ(state->Time(), 0.5f);
    const auto once = player->Play(1);
    // Longer than the 0.9 s of the clip, so it has ended by itself and the next Play starts from
    // 0.
    Step(1.0);
    ASSERT_FALSE(once->IsPlaying());
    player->Play(1);
    EXPECT_FLOAT_EQ(once->Time(), 0.0f);
    EXPECT_TRUE(once->IsPlaying());
}

TEST_F(AnimationPlayerTest, EventsFireOnceAtTheirTimesAlsoAcrossLoops) {
    auto step = AnimationClip::Make("Step", 0.5f, true);
    step->AddEvent(0.0f, "Foot").AddEvent(0.25f, "Mid");
    Listen("Foot");
    Listen("Mid");
    player->Play(step);
    // The event at time 0 fires in the first frame, which ends at 0.125 s. The end of one loop is
    // the start of the next, so "Foot" comes again at 0.5 and at 1.0.
    Frames(8, 0.125); // 1 s: two loops
    EXPECT_EQ(fired, (std::vector<std::string>{"Foot@0.12", "Mid@0.25", "Foot@0.50", "Mid@0.75", "Foot@1.00"}));

    fired.clear();
    Step(1.0); // one long step over two loops still fires each pass once
    // The step goes from 1 to 2 s and all events carry the time of its frame. "Foot" at 1.0 has
    // already fired, so the passes are "Mid" at 1.25, "Foot" at 1.5, "Mid" at 1.75 and "Foot" at
    // 2.0.
    EXPECT_EQ(fired, (std::vector<std::string>{"Mid@2.00", "Foot@2.00", "Mid@2.00", "Foot@2.00"}));
}

TEST_F(AnimationPlayerTest, AnEventHandlerMayPlayTheNextClip) {
    // Placed exactly at the clip's end, so it must fire in the step that finishes the clip.
    hit->AddEvent(0.9f, "End");
    player->AddEventHandler("End", [this](const AnimationEvent&) { player->Play(0); });
    player->Play(1);
    Step(1.0);
    EXPECT_EQ(player->CurrentState()->Clip(), walk);
    Step(0.5);
    // The first step overran the end of the hit clip by 0.1 s. That rest is not given to the new
    // clip, which has 0.5 s after a step of 0.5.
    EXPECT_FLOAT_EQ(player->CurrentState()->Time(), 0.5f);
}

TEST_F(AnimationPlayerTest, GameTimePlayersPauseWithTheGameAndRealTimePlayersDoNot) {
    Object* other = Object::Create("Hawk");
    auto* real = other->AddComponent<AnimationPlayer>();
    real->updateMode = TimeKind::Real;
    const auto gameState = player->Play(walk);
    const auto realState = real->Play(walk);
    // A time scale of 0 stops game time but not real time, so 30 frames move just the second
    // player, by 0.5 s.
    Time::SetTimeScale(0.0);
    Frames(30);
    EXPECT_FLOAT_EQ(gameState->Time(), 0.0f);
    EXPECT_NEAR(realState->Time(), 0.5f, 1e-4f);
}

TEST_F(AnimationPlayerTest, RewindAndADisabledPlayer) {
    const auto state = player->Play(0);
    Step(0.4);
    player->Rewind();
    EXPECT_FLOAT_EQ(state->Time(), 0.0f);
    player->SetEnabled(false);
    // A disabled player does not advance. Enabling it again resumes the same state without another
    // Play, and the time spent disabled is not made up.
    Step(0.4);
    EXPECT_FLOAT_EQ(state->Time(), 0.0f);
    player->SetEnabled(true);
    Step(0.4);
    EXPECT_FLOAT_EQ(state->Time(), 0.4f);
}

TEST_F(AnimationPlayerTest, AimWeightIsClampedAndNonFiniteValuesAreIgnored) {
    auto* ik = object->AddComponent<AimIK>();
    EXPECT_FLOAT_EQ(ik->Weight(), 1.0f);
    ik->SetWeight(0.0f);
    EXPECT_FLOAT_EQ(ik->Weight(), 0.0f);
    // Values above 1 are cut to 1. The NaN that follows is dropped and leaves that 1 in place.
    ik->SetWeight(3.0f);
    EXPECT_FLOAT_EQ(ik->Weight(), 1.0f);
    ik->SetWeight(std::nanf(""));
    EXPECT_FLOAT_EQ(ik->Weight(), 1.0f);
}

} // namespace
} // namespace Engine
