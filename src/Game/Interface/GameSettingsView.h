#pragma once
// The settings popup's view: two sliders (sensitivity, volume), the vibration toggle with its icon
// and five buttons (shop, restart, close, ad settings, restore). While it is open its controls
// raise the view's eight events; it opens and closes at once. Main thread only.

#include <functional>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Handle.h"
#include "Foundation/Modules/GameEvent.h"
#include "UI/Framework/EmptyView.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Toggle;
} // namespace Engine

namespace Kestrine {

class GameSettingsView final : public QuillmereGames::RavenskCore::EmptyView<> {
public:
    /// The icon's two pictures.
    static constexpr std::string_view VibrationOnSprite = "Sprites/Settings/vibration_on";
    static constexpr std::string_view VibrationOffSprite = "Sprites/Settings/vibration_off";

    Engine::Handle<Engine::Slider> sensitivitySlider;
    Engine::Handle<Engine::Slider> volumeSlider;
    Engine::Handle<Engine::Toggle> vibrationToggle;
    Engine::Handle<Engine::Image> vibrationIcon;
    Engine::Handle<Engine::Button> shopButton;
    Engine::Handle<Engine::Button> restartButton;
    Engine::Handle<Engine::Button> closeSettingsButton;
    Engine::Handle<Engine::Button> adSettingsButton;
    Engine::Handle<Engine::Button> restoreButton;

    QuillmereGames::Utilities::GameEvent<float> OnSensitivitySliderChanged;
    QuillmereGames::Utilities::GameEvent<float> OnVolumeSliderChanged;
    QuillmereGames::Utilities::GameEvent<bool> OnVibrationToggleChanged;
    QuillmereGames::Utilities::GameEvent<> OnShopButtonClicked;
    QuillmereGames::Utilities::GameEvent<> OnRestartButtonClicked;
    QuillmereGames::Utilities::GameEvent<> OnCloseSettingsButtonClicked;
    QuillmereGames::Utilities::GameEvent<> OnADSettingsButtonClicked;
    QuillmereGames::Utilities::GameEvent<> OnRestoresButtonClicked;

    /// The picture for vibration on when true, for off when false.
    void ToggleVibrationIcon(bool newState);

protected:
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    /// Undoes one widget subscription, when the widget still lives.
    std::vector<std::function<void()>> unsubscribe_;
};

} // namespace Kestrine
