#pragma once
// The in-level interface's scene singleton: opens the end-of-level screens when the level system
// reports a win or a loss, places the fatal-shot labels in the world, shows the notice that no
// rewarded ad is ready, and holds the diagnostics panel whose two texts show the player's
// difficulty category and success rate. Main thread only.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Engine/Tween/Tween.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace Engine {
class CanvasGroup;
class Label;
} // namespace Engine

namespace Kestrine {

class WinController;
class FailController;

class UIBrain : public QuillmereGames::Utilities::SingletonBehaviour<UIBrain> {
public:
    static constexpr std::string_view ClassName = "UIBrain";
    static constexpr std::string_view AdNotReadyKey = "General_RwNotReady";
    /// The object template of a fatal-shot label.
    static constexpr std::string_view FatalShootPanelTemplate = "Interface/FatalShootPanel";

    std::string fatalShootPrefabPrefab = std::string(FatalShootPanelTemplate);
    Engine::Handle<WinController> _winController;
    Engine::Handle<FailController> _failController;
    /// Diagnostics panel, hidden at creation.
    Engine::ObjectHandle levelHelper;
    Engine::Handle<Engine::Label> levelHelperDiffLevel;
    Engine::Handle<Engine::Label> levelHelperDiffRate;
    Engine::ObjectHandle adNotReadyPanel;
    Engine::Handle<Engine::Label> adNotReadyText;
    /// The notice's canvas group, looked up on first use.
    Engine::Handle<Engine::CanvasGroup> ANRCanvasGroup;
    Engine::Sequence ANRSequence;
    /// The notice's world position at creation.
    glm::vec3 ANRStartPos{0.0f};

    /// The win screen after a jeep level, else the lootbox screen.
    void OnSuccessLevel();
    /// The fail screen.
    void OnFailedLevel();
    /// The difficulty's category name and success rate (two decimals) on the diagnostics panel.
    void SetDifficultyLabels(std::string_view categoryName, float successRate);
    /// A label for the organ shot `panelName` half a metre above `targetAnimal` (the hit part).
    void ExecuteFatalShoot(const std::string& panelName, Engine::Object* targetAnimal);
    /// The notice that no rewarded ad is ready; a second request restarts it.
    void ExecuteAdNotReadyPopup();

protected:
    void Awake() override;

private:
    void ResetAdNotReadyPanel();
};

} // namespace Kestrine
