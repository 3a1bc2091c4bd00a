/*
 * Runs the screen shown during a level and builds its template. Static events from the level, the
 * character, the armory and the shot drive it: handlers change the level, stage and distance texts
 * and show or hide parts of the screen. Open and Close carry the hawk's cooldown from one screen
 * to the next through the preference store. The settings button has the strictest rules: it is
 * hidden on level 1, during the bullet's flight and after the finish, and returns only through
 * OnBulletCameraEnded.
 */
#include "Game/Interface/GameplayUIController.h"

#include <string>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Animals/EagleButtonController.h"
#include "Game/Cameras/CameraManager.h"
#include "Game/Cameras/ScopeCamera.h"
#include "Game/Character/Character.h"
#include "Game/Interface/BulletUI.h"
#include "Game/Interface/GameSettingsController.h"
#include "Game/Interface/LevelMissionsBrain.h"
#include "Game/Interface/LocalizedText.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Shot/SniperShoot.h"
#include "Meta/Armory/ArmoryController.h"
#include "Meta/Screens/InLevelArchivementsManager.h"

namespace Kestrine {

namespace {

// Accepts null, so callers can pass an unset handle's result directly. An object already in the
// wanted state is not switched again.
void SetShown(Engine::Object* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

Engine::Label* Text(const char* name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    return Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax)->AddComponent<Engine::Label>();
}

} // namespace

void GameplayUIController::Initialize() {
    // Every level load mounts a fresh one.
    SetToUnmountOnClose = true;
    // A scope camera assigned beforehand is kept; the scene is searched only when there is none.
    if (!scopeCamera) {
        // The overlay belongs to the game scene's scope canvas, drawn above the level.
        scopeCamera = Engine::Handle<ScopeCamera>(Engine::Object::FindFirstObjectOfType<ScopeCamera>(true));
    }
}

void GameplayUIController::AddHandlers() {
    // The level start has two handlers, one for the buttons and one for the level text. Every
    // subscription in this method needs its counterpart in RemoveHandlers: the events are static
    // and outlive the screen, so a delegate left behind would point at a controller that is gone.
    LevelsBrain::OnLevelStarted.Subscribe({this, &GameplayUIController::LevelStartSetButton});
    LevelsBrain::OnLevelStarted.Subscribe({this, &GameplayUIController::OnLevelChanged});
    LevelsBrain::OnLevelTextEnable.Subscribe({this, &GameplayUIController::ToggleLevelText});
    LevelsBrain::OnLevelFinished.Subscribe({this, &GameplayUIController::LevelFinishSetButton});
    LevelsBrain::OnUpdateDistance.Subscribe({this, &GameplayUIController::UpadateDistanceText});
    Character::OnLeaveStationMove.Subscribe({this, &GameplayUIController::OnLeaveState});
    ArmoryController::OnStoreOpened().Subscribe({this, &GameplayUIController::ToggleUI});
    ArmoryController::OnStoreClosed().Subscribe({this, &GameplayUIController::ToggleUI});
    SniperShoot::OnSlowmotionExecuted.Subscribe({this, &GameplayUIController::HideSettingsButton});
    // The camera manager gets the overlay from here. When either of the two is absent, its
    // reference stays as it was.
    if (auto* cameras = Engine::Object::FindFirstObjectOfType<CameraManager>(true)) {
        if (ScopeCamera* scope = scopeCamera.Get()) {
            cameras->_scopeCamera = Engine::Handle<ScopeCamera>(scope);
        }
    }
}

void GameplayUIController::RemoveHandlers() {
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &GameplayUIController::LevelStartSetButton});
    LevelsBrain::OnLevelStarted.Unsubscribe({this, &GameplayUIController::OnLevelChanged});
    LevelsBrain::OnLevelTextEnable.Unsubscribe({this, &GameplayUIController::ToggleLevelText});
    LevelsBrain::OnLevelFinished.Unsubscribe({this, &GameplayUIController::LevelFinishSetButton});
    LevelsBrain::OnUpdateDistance.Unsubscribe({this, &GameplayUIController::UpadateDistanceText});
    Character::OnLeaveStationMove.Unsubscribe({this, &GameplayUIController::OnLeaveState});
    ArmoryController::OnStoreOpened().Unsubscribe({this, &GameplayUIController::ToggleUI});
    ArmoryController::OnStoreClosed().Unsubscribe({this, &GameplayUIController::ToggleUI});
    SniperShoot::OnSlowmotionExecuted.Unsubscribe({this, &GameplayUIController::HideSettingsButton});
}

void GameplayUIController::Open() {
    Controller::Open();
    GetObject()->SetActive(true);
    // Each level mounts a fresh screen: the hawk's cooldown goes on from where the last one left it.
    if (EagleButtonController* hawk = eagleButton.Get()) {
        // With nothing stored the timer starts from 0.
        hawk->SetTimer(Engine::Preferences::GetFloat(EagleButtonController::CurrentTimeKey, 0.0f));
    }
}

void GameplayUIController::Close() {
    SetToUnmountOnClose = true;
    // The cooldown is saved before the base close, which may unmount the screen together with the
    // hawk button.
    if (const EagleButtonController* hawk = eagleButton.Get()) {
        Engine::Preferences::SetFloat(EagleButtonController::CurrentTimeKey, hawk->currentTime);
    }
    Controller::Close();
}

void GameplayUIController::OpenGameSettings() {
    if (auto* settings = MountScreen<GameSettingsController>()) {
        settings->Open();
    }
}

void GameplayUIController::ToggleUI(bool newState) {
    // Only the first child is switched. The root that carries this controller stays active, so the
    // screen can be brought back by a later event.
    if (GetObject()->ChildCount() > 0) {
        SetShown(GetObject()->GetChild(0), newState);
    }
}

void GameplayUIController::ToggleLevelText(bool newState) {
    if (Engine::Label* label = levelText.Get()) {
        // Switches the label's parent, so the whole holder comes and goes and not just the text.
        SetShown(label->GetObject()->Parent(), newState);
    }
}

void GameplayUIController::LevelStartSetButton() {
    if (ScopeCamera* scope = scopeCamera.Get()) {
        SetShown(scope->sniperButton.Get(), false);
    }
    // Other levels keep the button as the template made it, which is visible. OnBulletCameraEnded
    // makes the same exception for level 1.
    if (LevelsBrain::LevelNumber() == 1) {
        SetShown(settingsButton.Get(), false);
    }
}

void GameplayUIController::LevelFinishSetButton() {
    if (ScopeCamera* scope = scopeCamera.Get()) {
        SetShown(scope->sniperButton.Get(), false);
    }
    SetShown(settingsButton.Get(), false);
}

void GameplayUIController::HideSettingsButton() {
    // A popup opened during the flight would pause the game under the bullet camera: the win it
    // ends in would be ignored and the popup's close would restore a time scale of 0.
    SetShown(settingsButton.Get(), false);
}

void GameplayUIController::OnBulletCameraEnded() {
    // Undoes HideSettingsButton after the bullet's flight. When gameplay is off by then, as after
    // a finished level, the button stays hidden.
    if (LevelsBrain::isGamePlay && LevelsBrain::LevelNumber() != 1) {
        SetShown(settingsButton.Get(), true);
    }
}

void GameplayUIController::UpadateDistanceText(bool isOn, int distance) {
    Engine::Label* label = distanceText.Get();
    if (label == nullptr) {
        return;
    }
    if (isOn) {
        SetShown(label->GetObject(), true);
        // A distance of 120 reads "120 m". Switching off only hides the label, and the old text is
        // replaced before it can be seen again.
        label->text = std::to_string(distance) + " m";
    } else {
        SetShown(label->GetObject(), false);
    }
}

void GameplayUIController::OnLevelChanged() {
    // The level number is passed as the argument of the localized text, so its place in the phrase
    // is up to the translation.
    SetLocalized(levelText.Get(), "InGame_Level", std::to_string(LevelsBrain::LevelNumber()));
}

void GameplayUIController::OnLeaveState() {
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager == nullptr) {
        return;
    }
    // The size is made signed before 1 is taken off, so an empty station list gives -1 and not a
    // huge unsigned number. The first station is not counted: with four stations and stationIndex
    // 1 the label shows 1/3.
    const auto after = static_cast<long long>(manager->stationDatas.size()) - 1;
    SetLocalized(levelStageText.Get(), "InGame_Stage",
                 std::to_string(manager->stationIndex) + "/" + std::to_string(after));
}

void GameplayUIController::RegisterTemplate() {
    Engine::Prototypes::Register<GameplayUIController>(
        "Ravensk/" + std::string(ClassName),
        [](Engine::Object& root) {
            // The interface below is stretched over the root, so the root needs a rectangle of its
            // own first.
            if (Engine::RectTransform::Of(&root) == nullptr) {
                root.AddComponent<Engine::RectTransform>();
            }
            // The first child is what the armory hides while it is open over the level.
            Engine::Object* shown = Engine::CreateUIObject("Interface", &root);
            Engine::RectTransform::Of(shown)->Stretch();
            // Added before the widgets, because the handles below are stored in it and the
            // settings button's click captures it.
            auto* controller = root.AddComponent<GameplayUIController>();
            Engine::Object* level =
                Engine::CreateAnchoredUIObject("LevelTextHolder", shown, glm::vec2(0.3f, 0.9f), glm::vec2(0.7f, 0.96f));
            // The label fills its holder, and the holder is what ToggleLevelText switches.
            controller->levelText = Engine::Handle<Engine::Label>(Text("LevelText", level, {0.0f, 0.0f}, {1.0f, 1.0f}));
            controller->levelStageText =
                Engine::Handle<Engine::Label>(Text("LevelStageText", shown, {0.35f, 0.85f}, {0.65f, 0.9f}));
            Engine::Label* distance = Text("DistanceText", shown, {0.4f, 0.3f}, {0.6f, 0.34f});
            // Starts hidden and appears with the first distance update that is switched on.
            distance->GetObject()->SetActive(false);
            controller->distanceText = Engine::Handle<Engine::Label>(distance);
            Engine::Object* settings = Engine::CreateAnchoredUIObject("SettingsButton", shown, glm::vec2(0.84f, 0.9f),
                                                                      glm::vec2(0.96f, 0.96f));
            settings->AddComponent<Engine::Image>();
            // The click captures the bare controller pointer, so the subscription is tied to the
            // controller's lifetime and ends with it.
            settings->AddComponent<Engine::Button>()->onClick.Subscribe(
                [controller] { controller->OpenGameSettings(); }, controller->GetLifetime());
            controller->settingsButton = Engine::ObjectHandle(settings);
            // The ammunition counter: a bullet picture whose clip plays one bullet going.
            Engine::Object* ammo =
                Engine::CreateAnchoredUIObject("BulletUI", shown, glm::vec2(0.04f, 0.9f), glm::vec2(0.2f, 0.96f));
            Engine::Object* bulletImage = Engine::CreateUIObject("BulletImage", ammo);
            // A picture only: touches go through to the look pad.
            bulletImage->AddComponent<Engine::Image>()->raycastTarget = false;
            auto* player = bulletImage->AddComponent<Engine::AnimationPlayer>();
            auto clip = Engine::AnimationClip::Make("BulletDecrease", 1.0f);
            // The player's list and the counter must name the same clip. The list takes its copy
            // here, before the move below leaves the local variable empty.
            player->clips.push_back(clip);
            auto* counter = ammo->AddComponent<BulletUI>();
            counter->bulletImageAnimator = Engine::Handle<Engine::AnimationPlayer>(player);
            counter->decraseAnimation = std::move(clip);
            // The text takes the right half of the counter's area.
            counter->bulletText = Engine::Handle<Engine::Label>(Text("BulletText", ammo, {0.5f, 0.0f}, {1.0f, 1.0f}));
            counter->uiObjects.emplace_back(bulletImage);
            controller->eagleButton = Engine::Handle<EagleButtonController>(EagleButtonController::Build(*shown));
            controller->levelMissionsBrain = Engine::Handle<LevelMissionsBrain>(
                Engine::Object::Create("LevelMissions", shown)->AddComponent<LevelMissionsBrain>());
            // No handle is kept: the controller does not use this component, which simply lives
            // and goes with the interface.
            Engine::Object::Create(std::string(InLevelArchivementsManager::ClassName), shown)
                ->AddComponent<InLevelArchivementsManager>();
        },
        false);
}

} // namespace Kestrine
