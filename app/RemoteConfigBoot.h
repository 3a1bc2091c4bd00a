#pragma once
// The boot's remote configuration: the simulated Firebase Remote Config serving the remote table of
// --remote-config (none: an empty table), and the report of what remote configuration did: the
// module and its providers, the GameConfig fields it may override as they stood when Firebase was
// asked to fetch (that is, after the cached values of the last run were applied) and as they are in
// use now, and whether the test-device check found this device in the testers list.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "Platform/Firebase/SimulatedFirebaseRemoteConfig.h"

namespace Longshot::App {

class RemoteConfigBoot {
public:
    /// Installs the simulated SDK; false, with a one-line reason, when the table file is unusable.
    bool Install(const AppOptions& options, std::string& error);
    /// Gives the test-device check (which waits for the advertising id) a few frames to answer when
    /// the configuration in use asks for it.
    static void LetTheTestDeviceCheckAnswer();
    /// The report's lines, without line ends.
    std::vector<std::string> Lines() const;

    /// The GameConfig fields remote configuration may override: "sceneId 1, OpenDebugMenuOnTestDevices false, ...".
    static std::string GameConfigText();

private:
    std::shared_ptr<Platform::Firebase::SimulatedFirebaseRemoteConfig> sdk_;
    std::shared_ptr<std::optional<std::string>> beforeFetch_ = std::make_shared<std::optional<std::string>>();
};

} // namespace Longshot::App
