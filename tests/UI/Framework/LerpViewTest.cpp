/*
 * Tests the views that open and close by moving an amount between 0 and 1 over a duration and
 * showing it as alpha or scale. Make builds a screen with a content root and two blockers; a test
 * gives a command, advances time in fixed steps and compares the amounts applied, the events
 * raised and the state of the blockers. On an active view a command raises the begin event and
 * turns the blockers on inside the call; the steps then move the amount, and the last one raises
 * the end event and turns them off. The LerpViewTest cases run with the view's own routines and
 * with the scheduler, and both must give the same results.
 */
#include "UI/Framework/LerpView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/FrameworkErrors.h"
#include "UI/Framework/FrameworkTestTypes.h"
#include "UI/Framework/StandaloneCurveScaleView.h"
#include "UI/Framework/StandaloneFadedView.h"
#include "UI/Framework/StandaloneScaledView.h"

namespace QuillmereGames::RavenskCore {
namespace {

using LongshotTests::Framework::Journal;
using LongshotTests::Framework::JournalEvents;

/// A faded view that notes every amount it applies.
class NotingFadedView final : public FadedView<> {
public:
    // Amounts in the order applied, repeats included, so a second routine running alongside would
    // show as extra entries.
    std::vector<float> applied;

protected:
    void SetOpen(float lerp) override {
        applied.push_back(lerp);
        // The base call is what changes the image's alpha; without it the colour checks would see
        // no fade.
        FadedView::SetOpen(lerp);
    }
    void AddHandlers() override {}
    void RemoveHandlers() override {}
};

class LerpViewFixture : public RuntimeFixture {
protected:
    /// A view on "Screen" with a content root "Root" holding an image, and two plain blockers.
    template <class TView>
    TView* Make(bool useScheduler = false) {
        screen = Engine::CreateUIObject("Screen");
        screen->SetActive(false);
        auto* view = screen->AddComponent<TView>();
        view->AuthoringReset();
        view->ContentRoot = Engine::CreateUIObject("Root", screen);
        image = view->ContentRoot->template AddComponent<Engine::Image>();
        // Compiled for fade views alone; a scaled view need not have an images member.
        if constexpr (std::is_base_of_v<LerpFadeView<>, TView>) {
            view->images = {image};
        }
        view->backgroundBlocker = Engine::CreateUIObject("BgOverlay", screen);
        view->foregroundBlocker = Engine::CreateUIObject("LockOverlay", screen);
        view->backgroundBlocker->SetActive(false);
        view->foregroundBlocker->SetActive(false);
        view->resetBeforeOpenCall = false;
        view->useScheduler = useScheduler;
        screen->SetActive(true);
        JournalEvents(*view, journal);
        return view;
    }

    // Asks for both blockers on, as Unlocked asks for both off. The two are not opposites: with
    // one on and one off, both return false.
    template <class TView>
    static bool Locked(const TView& view) {
        return view.foregroundBlocker->ActiveSelf() && view.backgroundBlocker->ActiveSelf();
    }
    template <class TView>
    static bool Unlocked(const TView& view) {
        return !view.foregroundBlocker->ActiveSelf() && !view.backgroundBlocker->ActiveSelf();
    }

    Engine::Object* screen = nullptr;
    Engine::Image* image = nullptr;
    Journal journal;
};

class LerpViewTest : public LerpViewFixture, public ::testing::WithParamInterface<bool> {};

// Bool() yields false and true, passed to Make as useScheduler; they become the test name endings
// OwnRoutines and Scheduler.
INSTANTIATE_TEST_SUITE_P(BothBackEnds, LerpViewTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Scheduler" : "OwnRoutines"; });

TEST_P(LerpViewTest, OpeningStepsThroughTheAmountsAndUnlocksAtOne) {
    auto* view = Make<NotingFadedView>(GetParam());

    view->Open();
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    EXPECT_TRUE(Locked(*view));
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());

    // The opening lasts 0.5 s, so 0.125 s moves the amount by 0.25. The first step applies the
    // starting 0, which is why three steps reach 0.5 and not 0.75.
    const std::vector<std::vector<float>> expected{{0.0f}, {0.0f, 0.25f}, {0.0f, 0.25f, 0.5f}};
    for (const auto& amounts : expected) {
        Step(0.125);
        EXPECT_EQ(view->applied, amounts);
        EXPECT_TRUE(Locked(*view));
        EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    }
    // The fourth step makes 4 x 0.125 = 0.5 s: it applies 0.75 and, with the time used up, the
    // exact 1 as well.
    Step(0.125);
    EXPECT_EQ(view->applied, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(Unlocked(*view));
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    Frames(3, 0.125);
    EXPECT_EQ(view->applied.size(), 5u) << "the routine ended with the opening";
}

TEST_P(LerpViewTest, ACloseDuringAnOpeningRunsBackFromTheAmountReached) {
    auto* view = Make<NotingFadedView>(GetParam());
    view->Open();
    // The first frame applies 0 and the other 20 add 0.01 / 0.5 = 0.02 each, which gives 0.4.
    Frames(21, 0.01);
    ASSERT_NEAR(view->CurrentOpenAmount(), 0.4f, 1e-4f);

    view->Close();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin"}));
    view->applied.clear();
    int steps = 0;
    // Ends with CloseEnd as the third entry; the limit of 100 keeps a close that never ends from
    // hanging the test.
    while (journal.size() < 3 && steps < 100) {
        Step(0.01);
        ++steps;
        // The step that raises CloseEnd also turns the blockers off, so the lock is checked for
        // the steps before it.
        if (journal.size() < 3) {
            EXPECT_TRUE(Locked(*view));
        }
    }
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin", "CloseEnd"}));
    EXPECT_GE(steps, 20) << "0.4 of 0.5 s takes about 0.2 s";
    EXPECT_LE(steps, 21);
    EXPECT_NEAR(view->applied.front(), 0.4f, 1e-4f);
    EXPECT_EQ(view->applied.back(), 0.0f);
    EXPECT_TRUE(Unlocked(*view));
    EXPECT_FALSE(view->ContentRoot->ActiveSelf());
    EXPECT_FALSE(view->IsOpen());
}

TEST_P(LerpViewTest, AnOpenGivenAgainStopsTheRoutineUnderWay) {
    auto* view = Make<NotingFadedView>(GetParam());
    view->Open();
    Step(0.125);
    view->Close();
    view->Open();
    // The first opening had applied just 0 and the close got no step, so this opening starts at 0
    // again and needs the full four steps.
    Frames(3, 0.125);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin", "OpenBegin"}));
    Step(0.125);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin", "OpenBegin", "OpenEnd"}));
    // One routine at a time: each step moves the amount once.
    EXPECT_EQ(view->applied, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_P(LerpViewTest, AViewOutsideTheActiveHierarchyCompletesInsideTheCall) {
    Engine::Object* parent = Engine::CreateUIObject("Parent");
    auto* view = Make<NotingFadedView>(GetParam());
    screen->SetParent(parent);
    // The screen itself stays switched on, but it is no longer active in the hierarchy, so no
    // routine can run on it. That is why no Step follows the commands.
    parent->SetActive(false);

    view->Open();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(view->CurrentOpenAmount(), 1.0f);
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());
    EXPECT_TRUE(Unlocked(*view));

    view->Close();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd", "CloseBegin", "CloseEnd"}));
    EXPECT_EQ(view->CurrentOpenAmount(), 0.0f);
    EXPECT_FALSE(view->ContentRoot->ActiveSelf());
}

TEST_P(LerpViewTest, AViewDeactivatedDuringATransitionSnapsToItsEnd) {
    auto* view = Make<NotingFadedView>(GetParam());
    view->Open();
    Step(0.125);
    screen->SetActive(false);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_EQ(view->CurrentOpenAmount(), 1.0f);
    EXPECT_TRUE(Unlocked(*view));

    // Active again first, as a close given while inactive would finish inside the call and leave
    // nothing to cut short.
    screen->SetActive(true);
    view->Close();
    Step(0.125);
    screen->SetActive(false);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd", "CloseBegin", "CloseEnd"}));
    EXPECT_EQ(view->CurrentOpenAmount(), 0.0f);
    EXPECT_TRUE(Unlocked(*view));
    EXPECT_FALSE(view->ContentRoot->ActiveSelf());
}

TEST_P(LerpViewTest, StoppedGameTimeHoldsTheTransitionAndItsBlockers) {
    auto* view = Make<NotingFadedView>(GetParam());
    Engine::Time::SetTimeScale(0.0);
    view->Open();
    // 20 x 0.125 s is five times the duration, but scaled by 0 none of it counts.
    Frames(20, 0.125);
    EXPECT_EQ(view->CurrentOpenAmount(), 0.0f);
    EXPECT_TRUE(Locked(*view));
    EXPECT_TRUE(view->IsOpening());

    Engine::Time::SetTimeScale(1.0);
    Frames(4, 0.125);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(Unlocked(*view));
}

TEST_P(LerpViewTest, ADurationOfZeroCompletesAtTheFirstStep) {
    // Both count as no duration: the first step applies 0 and then 1. Dividing an elapsed time of
    // 0 by 0 would give NaN, hence the check of the alpha.
    for (const float duration : {0.0f, -1.0f}) {
        journal.clear();
        auto* view = Make<NotingFadedView>(GetParam());
        view->duration = duration;
        view->Open();
        EXPECT_EQ(journal, (Journal{"OpenBegin"}));
        Step(0.125);
        EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"})) << duration;
        EXPECT_EQ(view->applied, (std::vector<float>{0.0f, 1.0f}));
        view->Close();
        Step(0.125);
        EXPECT_EQ(view->CurrentOpenAmount(), 0.0f);
        EXPECT_FALSE(std::isnan(image->color.a));
        // Make overwrites the screen pointer on the next pass, so this pass removes its own screen
        // first.
        Engine::Object::DestroyImmediate(screen);
    }
}

TEST_P(LerpViewTest, AResetCutsATransitionShortAndStaysHidden) {
    auto* view = Make<StandaloneScaledView>(GetParam());
    view->Open();
    Frames(2, 0.125);
    view->ResetView();
    // Another 0.5 s, enough to finish the opening had its routine outlived the reset.
    Frames(4, 0.125);
    const auto* rect = Engine::RectTransform::Of(view->ContentRoot.Get());
    EXPECT_EQ(rect->localScale, glm::vec3(0.0f));
    EXPECT_TRUE(Unlocked(*view));
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());
}

TEST_P(LerpViewTest, ADestroyedViewHearsNothingMore) {
    auto* view = Make<NotingFadedView>(GetParam());
    view->Open();
    Step(0.125);
    Engine::Object::Destroy(screen);
    // Enough time to finish the opening. Deactivating a view raises its end event, but destroying
    // it does not.
    Frames(6, 0.125);
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
}

using LerpViewShapeTest = LerpViewFixture;

TEST_F(LerpViewShapeTest, AResetOpenScaledViewIsAtScaleZeroWithItsContentOn) {
    auto* view = Make<StandaloneScaledView>();
    view->Open();
    Frames(5, 0.125);
    ASSERT_TRUE(view->IsOpen());
    const auto* rect = Engine::RectTransform::Of(view->ContentRoot.Get());
    // x and y follow the amount while z is 0, so even a fully open view is not at (1, 1, 1).
    EXPECT_EQ(rect->localScale, glm::vec3(1.0f, 1.0f, 0.0f));

    view->ResetView();
    EXPECT_EQ(rect->localScale, glm::vec3(0.0f));
    EXPECT_TRUE(view->ContentRoot->ActiveSelf());
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(LerpViewShapeTest, TheDefaultCurveShapesTheScale) {
    auto* view = Make<StandaloneCurveScaleView>();
    // With 1 s, elapsed time and amount are the same number. The expected values fit 3t^2 - 2t^3:
    // for t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
    view->duration = 1.0f;
    const auto* rect = Engine::RectTransform::Of(view->ContentRoot.Get());
    view->Open();
    Frames(2, 0.25); // applies 0, then 0.25
    EXPECT_NEAR(rect->localScale.x, 0.15625f, 1e-6f);
    EXPECT_NEAR(rect->localScale.y, 0.15625f, 1e-6f);
    Step(0.25); // 0.5
    EXPECT_NEAR(rect->localScale.x, 0.5f, 1e-6f);
    EXPECT_EQ(rect->localScale.z, 0.0f);
    EXPECT_NEAR(view->Evaluate(0.75f), 0.84375f, 1e-6f);
}

TEST_F(LerpViewShapeTest, TheFadeKeepsTheColourAndFadesEveryList) {
    auto* view = Make<StandaloneFadedView>();
    auto* label = Engine::CreateUIObject("Caption", view->ContentRoot.Get())->AddComponent<Engine::Label>();
    label->color = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    view->legacyTexts = {label};
    image->color = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
    view->duration = 1.0f;
    view->Open();
    // Applies 0, 0.25 and 0.5; the last becomes the alpha, while red, green and blue keep the
    // values set above.
    Frames(3, 0.25);
    EXPECT_EQ(image->color, Engine::Color(1.0f, 0.5f, 0.0f, 0.5f));
    EXPECT_EQ(label->color, Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

TEST_F(LerpViewShapeTest, TheFadeValidationFindsTheColourElementsOfTheContentRootOnly) {
    Engine::Object* root = Engine::CreateUIObject("Panel");
    root->SetActive(false);
    auto* own = root->AddComponent<Engine::Image>();
    Engine::CreateUIObject("Child", root)->AddComponent<Engine::Label>();
    // Makes the object itself the content root and gathers the colour elements found on it. The
    // child's label is left out, as the search does not go down the hierarchy.
    auto* view = Extensions::AddOnTemplate<StandaloneFadedView>(*root);
    EXPECT_EQ(view->ContentRoot.Get(), root);
    ASSERT_EQ(view->images.size(), 1u);
    EXPECT_EQ(view->images[0].Get(), own);
    EXPECT_TRUE(view->legacyTexts.empty());

    Engine::Object* bare = Engine::CreateUIObject("Bare");
    bare->SetActive(false);
    try {
        Extensions::AddOnTemplate<StandaloneFadedView>(*bare);
        FAIL() << "no colour element";
    } catch (const NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "There is no suitable component with color element.");
    }
}

} // namespace
} // namespace QuillmereGames::RavenskCore
