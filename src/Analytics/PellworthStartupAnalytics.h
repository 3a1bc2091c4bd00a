#pragma once
// The route of the start-up chain's own analytics (one "<step>_Initialization" event per step,
// and one for the whole start-up) into the analytics module: each record goes out as a custom
// event through the first registered Firebase analytics back-end, and nowhere when none is
// registered. The route is installed from a launch entry before the first scene; it is wiring, so
// it stays installed across process resets.

#include <string_view>

#include "Analytics/EventParameters.h"
#include "Foundation/Startup/ModuleInitializationData.h"

namespace QuillmereGames::PellworthModule {

class PellworthStartupAnalytics {
public:
    static constexpr std::string_view LaunchEntryName = "Pellworth.StartupAnalytics";

    /// Installs the route in the start-up chain's links.
    static void Install();
    /// A record's parameters as event parameters: texts stay texts, numbers keep their type.
    static EventParameters ToEventParameters(const AnalyticsParameters& parameters);
};

} // namespace QuillmereGames::PellworthModule
