/*
 * Checks the process-wide application state, meaning pause, focus, quit and frame pacing, and how
 * its changes are announced. A Notify call or Quit updates the state, then tells components on
 * active objects, then raises the matching event. The state and the subscriptions are static and
 * shared, so they last until the process reset clears them. Tests collect what was heard in one
 * list, which makes the order between components and events visible.
 */
#include "Engine/Core/Application.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Writes to a list owned by the test, so several listeners can share one record. The list has to
// outlive the component.
struct Listener : Component {
    std::vector<std::string>* out;
    explicit Listener(std::vector<std::string>* list) : out(list) {}
    void OnApplicationPause(bool paused) override { out->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { out->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { out->push_back("quit"); }
};

} // namespace

class ApplicationTest : public RuntimeFixture {};

// Each notification is heard twice before its event, once by the active and once by the disabled
// component: disabling a component does not silence it, while deactivating its object does. The
// second Quit adds nothing.
TEST_F(ApplicationTest, NotificationsReachComponentsOfActiveObjectsThenTheEvents) {
    std::vector<std::string> heard;
    Object::Create("active")->AddComponent<Listener>(&heard);
    auto* disabled = Object::Create("disabled")->AddComponent<Listener>(&heard);
    disabled->SetEnabled(false);
    auto* inactive = Object::Create("inactive");
    inactive->AddComponent<Listener>(&heard);
    inactive->SetActive(false);
    Application::PauseChanged().Subscribe(
        [&](bool paused) { heard.push_back(paused ? "event pause" : "event resume"); });
    Application::FocusChanged().Subscribe(
        [&](bool focused) { heard.push_back(focused ? "event focus" : "event blur"); });
    Application::Quitting().Subscribe([&] { heard.push_back("event quit"); });

    Application::NotifyPause(true);
    EXPECT_TRUE(Application::IsPaused());
    Application::NotifyFocus(false);
    EXPECT_FALSE(Application::IsFocused());
    Application::NotifyPause(false);
    Application::Quit();
    Application::Quit();

    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "pause", "event pause", "blur", "blur", "event blur", "resume",
                                               "resume", "event resume", "quit", "quit", "event quit"}));
}

TEST_F(ApplicationTest, StartsResumedAndFocused) {
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsQuitting());
}

// Telling the same pause state twice is not filtered, so A and B each hear it again. Pause and
// focus subscribers stay separate.
TEST_F(ApplicationTest, SubscribersHearTheirOwnKindInOrderIncludingRepeats) {
    std::vector<std::string> heard;
    Application::PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused ? "A paused" : "A resumed"); });
    Application::FocusChanged().Subscribe([&](bool focus) { heard.push_back(focus ? "focus" : "no focus"); });
    Application::PauseChanged().Subscribe([&](bool paused) { heard.push_back(paused ? "B paused" : "B resumed"); });

    Application::NotifyPause(true);
    Application::NotifyFocus(false);
    Application::NotifyPause(true);

    EXPECT_EQ(heard, (std::vector<std::string>{"A paused", "B paused", "no focus", "A paused", "B paused"}));
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Application::IsFocused());
}

TEST_F(ApplicationTest, UnsubscribedListenersHearNothingEvenWhenRemovedDuringANotification) {
    int first = 0;
    int second = 0;
    // Captured by reference because the first handler is created before the second subscription
    // has an id.
    Event<bool>::SubscriptionId secondId = 0;
    Application::PauseChanged().Subscribe([&](bool) {
        ++first;
        // Runs before the second handler's turn in the same notification, which must then skip it.
        // In the next notification the id is already gone and the call changes nothing.
        Application::PauseChanged().Unsubscribe(secondId);
    });
    secondId = Application::PauseChanged().Subscribe([&](bool) { ++second; });
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

TEST_F(ApplicationTest, AListenerMayUnsubscribeItselfWhileCalled) {
    int heard = 0;
    // The handler reads this by reference when called, by which time it holds the real id.
    Event<bool>::SubscriptionId id = 0;
    id = Application::FocusChanged().Subscribe([&](bool) {
        ++heard;
        Application::FocusChanged().Unsubscribe(id);
    });
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Application::FocusChanged().Count(), 0u);
}

TEST_F(ApplicationTest, TheProcessResetForgetsListenersAndState) {
    int heard = 0;
    Application::FocusChanged().Subscribe([&](bool) { ++heard; });
    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::Quit();
    ProcessState::ResetAll();
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    EXPECT_FALSE(Application::IsQuitting());
    Application::NotifyFocus(false);
    // The count stays at the one call from before the reset, although focus was notified again.
    EXPECT_EQ(heard, 1);
}

TEST_F(ApplicationTest, PacingSettingsHoldUntilTheProcessReset) {
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::VSyncCount(), 0);
    Application::SetTargetFrameRate(60);
    Application::SetVSyncCount(2);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_EQ(Application::VSyncCount(), 2);
    // A negative count is stored as zero, which means no vertical sync.
    Application::SetVSyncCount(-3);
    EXPECT_EQ(Application::VSyncCount(), 0);
    ProcessState::ResetAll();
    EXPECT_EQ(Application::TargetFrameRate(), -1);
    EXPECT_EQ(Application::VSyncCount(), 0);
}

TEST_F(ApplicationTest, FrameIntervalFollowsVSyncThenTargetThenTheDefault) {
    struct Case {
        int vSync;
        int target;
        double refresh;
        double interval;
    };
    // A vertical sync count above zero wins and gives count / refresh, so 2 at 60 Hz is 2/60 s,
    // and 1 at 120 Hz is 1/120 s despite the target of 30. With a refresh rate of zero, 60 is used
    // instead. Without vertical sync a positive target gives 1 / target, and a target of -1 or 0
    // falls back to 1/30 s.
    const Case cases[] = {
        {0, -1, 60.0, 1.0 / 30.0}, {0, 60, 60.0, 1.0 / 60.0}, {1, 30, 120.0, 1.0 / 120.0},
        {2, -1, 60.0, 2.0 / 60.0}, {1, -1, 0.0, 1.0 / 60.0},  {0, 0, 90.0, 1.0 / 30.0},
    };
    for (const auto& c : cases) {
        Application::SetVSyncCount(c.vSync);
        Application::SetTargetFrameRate(c.target);
        EXPECT_DOUBLE_EQ(Application::FrameInterval(c.refresh), c.interval)
            << "vsync " << c.vSync << " target " << c.target << " refresh " << c.refresh;
    }
}
