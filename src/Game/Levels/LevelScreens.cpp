#include "Engine/Core/Launch.h"
#include "Game/Interface/GameplayUIController.h"
#include "Game/Levels/LevelLoadingController.h"

namespace Kestrine {

namespace {

// The templates are process state: registered again after every reset, before the scene loads.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.LevelScreens", [] {
        LevelLoadingController::RegisterTemplate();
        GameplayUIController::RegisterTemplate();
    });

} // namespace

} // namespace Kestrine
