/*
 * Runs the demo scene through its buttons and checks which screens are mounted, open or gone.
 * DemoUIManagerTest seeds the random source, registers the prototypes and instantiates the scene,
 * which already holds one screen; the new copy is mounted by a button press. Opening and closing
 * take frames, so tests poll for the result, while mounting shows at once. DemoLaunchTest
 * registers nothing by hand and boots the runtime to see that a launch entry does it in time.
 */
#include "UI/Demo/DemoUIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/RectTransform.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"
#include "UI/Demo/DemoPrototypes.h"
#include "UI/Framework/CurveScaleView.h"

namespace QuillmereGames::RavenskCore::Demo {
namespace {

constexpr std::uint64_t kSeed = 2024;

class DemoUIManagerTest : public RuntimeFixture {
protected:
    // Order matters: the seed and the log capture come before the scene, so that the gold draw is
    // repeatable and the update messages are caught, and the prototypes must be registered before
    // one can be instantiated.
    void SetUp() override {
        RuntimeFixture::SetUp();
        Engine::Random::SetSeed(kSeed);
        log = std::make_unique<Engine::LogCapture>();
        DemoPrototypes::Register();
        manager = Engine::Prototypes::Instantiate<DemoUIManager>(DemoPrototypes::Scene);
        ASSERT_NE(manager, nullptr);
        current = manager->_currentWin.Get();
        ASSERT_NE(current, nullptr);
    }

    void TearDown() override {
        log.reset();
        RuntimeFixture::TearDown();
    }

    // The ASSERT leaves just this helper, not the calling test; the failure is still recorded.
    void Press(const Engine::Handle<Engine::Button>& button) {
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->Click());
    }

    /// Frames until the screen's view is open (at most 2 s).
    static bool OpenSoon(DemoWinController* screen) {
        // Gives false when the frame limit is reached first, which is why callers assert the
        // result.
        return Engine::Runtime::RunUntil([&] { return screen->View()->IsOpen(); }, 120);
    }

    std::unique_ptr<Engine::LogCapture> log;
    DemoUIManager* manager = nullptr;
    // A plain pointer, not cleared when the screen is destroyed; tests that unmount a screen watch
    // it through a Handle.
    DemoWinController* current = nullptr;
};

TEST_F(DemoUIManagerTest, TheFirstScreenShowsLevel24AndItsGold) {
    Press(manager->_openCurrentButton);
    ASSERT_TRUE(OpenSoon(current));

    DemoWinView* view = current->View();
    EXPECT_EQ(view->TitleText->text, "Level 24");
    const int gold = std::stoi(view->CurrentGoldText->text);
    EXPECT_GE(gold, 100);
    EXPECT_LE(gold, 1099);
    Engine::RandomSource same(kSeed);
    // A second source with the same seed repeats the first draw. Range excludes its upper end, so
    // the gold runs from 100 to 1099.
    EXPECT_EQ(gold, 100 + same.Range(0, 1000));
    EXPECT_TRUE(log->Contains("Level Updated to 24"));
    EXPECT_TRUE(log->Contains("Gold Updated to " + std::to_string(gold)));
}

TEST_F(DemoUIManagerTest, TheScreenInTheSceneIsNotFoundByType) {
    // The scene's screen is entered under the name "OldWin". A search without a name misses it,
    // while FindAll goes by type alone and counts it.
    EXPECT_EQ(manager->FindFirst<DemoWinController>(), nullptr);
    EXPECT_EQ(manager->FindFirst<DemoWinController>("OldWin"), current);
    EXPECT_FALSE(manager->IsAny<DemoWinController>());
    EXPECT_EQ(manager->FindAll<DemoWinController>().size(), 1u);
    EXPECT_EQ(Ravensk::Instance(), manager);
}

TEST_F(DemoUIManagerTest, MountingNewTwiceGivesOneCopy) {
    Press(manager->_mountNewButton);
    DemoWinController* first = manager->_newWin.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetObject()->ActiveSelf());
    EXPECT_EQ(first->GetObject()->Parent(), manager->defaultRoot.Get());

    Press(manager->_mountNewButton);
    // The second press keeps the same object and leaves a single entry, so the state of a mounted
    // screen is not lost.
    EXPECT_EQ(manager->_newWin.Get(), first);
    EXPECT_EQ(manager->EntryCount("DemoWinController"), 1u);

    Press(manager->_openNewButton);
    ASSERT_TRUE(OpenSoon(first));
    EXPECT_EQ(first->View()->TitleText->text, "Level 25");
}

TEST_F(DemoUIManagerTest, UnmountingTheCurrentScreenDestroysIt) {
    // A Handle turns false once its object is destroyed, so it can be tested after the unmount
    // where `current` could not.
    const Engine::Handle<DemoWinController> screen(current);
    Press(manager->_unmountCurrentButton);
    EXPECT_FALSE(manager->_currentCtrlOperationsContainer->ActiveSelf());
    EXPECT_FALSE(manager->IsAny("OldWin"));
    // The entry is already gone right after the press; the object itself is checked after a frame
    // has passed.
    Step();
    EXPECT_FALSE(screen);

    // The buttons for it do nothing now.
    manager->_openCurrentButton->GetObject()->Parent()->SetActive(true);
    // Press expects the click to be accepted, so the handlers do run here and have to cope with
    // the missing screen.
    Press(manager->_openCurrentButton);
    Press(manager->_closeCurrentButton);
    Step();
}

TEST_F(DemoUIManagerTest, TheNewCopyOpensClosesAndUnmounts) {
    Press(manager->_openNewButton);
    Press(manager->_closeNewButton);
    Press(manager->_unmountNewButton);
    EXPECT_FALSE(manager->_newWin) << "nothing mounted yet: the buttons do nothing";

    Press(manager->_mountNewButton);
    const Engine::Handle<DemoWinController> copy(manager->_newWin.Get());
    Press(manager->_openNewButton);
    ASSERT_TRUE(OpenSoon(copy.Get()));
    Press(manager->_closeNewButton);
    // Closing is animated: the view still counts as open until its close has finished, so this
    // waits before the unmount.
    EXPECT_TRUE(Engine::Runtime::RunUntil([&] { return !copy->View()->IsOpen(); }, 120));

    Press(manager->_unmountNewButton);
    Step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(manager->IsAny<DemoWinController>());
}

TEST_F(DemoUIManagerTest, TheCloseButtonClosesTheScreenAndTheBadgeFollows) {
    Press(manager->_openCurrentButton);
    ASSERT_TRUE(OpenSoon(current));
    DemoWinView* view = current->View();
    ASSERT_EQ(view->subviews.size(), 1u);
    auto* badge = dynamic_cast<CurveScaleView<>*>(view->subviews[0].Get());
    ASSERT_NE(badge, nullptr);
    // The badge has an opening of its own and may finish after the screen, so it is awaited
    // separately.
    ASSERT_TRUE(Engine::Runtime::RunUntil([&] { return badge->IsOpen(); }, 60));
    EXPECT_EQ(Engine::RectTransform::Of(badge->ContentRoot.Get())->localScale, glm::vec3(1.0f, 1.0f, 0.0f));

    Press(view->_closeButton);
    // The screen is closing from the click on, but its badge follows when the animator enters the
    // close state, which takes one frame.
    EXPECT_TRUE(view->IsClosing());
    EXPECT_FALSE(badge->IsClosing());
    Step(); // the close state begins
    EXPECT_TRUE(badge->IsClosing()) << "the badge closes as the screen begins closing";
    EXPECT_TRUE(Engine::Runtime::RunUntil([&] { return !view->IsOpen() && !badge->IsOpen(); }, 120));
    EXPECT_FALSE(badge->ContentRoot->ActiveSelf());

    // Closed, the view's handlers are off: the button no longer reaches the screen.
    Press(manager->_openCurrentButton);
    ASSERT_TRUE(OpenSoon(current));
    EXPECT_EQ(view->TitleText->text, "Level 24") << "the same screen, not a new one";
}

class DemoLaunchTest : public RuntimeFixture {
protected:
    void TearDown() override {
        // The runtime goes first, then the preferences, then the folder path. `data` is a member
        // and lives until after TearDown, so the folder still exists while the preferences close.
        RuntimeFixture::TearDown();
        Engine::Preferences::Close();
        Engine::DataFolder::Reset();
    }
    Testing::TempFolder data;
};

TEST_F(DemoLaunchTest, ALaunchEntryRegistersThePrototypesBeforeTheFirstScene) {
    Engine::DataFolder::SetPath(data.Path());
    bool templatesThere = false;
    // The scene's builder looks for both templates at the moment the scene is built; a check after
    // Boot could not tell whether they were there in time.
    Engine::SceneManager::Register(0, "Demo", [&] {
        templatesThere = Engine::Prototypes::Provides<DemoWinController>("Ravensk/DemoWinController") &&
                         Engine::Prototypes::Provides<DemoUIManager>("RavenskDemo/DemoScene");
    });
    ASSERT_TRUE(Engine::Runtime::Boot(0));
    Step();
    EXPECT_TRUE(Engine::Launch::HasRun(DemoPrototypes::LaunchEntryName));
    EXPECT_TRUE(templatesThere);
}

} // namespace
} // namespace QuillmereGames::RavenskCore::Demo
