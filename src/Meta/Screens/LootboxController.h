#pragma once
// Stand-in for the meta game's LootboxController (see StandInScreen).

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class LootboxController : public StandInScreen<LootboxController> {
public:
    static constexpr std::string_view ClassName = "LootboxController";
};

} // namespace Kestrine
