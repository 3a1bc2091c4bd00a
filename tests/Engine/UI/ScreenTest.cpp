/*
 * Checks how the safe area relates to the screen size: it follows the size until one is set, then
 * stays fixed until the process state is reset.
 */
#include "Engine/UI/Screen.h"

#include <limits>

#include <gtest/gtest.h>

#include "Engine/Core/ProcessState.h"

namespace Engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // The screen state belongs to the process, so it is reset on both sides of a test to keep one
    // from leaking into the next.
    void SetUp() override { ProcessState::ResetAll(); }
    void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(ScreenTest, TheSafeAreaIsTheWholeScreenUntilSetAndFollowsItsSize) {
    EXPECT_EQ(Screen::SafeArea(), (Rect{{0.0f, 0.0f}, {Screen::DefaultWidth, Screen::DefaultHeight}}));
    Screen::SetSize(720.0f, 1280.0f);
    EXPECT_EQ(Screen::SafeArea(), (Rect{{0.0f, 0.0f}, {720.0f, 1280.0f}}));
}

TEST_F(ScreenTest, ASetSafeAreaHoldsUntilTheProcessReset) {
    const Rect notched{{0.0f, 48.0f}, {1080.0f, 1600.0f}};
    Screen::SetSafeArea(notched);
    Screen::SetSize(1080.0f, 2400.0f);
    EXPECT_EQ(Screen::SafeArea(), notched);

    ProcessState::ResetAll();
    EXPECT_EQ(Screen::SafeArea(), (Rect{{0.0f, 0.0f}, {Screen::DefaultWidth, Screen::DefaultHeight}}));
}

TEST_F(ScreenTest, UnusableSafeAreasAreRefused) {
    const Rect kept{{10.0f, 20.0f}, {500.0f, 900.0f}};
    Screen::SetSafeArea(kept);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const Rect& refused : {Rect{{0.0f, 0.0f}, {-1.0f, 100.0f}}, Rect{{0.0f, 0.0f}, {100.0f, -1.0f}},
                                Rect{{nan, 0.0f}, {100.0f, 100.0f}}, Rect{{0.0f, 0.0f}, {inf, 100.0f}}}) {
        Screen::SetSafeArea(refused);
        // A refused area leaves the last good one in place. NaN compares unequal to itself, so
        // storing it would fail here as well.
        EXPECT_EQ(Screen::SafeArea(), kept);
    }
}

} // namespace
} // namespace Engine
