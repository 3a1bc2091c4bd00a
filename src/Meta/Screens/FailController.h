#pragma once
// Stand-in for the meta game's FailController (see StandInScreen).

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class FailController : public StandInScreen<FailController> {
public:
    static constexpr std::string_view ClassName = "FailController";
};

} // namespace Kestrine
