/*
 * Records the start of a safari level and changes nothing else.
 */
#include "Meta/Screens/MainMenuController.h"

namespace Kestrine {

void MainMenuController::SafariLevelStarted() {
    StandInCalls::Record("MainMenuController.SafariLevelStarted");
}

} // namespace Kestrine
