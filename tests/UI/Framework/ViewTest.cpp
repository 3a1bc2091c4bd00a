#include "UI/Framework/BaseView.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "FrameworkTestTypes.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/EmptyView.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/StandaloneEmptyView.h"

namespace {

using namespace LongshotTests::Framework;
using Engine::Object;
using QuillmereGames::RavenskCore::BaseModel;
using QuillmereGames::RavenskCore::ModelValue;
using QuillmereGames::RavenskCore::StandaloneEmptyView;
namespace Extensions = QuillmereGames::RavenskCore::Extensions;

class ViewTest : public RuntimeFixture {
protected:
    /// A view on a new inactive object, added as on a template, then activated.
    template <class TView>
    TView* MakeView(const std::string& name = "Screen") {
        Object* object = Engine::CreateUIObject(name);
        object->SetActive(false);
        auto* view = Extensions::AddOnTemplate<TView>(*object);
        view->journal = &journal;
        object->SetActive(true);
        return view;
    }

    Object* Content(QuillmereGames::RavenskCore::BaseView<>& view) { return view.ContentRoot.Get(); }

    Journal journal;
};

TEST_F(ViewTest, AnEmptyViewRaisesItsEventsInOrderInsideEachCall) {
    auto* view = MakeView<NotingEmptyView<>>();
    view->resetBeforeOpenCall = false;
    Object* content = Content(*view);
    content->SetActive(false);
    // Each event notes whether the content was showing when it was raised.
    view->OnOpenBegin.Subscribe([&] { journal.push_back(content->ActiveSelf() ? "OpenBegin+" : "OpenBegin-"); });
    view->OnOpenEnd.Subscribe([&] { journal.push_back(content->ActiveSelf() ? "OpenEnd+" : "OpenEnd-"); });
    view->OnCloseBegin.Subscribe([&] { journal.push_back(content->ActiveSelf() ? "CloseBegin+" : "CloseBegin-"); });
    view->OnCloseEnd.Subscribe([&] { journal.push_back(content->ActiveSelf() ? "CloseEnd+" : "CloseEnd-"); });

    view->Open();
    EXPECT_EQ(journal, (Journal{"AddHandlers", "OpenBegin-", "OpenEnd+"}));
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FALSE(view->IsOpening());

    journal.clear();
    view->Close();
    EXPECT_EQ(journal, (Journal{"RemoveHandlers", "CloseBegin+", "CloseEnd-"}));
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(view->IsClosing());
}

TEST_F(ViewTest, ASecondCloseWhileClosingDoesNothing) {
    auto* view = MakeView<SlowView>();
    view->Open();
    view->FinishOpen();
    journal.clear();
    JournalEvents(*view, journal);

    view->Close();
    view->Close();
    EXPECT_EQ(journal, (Journal{"RemoveHandlers", "CloseCommand", "InitiateClose", "CloseBegin"}));
    EXPECT_TRUE(view->IsOpen()) << "an open view stays open until its close completes";
    view->FinishClose();
    EXPECT_EQ(journal.back(), "CloseEnd");
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(ViewTest, ClosingAClosedViewRunsTheCloseAgain) {
    auto* view = MakeView<NotingEmptyView<>>();
    JournalEvents(*view, journal);
    view->Close();
    view->Close();
    EXPECT_EQ(journal, (Journal{"CloseBegin", "CloseEnd", "CloseBegin", "CloseEnd"}))
        << "the view was never bound, so no RemoveHandlers either";
}

TEST_F(ViewTest, ResetMakesAnOpenViewClosedAndRaisesNothing) {
    auto* view = MakeView<NotingEmptyView<>>();
    view->Open();
    journal.clear();
    JournalEvents(*view, journal);

    view->ResetView();
    EXPECT_EQ(journal, (Journal{"RemoveHandlers"}));
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(view->IsOpening());
    EXPECT_FALSE(view->IsClosing());
    EXPECT_FALSE(view->IsBound());
    EXPECT_FALSE(Content(*view)->ActiveSelf());
}

TEST_F(ViewTest, OpenWhileOpeningRestartsOnlyWithResetBeforeOpenCall) {
    struct Case {
        bool resetBeforeOpenCall;
        Journal second;
    };
    const Case cases[] = {
        {false, {}},
        {true,
         {"RemoveHandlers", "ResetCommand", "InitiateReset", "AddHandlers", "OpenCommand", "InitiateOpen",
          "OpenBegin"}},
    };
    for (const Case& c : cases) {
        auto* view = MakeView<SlowView>();
        view->resetBeforeOpenCall = false;
        view->Open();
        view->resetBeforeOpenCall = c.resetBeforeOpenCall;
        journal.clear();
        JournalEvents(*view, journal);

        view->Open();
        EXPECT_EQ(journal, c.second) << "resetBeforeOpenCall " << c.resetBeforeOpenCall;
        EXPECT_TRUE(view->IsOpening());
        EXPECT_TRUE(view->IsBound());
    }
}

TEST_F(ViewTest, AnOpenCompletionAfterACloseRaisesNothing) {
    auto* view = MakeView<SlowView>();
    view->resetBeforeOpenCall = false;
    JournalEvents(*view, journal);
    view->Open();
    view->Close();
    view->FinishOpen();
    EXPECT_FALSE(view->IsOpen());
    EXPECT_TRUE(view->IsClosing());
    view->FinishClose();
    EXPECT_EQ(journal, (Journal{"AddHandlers", "OpenCommand", "InitiateOpen", "OpenBegin", "RemoveHandlers",
                                "CloseCommand", "InitiateClose", "CloseBegin", "CloseEnd"}));
    EXPECT_FALSE(view->IsClosing());
}

TEST_F(ViewTest, KeepBindingsOnWhenClosedFreezesTheBoundState) {
    auto* view = MakeView<NotingEmptyView<>>();
    view->keepBindingsOnWhenClosed = true;
    view->Open();
    view->Close();
    view->IsBound(true);
    view->ResetView();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(view->IsBound());
}

TEST_F(ViewTest, WritingIsBoundRunsTheBindingStepOnlyOnAChange) {
    auto* view = MakeView<NotingEmptyView<>>();
    view->IsBound(true);
    view->IsBound(true);
    view->IsBound(false);
    EXPECT_EQ(journal, (Journal{"AddHandlers", "RemoveHandlers"}));
}

class ScoreModel : public BaseModel {
protected:
    void Initialize() override { Set("Score", 1); }
};

TEST_F(ViewTest, AModelViewBindsItsModelRightAfterItsHandlers) {
    auto* view = MakeView<NotingEmptyView<ScoreModel>>();
    auto model = std::make_shared<ScoreModel>();
    model->Subscribe("Score", [this](bool init, const ModelValue& value) {
        journal.push_back(std::string(init ? "init " : "change ") + std::to_string(value.As<int>()));
    });
    view->SetModel(model);

    view->Open();
    model->Set("Score", 2);
    view->Close();
    model->Set("Score", 3);
    EXPECT_EQ(journal, (Journal{"AddHandlers", "init 1", "change 2", "RemoveHandlers"}));
    EXPECT_FALSE(model->IsBound());
}

TEST_F(ViewTest, AModelViewWithoutAModelLogsAnErrorAndStillBindsItsHandlers) {
    auto* view = MakeView<NotingEmptyView<ScoreModel>>("Scoreboard");
    Engine::LogCapture log;
    view->Open();
    EXPECT_EQ(journal, (Journal{"AddHandlers"}));
    EXPECT_TRUE(view->IsOpen());
    ASSERT_EQ(log.Messages(Engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(log.ContainsPart("on Scoreboard has no model."));
}

TEST_F(ViewTest, AnEmptyViewWithoutContentRootLogsAnErrorAndRaisesNothing) {
    Object* object = Object::Create("Bare");
    object->SetActive(false);
    auto* view = object->AddComponent<NotingEmptyView<>>();
    object->SetActive(true);
    JournalEvents(*view, journal);
    Engine::LogCapture log;
    view->Open();
    view->Close();
    view->ResetView();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.Messages(Engine::LogType::Error).size(), 3u);
    EXPECT_TRUE(log.ContainsPart("on Bare has no ContentRoot."));
}

// The view fills the screen-sized canvas; its content is a full-size image.
class BlockerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        canvas = Engine::CreateUIObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        screen = Engine::CreateUIObject("Popup", canvas);
        screen->SetActive(false);
        Engine::RectTransform::Of(screen)->Stretch();
        view = Extensions::AddOnTemplate<NotingEmptyView<>>(*screen);
        Engine::RectTransform::Of(Content(*view))->Stretch();
        contentImage = Content(*view)->AddComponent<Engine::Image>();
    }

    static constexpr glm::vec2 Centre{540.0f, 960.0f};

    Object* canvas = nullptr;
    Object* screen = nullptr;
    NotingEmptyView<>* view = nullptr;
    Engine::Image* contentImage = nullptr;
};

TEST_F(BlockerTest, AForegroundBlockerWithAStandaloneEmptyViewIsOpenedAndClosedByInputLock) {
    view->CreateInputLock();
    Object* blocker = view->foregroundBlocker.Get();
    ASSERT_NE(blocker, nullptr);
    // The blocker's own view shows a full-size panel, hidden on the template.
    auto* blockerView = Extensions::AddOnTemplate<StandaloneEmptyView>(*blocker);
    blockerView->resetBeforeOpenCall = false;
    Object* panel = blockerView->ContentRoot.Get();
    Engine::RectTransform::Of(panel)->Stretch();
    Engine::Image* panelImage = panel->AddComponent<Engine::Image>();
    panel->SetActive(false);
    screen->SetActive(true);

    EXPECT_TRUE(blocker->ActiveSelf()) << "a blocker with a view is switched on at creation";
    EXPECT_FALSE(blocker->GetComponent<Engine::Image>()->raycastTarget);
    EXPECT_EQ(Engine::EventSystem::Raycast(Centre), contentImage);

    view->InputLock(true);
    EXPECT_TRUE(blockerView->IsOpen());
    EXPECT_EQ(Engine::EventSystem::Raycast(Centre), panelImage);

    view->InputLock(false);
    EXPECT_FALSE(blockerView->IsOpen());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Engine::EventSystem::Raycast(Centre), contentImage);
}

TEST_F(BlockerTest, APlainBackgroundBlockerIsSwitchedOnAndOff) {
    view->CreateBgLock();
    Object* blocker = view->backgroundBlocker.Get();
    ASSERT_NE(blocker, nullptr);
    EXPECT_EQ(screen->GetChild(0), blocker) << "behind the content";
    screen->SetActive(true);
    EXPECT_FALSE(blocker->ActiveSelf());

    view->BgLock(true);
    EXPECT_TRUE(blocker->ActiveSelf());
    view->BgLock(false);
    EXPECT_FALSE(blocker->ActiveSelf());
    view->InputLock(true); // no foreground blocker: nothing happens
    EXPECT_EQ(screen->ChildCount(), 2u);
}

TEST_F(BlockerTest, ALockPanelIsAnInvisibleFillPanelThatCatchesTouches) {
    view->CreateInputLock();
    Object* blocker = view->foregroundBlocker.Get();
    EXPECT_EQ(blocker->Name(), "LockOverlay");
    EXPECT_EQ(screen->GetChild(screen->ChildCount() - 1), blocker) << "in front of the content";
    EXPECT_FALSE(blocker->ActiveSelf());

    const auto* image = blocker->GetComponent<Engine::Image>();
    const auto* rect = Engine::RectTransform::Of(blocker);
    EXPECT_EQ(image->type, Engine::Image::Type::Sliced);
    EXPECT_TRUE(image->fillCenter);
    EXPECT_EQ(image->pixelsPerUnitMultiplier, 1.0f);
    EXPECT_EQ(image->color, Engine::Color(0.0f, 0.0f, 0.0f, 1.0f / 256.0f));
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(0.0f));
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0.0f));

    screen->SetActive(true);
    view->InputLock(true);
    EXPECT_EQ(Engine::EventSystem::Raycast(Centre), image);
}

TEST_F(ViewTest, AuthoringTakesOrCreatesTheNamedChildren) {
    Object* object = Engine::CreateUIObject("Screen");
    object->SetActive(false);
    Object* existing = Engine::CreateUIObject("Root", object);
    Engine::RectTransform::Of(existing)->localScale = glm::vec3(2.0f);
    Engine::RectTransform::Of(existing)->anchoredPosition = glm::vec2(30.0f, 40.0f);
    auto* view = Extensions::AddOnTemplate<NotingEmptyView<>>(*object);
    EXPECT_TRUE(view->resetBeforeOpenCall) << "the authoring reset hook";
    EXPECT_EQ(view->ContentRoot.Get(), existing);
    EXPECT_EQ(Engine::RectTransform::Of(existing)->localScale, glm::vec3(1.0f));
    EXPECT_EQ(Engine::RectTransform::Of(existing)->LocalPosition(), glm::vec3(0.0f));

    Object* fresh = Engine::CreateUIObject("Fresh");
    auto* other = Extensions::AddOnTemplate<NotingEmptyView<>>(*fresh);
    ASSERT_NE(other->ContentRoot.Get(), nullptr);
    EXPECT_EQ(other->ContentRoot->Name(), "Root");
    EXPECT_EQ(other->ContentRoot->Parent(), fresh);
    EXPECT_NE(Engine::RectTransform::Of(other->ContentRoot.Get()), nullptr);
}

TEST_F(ViewTest, BlockersOnAViewWithoutRectTransformOnlyWarn) {
    Object* object = Object::Create("World");
    object->SetActive(false);
    auto* view = object->AddComponent<NotingEmptyView<>>();
    Engine::LogCapture log;
    view->CreateBgLock();
    view->CreateInputLock();
    view->ValidateForegroundLock();
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"backgroundBlocker is ineffective in non canvas objects.",
                                        "foregroundBlocker is ineffective in non canvas objects.",
                                        "foregroundBlocker is ineffective in non canvas objects."}));
    EXPECT_FALSE(view->backgroundBlocker);
    EXPECT_EQ(object->ChildCount(), 0u);
}

TEST_F(ViewTest, FindInChildrenLooksAtDirectChildrenOnly) {
    Object* object = Object::Create("Screen");
    Object* first = Object::Create("Panel", object);
    Object::Create("Panel", object);
    Object::Create("Deep", first);
    auto* view = object->AddComponent<NotingEmptyView<>>();
    EXPECT_EQ(Extensions::FindInChildren(*view, "Panel"), first);
    EXPECT_EQ(Extensions::FindInChildren(*view, "Deep"), nullptr);
}

} // namespace
