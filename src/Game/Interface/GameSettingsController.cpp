/*
 * Runs the in-level settings popup and builds its template. Initialize fills the widgets from
 * GameSettings, and AddHandlers routes the view's events to the methods that write changes back or
 * leave the popup. Open and Close are a pair around lastTimeScale; the shop and restart paths
 * leave through UnmountScreen instead, so they set the time scale and the input flag themselves.
 * Restore only starts the request, and what it brings arrives through the inventory's ItemAdded
 * event in ItemRestored. A launch entry registers the template before the scene loads.
 */
#include "Game/Interface/GameSettingsController.h"

#include <algorithm>
#include <memory>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/MyAnalyticController.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Game/Audio/AudioBrain.h"
#include "Game/Interface/GameSettings.h"
#include "Game/Interface/GameSettingsView.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Armory/ArmoryBrain.h"
#include "Meta/Armory/ArmoryController.h"
#include "Meta/Money/MoneyBrain.h"
#include "Meta/Shop/ShopBPItem.h"
#include "Purchases/Inventory/ItemDatabase.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/Tradwell.h"
#include "UI/Framework/Extensions.h"
#include "UI/Haptics/Vibrator.h"

namespace Kestrine {

namespace {

using QuillmereGames::TuckeryModule::InventoryEventDelegate;
using QuillmereGames::TuckeryModule::Tuckery;

// A popup left open by one run must not hold the look input of the next.
[[maybe_unused]] const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::GameSettingsController",
                                   [] { GameSettingsController::isOpened = false; });
    return true;
}();

// Without an audio brain the click is silent and the action it belongs to still runs.
void PlayClick() {
    if (AudioBrain* audio = AudioBrain::Instance()) {
        audio->PlaySound(std::string(GameSettingsController::ClickSound), AudioType::UI, 0.0f, true);
    }
}

/// The input flag is released a moment after the popup goes, at the game's time scale by then.
void ReleaseInputLater() {
    Engine::Tweens::DelayedCall(GameSettingsController::InputReleaseSeconds,
                                [] { GameSettingsController::isOpened = false; });
}

void Show(const Engine::Handle<Engine::Button>& button, bool shown) {
    if (Engine::Button* target = button.Get()) {
        target->GetObject()->SetActive(shown);
    }
}

void Warn(const std::string& message) {
    Engine::DeviceLog::Warning("[" + std::string(GameSettingsController::ClassName) + "] " + message);
}

} // namespace

void GameSettingsController::Initialize() {
    // Raised before the view is looked up, so the look input is held even when the early return
    // below is taken.
    isOpened = true;
    Controller::Initialize();
    SetToUnmountOnClose = true;
    GameSettingsView* settings = View();
    if (settings == nullptr) {
        return;
    }
    if (Engine::Slider* slider = settings->sensitivitySlider.Get()) {
        // The range is set before the value, so the stored value is placed within the popup's own
        // bounds. It is set without notification, because showing a setting must not write it back
        // and announce it as a change.
        slider->SetMinValue(sensitivityMinMax.x);
        slider->SetMaxValue(sensitivityMinMax.y);
        slider->SetValueWithoutNotify(GameSettings::Sensitivity());
    }
    if (Engine::Slider* slider = settings->volumeSlider.Get()) {
        slider->SetMinValue(volumeMinMax.x);
        slider->SetMaxValue(volumeMinMax.y);
        slider->SetValueWithoutNotify(GameSettings::Volume());
    }
    // Read once, so the toggle and its icon start from the same answer.
    const bool canVibrate = GameSettings::CanVibrate();
    if (Engine::Toggle* toggle = settings->vibrationToggle.Get()) {
        toggle->SetIsOnWithoutNotify(canVibrate);
    }
    settings->ToggleVibrationIcon(canVibrate);
    // The button is shown only where the consent platform asks for consent, and hidden elsewhere.
    Show(settings->adSettingsButton,
         QuillmereGames::DataUsageConsentModule::DataUsageConsentManager::IsConsentRequiredInThisLocationFromCmp());
    const LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    // Jeep levels offer neither restart nor shop. With no current level manager both buttons keep
    // the state the template gave them.
    if (manager != nullptr && manager->isJeepLevel) {
        Show(settings->restartButton, false);
        Show(settings->shopButton, false);
    }
}

void GameSettingsController::AddHandlers() {
    if (GameSettingsView* settings = View()) {
        settings->OnSensitivitySliderChanged.Subscribe({this, &GameSettingsController::OnSensitivityChanged});
        settings->OnVolumeSliderChanged.Subscribe({this, &GameSettingsController::OnVolumeChanged});
        settings->OnVibrationToggleChanged.Subscribe({this, &GameSettingsController::ToggleVibration});
        settings->OnShopButtonClicked.Subscribe({this, &GameSettingsController::OpenShop});
        settings->OnRestartButtonClicked.Subscribe({this, &GameSettingsController::RestartLevel});
        settings->OnCloseSettingsButtonClicked.Subscribe({this, &GameSettingsController::CloseSettingsClicked});
        settings->OnADSettingsButtonClicked.Subscribe({this, &GameSettingsController::OpenAdSettings});
        settings->OnRestoresButtonClicked.Subscribe({this, &GameSettingsController::Restore});
    }
    // This subscription does not depend on the view, so added items are handled even when the
    // popup has none.
    Tuckery::ItemAdded().Subscribe(InventoryEventDelegate(this, &GameSettingsController::ItemRestored));
}

void GameSettingsController::RemoveHandlers() {
    // Only the inventory event is taken back here, since it is static and outlives the popup; the
    // view's events belong to a component on the same object as this controller. The delegate must
    // name the same object and method as in AddHandlers to match.
    Tuckery::ItemAdded().Unsubscribe(InventoryEventDelegate(this, &GameSettingsController::ItemRestored));
}

void GameSettingsController::Open() {
    Controller::Open();
    GetObject()->SetActive(true);
    // The scale must be saved before it is set to 0, or Close would give back 0 and leave the game
    // frozen. A popup opened during slow motion at 0.5 therefore returns to 0.5.
    lastTimeScale = static_cast<float>(Engine::Time::TimeScale());
    Engine::Time::SetTimeScale(0.0);
    LevelsBrain::isGamePlay = false;
}

void GameSettingsController::Close() {
    Controller::Close();
    // The scale is restored before the release is scheduled, because the delay counts game time
    // and would not advance at 0. At a restored scale of 0.5 the 0.1 s delay lasts about 0.2 real
    // seconds.
    Engine::Time::SetTimeScale(lastTimeScale);
    LevelsBrain::isGamePlay = true;
    ReleaseInputLater();
}

void GameSettingsController::OnSensitivityChanged(const float& value) {
    // A slider value of 2.0 is stored as 1.75 and 0.1 as 0.25. The lower bound also keeps this
    // path from writing 0, which the settings cache takes for a value not read yet.
    GameSettings::Sensitivity(std::clamp(value, sensitivityMinMax.x, sensitivityMinMax.y));
}

void GameSettingsController::OnVolumeChanged(const float& value) {
    GameSettings::Volume(std::clamp(value, volumeMinMax.x, volumeMinMax.y));
}

void GameSettingsController::ToggleVibration(const bool& on) {
    using QuillmereGames::VibrationModule::VibrationType;
    using QuillmereGames::VibrationModule::Vibrator;
    // The setting is written first, so the check before the sample vibration below sees the new
    // choice.
    GameSettings::CanVibrate(on);
    if (GameSettingsView* settings = View()) {
        if (Engine::Toggle* toggle = settings->vibrationToggle.Get()) {
            // Set without notification, or the toggle's change event would lead back into this
            // handler.
            toggle->SetIsOnWithoutNotify(on);
        }
        settings->ToggleVibrationIcon(on);
    }
    PlayClick();
    // Switching on gives one light vibration as a sample, provided both the vibrator and the
    // stored setting allow it. Switching off gives only the click.
    if (on && Vibrator::CanVibrate() && GameSettings::CanVibrate()) {
        Vibrator::Vibrate(VibrationType::Light);
    }
}

void GameSettingsController::OpenShop() {
    // The popup holds the time scale at 0, so it is raised to 1 while the armory is mounted and
    // opened.
    Engine::Time::SetTimeScale(1.0);
    PlayClick();
    if (auto* armory = MountScreen<ArmoryController>()) {
        // Set before Open, so the armory already knows it lies over a level when it opens.
        armory->isOpenedInGame = true;
        armory->Open();
    }
    // Replaces whatever scale is in force after the armory opened with the one saved when the
    // popup opened.
    Engine::Time::SetTimeScale(lastTimeScale);
    // Gameplay stays paused: the armory opened in game cleared it and restarts the level when it
    // closes; a playable level under the armory could still end (a charging predator).
    UnmountScreen(this);
    // The armory now owns the look input, so the flag stays up and no delayed release is
    // scheduled. The flag is static, so setting it after the unmount does not touch this object.
    isOpened = true;
}

void GameSettingsController::RestartLevel() {
    PlayClick();
    // Close is not called on this path, so the pause is lifted here. The release scheduled below
    // needs it too, as its delay runs on game time.
    Engine::Time::SetTimeScale(1.0);
    LevelsBrain::RestartLevel();
    MyAnalyticController::OnLevelRestartWithInGameButton();
    UnmountScreen(this);
    // Uses only static state, so it may follow the unmount of this controller.
    ReleaseInputLater();
}

void GameSettingsController::OpenAdSettings() {
    PlayClick();
    QuillmereGames::DataUsageConsentModule::DataUsageConsentManager::ShowAdvancedConsentForm();
}

void GameSettingsController::Restore() {
    PlayClick();
    QuillmereGames::TradwellModule::Tradwell::TryRestore();
}

// Runs for each item added while the popup is subscribed. Coins are paid once per call, whatever
// the quantity. Unknown items and skins that cannot be resolved are logged and change nothing.
void GameSettingsController::ItemRestored(const std::string& itemId, const std::int32_t& /*quantity*/) {
    const auto config = QuillmereGames::TuckeryModule::ItemDatabase::Config();
    // A missing database is handled like an unknown item, with a warning instead of a null access.
    const auto item = config != nullptr ? config->itemDatabase.Find(itemId) : nullptr;
    if (!item) {
        Warn("The restored item " + itemId + " is not in the item database; it is ignored.");
        return;
    }
    const auto shopItem = std::dynamic_pointer_cast<ShopBPItem>(item);
    // Items of other kinds are in the database but are not granted here, so they are passed over
    // without a warning.
    if (!shopItem) {
        return;
    }
    // Coins end the handling: an item with a coinCount of 500 pays 500 and its skin fields are not
    // looked at.
    if (shopItem->coinCount > 0) {
        MoneyBrain::ChangeMoney(static_cast<float>(shopItem->coinCount));
        return;
    }
    if (shopItem->weaponSkin) {
        // The skin is put on the weapon held now, so both the skin and a current weapon are needed
        // before anything is marked as bought.
        const auto skin = ArmoryBrain::WeaponSkin(*shopItem->weaponSkin);
        auto weapon = ArmoryBrain::CurrentWeapon();
        if (!skin || !weapon) {
            Warn("The restored item " + itemId + " names no weapon skin for the current weapon; it is ignored.");
            return;
        }
        // Ownership is recorded and the skin put on before the event is raised, so listeners find
        // the finished state.
        skin->IsBuyed(true);
        weapon->SetCurrentSkin(*skin);
        ArmoryController::OnWeaponSkinSelected().Raise();
    }
    if (shopItem->dressSkin) {
        const auto dress = ArmoryBrain::Dress(*shopItem->dressSkin);
        // Other dress types are refused before the purchase is recorded, which leaves the switch
        // below with exactly the three types it handles.
        if (!dress || (dress->dressType != DressType::Hat && dress->dressType != DressType::Top &&
                       dress->dressType != DressType::Bottom)) {
            Warn("The restored item " + itemId + " names no hat, top or bottom; it is ignored.");
            return;
        }
        dress->IsBuyed(true);
        switch (dress->dressType) {
        // Each type has its own current slot and its own event, so a restored hat leaves the worn
        // top and bottom alone.
        case DressType::Hat:
            ArmoryBrain::CurrentHat(*dress);
            ArmoryController::OnHatSelected().Raise();
            break;
        case DressType::Top:
            ArmoryBrain::CurrentTop(*dress);
            ArmoryController::OnTopSelected().Raise();
            break;
        case DressType::Bottom:
            ArmoryBrain::CurrentBottom(*dress);
            ArmoryController::OnBottomSelected().Raise();
            break;
        }
    }
}

namespace {

// The template is process state: registered again after every reset, before the scene loads.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.GameSettingsController",
                             [] { GameSettingsController::RegisterTemplate(); });

// The popup's layout, in reference pixels from the middle of the screen.
constexpr glm::vec2 RowSize{640.0f, 120.0f};
// Row n is centred at 420 - 150 * n, so the seven rows run from 420 down to -480. Rows are 120
// high at a step of 150, which leaves a gap of 30 between neighbours.
constexpr float RowTop = 420.0f;
constexpr float RowStep = 150.0f;
constexpr float CloseSize = 140.0f;
constexpr float CloseInset = 40.0f;

Engine::Object* Widget(Engine::Object* parent, std::string name) {
    return Engine::CreateUIObject(std::move(name), parent);
}

Engine::Button* AddButton(Engine::Object* parent, std::string name) {
    // The name is copied here, not moved, because it is used again below as the caption's text.
    Engine::Object* object = Widget(parent, name);
    object->AddComponent<Engine::Image>();
    Widget(object, "Caption")->AddComponent<Engine::Label>()->text = name;
    return object->AddComponent<Engine::Button>();
}

// Builds the popup on the template's root: the view with its content first, then the controller
// that is given that view.
void Build(Engine::Object& root) {
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    auto* view = QuillmereGames::RavenskCore::Extensions::AddOnTemplate<GameSettingsView>(root);
    Engine::Object* content = view->ContentRoot.Get();
    Engine::RectTransform::Of(content)->Stretch();
    // The popup covers the level: touches do not reach the game behind it.
    QuillmereGames::RavenskCore::Extensions::SetOverlayFillPanel(*content->AddComponent<Engine::Image>());
    // One column down the middle, each control a row of its own, and the close button in the top
    // right corner: no control lies over another, so a touch reaches the one it is on.
    int row = 0;
    // Gives the widget the next free row and returns it, so a component can be added in the same
    // expression. The order of the calls is the order on screen, and a new control moves those
    // placed after it down by one row.
    const auto place = [&row](Engine::Object* widget) {
        Engine::RectTransform* rect = Engine::RectTransform::Of(widget);
        rect->sizeDelta = RowSize;
        rect->anchoredPosition = glm::vec2(0.0f, RowTop - RowStep * static_cast<float>(row++));
        return widget;
    };
    view->sensitivitySlider = place(Widget(content, "SensitivitySlider"))->AddComponent<Engine::Slider>();
    view->volumeSlider = place(Widget(content, "VolumeSlider"))->AddComponent<Engine::Slider>();
    Engine::Object* vibration = place(Widget(content, "VibrationToggle"));
    vibration->AddComponent<Engine::Image>();
    view->vibrationToggle = vibration->AddComponent<Engine::Toggle>();
    view->vibrationIcon = Widget(vibration, "Icon")->AddComponent<Engine::Image>();
    view->shopButton = AddButton(content, "ShopButton");
    place(view->shopButton->GetObject());
    view->restartButton = AddButton(content, "RestartButton");
    place(view->restartButton->GetObject());
    view->closeSettingsButton = AddButton(content, "CloseButton");
    Engine::RectTransform* close = Engine::RectTransform::Of(view->closeSettingsButton->GetObject());
    // Anchors and pivot all sit in the top right corner, so the offset is measured from the
    // button's own corner: it covers 40 to 180 pixels from the right and top edges.
    close->anchorMin = close->anchorMax = close->pivot = glm::vec2(1.0f, 1.0f);
    close->anchoredPosition = glm::vec2(-CloseInset, -CloseInset);
    close->sizeDelta = glm::vec2(CloseSize);
    view->adSettingsButton = AddButton(content, "AdSettingsButton");
    // The close button took no row, so this one follows the restart button directly, in row 5 at
    // -330.
    place(view->adSettingsButton->GetObject());
    view->restoreButton = AddButton(content, "RestoreButton");
    place(view->restoreButton->GetObject());
    view->ResetView();
    root.AddComponent<GameSettingsController>()->view = view;
}

} // namespace

void GameSettingsController::RegisterTemplate() {
    // The key combines the fixed prefix with ClassName, so renaming that constant also changes the
    // name the template is found under.
    Engine::Prototypes::Register<GameSettingsController>("Ravensk/" + std::string(ClassName), &Build, false);
}

} // namespace Kestrine
