#pragma once
// What the modules' launch entries share: when an entry runs, and the step that hands a module's
// configuration to remote configuration. Remote configuration installs that step
// (SetRemoteConfigRegistration) when it is linked in; until then the step does nothing.
// The entries themselves are declared by each module through Module::DeclareLaunchEntry.

#include <functional>
#include <memory>

#include "Engine/Core/Launch.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"

namespace QuillmereGames {

/// Whether a module's launch entry registers its configuration with remote configuration.
enum class RemoteConfigRegistration { Skip, Register };

class ModuleLaunch {
public:
    /// Entries that run before the first scene's objects are set up, and after.
    static constexpr Engine::LaunchPhase BeforeSceneLoad = Engine::LaunchPhase::BeforeSceneLoad;
    static constexpr Engine::LaunchPhase AfterSceneLoad = Engine::LaunchPhase::AfterSceneLoad;
    /// Launch order of the foundation's own managers, ahead of the modules (order 0).
    static constexpr int ManagerOrder = -100;

    /// Receives the configuration (null when the module has none) with its marked fields bound to it;
    /// the receiver decides what an absent configuration means.
    using ConfigRegistration =
        std::function<void(const std::shared_ptr<ModuleConfig>& config, const RemoteConfigBinding& binding)>;

    /// Installs the registration step; an empty function removes it. Kept across process resets:
    /// it is wiring, not state.
    static void SetRemoteConfigRegistration(ConfigRegistration registration);
    static bool HasRemoteConfigRegistration();
    /// Runs the installed step; nothing when none is installed.
    static void RegisterRemotely(const std::shared_ptr<ModuleConfig>& config, const RemoteConfigBinding& binding);
    /// The same for a configuration of a known class, bound through its RemoteSettings() table.
    template <class TConfig>
    static void RegisterRemotely(const std::shared_ptr<TConfig>& config) {
        RegisterRemotely(std::static_pointer_cast<ModuleConfig>(config), RemoteConfigBinding::Of(config));
    }
};

} // namespace QuillmereGames
