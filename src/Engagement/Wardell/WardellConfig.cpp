#include "Engagement/Wardell/WardellConfig.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::WardellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = WardellConfig::ClassName;

RemoteField<WardellConfig> PreferredDefault(RemoteField<WardellConfig> field) {
    field.marker.UseAsDefault = true;
    return field;
}

} // namespace

const RemoteFields<WardellConfig>& WardellConfig::RemoteSettings() {
    using C = WardellConfig;
    static const RemoteFields<WardellConfig> fields{
        PreferredDefault(MakeRemoteField("Enabled", "wardellEnabled", Parser::None, &C::enabled, AsBool)),
        PreferredDefault(MakeRemoteField("forceUpdate", "forceUpdate", Parser::None, &C::forceUpdate, AsBool)),
        PreferredDefault(
            MakeRemoteField("minimumVersion", "minimumVersion", Parser::None, &C::minimumVersion, AsString)),
    };
    return fields;
}

void from_json(const nlohmann::json& json, WardellConfig& config) {
    ReadModuleConfig(json, config);
    ReadField(json, "forceUpdate", config.forceUpdate, AsBool, Owner, "forceUpdate must be a boolean");
    ReadField(json, "minimumVersion", config.minimumVersion, AsString, Owner, "minimumVersion must be a string");
    ReadField(json, "popupPrefab", config.popupPrefab, AsString, Owner, "popupPrefab must be a string");
    ReadField(json, "appStoreLink", config.appStoreLink, AsString, Owner, "appStoreLink must be a string");
    ReadField(json, "playStoreLink", config.playStoreLink, AsString, Owner, "playStoreLink must be a string");
    ReadField(json, "_androidSystemBackButtonEnabled", config._androidSystemBackButtonEnabled, AsBool, Owner,
              "_androidSystemBackButtonEnabled must be a boolean");
}

} // namespace QuillmereGames::WardellModule
