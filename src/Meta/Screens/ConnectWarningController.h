#pragma once
// Stand-in for the meta game's ConnectWarningController (see StandInScreen).

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class ConnectWarningController : public StandInScreen<ConnectWarningController> {
public:
    static constexpr std::string_view ClassName = "ConnectWarningController";
};

} // namespace Kestrine
