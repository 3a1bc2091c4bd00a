#pragma once
// Remote configuration's asset ("Config/ZephyrineConfig"): which provider serves each remote key,
// and the configurations whose marked fields the module serves. The module always needs the
// internet, so it starts only once the device is online.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"

namespace QuillmereGames::RemoteConfig {

class ZephyrineConfig : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "ZephyrineConfig";
    static constexpr std::string_view FirebaseProviderName = "FirebaseRemoteConfigService";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return true; }

    /// Drops configurations that no longer exist; the provider map is kept ordered by key.
    void OnValidate();

    bool enabled = true;
    /// Tooling reads it; the running module does not.
    std::string defaultProvider = std::string(FirebaseProviderName);
    /// Remote key -> provider name.
    std::map<std::string, std::string> settingProviderMap;
    /// The configurations served, in registration order (extended by Zephyrine::RegisterConfig).
    std::vector<RemoteConfigBinding> ConfigLists;
};

/// Reads "AutoInitialize", "Enabled", "defaultProvider" and "settingProviderMap" (an object of
/// key -> provider name). Configurations are not authored here: they register at launch.
void from_json(const nlohmann::json& json, ZephyrineConfig& config);

/// Configuration tooling: sets the provider of one remote key in the shipped asset's map.
class RemoteProviderUtilities {
public:
    static void UpdateRemoteVariable(const std::string& variable, const std::string& provider);
};

/// The base of configuration assets whose fields a given provider serves; tooling fills the provider
/// map from it, so at run time it does nothing.
template <class TService>
class RemoteConfigAsset {
public:
    void UpdateProviderMap() {}
};

} // namespace QuillmereGames::RemoteConfig
