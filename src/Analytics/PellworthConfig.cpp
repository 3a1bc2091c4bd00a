/*
 * Turns the module's JSON asset into a PellworthConfig and lists which of its fields remote
 * configuration may replace. from_json fills the common module fields first, then the analytics
 * fields through typed readers, writing into the object it is given. RemoteSettings ties members
 * of the same class to their delivered keys. ValidateEvents stands apart from loading: it checks a
 * finished table and changes nothing in it.
 */
#include "Analytics/PellworthConfig.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::PellworthModule {

namespace {

using Json = nlohmann::json;
using namespace ConfigValues;

constexpr std::string_view Owner = PellworthConfig::ClassName;

// An object of entries, each an entry object or null; null reads as an empty table.
std::optional<EventsTable> AsEvents(const Json& value) {
    // Null returns this table, a present value without entries; a wrong type such as an array
    // returns nullopt, which means there is no usable value.
    EventsTable table;
    if (value.is_null()) {
        return table;
    }
    if (!value.is_object()) {
        return std::nullopt;
    }
    for (const auto& [name, entry] : value.items()) {
        if (entry.is_null()) {
            // The name is kept without a value, so {"a": null} gives a table with one key.
            // ValidateEvents still visits it, while the lookups in PellworthUtility treat it like
            // a missing event.
            table.emplace(name, std::nullopt);
        } else {
            table.emplace(name, entry.get<Models::AnalyticsEvent>());
        }
    }
    return table;
}

} // namespace

bool PellworthConfig::ValidateEvents(const EventsTable* events, std::string& message, ValidationSeverity& severity) {
    // Both outputs are reset before the null test, so a caller's old message or severity does not
    // survive a call without a table.
    message.clear();
    severity = ValidationSeverity::None;
    if (events == nullptr) {
        return true;
    }
    for (const auto& [key, entry] : *events) {
        // All entries share one message and one severity, and the loop goes on after a finding.
        // The result below therefore depends on ValidateEvent leaving a severity raised by an
        // earlier entry in place.
        UtilityExtensions::ValidateEvent(key, entry, message, severity);
    }
    return severity == ValidationSeverity::None;
}

const RemoteFields<PellworthConfig>& PellworthConfig::RemoteSettings() {
    using C = PellworthConfig;
    // Built on the first call and kept until the process exits, so callers may hold the reference.
    // A row gives the field name, the delivered key, the parser, the member and its reader. The
    // delivered key is "analytics" plus the field name: "DefaultIAPEventTag" arrives as
    // "analyticsDefaultIAPEventTag". The events table and DefaultAdImpressionEventTag have no row,
    // so this list does not open them to delivered values.
    static const RemoteFields<PellworthConfig> fields{
        MakeRemoteField("Enabled", "analyticsEnabled", Parser::None, &C::enabled, AsBool),
        MakeRemoteField("UseDefaultTimeoutForServices", "analyticsUseDefaultTimeoutForServices", Parser::None,
                        &C::UseDefaultTimeoutForServices, AsBool),
        MakeRemoteField("CustomTimeoutForServices", "analyticsCustomTimeoutForServices", Parser::None,
                        &C::CustomTimeoutForServices, AsInt32),
        MakeRemoteField("DefaultECPMEventTag", "analyticsDefaultECPMEventTag", Parser::None, &C::DefaultECPMEventTag,
                        AsString),
        MakeRemoteField("DefaultECPMEventFormatter", "analyticsDefaultECPMEventFormatter", Parser::None,
                        &C::DefaultECPMEventFormatter, AsString),
        MakeRemoteField("DefaultCumulativeRevenueEventTag", "analyticsDefaultCumulativeRevenueEventTag", Parser::None,
                        &C::DefaultCumulativeRevenueEventTag, AsString),
        MakeRemoteField("DefaultCumulativeRevenueEventFormatter", "analyticsDefaultCumulativeRevenueEventFormatter",
                        Parser::None, &C::DefaultCumulativeRevenueEventFormatter, AsString),
        MakeRemoteField("DefaultCumulativeRevenueCountEventTag", "analyticsDefaultCumulativeRevenueCountEventTag",
                        Parser::None, &C::DefaultCumulativeRevenueCountEventTag, AsString),
        MakeRemoteField("DefaultCumulativeRevenueCountEventFormatter",
                        "analyticsDefaultCumulativeRevenueCountEventFormatter", Parser::None,
                        &C::DefaultCumulativeRevenueCountEventFormatter, AsString),
        MakeRemoteField("DefaultIAPEventTag", "analyticsDefaultIAPEventTag", Parser::None, &C::DefaultIAPEventTag,
                        AsString),
        MakeRemoteField("DefaultLevelEventTag", "analyticsDefaultLevelEventTag", Parser::None, &C::DefaultLevelEventTag,
                        AsString),
        MakeRemoteField("DefaultLevelEventFormatter", "analyticsDefaultLevelEventFormatter", Parser::None,
                        &C::DefaultLevelEventFormatter, AsString),
    };
    return fields;
}

void from_json(const nlohmann::json& json, PellworthConfig& config) {
    ReadModuleConfig(json, config);
    // The keys here must match the asset exactly; renaming one without the asset leaves the
    // default in force instead of the authored value.
    ReadField(json, "UseDefaultTimeoutForServices", config.UseDefaultTimeoutForServices, AsBool, Owner,
              "UseDefaultTimeoutForServices must be a boolean");
    ReadField(json, "CustomTimeoutForServices", config.CustomTimeoutForServices, AsInt32, Owner,
              "CustomTimeoutForServices must be a 32-bit integer");
    ReadField(json, "events", config.events, AsEvents, Owner, "events must be an object of event entries");
    // Builds the message from the key, so a number under "DefaultIAPEventTag" is described as
    // "DefaultIAPEventTag must be a string".
    const auto text = [&json](const char* key, std::string& field) {
        ReadField(json, key, field, AsString, Owner, std::string(key) + " must be a string");
    };
    text("DefaultECPMEventTag", config.DefaultECPMEventTag);
    text("DefaultECPMEventFormatter", config.DefaultECPMEventFormatter);
    text("DefaultCumulativeRevenueEventTag", config.DefaultCumulativeRevenueEventTag);
    text("DefaultCumulativeRevenueEventFormatter", config.DefaultCumulativeRevenueEventFormatter);
    text("DefaultCumulativeRevenueCountEventTag", config.DefaultCumulativeRevenueCountEventTag);
    text("DefaultCumulativeRevenueCountEventFormatter", config.DefaultCumulativeRevenueCountEventFormatter);
    text("DefaultIAPEventTag", config.DefaultIAPEventTag);
    text("DefaultLevelEventTag", config.DefaultLevelEventTag);
    text("DefaultLevelEventFormatter", config.DefaultLevelEventFormatter);
    text("DefaultAdImpressionEventTag", config.DefaultAdImpressionEventTag);
}

} // namespace QuillmereGames::PellworthModule
