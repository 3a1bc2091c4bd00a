/*
 * Boots a level and checks how the gameplay screen answers to events from the level, the
 * character, the shot and the armory. Play chooses the level, boots it and returns the screen that
 * LevelsBrain holds. The tests then raise the static events themselves instead of playing, and
 * read the resulting texts and active flags straight away, without stepping a frame.
 */
#include "Game/Interface/GameplayUIController.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/UI/Label.h"
#include "Game/Character/Character.h"
#include "Game/Interface/BulletUI.h"
#include "Game/Interface/InterfaceTexts.h"
#include "Game/Levels/LevelFixture.h"
#include "Game/Shot/SniperShoot.h"
#include "Meta/Armory/ArmoryController.h"

namespace Kestrine {
namespace {

class GameplayUIControllerTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The number takes the place of %x%, so level 3 reads "Level 3". The texts are installed
        // before Boot, as the level text is already filled when Boot returns.
        ASSERT_TRUE(InterfaceTexts::Install({{"InGame_Level", "Level %x%"}, {"InGame_Stage", "Stage %x%"}}));
    }

    /// The gameplay screen of level `level`, playing.
    static GameplayUIController* Play(int level) {
        // The number is set before Boot so that the chosen level is the one booted. Null means
        // that booting failed.
        LevelsBrain::LevelNumber(level);
        if (!Boot()) {
            return nullptr;
        }
        return LevelsBrain::gameplayUIController.Get();
    }
};

TEST_F(GameplayUIControllerTest, TheSettingsButtonIsHiddenFromTheStartOfLevelOneOnly) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        // Each pass gets a fresh runtime. The framework has already called SetUp once and will
        // call TearDown at the end, so tearing down first keeps the pairs balanced.
        TearDown();
        SetUp();
        GameplayUIController* screen = Play(level);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->settingsButton->ActiveSelf(), level != 1);
        LevelsBrain::OnLevelFinished.Raise();
        EXPECT_FALSE(screen->settingsButton->ActiveSelf());
    }
}

TEST_F(GameplayUIControllerTest, TheLevelAndStageTextsNameTheLevelTheNextStationAndTheCount) {
    GameplayUIController* screen = Play(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelText->text, "Level 3");
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // With four stations and index 2 the text is "Stage 2/3": the index is shown as it is, and the
    // total is one less than the number of stations. Both are set before the event, which is when
    // the text is refreshed.
    manager->stationDatas.resize(4);
    manager->stationIndex = 2;
    Character::OnLeaveStationMove.Raise();
    EXPECT_EQ(screen->levelStageText->text, "Stage 2/3");

    // The jeep hides the level text's holder.
    LevelsBrain::OnLevelTextEnable.Raise(false);
    EXPECT_FALSE(screen->levelText->GetObject()->Parent()->ActiveSelf());
}

TEST_F(GameplayUIControllerTest, TheDistanceReadsMetresAndHidesWithNothingUnderTheCross) {
    GameplayUIController* screen = Play(2);
    ASSERT_NE(screen, nullptr);
    const struct {
        bool isOn;
        int distance;
        bool shown;
        const char* text;
    } cases[] = {{true, 0, true, "0 m"}, {true, 48, true, "48 m"}, {false, 48, false, "48 m"}};
    // Visibility follows the flag and not the distance, so 0 m is still shown, and the hidden
    // label still reads "48 m".
    for (const auto& c : cases) {
        LevelsBrain::OnUpdateDistance.Raise(c.isOn, c.distance);
        EXPECT_EQ(screen->distanceText->GetObject()->ActiveSelf(), c.shown) << c.distance;
        EXPECT_EQ(screen->distanceText->text, c.text);
    }
}

TEST_F(GameplayUIControllerTest, TheArmoryHidesTheInterfaceWhileOpenAndTheFlightHidesSettings) {
    GameplayUIController* screen = Play(2);
    ASSERT_NE(screen, nullptr);
    Engine::Object* shown = screen->GetObject()->GetChild(0);
    // The interface hides on opening and returns on closing although the two events carry
    // different flags, so the flag does not decide it.
    ArmoryController::OnStoreOpened().Raise(false);
    EXPECT_FALSE(shown->ActiveSelf());
    ArmoryController::OnStoreClosed().Raise(true);
    EXPECT_TRUE(shown->ActiveSelf());

    ASSERT_TRUE(screen->settingsButton->ActiveSelf());
    SniperShoot::OnSlowmotionExecuted.Raise();
    EXPECT_FALSE(screen->settingsButton->ActiveSelf());
    // The flight starts through an event but ends through this direct call, which brings the
    // settings button back.
    screen->OnBulletCameraEnded();
    EXPECT_TRUE(screen->settingsButton->ActiveSelf());
}

TEST_F(GameplayUIControllerTest, TheBulletCounterShowsTheBulletsLeftAtStartAndAfterEveryShot) {
    GameplayUIController* screen = Play(2);
    ASSERT_NE(screen, nullptr);
    auto* counter = screen->GetObject()->GetComponentInChildren<BulletUI>(true);
    ASSERT_NE(counter, nullptr);
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    EXPECT_EQ(counter->bulletText->text, std::to_string(manager->bulletCount));
    const int before = manager->bulletCount;
    // The test needs a bullet to spend; with none, the expected count would be negative.
    ASSERT_GT(before, 0);
    // One event both lowers the manager's count and refreshes the text. The text must end up with
    // the lowered number, so refreshing before the count drops would show one bullet too many.
    SniperShoot::OnPlayerShoot.Raise();
    EXPECT_EQ(manager->bulletCount, before - 1);
    EXPECT_EQ(counter->bulletText->text, std::to_string(before - 1));
}

} // namespace
} // namespace Kestrine
