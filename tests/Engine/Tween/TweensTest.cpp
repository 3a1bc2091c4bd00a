/*
 * Runs tweens and sequences through frames of chosen length and checks the values they write, the
 * callbacks they make and the state of their handles. A tween reads its start through a getter and
 * writes through a setter, here mostly lambdas over local variables, so a test can look at the
 * result right after a step. Tweens advance inside the frames, while calls on a handle such as
 * Kill, Complete or Goto act at once. Callbacks leave their names in a shared list or raise
 * counters, which makes their order and number part of what is checked.
 */
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Lifetime.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

// Gives the tests a step whose first argument is the frame length, with one frame as the default.
class TweensTest : public RuntimeFixture {
protected:
    // `frames` frames of `seconds` of real time each.
    static void Step(double seconds, int frames = 1) { Frames(frames, seconds); }

    // Names of callbacks in the order they ran; a fresh fixture object per test starts it empty.
    std::vector<std::string> events;
};

TEST_F(TweensTest, SequenceOfTweenAndIntervalCompletesAtTheirSum) {
    float value = 0.0f;
    int completions = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1));
    sequence.AppendInterval(0.25);
    sequence.OnComplete([&] { ++completions; });
    // The interval is laid after the tween, so the length is 0.1 + 0.25.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.35);

    Step(0.05, 2);
    EXPECT_FLOAT_EQ(value, 1.0f) << "the tween part ends at 0.1 s";
    Step(0.05, 4);
    EXPECT_EQ(completions, 0) << "0.30 s: the interval still runs";
    EXPECT_TRUE(sequence.IsPlaying());
    Step(0.05);
    EXPECT_EQ(completions, 1) << "0.35 s";
    EXPECT_FALSE(sequence.IsActive()) << "killed once complete";
    // Further frames show that the completed sequence does not call back again.
    Step(0.05, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, KillStopsWhereItIsWithoutCompleting) {
    float value = 0.0f;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0)
                      .SetEase(Ease::Linear)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    Step(0.25);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Step(1.0);
    // Linear from 0 to 10 over 1 s gives 2.5 after 0.25 s, and the whole second stepped after the
    // kill leaves it there.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
    tween.Kill(); // a dead handle is harmless
    tween.Complete();
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweensTest, KillWithCompleteJumpsToTheEndFirst) {
    float value = 0.0f;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    Step(0.1);
    // With true, the tween first writes its end value and reports completion, and the kill
    // callback comes last.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweensTest, EndlessYoyoAlternatesDirection) {
    float value = 0.0f;
    int stepEnds = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++stepEnds; })
                      .OnComplete([&] { events.push_back("complete"); });
    const struct {
        double at;
        float value;
        int loops;
    } expected[] = {{0.25, 0.25f, 0}, {1.0, 1.0f, 1}, {1.25, 0.75f, 1}, {2.0, 0.0f, 2},
                    {2.5, 0.5f, 2},   {3.5, 0.5f, 3}, {10.0, 0.0f, 10}};
    double now = 0.0;
    for (const auto& e : expected) {
        // Steps are differences between the listed times, so the last one is a single frame of 6.5
        // s that crosses seven loop ends.
        Step(e.at - now);
        now = e.at;
        EXPECT_NEAR(value, e.value, 1e-5f) << "at " << e.at;
        EXPECT_EQ(tween.CompletedLoops(), e.loops) << "at " << e.at;
    }
    // Three loop ends up to 3.5 s and seven in the last long frame: each was reported, although
    // many fell into one frame.
    EXPECT_EQ(stepEnds, 10);
    EXPECT_TRUE(events.empty()) << "endless loops never complete";
    tween.Complete();
    EXPECT_TRUE(tween.IsPlaying()) << "Complete is ignored for endless loops";
}

TEST_F(TweensTest, RestartLoopsCountEachLoopAndCompleteOnce) {
    float value = 0.0f;
    int stepEnds = 0;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.5)
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++stepEnds; })
        .OnComplete([&] { ++completions; });
    Step(0.75);
    // 0.75 s is 0.25 s into the second loop of 0.5 s, half of the way to 2.
    EXPECT_FLOAT_EQ(value, 1.0f) << "the second loop starts again from 0";
    Step(0.5);
    EXPECT_EQ(stepEnds, 2);
    // This brings the total to 1.75 s, past the 1.5 s that three loops take; the excess is dropped
    // and the value rests on its end.
    Step(0.5);
    EXPECT_EQ(stepEnds, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweensTest, AtTimeScaleZeroGameTimeStandsStillAndRealTimeRuns) {
    float game = 0.0f;
    float real = 0.0f;
    int gameUpdates = 0;
    Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0).SetEase(Ease::Linear).OnUpdate([&] {
        ++gameUpdates;
    });
    Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0).SetEase(Ease::Linear).SetRealTime();
    Step(0.25);
    Time::SetTimeScale(0.0);
    // Taken after the scale is set but before any frame at scale zero, so it counts the updates of
    // the running frame alone.
    const int updatesBefore = gameUpdates;
    Step(0.25, 2);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_EQ(gameUpdates, updatesBefore) << "a paused tween reports nothing";
    EXPECT_FLOAT_EQ(real, 0.75f);
    Time::SetTimeScale(0.5);
    // Half a second at scale 0.5 adds 0.25 s of game time, giving 0.25 + 0.25 = 0.5. The real-time
    // tween has had 1.25 s and stops at its end.
    Step(0.5);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweensTest, AnOwnerThatGoesTakesItsTweensWithoutCallingBack) {
    auto owner = std::make_unique<LifetimeSource>();
    float value = 0.0f;
    int setterCalls = 0;
    Tween tween = Tweens::To([&] { return value; },
                             [&](float v) {
                                 value = v;
                                 ++setterCalls;
                             },
                             1.0f, 1.0)
                      .SetLink(owner->Token())
                      .OnUpdate([&] { events.push_back("update"); })
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    Step(0.5);
    const int callsBefore = setterCalls;
    // Drops the update reported by the first step, so anything found in the list later came after
    // the owner went.
    events.clear();
    // Unlike an explicit Kill, losing the owner does not run the kill callback.
    owner.reset();
    EXPECT_FALSE(tween.IsActive());
    Step(1.0);
    tween.Complete();
    tween.Kill();
    EXPECT_EQ(setterCalls, callsBefore);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

// Stands for a component that animates its own field; its lifetime serves as the link and its
// address as the target.
struct Panel : Component {
    float alpha = 0.0f;
};

TEST_F(TweensTest, DestroyingTheOwnerObjectKillsItsTweens) {
    Object* object = Object::Create("Panel");
    Panel* panel = object->AddComponent<Panel>();
    // The lambdas hold a raw pointer to the panel, so it is the link below that keeps them from
    // being called once the panel has gone.
    Tween tween = Tweens::To([panel] { return panel->alpha; }, [panel](float v) { panel->alpha = v; }, 1.0f, 1.0)
                      .SetLink(panel->GetLifetime())
                      .SetTarget(panel)
                      .OnUpdate([&] { events.push_back("update"); })
                      .OnKill([&] { events.push_back("kill"); });
    Step(0.25);
    ASSERT_EQ(events, (std::vector<std::string>{"update"}));
    Object::Destroy(object);
    EXPECT_FALSE(tween.IsActive()) << "the owner's lifetime ends when Destroy is asked for";
    EXPECT_FALSE(Tweens::IsTweening(panel));
    // Eight frames would carry the tween well past its 1 s, so a surviving one would have reported
    // more updates.
    Step(0.25, 8);
    EXPECT_EQ(events, (std::vector<std::string>{"update"}));
}

TEST_F(TweensTest, AnOwnerThatGoesDuringACallbackStopsTheRestOfTheStep) {
    auto owner = std::make_unique<LifetimeSource>();
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1)
        .SetLink(owner->Token())
        .OnUpdate([&] {
            events.push_back("update");
            // Ends the lifetime from inside the tween's own callback while the source object
            // itself stays alive.
            owner->End();
        })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    // The step is longer than the tween, so the update and the completion fall into the same
    // frame; the completion has to be dropped midway.
    Step(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"update"}));
}

TEST_F(TweensTest, SequencePlacesTweensIntervalsAndCallbacksOnOneTimeline) {
    // The returned callback keeps its own copy of the name, so it outlives the argument passed to
    // marker.
    auto marker = [&](std::string name) { return [this, name] { events.push_back(name); }; };
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Keeps a reference to the float it is given, so the variable must live as long as the tween
    // does.
    auto tweenOf = [](float& v, double duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration).SetEase(Ease::Linear);
    };
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback(marker("at 0"));
    sequence.Append(tweenOf(a, 0.4).OnStart(marker("a starts")).OnComplete(marker("a ends")));
    // Join starts with the tween appended before it. As b is shorter than a, the end stays at 0.4,
    // and the interval that follows covers 0.4 to 0.6.
    sequence.Join(tweenOf(b, 0.2).OnComplete(marker("b ends")));
    sequence.AppendInterval(0.2);
    sequence.AppendCallback(marker("at 0.6"));
    sequence.Insert(0.5, tweenOf(c, 0.3).SetDelay(0.1).OnStart(marker("c starts")));
    sequence.InsertCallback(0.3, marker("at 0.3"));
    sequence.OnComplete(marker("done"));
    // The last thing to end is c: inserted at 0.5, delayed by 0.1 and 0.3 long, it runs from 0.6
    // to 0.9.
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.9);

    Step(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "a starts"}));
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f) << "joined: starts with a";
    // Now at 0.35 s. One frame passed both 0.2 and 0.3, and the events come in timeline order and
    // not in the order of adding.
    Step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"at 0", "a starts", "b ends", "at 0.3"}));
    Step(0.3);
    EXPECT_EQ(events,
              (std::vector<std::string>{"at 0", "a starts", "b ends", "at 0.3", "a ends", "at 0.6", "c starts"}))
        << "the tween inserted at 0.5 with a 0.1 s delay starts at 0.6";
    // At 0.65 s, c has run 0.05 of its 0.3 s.
    EXPECT_NEAR(c, 0.05f / 0.3f, 1e-5f);
    Step(0.25);
    EXPECT_EQ(events.back(), "done");
    EXPECT_FLOAT_EQ(c, 1.0f);
}

TEST_F(TweensTest, CompleteWithoutCallbacksLandsEveryTweenOnItsEnd) {
    float first = 0.0f;
    float second = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::To([&] { return first; }, [&](float v) { first = v; }, 3.0f, 0.5).OnComplete([&] {
        events.push_back("first ends");
    }));
    sequence.AppendCallback([&] { events.push_back("step"); });
    sequence.Append(Tweens::To([&] { return second; }, [&](float v) { second = v; }, 5.0f, 0.5));
    sequence.OnComplete([&] { events.push_back("sequence complete"); });
    Step(0.1);
    // Called at 0.1 s, while the first tween is under way and the second has not begun.
    sequence.Complete();
    EXPECT_FLOAT_EQ(first, 3.0f);
    EXPECT_FLOAT_EQ(second, 5.0f);
    // Both values land on their ends, but the inner tween's callback and the one on the timeline
    // stay silent; the sequence reports its own completion alone.
    EXPECT_EQ(events, (std::vector<std::string>{"sequence complete"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweensTest, RestartLoopsOfASequenceReplayItsCallbacks) {
    int atStart = 0;
    int atEnd = 0;
    float value = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { ++atStart; });
    sequence.Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5).SetEase(Ease::Linear));
    sequence.AppendCallback([&] { ++atEnd; });
    sequence.SetLoops(3);
    Step(0.75);
    // At 0.75 s the second loop is half done: its start callback has run twice, its end callback
    // once.
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Passes the 1.5 s total, so the third loop's start and end callbacks both run within this
    // frame.
    Step(1.0);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(atEnd, 3);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweensTest, YoyoSequencePlaysItsTimelineBackwards) {
    float value = 0.0f;
    std::vector<double> callbackHits;
    double now = 0.0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0).SetEase(Ease::Linear));
    sequence.InsertCallback(0.25, [&] { callbackHits.push_back(now); });
    sequence.SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 8; ++i) {
        // Moved on before the step, so a callback notes the time at the end of its frame.
        now += 0.25;
        Step(0.25);
    }
    EXPECT_FLOAT_EQ(value, 0.0f);
    // The second loop runs from 1.0 s back to 0 at 2.0 s and crosses position 0.25 at 2 - 0.25 =
    // 1.75. Quarters are exact in binary, so comparing the doubles for equality works.
    EXPECT_EQ(callbackHits, (std::vector<double>{0.25, 1.75}));
}

TEST_F(TweensTest, DelayReadsTheStartValueWhenItEnds) {
    float value = 0.0f;
    int starts = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0)
        .SetEase(Ease::Linear)
        .SetDelay(0.5)
        .OnStart([&] { ++starts; });
    Step(0.25);
    // Changed from outside during the delay; the tween must start from this value and not from the
    // 0 it was created over.
    value = 6.0f;
    Step(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 6.0f);
    Step(0.5);
    // Half of the way from 6 to 10 is 6 + 4 * 0.5 = 8.
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweensTest, ValueKindsInterpolateAsTheirTypeDoes) {
    int count = 0;
    Color color(0.2f, 0.4f, 0.6f, 0.0f);
    glm::vec3 scale(0.0f);
    float relative = 5.0f;
    float from = 1.0f;
    std::vector<int> counted;
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 5, 1.0).SetEase(Ease::Linear);
    Tweens::Int(0, 3, 1.0, [&](int v) { counted.push_back(v); });
    // Goes through whole colors but changes alpha alone, so red and blue must keep their values.
    Tweens::ToAlpha([&] { return color; }, [&](Color c) { color = c; }, 1.0f, 1.0).SetEase(Ease::Linear);
    Tweens::To([&] { return scale; }, [&](glm::vec3 v) { scale = v; }, glm::vec3(2.0f, 4.0f, 0.0f), 1.0);
    // Relative makes the 2 an offset to the start value, so the tween ends at 5 + 2 = 7.
    Tweens::To([&] { return relative; }, [&](float v) { relative = v; }, 2.0f, 1.0).SetRelative();
    // From turns the direction round: the value starts at 9 and runs back to the 1 it held.
    Tweens::To([&] { return from; }, [&](float v) { from = v; }, 9.0f, 1.0).From();
    EXPECT_FLOAT_EQ(from, 9.0f) << "From jumps to the given value at once";

    Step(0.5);
    EXPECT_EQ(count, 2) << "2.5 rounds to even";
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.b, 0.6f);
    EXPECT_FLOAT_EQ(scale.x, 1.5f) << "OutQuad is the default ease: 0.75 at half time";
    EXPECT_FLOAT_EQ(scale.y, 3.0f);
    Step(0.5);
    EXPECT_EQ(count, 5);
    EXPECT_FLOAT_EQ(relative, 7.0f);
    EXPECT_FLOAT_EQ(from, 1.0f);
    EXPECT_EQ(counted, (std::vector<int>{2, 3})) << "one value per step: 1.5 rounds to 2, then the end";
}

TEST_F(TweensTest, TargetsAreKilledAndCompletedTogether) {
    // Only the addresses of target and other matter here; they act as keys for finding tweens.
    int target = 0;
    int other = 0;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0).SetTarget(&target);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0).SetTarget(&target);
    Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0).SetTarget(&other);
    EXPECT_TRUE(Tweens::IsTweening(&target));
    // The group calls return how many tweens they acted on, and they work before any frame has
    // run.
    EXPECT_EQ(Tweens::Complete(&other), 1u);
    EXPECT_FLOAT_EQ(c, 1.0f);
    EXPECT_EQ(Tweens::Kill(&target), 2u);
    EXPECT_FALSE(Tweens::IsTweening(&target));
    Step(1.0);
    // Killed without completing and before its first update, so nothing was written.
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweensTest, DelayedCallRunsOnceAfterItsTime) {
    int calls = 0;
    Tweens::DelayedCall(0.1, [&] { ++calls; });
    Step(0.05);
    EXPECT_EQ(calls, 0);
    Step(0.05);
    EXPECT_EQ(calls, 1);
    Tween cancelled = Tweens::DelayedCall(0.1, [&] { ++calls; });
    // Killing the returned handle before the time is up cancels the call.
    cancelled.Kill();
    Step(0.2);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweensTest, ZeroDurationCompletesOnTheFirstUpdate) {
    float value = 0.0f;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.0).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(value, 0.0f) << "nothing happens before the tween phase";
    // A frame of zero length is enough, since the tween has no time left to wait for.
    Step(0.0);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, PausedTweensWaitAndRestartReplaysFromTheStart) {
    float value = 0.0f;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false);
    Step(0.5);
    tween.Pause();
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Play();
    Step(0.5);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill is off";
    tween.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    tween.Goto(0.75);
    EXPECT_FLOAT_EQ(value, 0.75f);
    EXPECT_FALSE(tween.IsPlaying()) << "Goto without play pauses";
}

TEST_F(TweensTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
    LogCapture log;
    float value = 0.0f;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2)
        .OnUpdate([] { throw std::runtime_error("update failed"); })
        .OnComplete([&] { ++completions; });
    EXPECT_NO_THROW(Step(0.1, 2));
    EXPECT_EQ(completions, 1);
    // Both frames threw and both were logged. The second frame also completed the tween, so a
    // failing update does not hold back the completion callback.
    EXPECT_EQ(log.Count("update failed"), 2u);
}

TEST_F(TweensTest, PlacementIsRefusedForTweensThatAlreadyRun) {
    LogCapture log;
    float value = 0.0f;
    Tween running = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    // One frame sets the tween running on its own, after which a sequence refuses it, logs that
    // and stays empty.
    Step(0.1);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(running);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.0);
    EXPECT_TRUE(log.ContainsPart("cannot be placed"));
    Sequence other = Tweens::NewSequence();
    Tween inner = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0);
    other.Append(inner);
    // Refused because the tween already sits in the other sequence, which keeps its full length.
    sequence.Append(inner);
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.0) << "a tween belongs to one sequence";
    EXPECT_DOUBLE_EQ(other.Duration(), 1.0);
}

TEST_F(TweensTest, ALongFrameOverManyLoopsIsBounded) {
    int stepEnds = 0;
    float value = 0.0f;
    Tween tween =
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.001).SetLoops(-1).OnStepComplete([&] {
            ++stepEnds;
        });
    // One frame spans 1000 / 0.001 = 1,000,000 loops. The loop count must be exact, while the
    // number of callbacks is capped so the frame does not run a million of them.
    Step(1000.0);
    EXPECT_EQ(tween.CompletedLoops(), 1000000);
    EXPECT_LE(stepEnds, 20);
    EXPECT_GE(stepEnds, 1);
}

} // namespace
} // namespace Engine
