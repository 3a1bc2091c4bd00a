/*
 * Checks the process-wide pause and focus state and the listeners told about it. The tests call
 * the Notify functions directly, standing in for the platform, and then compare what the listeners
 * heard with what the state queries return.
 */
#include "Engine/Device/ApplicationLifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/ProcessState.h"

namespace Engine {
namespace {

class ApplicationLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { ProcessState::ResetAll(); }
    // Listeners capture a test's locals by reference, so they are dropped before another test can
    // notify them.
    void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(ApplicationLifecycleTest, StartsResumedAndFocused) {
    EXPECT_FALSE(ApplicationLifecycle::IsPaused());
    EXPECT_TRUE(ApplicationLifecycle::HasFocus());
}

TEST_F(ApplicationLifecycleTest, ListenersHearTheirOwnKindInOrderIncludingRepeats) {
    std::vector<std::string> heard;
    ApplicationLifecycle::AddPauseListener([&](bool paused) { heard.push_back(paused ? "A paused" : "A resumed"); });
    ApplicationLifecycle::AddFocusListener([&](bool focus) { heard.push_back(focus ? "focus" : "no focus"); });
    ApplicationLifecycle::AddPauseListener([&](bool paused) { heard.push_back(paused ? "B paused" : "B resumed"); });

    ApplicationLifecycle::NotifyPause(true);
    ApplicationLifecycle::NotifyFocus(false);
    ApplicationLifecycle::NotifyPause(true);

    // Listeners of one kind are called in the order they were added. The second pause is reported
    // again although the state was already paused.
    EXPECT_EQ(heard, (std::vector<std::string>{"A paused", "B paused", "no focus", "A paused", "B paused"}));
    EXPECT_TRUE(ApplicationLifecycle::IsPaused());
    EXPECT_FALSE(ApplicationLifecycle::HasFocus());
}

TEST_F(ApplicationLifecycleTest, RemovedListenersHearNothingEvenWhenRemovedDuringANotification) {
    int first = 0;
    int second = 0;
    // Declared ahead of both listeners and captured by reference, because the first is registered
    // before the second one's token exists.
    std::uint64_t secondToken = 0;
    ApplicationLifecycle::AddPauseListener([&](bool) {
        ++first;
        ApplicationLifecycle::RemoveListener(secondToken);
    });
    secondToken = ApplicationLifecycle::AddPauseListener([&](bool) { ++second; });
    ApplicationLifecycle::NotifyPause(true);
    ApplicationLifecycle::NotifyPause(false);
    EXPECT_EQ(first, 2);
    // The second listener is removed during the first notification before its turn comes, so it is
    // never called. The next notification removes the same token again, which must do no harm.
    EXPECT_EQ(second, 0);
}

TEST_F(ApplicationLifecycleTest, ResetForgetsListenersAndState) {
    int heard = 0;
    ApplicationLifecycle::AddFocusListener([&](bool) { ++heard; });
    ApplicationLifecycle::NotifyFocus(false);
    ProcessState::ResetAll();
    // Nobody hears this one, but it clears the focus again, so the final check shows that a reset
    // restores the state as well as dropping listeners.
    ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(heard, 1);
    ProcessState::ResetAll();
    EXPECT_TRUE(ApplicationLifecycle::HasFocus());
}

} // namespace
} // namespace Engine
