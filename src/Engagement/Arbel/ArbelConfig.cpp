/*
 * Fills the rating configuration from two sources that write the same fields: from_json reads the
 * asset, and RemoteSettings lists which fields delivered values may replace. The prompt template's
 * path is in the first list only, so remote configuration cannot change it.
 */
#include "Engagement/Arbel/ArbelConfig.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::ArbelModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = ArbelConfig::ClassName;

} // namespace

const RemoteFields<ArbelConfig>& ArbelConfig::RemoteSettings() {
    using C = ArbelConfig;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Each entry ties a field name and its remote key to the member that receives the
    // converted value.
    static const RemoteFields<ArbelConfig> fields{
        MakeRemoteField("Enabled", "arbelEnabled", Parser::None, &C::enabled, AsBool),
        MakeRemoteField("UseBiasedRequestIos", "arbelBiasedRequestIos", Parser::None, &C::UseBiasedRequestIos, AsBool),
        MakeRemoteField("UseBiasedRequestAndroid", "arbelBiasedRequestAndroid", Parser::None,
                        &C::UseBiasedRequestAndroid, AsBool),
        MakeRemoteField("MinimumStarsRequired", "arbelMinimumStarsRequired", Parser::None, &C::MinimumStarsRequired,
                        AsInt32),
    };
    return fields;
}

void from_json(const nlohmann::json& json, ArbelConfig& config) {
    // Takes the settings shared by all module configurations; the reads below cover just this
    // module's own keys.
    ReadModuleConfig(json, config);
    ReadField(json, "promptPrefab", config.promptPrefab, AsString, Owner, "promptPrefab must be a string");
    ReadField(json, "UseBiasedRequestIos", config.UseBiasedRequestIos, AsBool, Owner,
              "UseBiasedRequestIos must be a boolean");
    ReadField(json, "UseBiasedRequestAndroid", config.UseBiasedRequestAndroid, AsBool, Owner,
              "UseBiasedRequestAndroid must be a boolean");
    ReadField(json, "MinimumStarsRequired", config.MinimumStarsRequired, AsInt32, Owner,
              "MinimumStarsRequired must be a 32-bit integer");
}

} // namespace QuillmereGames::ArbelModule
