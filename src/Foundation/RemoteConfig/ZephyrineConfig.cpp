/*
 * Loads the remote configuration asset from JSON and maintains it afterwards. Reading takes the
 * common module settings first, then the default provider and the provider map; the list of
 * configurations is left untouched. OnValidate trims that list, and the tooling entry point edits
 * the provider map in one kept copy of the asset.
 */
#include "Foundation/RemoteConfig/ZephyrineConfig.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Core/ProcessState.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/QZUtility.h"

namespace QuillmereGames::RemoteConfig {

namespace {

using Json = nlohmann::json;

// Null counts as an empty map, while any other non-object gives none. A single provider that
// AsString refuses rejects the whole map, so a partly read one is not handed on.
std::optional<std::map<std::string, std::string>> AsProviderMap(const Json& value) {
    if (value.is_null()) {
        return std::map<std::string, std::string>{};
    }
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> map;
    for (const auto& [key, provider] : value.items()) {
        const auto name = ConfigValues::AsString(provider);
        if (!name) {
            return std::nullopt;
        }
        map.emplace(key, *name);
    }
    return map;
}

/// The asset tooling edits: loaded on first use and kept, until the process state is reset (a kept
/// asset would otherwise outlive the assets it was loaded with).
std::shared_ptr<ZephyrineConfig> ToolingConfig() {
    return QZUtility::KeptConfig<ZephyrineConfig>();
}

} // namespace

void ZephyrineConfig::OnValidate() {
    std::erase_if(ConfigLists, [](const RemoteConfigBinding& binding) { return binding.Expired(); });
}

void from_json(const nlohmann::json& json, ZephyrineConfig& config) {
    if (!json.is_object()) {
        ConfigValues::WrongType(json, ZephyrineConfig::ClassName, "the asset must be an object");
    }
    ReadModuleConfig(json, config);
    ConfigValues::ReadField(json, "defaultProvider", config.defaultProvider, ConfigValues::AsString,
                            ZephyrineConfig::ClassName, "defaultProvider must be a string");
    ConfigValues::ReadField(json, "settingProviderMap", config.settingProviderMap, AsProviderMap,
                            ZephyrineConfig::ClassName, "settingProviderMap must map keys to provider names");
}

void RemoteProviderUtilities::UpdateRemoteVariable(const std::string& variable, const std::string& provider) {
    // Edits add up in the kept asset, and a second call for the same key replaces its provider.
    // Without an asset the call does nothing.
    const auto config = ToolingConfig();
    if (config) {
        config->settingProviderMap[variable] = provider;
    }
}

} // namespace QuillmereGames::RemoteConfig
