/*
 * Checks the hawk button on the gameplay screen that booting a level produces, not on one
 * assembled by the test. Play sets the level number before Boot, then reaches the button through
 * the static screen handle in LevelsBrain and gives null when either step fails, so callers assert
 * on it first.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Time.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Label.h"
#include "Game/Animals/EagleButtonController.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Interface/InterfaceTexts.h"
#include "Game/Levels/LevelFixture.h"

namespace Kestrine {
namespace {

class EagleScreenTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        ASSERT_TRUE(InterfaceTexts::Install({{"InGame_LevelLeft", "Levels left: %x%"}}));
    }

    static EagleButtonController* Play(int level) {
        LevelsBrain::LevelNumber(level);
        if (!Boot()) {
            return nullptr;
        }
        GameplayUIController* screen = LevelsBrain::gameplayUIController.Get();
        return screen != nullptr ? screen->eagleButton.Get() : nullptr;
    }
};

TEST_F(EagleScreenTest, TheGameplayScreenCarriesTheCooldownAcrossLevelsInCurrentTime) {
    Engine::Preferences::SetInt("hawk_tutorial", 1);
    Engine::Preferences::SetFloat("currentTime", 7.0f);
    EagleButtonController* hawk = Play(10);
    ASSERT_NE(hawk, nullptr);
    EXPECT_EQ(hawk->currentTime, 7.0f);
    EXPECT_FALSE(hawk->isTimeReady);
    // The label shows what is left while currentTime counts up: 120 - 7 = 113.
    EXPECT_EQ(hawk->timerText->text, "113");
    EXPECT_EQ(hawk->canvasGroup->alpha, 1.0f);

    for (int quarter = 0; quarter < 8; ++quarter) {
        Step(0.25);
    }
    // Eight steps of 0.25 s add 2 s to the stored 7, so 9 must be in the preferences once the
    // canvas is gone.
    LevelsBrain::RemoveGameplayCanvas();

    EXPECT_EQ(Engine::Preferences::GetFloat("currentTime"), 9.0f);
}

TEST_F(EagleScreenTest, OnLevelFourTheScreensButtonShowsTheLockWithOneLevelLeft) {
    EagleButtonController* hawk = Play(4);
    ASSERT_NE(hawk, nullptr);
    EXPECT_TRUE(hawk->lockParent->ActiveSelf());
    EXPECT_EQ(hawk->lockerText->text, "Levels left: 1");
    EXPECT_FALSE(hawk->isTimeReady);
}

} // namespace
} // namespace Kestrine
