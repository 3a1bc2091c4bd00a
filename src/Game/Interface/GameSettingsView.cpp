/*
 * Turns the raw events of the popup's widgets into the view's own events. AddHandlers connects
 * each control through Forward and keeps the returned undo calls in unsubscribe_, which
 * RemoveHandlers runs and empties. A control that is absent is skipped, so a partly filled view
 * still works.
 */
#include "Game/Interface/GameSettingsView.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"

namespace Kestrine {

namespace {

/// Forwards a widget's event to one of the view's; the returned call takes it back.
template <class TWidget, class TEvent, class TForward>
std::function<void()> Forward(const Engine::Handle<TWidget>& handle, TEvent TWidget::*event, TForward forward,
                              const Engine::Lifetime& owner) {
    TWidget* widget = handle.Get();
    if (widget == nullptr) {
        // An empty undo keeps the list uniform: RemoveHandlers can call each entry without a
        // check.
        return [] {};
    }
    const auto id = (widget->*event).Subscribe(std::move(forward), owner);
    // Captures the handle, not the pointer, so a widget destroyed in the meantime resolves to null
    // and is left alone.
    return [handle, event, id] {
        if (TWidget* target = handle.Get()) {
            (target->*event).Unsubscribe(id);
        }
    };
}

} // namespace

void GameSettingsView::ToggleVibrationIcon(bool newState) {
    if (Engine::Image* icon = vibrationIcon.Get()) {
        icon->sprite = std::string(newState ? VibrationOnSprite : VibrationOffSprite);
    }
}

void GameSettingsView::AddHandlers() {
    // Drops earlier subscriptions first, so a repeated call does not make one click raise its
    // event twice.
    RemoveHandlers();
    const Engine::Lifetime owner = GetLifetime();
    unsubscribe_.push_back(Forward(
        sensitivitySlider, &Engine::Slider::onValueChanged,
        [this](float value) { OnSensitivitySliderChanged.Raise(value); }, owner));
    unsubscribe_.push_back(Forward(
        volumeSlider, &Engine::Slider::onValueChanged, [this](float value) { OnVolumeSliderChanged.Raise(value); },
        owner));
    unsubscribe_.push_back(Forward(
        vibrationToggle, &Engine::Toggle::onValueChanged, [this](bool on) { OnVibrationToggleChanged.Raise(on); },
        owner));
    const auto click = [&](const Engine::Handle<Engine::Button>& button,
                           QuillmereGames::Utilities::GameEvent<>& clicked) {
        unsubscribe_.push_back(Forward(
            button, &Engine::Button::onClick, [&clicked] { clicked.Raise(); }, owner));
    };
    click(shopButton, OnShopButtonClicked);
    click(restartButton, OnRestartButtonClicked);
    click(closeSettingsButton, OnCloseSettingsButtonClicked);
    click(adSettingsButton, OnADSettingsButtonClicked);
    click(restoreButton, OnRestoresButtonClicked);
}

void GameSettingsView::RemoveHandlers() {
    for (auto& undo : unsubscribe_) {
        undo();
    }
    unsubscribe_.clear();
}

} // namespace Kestrine
