/*
 * Fills the Firebase provider's settings from JSON: each field is looked up under its own name and
 * goes through a converter that accepts or refuses the value, paired with the message for a value
 * of the wrong type.
 */
#include "Foundation/RemoteConfig/FirebaseRemoteConfigServiceConfig.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::RemoteConfig {

namespace {

using Json = nlohmann::json;

// Accepts whole, non-negative numbers only. Parsed text such as 5000 is held as unsigned, while a
// number set from a signed int in code is held as signed, so both kinds are tried. Signed 5000 is
// converted, -1 gives nullopt instead of wrapping to a huge duration, and 5000.0 is refused
// because it is floating point.
std::optional<std::uint64_t> AsUInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0) {
        return static_cast<std::uint64_t>(value.get<std::int64_t>());
    }
    return std::nullopt;
}

} // namespace

void from_json(const nlohmann::json& json, FirebaseRemoteConfigServiceConfig& config) {
    constexpr auto owner = FirebaseRemoteConfigServiceConfig::ClassName;
    if (!json.is_object()) {
        ConfigValues::WrongType(json, owner, "the asset must be an object");
    }
    using ConfigValues::AsBool;
    using ConfigValues::ReadField;
    // The key strings are the asset's format: after renaming one, existing assets no longer match
    // it and the member silently keeps its initial value.
    ReadField(json, "CustomConfigSettings", config.CustomConfigSettings, AsBool, owner,
              "CustomConfigSettings must be a boolean");
    ReadField(json, "fetchTimeout", config.fetchTimeout, AsUInt64, owner, "fetchTimeout must be milliseconds");
    ReadField(json, "minimumFetchInterval", config.minimumFetchInterval, AsUInt64, owner,
              "minimumFetchInterval must be milliseconds");
    ReadField(json, "CustomFetchCacheDuration", config.CustomFetchCacheDuration, AsBool, owner,
              "CustomFetchCacheDuration must be a boolean");
    ReadField(json, "fetchCacheDuration", config.fetchCacheDuration, AsUInt64, owner,
              "fetchCacheDuration must be milliseconds");
    ReadField(json, "CustomInitializationTimeoutContext", config.CustomInitializationTimeoutContext, AsBool, owner,
              "CustomInitializationTimeoutContext must be a boolean");
    ReadField(json, "StartTimeoutBeforeFirebaseSdkReady", config.StartTimeoutBeforeFirebaseSdkReady, AsBool, owner,
              "StartTimeoutBeforeFirebaseSdkReady must be a boolean");
    ReadField(json, "StopTimeoutAfterFetchingComplete", config.StopTimeoutAfterFetchingComplete, AsBool, owner,
              "StopTimeoutAfterFetchingComplete must be a boolean");
}

} // namespace QuillmereGames::RemoteConfig
