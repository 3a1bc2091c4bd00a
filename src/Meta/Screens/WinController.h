#pragma once
// Stand-in for the meta game's WinController (see StandInScreen).

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class WinController : public StandInScreen<WinController> {
public:
    static constexpr std::string_view ClassName = "WinController";
};

} // namespace Kestrine
