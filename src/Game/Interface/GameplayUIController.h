#pragma once
// The in-level screen the level system mounts with every loaded level ("Ravensk/GameplayUIController"):
// the level and stage texts, the distance readout under the cross, the settings button, the hawk
// button, the scope overlay it hands to the camera manager, and the in-level missions panel. It
// unmounts itself when closed; its subscriptions live from its creation to its destruction. Main
// thread only.

#include <string_view>

#include "Engine/Core/Handle.h"
#include "UI/Framework/Controller.h"

namespace Engine {
class Label;
}

namespace Kestrine {

class EagleButtonController;
class LevelMissionsBrain;
class ScopeCamera;

class GameplayUIController : public QuillmereGames::RavenskCore::Controller<> {
public:
    static constexpr std::string_view ClassName = "GameplayUIController";

    Engine::Handle<Engine::Label> distanceText;
    Engine::Handle<Engine::Label> levelText;
    Engine::Handle<Engine::Label> levelStageText;
    Engine::ObjectHandle settingsButton;
    /// The hawk button; its cooldown is carried across levels through the preference "currentTime".
    Engine::Handle<EagleButtonController> eagleButton;
    Engine::Handle<ScopeCamera> scopeCamera;
    /// The in-level missions panel the shot and the level flow ask.
    Engine::Handle<LevelMissionsBrain> levelMissionsBrain;

    static void RegisterTemplate();

    void Open() override;
    void Close() override;

    /// Mounts and opens the settings popup (the settings button).
    void OpenGameSettings();
    /// Shows or hides the screen's first child (the armory's open and close).
    void ToggleUI(bool newState);
    /// Shows or hides the level text's parent.
    void ToggleLevelText(bool newState);
    /// Level start: the scope button hides; on level 1 the settings button too.
    void LevelStartSetButton();
    /// Level end: the scope and settings buttons hide.
    void LevelFinishSetButton();
    /// The distance of the animal under the cross as "<n> m", or hidden when none is.
    void UpadateDistanceText(bool isOn, int distance);
    /// From the final shot's hand-over to the bullet camera, the settings button is hidden.
    void HideSettingsButton();
    /// The bullet camera is over: back comes the settings button while the level plays on (not on
    /// level 1, which never shows it).
    void OnBulletCameraEnded();
    /// "InGame_Level" with the level number.
    void OnLevelChanged();
    /// "InGame_Stage" with the station walked to and the count of stations after the first.
    void OnLeaveState();

protected:
    void Initialize() override;
    void AddHandlers() override;
    void RemoveHandlers() override;
};

} // namespace Kestrine
