/*
 * Runs a popup view whose transitions are tweens and checks when its begin and end events come and
 * what scale its content is left with. Make builds the view and ties its events to the journal;
 * the tests then call Open, Close or ResetView and let frames pass, since a tween moves on with
 * the frames. A transition ends when its tween completes, a later command or the view's
 * destruction kills the tween, and an empty tween ends its transition inside the call.
 */
#include "UI/Framework/DoTweenView.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/FrameworkTestTypes.h"

namespace QuillmereGames::RavenskCore {
namespace {

using LongshotTests::Framework::Journal;
using LongshotTests::Framework::JournalEvents;

// Carries no data; it serves to pick the DoTweenView variant that has a model.
class PopupModel : public BaseModel {};

/// Scales its content in (0.5 s) and out (0.25 s); `emptyTweens` makes it build none.
template <class TModel = void>
class PopupView final : public DoTweenView<TModel> {
public:
    bool emptyTweens = false;
    int resets = 0;

protected:
    Engine::Tween TweenOpen() override {
        return emptyTweens ? Engine::Tween() : Engine::UiTweens::Scale(Content(), 1.0f, 0.5).SetEase(Engine::Ease::Linear);
    }
    Engine::Tween TweenClose() override {
        return emptyTweens ? Engine::Tween() : Engine::UiTweens::Scale(Content(), 0.0f, 0.25).SetEase(Engine::Ease::Linear);
    }
    void TweenReset() override {
        ++resets;
        // No tween or reset here leaves a scale of 2, so finding it proves that this hook ran
        // last.
        Content()->localScale = glm::vec3(2.0f);
    }
    void AddHandlers() override {}
    void RemoveHandlers() override {}

private:
    Engine::RectTransform* Content() { return Engine::RectTransform::Of(this->ContentRoot.Get()); }
};

class DoTweenViewTest : public RuntimeFixture {
protected:
    template <class TView>
    TView* Make() {
        screen = Engine::CreateUIObject("Popup");
        screen->SetActive(false);
        auto* view = Extensions::AddOnTemplate<TView>(*screen);
        // Keeps Open from resetting the view first, so resets happen where a test calls for them.
        view->resetBeforeOpenCall = false;
        screen->SetActive(true);
        JournalEvents(*view, journal);
        return view;
    }

    static glm::vec3 Scale(const View<>&, const Engine::ObjectHandle& root) {
        return Engine::RectTransform::Of(root.Get())->localScale;
    }

    Engine::Object* screen = nullptr;
    Journal journal;
};

TEST_F(DoTweenViewTest, TheOpenEndsWithItsTween) {
    auto* view = Make<PopupView<>>();
    // Brings the scale to 0, so the open tween has a way to go and the final 1 is its doing.
    view->ResetView();
    view->Open();
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    EXPECT_TRUE(view->ActiveTween().IsActive());
    // 25 frames fall short of the 0.5 s tween; the 10 after them carry it past the end.
    Frames(25);
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    Frames(10);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(Scale(*view, view->ContentRoot), glm::vec3(1.0f));
}

TEST_F(DoTweenViewTest, ACloseDuringTheOpeningKillsTheOpenTween) {
    auto* view = Make<PopupView<>>();
    view->Open();
    Frames(10);
    view->Close();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin"}));
    // Longer than the 0.5 s of the opening, so an open tween that had survived would have added
    // OpenEnd and pulled the scale back towards 1.
    Frames(60);
    EXPECT_EQ(journal, (Journal{"OpenBegin", "CloseBegin", "CloseEnd"})) << "the killed open tween never completes";
    EXPECT_EQ(Scale(*view, view->ContentRoot), glm::vec3(0.0f));
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(view->ContentRoot->ActiveSelf()) << "the content root is never switched";
}

TEST_F(DoTweenViewTest, AResetLeavesTheContentAtScaleZeroWhateverTweenResetDoes) {
    auto* view = Make<PopupView<>>();
    view->Open();
    Frames(10);
    view->ResetView();
    EXPECT_EQ(Scale(*view, view->ContentRoot), glm::vec3(0.0f));
    Frames(60);
    EXPECT_EQ(Scale(*view, view->ContentRoot), glm::vec3(0.0f)) << "the open tween went with the reset";
    // Without a model type the reset never reaches TweenReset, which would have left a scale of 2.
    EXPECT_EQ(view->resets, 0);
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
}

TEST_F(DoTweenViewTest, TheModelVariantResetsThroughTweenReset) {
    auto* view = Make<PopupView<PopupModel>>();
    view->SetModel(std::make_shared<PopupModel>());
    view->ResetView();
    EXPECT_EQ(view->resets, 1);
    EXPECT_EQ(Scale(*view, view->ContentRoot), glm::vec3(2.0f));
}

TEST_F(DoTweenViewTest, AnEmptyTweenCompletesAtOnceWithAWarning) {
    auto* view = Make<PopupView<>>();
    view->emptyTweens = true;
    Engine::LogCapture log;
    view->Open();
    // No frame has passed since Open: both events were raised inside the call.
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd"}));
    view->Close();
    EXPECT_EQ(journal, (Journal{"OpenBegin", "OpenEnd", "CloseBegin", "CloseEnd"}));
    const auto warnings = log.Messages(Engine::LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].ends_with(" on Popup built no open tween; its open completes at once.")) << warnings[0];
    EXPECT_TRUE(warnings[1].ends_with(" on Popup built no close tween; its close completes at once.")) << warnings[1];
}

TEST_F(DoTweenViewTest, ADestroyedViewTakesItsTweenWithIt) {
    auto* view = Make<PopupView<>>();
    view->Open();
    Frames(5);
    Engine::Object::Destroy(screen);
    Frames(60);
    EXPECT_EQ(journal, (Journal{"OpenBegin"}));
    // A silent journal alone could hide a tween still running on a dead object; the count rules
    // that out.
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0u);
}

TEST_F(DoTweenViewTest, AResetWithoutContentRootIsReported) {
    Engine::Object* bare = Engine::CreateUIObject("Bare");
    // Added directly and not through AddOnTemplate, which would have filled in ContentRoot.
    auto* view = bare->AddComponent<PopupView<>>();
    Engine::LogCapture log;
    view->ResetView();
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
}

} // namespace
} // namespace QuillmereGames::RavenskCore
