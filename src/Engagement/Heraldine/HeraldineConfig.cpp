/*
 * Fills the module's settings from JSON, either as a whole through from_json or one remote value
 * at a time through the table of RemoteSettings. Both ways use the same converters, so a value is
 * accepted by the same rules wherever it comes from.
 */
#include "Engagement/Heraldine/HeraldineConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::HeraldineModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = HeraldineConfig::ClassName;

// Turns a JSON type or key error into an empty result, so callers can refuse the value without
// handling exceptions.
std::optional<CrossPromoData> AsCatalogue(const nlohmann::json& value) {
    try {
        return value.get<CrossPromoData>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace

const RemoteFields<HeraldineConfig>& HeraldineConfig::RemoteSettings() {
    using C = HeraldineConfig;
    // Built once, on first use. Each row ties a setting and its remote key to the member it fills
    // and its converter.
    static const RemoteFields<HeraldineConfig> fields{
        MakeRemoteField("Enabled", "crossPromoEnabled", Parser::None, &C::enabled, AsBool),
        MakeRemoteField("UseLocalVideoWhileDownloading", "crossPromoUseLocalVideoWhileDownloading", Parser::None,
                        &C::UseLocalVideoWhileDownloading, AsBool),
        MakeRemoteField("CrossPromoData", "crossPromoData", Parser::JSON, &C::CrossPromoData, AsCatalogue),
    };
    return fields;
}

void from_json(const nlohmann::json& json, HeraldineConfig& config) {
    ReadModuleConfig(json, config);
    ReadField(json, "UseLocalVideoWhileDownloading", config.UseLocalVideoWhileDownloading, AsBool, Owner,
              "UseLocalVideoWhileDownloading must be a boolean");
    ReadField(json, "CrossPromoData", config.CrossPromoData, AsCatalogue, Owner,
              "CrossPromoData must be a catalogue of promotions");
}

} // namespace QuillmereGames::HeraldineModule
