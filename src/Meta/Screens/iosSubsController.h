#pragma once
// Stand-in for the meta game's weekly-subscription paywall (see StandInScreen). CanShowSubs keeps
// the rule callers rely on that needs nothing unbuilt: not an Android build, sessions 1 to 3 (the
// subscription is never owned while purchases of it do not exist).

#include <string_view>

#include "Meta/Screens/StandInScreen.h"

namespace Kestrine {

class iosSubsController : public StandInScreen<iosSubsController> {
public:
    static constexpr std::string_view ClassName = "iosSubsController";

    static bool CanShowSubs();
};

} // namespace Kestrine
