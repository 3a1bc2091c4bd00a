/*
 * Checks how a controller's Open, Close, ResetController and unmount act on its object, its view
 * and the registry. Tests mount a screen from a template registered in SetUp, drive it by hand and
 * read the outcome from the journal, from handles and from the count kept by SlowScreen.
 * Destruction is deferred, so a registry entry is gone right after an unmount, while the object
 * goes at the next Step. For screens with a SlowView the test decides when a transition ends,
 * which separates closing from closed.
 */
#include "UI/Framework/Controller.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Device/DeviceLog.h"
#include "FrameworkTestTypes.h"
#include "Support/RuntimeFixture.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/Ravensk.h"

namespace {

using namespace LongshotTests::Framework;
using Engine::Handle;
using Engine::Object;
using QuillmereGames::RavenskCore::BaseModel;
using QuillmereGames::RavenskCore::Controller;
using QuillmereGames::RavenskCore::Ravensk;
namespace Extensions = QuillmereGames::RavenskCore::Extensions;

class ControllerTest : public RuntimeFixture {
protected:
    // The base set-up comes first because the canvas, templates and registry below are made in the
    // runtime it prepares. The journal pointer and the destroyed count are static, so they carry
    // over between tests unless set here.
    void SetUp() override {
        RuntimeFixture::SetUp();
        PlainScreen::journal = &journal;
        SlowScreen::destroyed = 0;
        Engine::CreateUIObject("Canvas")->SetTag("UIRoot");
        RegisterTemplate<PlainScreen>("Ravensk/PlainScreen");
        RegisterTemplate<SlowScreen>("Ravensk/SlowScreen");
        registry = Ravensk::Instance();
    }
    // Clears the static pointer before the base tears down, so a hook that runs during that finds
    // null and writes nothing.
    void TearDown() override {
        PlainScreen::journal = nullptr;
        RuntimeFixture::TearDown();
    }

    /// A mounted SlowScreen, activated and opened as a screen opens itself.
    SlowScreen* OpenSlowScreen() {
        SlowScreen* screen = registry->Mount<SlowScreen>();
        screen->GetObject()->SetActive(true);
        screen->Open();
        // Subscribed after Open, so OpenBegin does not reach the journal, which is still empty on
        // return.
        JournalEvents(*screen->View(), journal);
        return screen;
    }

    Journal journal;
    Ravensk* registry = nullptr;
};

TEST_F(ControllerTest, TheCreationHookInitializesThenAddsHandlersAndDestructionRemovesThem) {
    PlainScreen* screen = registry->Mount<PlainScreen>();
    Extensions::Unmount(screen);
    EXPECT_EQ(journal, (Journal{"PlainScreen.Initialize", "PlainScreen.AddHandlers"}));
    Step();
    EXPECT_EQ(journal.back(), "PlainScreen.RemoveHandlers");
}

TEST_F(ControllerTest, APlainControllerOpensAndClosesItsObjectAndStaysMounted) {
    PlainScreen* screen = registry->Mount<PlainScreen>();
    screen->Open();
    EXPECT_TRUE(screen->GetObject()->ActiveSelf());
    screen->Close();
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), screen);
    screen->Open();
    screen->ResetController();
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
}

TEST_F(ControllerTest, APlainControllerSetToUnmountOnCloseIsUnmountedByClose) {
    PlainScreen* screen = registry->Mount<PlainScreen>();
    // After destruction the raw pointer dangles; the handle turns false instead and can still be
    // asked.
    const Handle<PlainScreen> handle(screen);
    screen->SetToUnmountOnClose = true;
    screen->Open();
    screen->Close();
    EXPECT_EQ(registry->FindFirst<PlainScreen>(), nullptr);
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(ControllerTest, AViewControllerOpensTheViewButLeavesTheObjectToTheScreen) {
    SlowScreen* screen = registry->Mount<SlowScreen>();
    screen->Open();
    EXPECT_TRUE(screen->View()->IsOpening());
    // Mount hands over an inactive copy, and with a view Open leaves that alone, unlike the plain
    // controller above.
    EXPECT_FALSE(screen->GetObject()->ActiveSelf());
    screen->View()->FinishOpen();
    screen->ResetController();
    EXPECT_FALSE(screen->View()->IsOpen());
}

TEST_F(ControllerTest, UnmountOnCloseWhileTheViewIsStillOpeningDestroysAtOnceWithoutCloseEvents) {
    SlowScreen* screen = OpenSlowScreen();
    const Handle<SlowScreen> handle(screen);
    screen->SetToUnmountOnClose = true;
    // FinishOpen was not called, so there is no finished opening to close and the unmount happens
    // inside this call.
    screen->Close();
    EXPECT_FALSE(registry->IsAny());
    EXPECT_TRUE(journal.empty()) << "the view is not asked to close";
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(SlowScreen::destroyed, 1);
}

TEST_F(ControllerTest, UnmountOnCloseOfAnOpenViewWaitsForTheCloseToEnd) {
    SlowScreen* screen = OpenSlowScreen();
    const Handle<SlowScreen> handle(screen);
    SlowView* view = screen->View();
    view->FinishOpen();
    screen->SetToUnmountOnClose = true;
    // The view is open, so the unmount is subscribed to OnCloseEnd, and a Step without FinishClose
    // leaves the screen alive.
    screen->Close();
    Step();
    EXPECT_TRUE(handle) << "still closing";
    EXPECT_EQ(registry->FindFirst<SlowScreen>(), screen);

    // An Open cuts the close short: its end never comes, so neither does the unmount.
    screen->Open();
    // This end is ignored, as the view is opening by now. FinishOpen then matters: without it the
    // next Close would meet an opening view and destroy at once.
    view->FinishClose();
    view->FinishOpen();
    Step();
    EXPECT_TRUE(handle);

    screen->Close();
    view->FinishClose();
    EXPECT_FALSE(registry->IsAny());
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(SlowScreen::destroyed, 1);
}

TEST_F(ControllerTest, ClosingTwiceWhileClosingUnmountsOnce) {
    SlowScreen* screen = OpenSlowScreen();
    const Handle<SlowScreen> handle(screen);
    screen->View()->FinishOpen();
    screen->SetToUnmountOnClose = true;
    Engine::LogCapture log;
    screen->Close();
    screen->Close();
    EXPECT_EQ(screen->View()->OnCloseEnd.SubscriberCount(), 3u) << "the journal's and two unmount callbacks";
    // Both callbacks run on this one event, yet the second finds nothing more to do: one
    // destruction and no error logged.
    screen->View()->FinishClose();
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(SlowScreen::destroyed, 1);
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

class TallyModel : public BaseModel {
public:
    static inline int made = 0;
    TallyModel() { ++made; }

protected:
    void Initialize() override { Set("Tally", 0); }
};

class TallyView : public NotingEmptyView<TallyModel> {};

class TallyScreen : public Controller<TallyView, TallyModel> {
public:
    static constexpr std::string_view ClassName = "TallyScreen";

protected:
    void AddHandlers() override {}
};

TEST_F(ControllerTest, TheModelIsMadeAtTheFirstReadAndHandedToTheView) {
    TallyModel::made = 0;
    Object* object = Engine::CreateUIObject("Tally");
    object->SetActive(false);
    auto* screen = object->AddComponent<TallyScreen>();
    auto* view = Extensions::AddOnTemplate<TallyView>(*object);
    screen->view = view;
    EXPECT_EQ(view->Model(), nullptr);

    TallyModel* model = screen->Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(view->Model(), model);
    object->SetActive(true);
    screen->Open();
    EXPECT_EQ(screen->Model(), model);
    // Counted before the replacement below, whose constructor raises it to 2.
    EXPECT_EQ(TallyModel::made, 1);
    EXPECT_TRUE(model->IsBound()) << "the view binds it when it opens";

    auto replacement = std::make_shared<TallyModel>();
    screen->Model(replacement);
    EXPECT_EQ(view->Model(), replacement.get());
}

TEST_F(ControllerTest, AControllerWithoutItsViewLogsAndChangesNothing) {
    Object* object = Engine::CreateUIObject("Lonely");
    auto* screen = object->AddComponent<SlowScreen>();
    Engine::LogCapture log;
    screen->Open();
    // Set to show that Close still stops at the missing view. Open, Close and ResetController log
    // one line apiece, which makes 3.
    screen->SetToUnmountOnClose = true;
    screen->Close();
    screen->ResetController();
    EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>(3, "SlowScreen on Lonely has no view."));
    EXPECT_TRUE(object->ActiveSelf());
}

} // namespace
