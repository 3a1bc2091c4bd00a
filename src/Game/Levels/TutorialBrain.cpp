/*
 * Drives the level 1 gesture lesson from state numbers handed in by callers. JumpOnFirstLevel
 * finds the live instance and passes the number to JumpToState, which stores it and runs
 * TutorialStateController; one switch there sets the caption, the hand hint and the drag path for
 * that state. State 0 must come before state 1, because it sets the flag that state 1 checks. The
 * level number is tested again at start, at each level start and at each state change, and the
 * object destroys itself once it is not 1.
 */
#include "Game/Levels/TutorialBrain.h"

#include <string>

#include <glm/vec3.hpp>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Interface/LocalizedText.h"
#include "Game/Levels/LevelsBrain.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {

namespace {

using QuillmereGames::Localization::Polyglen;

constexpr int CaptionSize = 65;
constexpr int DragCaptionSize = 55;
constexpr int ReleaseCaptionSize = 70;
const glm::vec3 HandBesideScopeButton(25.0f, -35.0f, 0.0f);
const glm::vec3 HandBelowDragPath(0.0f, -300.0f, 0.0f);

// Walks from the camera manager to its scope camera to the button and gives null as soon as one of
// them is absent, so state 1 has a single pointer to test.
Engine::Object* ScopeButton() {
    CameraManager* cameras = CameraManager::Instance();
    ScopeCamera* scope = cameras != nullptr ? cameras->_scopeCamera.Get() : nullptr;
    return scope != nullptr ? scope->sniperButton.Get() : nullptr;
}

} // namespace

void TutorialBrain::JumpOnFirstLevel(std::int32_t state) {
    if (LevelsBrain::LevelNumber() != 1) {
        return;
    }
    if (TutorialBrain* tutorial = Instance()) {
        tutorial->JumpToState(state);
    }
}

void TutorialBrain::Awake() {
    // OnDestroy hands the same object and method pair to Unsubscribe; without that the static
    // event would keep a callback into a destroyed object.
    LevelsBrain::OnLevelStarted.Subscribe({this, &TutorialBrain::OnLevelStarted});
}

void TutorialBrain::OnDestroy() {
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &TutorialBrain::OnLevelStarted});
}

void TutorialBrain::Start() {
    if (LevelsBrain::LevelNumber() != 1) {
        RemoveSelf();
        return;
    }
    if (Engine::Label* caption = tutorialText.Get()) {
        caption->text.clear();
    }
    if (Engine::Image* path = infinityImage.Get()) {
        path->GetObject()->SetActive(false);
    }
    ShowHand(false);
}

void TutorialBrain::OnLevelStarted() {
    // The game scene stays loaded from level to level: the lesson ends with level 1.
    if (LevelsBrain::LevelNumber() != 1) {
        RemoveSelf();
    }
}

void TutorialBrain::RemoveSelf() {
    Engine::Object::Destroy(GetObject());
}

void TutorialBrain::JumpToState(std::int32_t _state) {
    // The number is stored even when state 1 is then refused. A later state 0 just sets the flag,
    // so state 1 has to be sent again to show its hint.
    tutorialCurrentState = _state;
    TutorialStateController();
}

void TutorialBrain::ShowHand(bool shown) {
    if (Engine::Animator* hand = fingerAnimator.Get()) {
        hand->GetObject()->SetActive(shown);
    }
}

void TutorialBrain::SetCaption(std::string_view key) {
    Engine::Label* caption = tutorialText.Get();
    if (caption == nullptr) {
        return;
    }
    caption->text = LocalizedText(key);
}

void TutorialBrain::TutorialStateController() {
    if (LevelsBrain::LevelNumber() != 1) {
        RemoveSelf();
        return;
    }
    // States 3 and 4 alter the size or colour, so both go back to the defaults first: a jump from
    // state 4 (green, 70) to state 2 gives white, 65.
    Engine::Label* caption = tutorialText.Get();
    if (caption != nullptr) {
        caption->color = Engine::Color::White();
        caption->fontSize = CaptionSize;
    }
    Engine::Animator* hand = fingerAnimator.Get();
    Engine::Object* handParent = hand != nullptr ? hand->GetObject()->Parent() : nullptr;
    Engine::Object* path = infinityImage ? infinityImage->GetObject() : nullptr;
    // Both flags are written together so that the one from the previous state cannot stay on
    // beside the new one.
    auto setHand = [hand](bool tap, bool drag) {
        if (hand != nullptr) {
            hand->SetBool(TapParameter, tap);
            hand->SetBool(DragParameter, drag);
        }
    };
    auto showPath = [path](bool shown) {
        if (path != nullptr) {
            path->SetActive(shown);
        }
    };
    auto placeHand = [handParent](glm::vec3 position) {
        if (handParent != nullptr) {
            handParent->GetTransform().SetPosition(position);
        }
    };
    // Shared by states 3 and 4. Without a path picture it is the origin, so state 4 would place
    // the hand at (0, -300, 0).
    const glm::vec3 pathAt = path != nullptr ? path->GetTransform().Position() : glm::vec3(0.0f);
    switch (tutorialCurrentState) {
    case 0:
        isTutorialStart = true;
        break;
    case 1: {
        // Leaves before the hand, the button or the caption's text and font are touched.
        if (!isTutorialStart) {
            return;
        }
        Engine::Object* button = ScopeButton();
        if (button != nullptr) {
            // A button at (100, 200, 0) puts the hand at (125, 165, 0), to its right and a little
            // below.
            placeHand(button->GetTransform().Position() + HandBesideScopeButton);
        }
        SetCaption(TapToZoomKey);
        setHand(true, false);
        showPath(false);
        if (button != nullptr) {
            if (auto* image = button->GetComponent<Engine::Image>()) {
                image->SetEnabled(true);
            }
            button->SetActive(true);
        }
        break;
    }
    case 2:
        SetCaption({});
        ShowHand(false);
        showPath(false);
        setHand(false, false);
        break;
    case 3:
        // State 2 hid the hand, so it has to be switched on again here. State 4 leaves its
        // visibility as it finds it.
        ShowHand(true);
        placeHand(pathAt);
        SetCaption(DragAndAimKey);
        if (caption != nullptr) {
            caption->fontSize = DragCaptionSize;
        }
        setHand(false, true);
        showPath(true);
        break;
    case 4:
        placeHand(pathAt + HandBelowDragPath);
        SetCaption(ReleaseToShootKey);
        if (caption != nullptr) {
            caption->color = Engine::Color::Green();
            caption->fontSize = ReleaseCaptionSize;
        }
        setHand(true, false);
        showPath(false);
        break;
    case 5:
        // Deactivated, not destroyed: OnDestroy does not run here, so the level-start subscription
        // stays until the object is removed.
        GetObject()->SetActive(false);
        break;
    default:
        break;
    }
    if (caption != nullptr) {
        caption->font = Polyglen::SpecialFont();
    }
}

} // namespace Kestrine
