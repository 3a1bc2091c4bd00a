/*
 * Checks when GlobalEventsManager raises its save event and how it reports the active UI and the
 * back key. The fixture boots the runtime, takes both manager instances and adds a listener that
 * counts saves. The tests then send pause, focus, quit or key signals through the engine and
 * compare the count, the log or the names received. Pause signals pass through PauseStateManager's
 * state, which is why a veto there also stops the save.
 */
#include "Foundation/Runtime/GlobalEventsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Support/RuntimeFixture.h"

namespace QuillmereGames {
namespace {

using LongshotTests::Line;

class GlobalEventsManagerTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The launch entries make both managers, as at start-up.
        Engine::Runtime::Boot(0);
        pause = PauseStateManager::Instance();
        events = GlobalEventsManager::Instance();
        // A failed ASSERT in SetUp makes the test framework skip the test body, so the tests can
        // use both pointers without checking them.
        ASSERT_NE(pause, nullptr);
        ASSERT_NE(events, nullptr);
        GlobalEventsManager::Save().Subscribe(Utilities::Delegate<void()>([this] { ++saves; }));
    }

    PauseStateManager* pause = nullptr;
    GlobalEventsManager* events = nullptr;
    int saves = 0;
};

TEST_F(GlobalEventsManagerTest, TheLaunchEntryMakesOneManagerKeptAcrossScenes) {
    EXPECT_EQ(events->GetObject()->Name(), "Global Events Manager");
    EXPECT_EQ(Engine::Object::FindObjectsOfType<GlobalEventsManager>().size(), 1u);
    EXPECT_EQ(saves, 0);
}

TEST_F(GlobalEventsManagerTest, ASecondLaunchEntryRunMakesNoSecondManager) {
    GlobalEventsManager::LaunchEntry();
    EXPECT_EQ(Engine::Object::FindObjectsOfType<GlobalEventsManager>().size(), 1u);
    // One pause must give one save; a second manager listening as well would raise the count to 2.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(saves, 1);
}

TEST_F(GlobalEventsManagerTest, AThrowingListenerDoesNotKeepTheOthersFromSaving) {
    int later = 0;
    // The fixture's counter was subscribed before this throwing listener and another is added
    // after it, so the test covers listeners on both sides. The exception's text must end up in
    // the log.
    GlobalEventsManager::Save().Subscribe(
        Utilities::Delegate<void()>([]() -> void { throw std::runtime_error("disk full"); }));
    GlobalEventsManager::Save().Subscribe(Utilities::Delegate<void()>([&] { ++later; }));
    Engine::LogCapture log;
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains("disk full"));
}

TEST_F(GlobalEventsManagerTest, PauseAndResumeSaveTwice) {
    Engine::Application::NotifyPause(true);
    // The resume is a change of state too, so the count goes from 1 to 2.
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(saves, 2);
}

TEST_F(GlobalEventsManagerTest, AFocusLossWhileAlreadyPausedSavesOnce) {
    Engine::Application::NotifyPause(true);
    // The game is already paused, so losing focus changes nothing and adds no save.
    Engine::Application::NotifyFocus(false);
    EXPECT_EQ(saves, 1);
}

TEST_F(GlobalEventsManagerTest, AVetoedPauseSavesNothing) {
    // The getter's false overrides the pause signal: the state does not change, and no save
    // follows.
    pause->SetExternalPauseStateGetter([] { return false; });
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(saves, 0);
}

TEST_F(GlobalEventsManagerTest, QuittingSavesEvenWithoutAPauseChange) {
    Engine::Application::Quit();
    EXPECT_EQ(saves, 1);
}

TEST_F(GlobalEventsManagerTest, ADestroyedManagerNoLongerSavesOnPause) {
    // Takes effect at once, before the pause signal on the next line. The events pointer must not
    // be used after this.
    Engine::Object::DestroyImmediate(events);
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(saves, 0);
}

TEST_F(GlobalEventsManagerTest, WritingActiveUiLogsTheName) {
    struct Case {
        const char* name;
        const char* line;
    };
    for (const auto& [name, line] :
         {Case{"WardellPopup", "Active UI is WardellPopup"}, Case{"", "There is no active UI."}}) {
        // A new capture in each pass keeps the first case's line out of the second's list. The
        // whole list is compared, so setting the name must log exactly one line.
        Engine::LogCapture log;
        GlobalEventsManager::ActiveUI(name);
        EXPECT_EQ(GlobalEventsManager::ActiveUI(), name);
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{Line(line)})) << name;
    }
}

TEST_F(GlobalEventsManagerTest, TheBackKeyNamesTheActiveUi) {
    std::vector<std::string> received;
    GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(
        Utilities::Delegate<void(const std::string&)>([&](const std::string& name) { received.push_back(name); }));
    // Set before the capture starts, so the line that this call logs is not among the entries
    // checked below.
    GlobalEventsManager::ActiveUI("PrivacyPolicyPopup");
    Engine::LogCapture log;
    Engine::Input::PressBackKey();
    // The key press is seen in the next frame, and the pressed flag lasts for that frame: it is
    // true after this step and false after the following one.
    Step();
    EXPECT_TRUE(events->IsBackButtonPressed());
    // The manager's own lines: the SDK bridges, started by the boot too, may write theirs meanwhile.
    std::vector<std::string> managerLines;
    for (const auto& entry : log.Entries()) {
        if (entry.tag == GlobalEventsManager::ClassName) {
            managerLines.push_back(entry.message);
        }
    }
    EXPECT_EQ(managerLines, (std::vector<std::string>{Line("Sending closing signal for PrivacyPolicyPopup")}));
    Step();
    EXPECT_FALSE(events->IsBackButtonPressed());
    // Compared after both steps, so one press must have sent the name once.
    EXPECT_EQ(received, (std::vector<std::string>{"PrivacyPolicyPopup"}));
}

TEST_F(GlobalEventsManagerTest, TheBackKeyWithoutActiveUiSendsAnEmptyName) {
    std::vector<std::string> received;
    GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Subscribe(
        Utilities::Delegate<void(const std::string&)>([&](const std::string& name) { received.push_back(name); }));
    Engine::Input::PressBackKey();
    Step();
    // With no UI active the signal is still sent, with an empty name; listeners must be ready for
    // that.
    EXPECT_EQ(received, (std::vector<std::string>{""}));
}

} // namespace
} // namespace QuillmereGames
