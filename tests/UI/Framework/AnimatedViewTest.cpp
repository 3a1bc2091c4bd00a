/*
 * Checks when an animated view reports the begin and end of opening and closing. Open and Close
 * set triggers on an animator; the states they lead to carry behaviours that report back, and the
 * journal records those events in order. Events therefore arrive as frames are stepped, not during
 * the call, except for a view without an animator, which completes at once. Most tests use a
 * controller with known clip lengths, so that they can interrupt an opening at a chosen point.
 */
#include "UI/Framework/AnimatedView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/AnimatorControllerAsset.h"
#include "UI/Framework/CloseBehaviour.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/FrameworkTestTypes.h"
#include "UI/Framework/OpenBehaviour.h"
#include "UI/Framework/StandaloneAnimatedView.h"

namespace QuillmereGames::RavenskCore {
namespace {

using LongshotTests::Framework::Journal;
using LongshotTests::Framework::JournalEvents;

/// Idle (no clip), Open (`openSeconds`, looping when asked) and Close (0.2 s) with the two
/// behaviours, entered from any state by the triggers.
std::shared_ptr<Engine::AnimatorController> TestController(float openSeconds, bool openLoops) {
    auto controller = std::make_shared<Engine::AnimatorController>("Test");
    // The trigger names and the state name "Idle" below equal the view's defaults, so a view works
    // with this controller without further setup.
    controller->AddTrigger("Open").AddTrigger("Close");
    controller->AddState("Idle", Engine::AnimationClip::Make("Idle", 0.0f));
    controller->AddState("Open", Engine::AnimationClip::Make("Open", openSeconds, openLoops))
        .AddBehaviour<OpenBehaviour>();
    controller->AddState("Close", Engine::AnimationClip::Make("Close", 0.2f)).AddBehaviour<CloseBehaviour>();
    // Transitions from any state let a close interrupt a running opening instead of waiting for
    // its end.
    controller->AddAnyStateTransition("Open").When(Engine::AnimatorConditionMode::If, "Open");
    controller->AddAnyStateTransition("Close").When(Engine::AnimatorConditionMode::If, "Close");
    return controller;
}

class AnimatedViewTest : public RuntimeFixture {
protected:
    /// A view on "Screen" as a template gets it: content root "Root" with an animator.
    StandaloneAnimatedView* Make(std::shared_ptr<const Engine::AnimatorController> controller = nullptr) {
        screen = Engine::CreateUIObject("Screen");
        // The object stays inactive while the view and the controller are put on, so the view
        // first becomes active with its final controller.
        screen->SetActive(false);
        auto* view = Extensions::AddOnTemplate<StandaloneAnimatedView>(*screen);
        // Without an argument the view keeps the sample controller that the template gave it.
        if (controller) {
            view->animatorComp->SetController(std::move(controller));
        }
        screen->SetActive(true);
        // Listening starts after the activation, so the journal holds what the test itself causes.
        JournalEvents(*view, journal);
        return view;
    }

    std::string State(StandaloneAnimatedView& view) {
        return std::string(view.CachedAnimator()->GetCurrentAnimatorStateInfo(0).name);
    }

    /// Steps 1/60 s frames until the journal has `count` entries (at most `maxFrames`).
    bool RunUntilJournal(std::size_t count, int maxFrames = 120) {
        // Stops at `count` or more, so tests compare the whole journal afterwards to catch surplus
        // events.
        return Engine::Runtime::RunUntil([&] { return journal.size() >= count; }, maxFrames);
    }

    Engine::Object* screen = nullptr;
    Journal journal;
};

TEST_F(AnimatedViewTest, TheTemplateGetsAnAnimatorWithTheSampleController) {
    auto* view = Make();
    Engine::Object* root = view->ContentRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Root");
    ASSERT_EQ(view->animatorComp.Get(), root->GetComponent<Engine::Animator>());
    const auto* controller = view->animatorComp->Controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Name(), "SampleAnimController");
    EXPECT_TRUE(view->resetBeforeOpenCall);
    EXPECT_EQ(view->openTrigger, "Open");
    EXPECT_EQ(view->closeTrigger, "Close");
    EXPECT_EQ(view->idleStateName, "Idle");
}

TEST_F(AnimatedViewTest, TheSampleControllerScalesTheContentInAndOut) {
    auto* view = Make();
    const auto* rect = Engine::RectTransform::Of(view->ContentRoot.Get());
    view->Open();
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());
    ASSERT_TRUE(RunUntilJournal(2));
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FLOAT_EQ(rect->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(rect->localScale.y, 1.0f);

    view->Close();
    // Close has set the trigger, but no frame has run, so the journal still has its two opening
    // entries.
    EXPECT_EQ(journal.size(), 2u) << "the close state reports its own start";
    ASSERT_TRUE(RunUntilJournal(4));
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd", "CloseBegin", "CloseEnd"}));
    EXPECT_FALSE(view->IsOpen());
    // The content ends at scale 0 and stays active: hiding it is left to the animation here.
    EXPECT_FLOAT_EQ(rect->localScale.x, 0.0f);
    EXPECT_TRUE(view->ContentRoot->ActiveSelf()) << "the close animation hides the content";
}

TEST_F(AnimatedViewTest, ACloseDuringTheOpeningGivesNoOpenEnd) {
    // An opening of 0.5 s lasts about 30 frames, so the close below, called right after OpenBegin,
    // falls well inside it.
    auto* view = Make(TestController(0.5f, false));
    view->Open();
    ASSERT_TRUE(RunUntilJournal(1));
    EXPECT_EQ(State(*view), "Open");
    view->Close();
    Step();
    EXPECT_EQ(State(*view), "Close");
    ASSERT_TRUE(RunUntilJournal(3));
    // One more second, enough for a late OpenEnd or a reopening to show up in the journal.
    Frames(60);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin", "CloseEnd"}));
    EXPECT_EQ(State(*view), "Close") << "the open trigger was cleared";
}

TEST_F(AnimatedViewTest, ALoopingOpenStateReportsItsEndOnce) {
    auto* view = Make(TestController(0.1f, true));
    view->Open();
    // Two seconds cover about 20 rounds of the 0.1 s clip, yet OpenEnd may be reported just once.
    Frames(120);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_EQ(State(*view), "Open");
}

TEST_F(AnimatedViewTest, ForcedOpenReplaysTheIdleStateAndRestartsTheOpening) {
    auto* view = Make(TestController(0.5f, false));
    // With the reset off, a plain Open does not restart the view, so the restart below is due to
    // the forced call.
    view->resetBeforeOpenCall = false;
    view->Open();
    ASSERT_TRUE(RunUntilJournal(1));
    // About a third of the 30 frame opening, so the view is still opening when Open is called
    // again.
    Frames(10);
    view->Open();
    Step();
    EXPECT_EQ(State(*view), "Open") << "a second plain Open does nothing";

    view->Open(true);
    Step();
    // The forced open goes through the idle state for a frame; entering Open anew from there gives
    // the second OpenBegin.
    EXPECT_EQ(State(*view), "Idle");
    ASSERT_TRUE(RunUntilJournal(3));
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenBegin", "OpenEnd"}))
        << "the first open state was left before its end while the view was reset";
    EXPECT_TRUE(view->IsOpen());
}

TEST_F(AnimatedViewTest, AViewWithoutAnimatorCompletesAtOnce) {
    Engine::Object* bare = Engine::CreateUIObject("Bare");
    auto* view = bare->AddComponent<StandaloneAnimatedView>();
    // The content root is set by hand, as this view does not come from a template. No animator
    // exists on either object.
    view->ContentRoot = Engine::CreateUIObject("Root", bare);
    JournalEvents(*view, journal);
    Engine::LogCapture log;

    view->Open();
    // No frame is stepped in this test: both events have to be reported inside the call.
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());
    view->Close();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd", "CloseBegin", "CloseEnd"}));
    // With no animation to hide the content, the view switches it off itself.
    EXPECT_FALSE(view->ContentRoot->ActiveSelf());
    EXPECT_TRUE(log.Contains("StandaloneAnimatedView on Bare has no animator; its open completes at once."));
    EXPECT_TRUE(log.Contains("StandaloneAnimatedView on Bare has no animator; its close completes at once."));
}

TEST_F(AnimatedViewTest, TheViewsOwnAnimatorIsTakenWhenNoneIsSet) {
    Engine::Object* bare = Engine::CreateUIObject("Own");
    auto* animator = bare->AddComponent<Engine::Animator>();
    auto* view = bare->AddComponent<StandaloneAnimatedView>();
    // The lookup falls back to the animator on the view's own object, and the controller may be
    // given to it afterwards.
    EXPECT_EQ(view->CachedAnimator(), animator);
    animator->SetController(TestController(0.1f, false));
    JournalEvents(*view, journal);
    view->Open();
    ASSERT_TRUE(RunUntilJournal(2));
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
}

TEST_F(AnimatedViewTest, AControllerRecordOutsideTheClosedListsDoesNotLoad) {
    // The extra brace levels make `parameters`, `layers` and `states` arrays with one object each.
    // The single thing wrong is the behaviour name, as the second half shows by changing nothing
    // else.
    nlohmann::json record = {
        {"parameters", {{{"name", "Open"}, {"type", "Trigger"}}}},
        {"layers", {{{"states", {{{"name", "Open"}, {"behaviours", {"SpinBehaviour"}}}}}}}},
    };
    Engine::Assets::Put("Test/BadController", record);
    Engine::LogCapture log;
    EXPECT_EQ(AnimatorControllerAsset::Load("Test/BadController"), nullptr);
    EXPECT_TRUE(log.ContainsPart("unknown behaviour \"SpinBehaviour\""));

    record["layers"][0]["states"][0]["behaviours"] = {"OpenBehaviour"};
    // Stored under a second key, so the result does not depend on the load that failed.
    Engine::Assets::Put("Test/GoodController", record);
    const auto controller = AnimatorControllerAsset::Load("Test/GoodController");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Layers()[0].states[0].behaviours.size(), 1u);
    // A missing record gives null as well, so callers have one failure to check for.
    EXPECT_EQ(AnimatorControllerAsset::Load("Test/Missing"), nullptr);
}

} // namespace
} // namespace QuillmereGames::RavenskCore
