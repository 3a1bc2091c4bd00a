#include "Game/Levels/TutorialBrain.h"

#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Physics/Collider.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Screen.h"
#include "Game/Interface/InterfaceTexts.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/PointerUpHandler.h"
#include "Game/Shot/ShotFixture.h"
#include "Game/Startup/GameScenes.h"

namespace Kestrine {
namespace {

class TutorialBrainTest : public ShotFixture {
protected:
    void SetUp() override {
        ShotFixture::SetUp();
        ASSERT_TRUE(InterfaceTexts::Install({{"InGame_TapToZoom", "Tap to zoom"},
                                             {"InGame_DragAndAim", "Drag and aim"},
                                             {"InGame_ReleaseToShoot", "Release to shoot"}}));
    }

    /// The game scene's tutorial on level `level`, after its first frame.
    TutorialBrain* MakeTutorial(int level = 1) {
        LevelsBrain::LevelNumber(level);
        GameScenes::SetUpTutorial();
        Step();
        return Engine::Object::FindFirstObjectOfType<TutorialBrain>(true);
    }

    static bool HandShown(const TutorialBrain& tutorial) { return tutorial.fingerAnimator->GetObject()->ActiveSelf(); }
    static bool PathShown(const TutorialBrain& tutorial) { return tutorial.infinityImage->GetObject()->ActiveSelf(); }
    static const Engine::Label& Caption(const TutorialBrain& tutorial) { return *tutorial.tutorialText; }

    ScopeCamera* Scope() const { return cameras->_scopeCamera.Get(); }
};

TEST_F(TutorialBrainTest, LevelOneWalksStatesZeroToFiveThroughTheCharacterCamerasScopeAndShot) {
    RecordingAnimal* deer = Target({0.0f, 0.0f, 10.0f});
    // The arrival turns the view below the station's first animal, and the scope's sway moves it on:
    // a tall body stays under the cross without a drag.
    deer->GetObject()->GetComponentInChildren<Engine::BoxCollider>(true)->SetSize(glm::vec3(1.0f, 8.0f, 0.4f));
    TutorialBrain* tutorial = MakeTutorial();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(HandShown(*tutorial));
    EXPECT_FALSE(PathShown(*tutorial));
    // Out of sight until the scope is up: the cross would find it at once.
    deer->GetObject()->SetActive(false);

    character->OnCharacterArrivedStation();
    EXPECT_EQ(tutorial->tutorialCurrentState, 0);
    EXPECT_TRUE(tutorial->isTutorialStart);

    // The arrival ends in the character's camera, which is state 1.
    Frames(30);
    EXPECT_EQ(tutorial->tutorialCurrentState, 1);
    EXPECT_EQ(Caption(*tutorial).text, "Tap to zoom");
    EXPECT_TRUE(tutorial->fingerAnimator->GetBool(TutorialBrain::TapParameter));
    EXPECT_TRUE(Scope()->sniperButton->ActiveSelf());

    cameras->OnScopeCamera();
    EXPECT_EQ(tutorial->tutorialCurrentState, 2);
    EXPECT_EQ(Caption(*tutorial).text, "");
    EXPECT_FALSE(HandShown(*tutorial));

    // The overlay rises once the rig has arrived; its end is state 3.
    Frames(30);
    ASSERT_TRUE(ScopeCamera::isScopeReady);
    EXPECT_EQ(tutorial->tutorialCurrentState, 3);
    EXPECT_EQ(Caption(*tutorial).text, "Drag and aim");
    EXPECT_EQ(Caption(*tutorial).fontSize, 55);
    EXPECT_TRUE(HandShown(*tutorial));
    EXPECT_TRUE(PathShown(*tutorial));
    EXPECT_TRUE(tutorial->fingerAnimator->GetBool(TutorialBrain::DragParameter));

    // The cross finds the deer, loses it, finds it again.
    for (const bool seen : {true, false, true}) {
        deer->GetObject()->SetActive(seen);
        Step();
        EXPECT_EQ(tutorial->tutorialCurrentState, seen ? 4 : 3);
    }
    EXPECT_EQ(Caption(*tutorial).text, "Release to shoot");
    EXPECT_EQ(Caption(*tutorial).fontSize, 70);
    EXPECT_EQ(Caption(*tutorial).color.r, 0.0f);
    EXPECT_EQ(Caption(*tutorial).color.g, 1.0f);
    EXPECT_FALSE(PathShown(*tutorial));

    Release();
    EXPECT_EQ(tutorial->tutorialCurrentState, 5);
    EXPECT_FALSE(tutorial->GetObject()->ActiveSelf());
}

TEST_F(TutorialBrainTest, StateOneBeforeAnyArrivalOnlyResetsTheCaptionsColourAndSize) {
    TutorialBrain* tutorial = MakeTutorial();
    ASSERT_NE(tutorial, nullptr);
    tutorial->tutorialText->color = Engine::Color::Red();
    tutorial->tutorialText->fontSize = 20;
    const bool buttonBefore = Scope()->sniperButton->ActiveSelf();
    cameras->OnCharacterCamera();
    tutorial->JumpToState(1);
    EXPECT_EQ(Caption(*tutorial).color.b, 1.0f);
    EXPECT_EQ(Caption(*tutorial).color.g, 1.0f);
    EXPECT_EQ(Caption(*tutorial).fontSize, 65);
    EXPECT_EQ(Caption(*tutorial).text, "");
    EXPECT_FALSE(HandShown(*tutorial));
    EXPECT_FALSE(tutorial->fingerAnimator->GetBool(TutorialBrain::TapParameter));
    EXPECT_EQ(Scope()->sniperButton->ActiveSelf(), buttonBefore);
}

TEST_F(TutorialBrainTest, ALaterLevelRemovesTheTutorialAndCallersFindNone) {
    EXPECT_EQ(MakeTutorial(2), nullptr);

    // Still there on level 1, gone as level 2 starts: every caller then finds nothing to move.
    ASSERT_NE(MakeTutorial(1), nullptr);
    LevelsBrain::LevelNumber(2);
    LevelsBrain::OnLevelStarted.Raise();
    Step();
    EXPECT_EQ(TutorialBrain::Instance(), nullptr);
    LevelsBrain::LevelNumber(1);
    cameras->OnScopeCamera();
    character->OnCharacterArrivedStation();
    EXPECT_EQ(TutorialBrain::Instance(), nullptr);
}

TEST_F(TutorialBrainTest, AReleaseOnTheScopeButtonClearsTheHintsAndFiresNothing) {
    // Nothing in sight: a shot would still count, as a miss.
    TutorialBrain* tutorial = MakeTutorial();
    ASSERT_NE(tutorial, nullptr);
    tutorial->JumpToState(0);
    tutorial->JumpToState(3);
    ASSERT_TRUE(HandShown(*tutorial));
    Engine::Object* button = Scope()->sniperButton.Get();
    button->SetActive(true);
    button->GetComponent<Engine::Image>()->SetEnabled(true);
    ScopeCamera::isScopeReady = true;
    // The button's middle: anchors 0.7..0.95 across, 0.1..0.24 up.
    const glm::vec2 at(0.825f * Engine::Screen::Width(), 0.17f * Engine::Screen::Height());
    Engine::EventSystem::PointerDown(at);
    Step();
    EXPECT_TRUE(PointerUpHandler::isMouseEnter);
    Engine::EventSystem::PointerUp(at);
    Step();
    EXPECT_EQ(tutorial->tutorialCurrentState, 2);
    EXPECT_FALSE(HandShown(*tutorial));
    EXPECT_FALSE(PathShown(*tutorial));
    EXPECT_EQ(Caption(*tutorial).text, "");
    EXPECT_EQ(Shots(), 0);
}

} // namespace
} // namespace Kestrine
