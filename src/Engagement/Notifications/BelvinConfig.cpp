/*
 * Fills the notification settings from two sources: a table of remote fields, and the JSON asset
 * read by from_json. Both read the window's hours through AsHour, so they accept the same values.
 */
#include "Engagement/Notifications/BelvinConfig.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::BelvinModule {

namespace {

std::optional<float> AsHour(const nlohmann::json& value) {
    const auto number = ConfigValues::AsDouble(value);
    // Finiteness is tested after narrowing, because a number such as 1e39 is finite as a double
    // but not as a float. The range is not tested: 25 or -1 passes.
    if (!number || !std::isfinite(static_cast<float>(*number))) {
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

// Builds a field entry and marks it as the preferred default, so the entries below cannot differ
// in that mark.
template <class T, class Reader>
RemoteField<BelvinConfig> Preferred(std::string_view fieldName, std::string key, T BelvinConfig::*member,
                                    Reader reader) {
    auto field = MakeRemoteField(fieldName, std::move(key), Parser::None, member, reader);
    field.marker.UseAsDefault = true;
    return field;
}

} // namespace

const RemoteFields<BelvinConfig>& BelvinConfig::RemoteSettings() {
    // Built once, on the first call; later calls return the same table.
    static const RemoteFields<BelvinConfig> fields = [] {
        RemoteFields<BelvinConfig> list;
        list.push_back(Preferred("Enabled", "notificationsEnabled", &BelvinConfig::enabled, ConfigValues::AsBool));
        list.push_back(
            Preferred("timeRangeStart", "notificationTimeRangeStart", &BelvinConfig::timeRangeStart, AsHour));
        list.push_back(Preferred("timeRangeEnd", "notificationTimeRangeEnd", &BelvinConfig::timeRangeEnd, AsHour));
        return list;
    }();
    return fields;
}

void from_json(const nlohmann::json& json, BelvinConfig& config) {
    if (!json.is_object()) {
        ConfigValues::WrongType(json, BelvinConfig::ClassName, "the asset must be an object");
    }
    ReadModuleConfig(json, config);
    ConfigValues::ReadField(json, "timeRangeStart", config.timeRangeStart, AsHour, BelvinConfig::ClassName,
                            "timeRangeStart must be a number");
    ConfigValues::ReadField(json, "timeRangeEnd", config.timeRangeEnd, AsHour, BelvinConfig::ClassName,
                            "timeRangeEnd must be a number");
}

} // namespace QuillmereGames::BelvinModule
