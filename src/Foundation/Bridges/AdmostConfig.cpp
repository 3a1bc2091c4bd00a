/*
 * Fills an AdmostConfig from a JSON object by key; unknown keys are ignored, and fields are
 * assigned in order, so a throw leaves the earlier ones already set.
 */
#include "Foundation/Bridges/AdmostConfig.h"

#include <nlohmann/json.hpp>

namespace QuillmereGames {

namespace {

template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& field) {
    if (const auto it = json.find(key); it != json.end()) {
        // A JSON null counts as present, so get throws on it.
        field = it->get<T>();
    }
}

} // namespace

void from_json(const nlohmann::json& json, AdmostConfig& config) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "AdmostConfig must be an object", &json);
    }
    ReadField(json, "IosAppId", config.IosAppId);
    ReadField(json, "AndroidAppId", config.AndroidAppId);
    ReadField(json, "IsHuaweiApp", config.IsHuaweiApp);
    ReadField(json, "IsApiHttps", config.IsApiHttps);
}

} // namespace QuillmereGames
