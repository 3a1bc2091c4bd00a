/*
 * Copies the settings common to all modules from parsed JSON into an existing configuration.
 */
#include "Foundation/Modules/ModuleConfig.h"

#include <nlohmann/json.hpp>

namespace QuillmereGames {

void ReadModuleConfig(const nlohmann::json& json, ModuleConfig& config) {
    // find() on an array or number returns end(), so without this check such an asset would read
    // as defaults.
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "a configuration asset must be an object", &json);
    }
    if (auto it = json.find("AutoInitialize"); it != json.end()) {
        config.AutoInitialize = it->get<bool>();
    }
    if (auto it = json.find("Enabled"); it != json.end()) {
        config.Enabled(it->get<bool>());
    }
}

} // namespace QuillmereGames
