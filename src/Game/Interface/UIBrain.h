#pragma once
// The in-level interface's scene singleton: opens the end-of-level screens when the level system
// reports a win or a loss, and holds the diagnostics panel whose two texts show the player's
// difficulty category and success rate. Built here: its creation, OnSuccessLevel, OnFailedLevel
// and the difficulty labels; the rest of the in-level interface comes with it later.

#include <string_view>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"
#include "Foundation/Modules/SingletonBehaviour.h"

namespace Engine {
class Label;
}

namespace Kestrine {

class WinController;
class FailController;

class UIBrain : public QuillmereGames::Utilities::SingletonBehaviour<UIBrain> {
public:
    static constexpr std::string_view ClassName = "UIBrain";

    Engine::Handle<WinController> _winController;
    Engine::Handle<FailController> _failController;
    /// Diagnostics panel, hidden at creation.
    Engine::ObjectHandle levelHelper;
    Engine::Handle<Engine::Label> levelHelperDiffLevel;
    Engine::Handle<Engine::Label> levelHelperDiffRate;

    /// The win screen after a jeep level, else the lootbox screen.
    void OnSuccessLevel();
    /// The fail screen.
    void OnFailedLevel();
    /// The difficulty's category name and success rate (two decimals) on the diagnostics panel.
    void SetDifficultyLabels(std::string_view categoryName, float successRate);

protected:
    void Awake() override;
};

} // namespace Kestrine
