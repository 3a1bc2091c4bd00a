#pragma once
// The in-level settings popup's controller. Declared here with the flag the look input and the
// pausing screens share: set while a popup that owns the input is open (the settings popup, the
// armory opened in game, the offer screen). The popup itself comes with the settings screen.
// Main thread only.

#include <string_view>

namespace Kestrine {

class GameSettingsController {
public:
    static constexpr std::string_view ClassName = "GameSettingsController";

    static inline bool isOpened = false;
};

} // namespace Kestrine
