#pragma once
// Stand-in for the meta game's main menu (see StandInScreen); SafariLevelStarted is recorded.

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class MainMenuController : public StandInScreen<MainMenuController> {
public:
    static constexpr std::string_view ClassName = "MainMenuController";

    void SafariLevelStarted();
};

} // namespace Kestrine
