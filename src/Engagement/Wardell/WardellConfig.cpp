/*
 * Maps the module's settings from two sources, the JSON asset and remote configuration, onto the
 * same WardellConfig fields. from_json fills the fields from the asset, and RemoteSettings
 * describes which of them a delivered value may replace. The minimum version has its own write
 * function that checks the text before storing it.
 */
#include "Engagement/Wardell/WardellConfig.h"

#include <nlohmann/json.hpp>

#include "Engagement/Wardell/Wardell.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Startup/DottedVersion.h"

namespace QuillmereGames::WardellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = WardellConfig::ClassName;

// Takes the field by value, so the marker is set on a copy that is then returned to the caller.
RemoteField<WardellConfig> PreferredDefault(RemoteField<WardellConfig> field) {
    field.marker.UseAsDefault = true;
    return field;
}

// An unparseable minimum would count as up to date without a word, so it is refused. The
// configured value handed back unchanged (the key's default) is taken silently, whatever it is.
RemoteField<WardellConfig> MinimumVersionField() {
    auto field = PreferredDefault(
        MakeRemoteField("minimumVersion", "minimumVersion", Parser::None, &WardellConfig::minimumVersion, AsString));
    // Replaces the write function made by MakeRemoteField. With "1.4.0" configured, a delivered
    // "1.5" is stored, while "abc" logs a warning, returns false and leaves "1.4.0" in place.
    field.write = [](WardellConfig& config, const nlohmann::json& value) {
        const auto text = AsString(value);
        // Must come before the parse check: an unchanged value that is not a version, such as an
        // empty minimum, would otherwise be refused with a warning.
        if (text && *text == config.minimumVersion) {
            return true;
        }
        if (!text || !DottedVersion::Parse(*text)) {
            Logging::LogManager::GetLogger(Wardell::ClassName)
                ->Warn(
                    Utilities::Format(WardellConfig::MinimumVersionRefusedLine, value.dump(), config.minimumVersion));
            return false;
        }
        config.minimumVersion = *text;
        return true;
    };
    return field;
}

} // namespace

const RemoteFields<WardellConfig>& WardellConfig::RemoteSettings() {
    using C = WardellConfig;
    // Built once and shared; the entries hold member pointers, not addresses inside one
    // configuration, so the list is not tied to an instance.
    static const RemoteFields<WardellConfig> fields{
        PreferredDefault(MakeRemoteField("Enabled", "wardellEnabled", Parser::None, &C::enabled, AsBool)),
        PreferredDefault(MakeRemoteField("forceUpdate", "forceUpdate", Parser::None, &C::forceUpdate, AsBool)),
        MinimumVersionField(),
    };
    return fields;
}

void from_json(const nlohmann::json& json, WardellConfig& config) {
    // Reads the keys not listed below, "AutoInitialize" and "Enabled".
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
