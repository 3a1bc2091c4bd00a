/*
 * Reads the consent module's settings from JSON and builds the geo lookup address from them.
 * from_json lets the module base read its keys first, then goes through this class's own keys; a
 * key that is absent leaves its field as it was. Values of the wrong type end in
 * ConfigValues::WrongType with a message that names the key. GeoLocationDetectionAddress uses a
 * host only after IsHostSetting has accepted its form.
 */
#include "Analytics/Consent/DataUsageConsentConfig.h"

#include <cctype>
#include <limits>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

using Json = nlohmann::json;

constexpr std::string_view Owner = "DataUsageConsentConfig";

// Joins key and expectation into one message, such as "AgeRestriction must be a 32-bit integer".
// Since it does not return, Integer can end with this call and needs no value after it.
[[noreturn]] void WrongType(const Json& value, const std::string& key, const char* expected) {
    ConfigValues::WrongType(value, Owner, key + " must be " + expected);
}

void ReadBool(const Json& json, const char* key, bool& field) {
    ConfigValues::ReadField(json, key, field, ConfigValues::AsBool, Owner, std::string(key) + " must be a boolean");
}

// Null clears a text field.
void ReadString(const Json& json, const char* key, std::string& field) {
    ConfigValues::ReadField(
        json, key, field,
        [](const Json& value) { return value.is_null() ? std::optional<std::string>("") : ConfigValues::AsString(value); },
        Owner, std::string(key) + " must be a string");
}

std::int64_t Integer(const Json& value, const std::string& key) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
        return value.get<std::int64_t>();
    }
    WrongType(value, key, "a 32-bit integer");
}

} // namespace

bool IsHostSetting(std::string_view host) {
    const auto colon = host.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the name. For
    // "localhost:8080" the name is "localhost" and the port "8080".
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        // The cast is required: isalnum has undefined behaviour for a negative char, which a
        // non-ASCII byte can be. Characters such as '/', '@' and '?' end the check here, so a
        // setting cannot bring its own path or user part into the address.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') {
            return false;
        }
    }
    if (colon == std::string_view::npos) {
        return true;
    }
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) {
        return false;
    }
    for (const char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string DataUsageConsentConfig::GeoLocationDetectionAddress(GeoLocationDetectionURL method) const {
    const std::string& host = method == GeoLocationDetectionURL::Unity ? UnityGeoLocationHost : GoogleGeoLocationHost;
    // Callers get an empty address for a rejected host and have to test for it; FetchGeoLocation
    // turns it into a failed lookup.
    if (!IsHostSetting(host)) {
        return {};
    }
    return "https://" + host + "/" + std::string(GeoLocationDetectionPath(method));
}

void from_json(const Json& json, DataUsageConsentConfig& config) {
    ReadModuleConfig(json, config);
    // The method may be written as a name or as a number. A name has to parse as an enumerator,
    // while a number is cast without being matched against them; GeoLocationDetectionAddress
    // treats a value other than Unity like Google.
    if (const auto it = json.find("GeoLocationDetectionMethod"); it != json.end()) {
        if (it->is_string()) {
            const auto method = Utilities::ParseEnum<GeoLocationDetectionURL>(it->get<std::string>());
            if (!method) {
                WrongType(*it, "GeoLocationDetectionMethod", "Google or Unity");
            }
            config.GeoLocationDetectionMethod = *method;
        } else {
            config.GeoLocationDetectionMethod =
                static_cast<GeoLocationDetectionURL>(Integer(*it, "GeoLocationDetectionMethod"));
        }
    }
    ReadString(json, "DefaultPopupPrefab", config.DefaultPopupPrefab);
    if (const auto it = json.find("AgeRestriction"); it != json.end()) {
        config.AgeRestriction = static_cast<std::int32_t>(Integer(*it, "AgeRestriction"));
    }
    ReadString(json, "LocalizationDataStore", config.LocalizationDataStore);
    ReadBool(json, "UseNativeTexts", config.UseNativeTexts);
    ReadBool(json, "PreATTPopupEnabled", config.PreATTPopupEnabled);
    ReadString(json, "UsageDescription", config.UsageDescription);
    ReadString(json, "GoogleGeoLocationHost", config.GoogleGeoLocationHost);
    ReadString(json, "UnityGeoLocationHost", config.UnityGeoLocationHost);
}

} // namespace QuillmereGames::DataUsageConsentModule
