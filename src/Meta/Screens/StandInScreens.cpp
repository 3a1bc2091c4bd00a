/*
 * Registers the templates of nine meta screens in one launch entry that runs in the
 * BeforeSceneLoad phase. A further screen needs its own line in the entry to be registered with
 * them.
 */
#include <string>

#include "Engine/Core/Launch.h"
#include "Meta/Armory/ArmoryController.h"
#include "Meta/Screens/ConnectWarningController.h"
#include "Meta/Screens/FailController.h"
#include "Meta/Screens/LootboxController.h"
#include "Meta/Screens/MainMenuController.h"
#include "Meta/Screens/OfferController.h"
#include "Meta/Screens/SafariLevelController.h"
#include "Meta/Screens/WinController.h"
#include "Meta/Screens/iosSubsController.h"

namespace Kestrine {

namespace {

// The templates are process state: registered again after every reset, before the scene loads.
[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "Kestrine.StandInScreens", [] {
        // For the StandInScreen types the path is built from ClassName, so this one becomes
        // "Ravensk/LootboxController"; two screens with equal names would share one path.
        LootboxController::RegisterTemplate();
        WinController::RegisterTemplate();
        FailController::RegisterTemplate();
        OfferController::RegisterTemplate();
        iosSubsController::RegisterTemplate();
        MainMenuController::RegisterTemplate();
        ConnectWarningController::RegisterTemplate();
        ArmoryController::RegisterTemplate();
        SafariLevelController::RegisterTemplate();
    });

} // namespace

} // namespace Kestrine
