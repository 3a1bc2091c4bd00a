/*
 * Checks calls scheduled to run later, once or repeatedly, in game or real time. Scheduling only
 * queues a call; it runs when a frame advances the clock past its due time, provided it has not
 * been cancelled.
 */
#include "Engine/Core/DelayedCall.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

class DelayedCallTest : public RuntimeFixture {};

TEST_F(DelayedCallTest, GameCallsStallAtTimeScaleZeroAndRealCallsDoNot) {
    int game = 0;
    int real = 0;
    DelayedCall::After(Lifetime::Unbound(), 0.5, [&] { ++game; });
    DelayedCall::After(
        Lifetime::Unbound(), 0.5, [&] { ++real; }, TimeKind::Real);
    Time::SetTimeScale(0.0);
    Frames(40);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0);
    // The game call comes due on the 30th frame after time resumes, so the 40 stalled frames gave
    // it no credit.
    Frames(29);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
}

TEST_F(DelayedCallTest, CallsDueInOneFrameRunByDueTimeThenCreation) {
    std::vector<std::string> order;
    DelayedCall::After(Lifetime::Unbound(), 0.3, [&] { order.push_back("0.3"); });
    DelayedCall::After(Lifetime::Unbound(), 0.1, [&] { order.push_back("0.1 first"); });
    DelayedCall::After(Lifetime::Unbound(), 0.1, [&] { order.push_back("0.1 second"); });
    // One long frame makes the three calls due together, which puts the order of due times to the
    // test.
    Step(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"0.1 first", "0.1 second", "0.3"}));
}

TEST_F(DelayedCallTest, CancelledCallsNeverRun) {
    int ran = 0;
    const auto handle = DelayedCall::After(Lifetime::Unbound(), 0.1, [&] { ++ran; });
    EXPECT_TRUE(DelayedCall::IsPending(handle));
    EXPECT_TRUE(DelayedCall::Cancel(handle));
    EXPECT_FALSE(DelayedCall::Cancel(handle));
    EXPECT_FALSE(DelayedCall::IsPending(handle));
    LifetimeSource owner;
    DelayedCall::After(owner.Token(), 0.1, [&] { ++ran; });
    DelayedCall::After(owner.Token(), 0.2, [&] { ++ran; });
    // Returns how many pending calls the owner had, here both.
    EXPECT_EQ(DelayedCall::CancelAll(owner.Token()), 2u);
    Frames(30);
    EXPECT_EQ(ran, 0);
}

TEST_F(DelayedCallTest, RepeatingCallsRunAtMostOncePerFrameAndSkipMissedRepeats) {
    int ticks = 0;
    const auto handle = DelayedCall::Every(Lifetime::Unbound(), 0.1, [&] { ++ticks; });
    Frames(10, 0.05);
    EXPECT_EQ(ticks, 5);
    // Ten repeats fall due in this second, yet one runs. The clock is then at 1.5 s and the next
    // repeat is due at 1.6 s, which takes two more steps of 0.05.
    Step(1.0);
    EXPECT_EQ(ticks, 6);
    Step(0.05);
    EXPECT_EQ(ticks, 6);
    Step(0.05);
    EXPECT_EQ(ticks, 7);
    DelayedCall::Cancel(handle);
    Frames(10, 0.1);
    EXPECT_EQ(ticks, 7);
}

TEST_F(DelayedCallTest, ACallScheduledFromACallRunsInALaterFrame) {
    std::vector<std::int64_t> frames;
    DelayedCall::After(Lifetime::Unbound(), 0.0, [&] {
        frames.push_back(Time::FrameCount());
        // Even with no delay the inner call waits for frame 2, so a call that reschedules itself
        // cannot keep one frame busy forever.
        DelayedCall::After(Lifetime::Unbound(), 0.0, [&] { frames.push_back(Time::FrameCount()); });
    });
    Frames(3);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{1, 2}));
}
