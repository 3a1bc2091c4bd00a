#pragma once
// The in-level settings popup's controller, and the flag the look input and the pausing screens
// share: set while a popup that owns the input is open (the settings popup, the armory opened in
// game, the offer screen). The popup pauses the game while it is open (time scale 0, gameplay off)
// and changes the player's sensitivity, volume and vibration; it restarts the level, opens the
// armory over the level (which keeps gameplay paused and restarts the level when it closes),
// restores purchases (the restored shop items are granted here) and shows the consent form.
// Closing gives back the time scale the game had when the popup opened; the input flag is cleared
// 0.1 s of game time after a close or a restart. The template is "Ravensk/GameSettingsController".
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "Game/Interface/GameSettingsView.h"
#include "UI/Framework/Controller.h"

namespace Kestrine {

class GameSettingsController : public QuillmereGames::RavenskCore::Controller<GameSettingsView> {
public:
    static constexpr std::string_view ClassName = "GameSettingsController";
    static constexpr std::string_view ClickSound = "ButtonClick";
    /// Game seconds the input flag outlives a close or a restart.
    static constexpr double InputReleaseSeconds = 0.1;

    static inline bool isOpened = false;
    static constexpr glm::vec2 sensitivityMinMax{0.25f, 1.75f};
    static constexpr glm::vec2 volumeMinMax{0.0f, 1.0f};

    /// The game's time scale when the popup opened.
    float lastTimeScale = 1.0f;

    void Open() override;
    void Close() override;

    void OnSensitivityChanged(const float& value);
    void OnVolumeChanged(const float& value);
    void ToggleVibration(const bool& on);
    void OpenShop();
    void RestartLevel();
    void Restore();
    void OpenAdSettings();
    /// A restored (or otherwise added) inventory item: shop items pay their coins or are worn.
    void ItemRestored(const std::string& itemId, const std::int32_t& quantity);

    static void RegisterTemplate();

protected:
    void Initialize() override;
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    void CloseSettingsClicked() { Close(); }
};

} // namespace Kestrine
