/*
 * Checks an animator's state machine by stepping simulated frames and reading back the current
 * state, its normalized time and what handlers heard. The fixture builds one small state graph and
 * attaches it to an object. Tests then set parameters or call Play, and see nothing change until
 * the next step, because transitions are taken during an update. Two tests swap in a controller of
 * their own to look at looping and at curves. Exact times matter throughout: an update first
 * decides whether to leave a state, then adds the frame's time to the state it is in.
 */
#include "Engine/Animation/Animator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Support/RuntimeFixture.h"

namespace Engine {
namespace {

// Notes what a state behaviour hears, with the normalized time of updates.
struct NoteBehaviour : StateMachineBehaviour {
    // The list is borrowed, not owned, so it has to outlive the updates that reach this behaviour;
    // the fixture passes the address of its own member.
    explicit NoteBehaviour(std::vector<std::string>* list) : out(list) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo& state, int layer) override {
        out->push_back(fmt::format("enter {} {}", state.name, layer));
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& state, int) override {
        out->push_back(fmt::format("update {} {:.2f}", state.name, state.normalizedTime));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& state, int) override {
        out->push_back(fmt::format("exit {}", state.name));
    }
    std::vector<std::string>* out;
};

// An empty component whose only use is to lend its lifetime to an event handler, so that
// destroying it unbinds the handler.
struct Holder : Component {};

// The graph goes Idle to Opened on "Open", Opened to Shown at the end of its clip, any state to
// Gone on "Close", and Gone back to Idle while "Hidden" is false. The note-taking behaviour sits
// on Opened alone, so the events list holds nothing about the other states.
class AnimatorTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        controller = std::make_shared<AnimatorController>("Popup");
        controller->AddTrigger("Open").AddTrigger("Close").AddBool("Hidden").AddFloat("Speed");
        // The tests expect Idle before anything is triggered or played, so it has to stay the
        // default state; here it is the first one added.
        controller->AddState("Idle", AnimationClip::Make("Idle", 1.0f, true));
        auto openClip = AnimationClip::Make("PopupOpen", 1.0f);
        openClip->AddEvent(0.0f, "Started").AddEvent(0.5f, "Halfway");
        controller->AddState("Opened", openClip).AddBehaviour<NoteBehaviour>(&events);
        controller->AddState("Shown", AnimationClip::Make("Shown", 2.0f, true));
        controller->AddState("Gone", AnimationClip::Make("Gone", 0.5f));
        controller->AddTransition("Idle", "Opened").When(AnimatorConditionMode::If, "Open");
        controller->AddTransition("Opened", "Shown").AtExitTime(1.0f);
        controller->AddAnyStateTransition("Gone").When(AnimatorConditionMode::If, "Close");
        // "Hidden" is false unless a test sets it, so without that Gone is left again at the next
        // update.
        controller->AddTransition("Gone", "Idle").When(AnimatorConditionMode::IfNot, "Hidden");

        object = Object::Create("Popup");
        animator = object->AddComponent<Animator>();
        animator->SetController(controller);
    }

    // Takes the length of one frame first and the number of frames second, the reverse of Frames.
    // The length is per frame: Step(0.125, 2) advances 0.25 s in two updates.
    static void Step(double seconds, int frames = 1) { Frames(frames, seconds); }

    std::string State(int layer = 0) const { return std::string(animator->GetCurrentAnimatorStateInfo(layer).name); }

    std::shared_ptr<AnimatorController> controller;
    Object* object = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, ATriggerMovesToItsStateAndIsUsedUp) {
    Step(0.25);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Open");
    Step(0.25);
    EXPECT_EQ(State(), "Opened");
    // The step that takes the transition also spends its whole 0.25 s in the new state, so a 1 s
    // clip is already at 0.25 rather than 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    Step(0.5);
    EXPECT_EQ(State(), "Opened");
    Step(0.25);
    EXPECT_EQ(State(), "Opened") << "reaches normalized time 1 in this step";
    Step(0.25);
    EXPECT_EQ(State(), "Shown") << "exit time: the next update leaves";

    // Set before the trigger, because with "Hidden" false Gone would pass on to Idle one update
    // after it is entered.
    animator->SetBool("Hidden", true);
    animator->SetTrigger("Close");
    Step(0.1);
    EXPECT_EQ(State(), "Gone") << "any-state transition";
    Step(0.1);
    EXPECT_EQ(State(), "Gone") << "the trigger was used up; the bool holds the state";
    animator->SetBool("Hidden", false);
    Step(0.1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimeAndCallNamedHandlers) {
    std::vector<std::string> fired;
    // The two handlers differ on purpose: "Started" is bound without an owner, "Halfway" to this
    // component's lifetime. Destroying the component later must silence the second and leave the
    // first.
    auto holder = object->AddComponent<Holder>();
    animator->AddEventHandler("Started", [&](const AnimationEvent&) {
        fired.push_back(fmt::format("started in frame {}", Time::FrameCount()));
    });
    animator->AddEventHandler(
        "Halfway",
        [&](const AnimationEvent& e) {
            fired.push_back(fmt::format("halfway {:.1f} in frame {}", e.time, Time::FrameCount()));
        },
        holder->GetLifetime());
    animator->SetTrigger("Open");
    Step(0.125);
    EXPECT_EQ(fired, (std::vector<std::string>{"started in frame 1"})) << "an event at 0 fires as the state starts";
    // Two frames bring the clip to 0.375 s in frame 3, still short of the event at 0.5 s; the next
    // step lands on it exactly, in frame 4.
    Step(0.125, 2);
    EXPECT_EQ(fired.size(), 1u);
    Step(0.125);
    EXPECT_EQ(fired.back(), "halfway 0.5 in frame 4") << "at 0.5 s of the clip";
    EXPECT_EQ(fired.size(), 2u);
    Step(0.125, 4);
    EXPECT_EQ(fired.size(), 2u) << "a clip that does not loop fires once";

    Object::Destroy(holder);
    LogCapture log;
    // The explicit time 0 restarts the state although it is already playing. The following 0.6 s
    // step then crosses both events at once: "Started" raises the count from 2 to 3, while
    // "Halfway" finds no live handler and is logged instead.
    animator->Play("Opened", 0, 0.0f);
    Step(0.6);
    EXPECT_EQ(fired.size(), 3u) << "the handler whose owner went is not called";
    EXPECT_TRUE(log.Contains("AnimationEvent \"Halfway\" on \"Popup\" has no receiver"));
}

// Steps of 0.1 s do not land on 0.25 s, so the event must fire when a step passes over it, here
// between 0.2 and 0.3. Over 2 s it comes due at 0.25, 0.75, 1.25 and 1.75, which makes four.
// Normalized time keeps counting loops, 2 / 0.5 = 4, and is compared with a tolerance because
// twenty additions of 0.1 gather rounding error.
TEST_F(AnimatorTest, LoopingClipsFireTheirEventsEveryLoop) {
    auto clip = AnimationClip::Make("Needle", 0.5f, true);
    clip->AddEvent(0.25f, "ChangeCoeff");
    auto bar = std::make_shared<AnimatorController>();
    bar->AddState("Sweep", clip);
    animator->SetController(bar);
    int ticks = 0;
    animator->AddEventHandler("ChangeCoeff", [&](const AnimationEvent&) { ++ticks; });
    Step(0.1, 20);
    EXPECT_EQ(ticks, 4) << "2 s of a 0.5 s loop";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 4.0f, 1e-4f) << "not wrapped";
}

TEST_F(AnimatorTest, StateBehaviourSeesEnterNormalizedTimeAndExit) {
    animator->SetTrigger("Open");
    Step(0.25, 4);
    // This fifth step leaves Opened, and the list shows an exit with no further update before it:
    // a state that is left in an update does not get that update's time.
    Step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Opened 0", "update Opened 0.25", "update Opened 0.50",
                                                "update Opened 0.75", "update Opened 1.00", "exit Opened"}));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtATime) {
    Step(0.1);
    animator->Play("Shown", 0, 0.5f);
    EXPECT_EQ(State(), "Idle") << "Play takes effect at the next update";
    // A zero-length frame lets the pending Play take effect without moving time, so the start time
    // can be compared exactly.
    Step(0.0);
    EXPECT_EQ(State(), "Shown");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Shown lasts 2 s, so 0.5 s adds 0.25 to the normalized 0.5. Play without a time then keeps
    // 0.75, whereas a given time would jump.
    Step(0.5);
    animator->Play("Shown");
    Step(0.0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f) << "already playing: kept";
    // The last argument is in seconds here, not normalized; on the 1 s clip of Opened both come to
    // 1.0. The state is not left in the same update even though its exit time is reached.
    animator->PlayInFixedTime("Opened", 0, 1.0f);
    Step(0.0);
    EXPECT_EQ(State(), "Opened");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    EXPECT_TRUE(animator->HasState("Shown", 0));
    EXPECT_FALSE(animator->HasState("Shown", 1)) << "there is one layer";
    LogCapture log;
    animator->Play("Missing");
    EXPECT_TRUE(log.Contains("Animator on \"Popup\" has no state \"Missing\""));
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndStartsAgainWhenEnabled) {
    animator->SetTrigger("Open");
    Step(0.25);
    animator->SetEnabled(false);
    // Time that passes while disabled reaches neither the state nor its behaviour, so the list
    // still ends with the update at 0.25.
    Step(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Opened 0", "update Opened 0.25"}))
        << "no exit is reported when disabled";
    animator->SetEnabled(true);
    Step(0.25);
    EXPECT_EQ(State(), "Idle") << "back to the default state";

    // With this set, disabling freezes the state instead of resetting it. The 1 s spent disabled
    // is not counted: 0.25 before plus 0.25 after gives 0.5.
    animator->keepStateOnDisable = true;
    animator->SetTrigger("Open");
    Step(0.25);
    animator->SetEnabled(false);
    Step(1.0);
    animator->SetEnabled(true);
    Step(0.25);
    EXPECT_EQ(State(), "Opened");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClock) {
    Time::SetTimeScale(0.0);
    Step(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The real clock ignores the time scale of 0 that held the state at 0 above. Speed still
    // multiplies it: 0.25 s at speed 2 is 0.5 of the 1 s Idle clip.
    animator->updateMode = TimeKind::Real;
    animator->speed = 2.0f;
    Step(0.25);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, CurvesDriveValuesAndParametersCheckTheirType) {
    float scale = 0.0f;
    auto clip = AnimationClip::Make("Grow", 1.0f);
    // The curve rises from 0 to 2 over one second, so 0.25 s gives 0.5. The setter writes to a
    // local by reference, so that local must live as long as the animator is stepped.
    clip->AddCurve(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f), [&](Animator&, float v) { scale = v; });
    auto grow = std::make_shared<AnimatorController>();
    grow->AddInt("Step", 0);
    grow->AddState("Grow", clip);
    // A state may have no clip; it can still be entered and reported by name.
    grow->AddState("Done", nullptr);
    grow->AddTransition("Grow", "Done").When(AnimatorConditionMode::Greater, "Step", 2.0f);
    animator->SetController(grow);
    Step(0.25);
    EXPECT_FLOAT_EQ(scale, 0.5f);
    Step(2.0);
    EXPECT_FLOAT_EQ(scale, 2.0f) << "held at the clip's end";

    LogCapture log;
    // "Step" was declared as an int, so setting it as a float is logged as a type mismatch. The
    // integer 3 set next is what passes the "greater than 2" condition.
    animator->SetFloat("Step", 5.0f);
    EXPECT_TRUE(log.ContainsPart("has no parameter \"Step\" of that type"));
    animator->SetInteger("Step", 3);
    Step(0.1);
    EXPECT_EQ(State(), "Done");
    EXPECT_EQ(animator->GetInteger("Step"), 3);
}

} // namespace
} // namespace Engine
