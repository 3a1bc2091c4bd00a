/*
 * Reads per-logger levels from JSON, the config reader calling the level reader for each entry
 * through get. The JSON library finds both functions by argument-dependent lookup, so they must
 * stay in the namespace of their types.
 */
#include "Foundation/Logging/LoggerConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace QuillmereGames::Logging {

void from_json(const nlohmann::json& json, LogLevel& level) {
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (auto parsed = Utilities::ParseEnum<LogLevel>(name)) {
            level = *parsed;
            return;
        }
        throw std::invalid_argument("Unknown log level \"" + name + "\"");
    }
    if (json.is_number_integer()) {
        auto value = json.get<long long>();
        // Compared as long long, before the cast: 5 gives Off, 6 throws. A fraction such as 2.0 is
        // not an integer and falls to the last throw.
        if (value >= 0 && value <= static_cast<long long>(LogLevel::Off)) {
            level = static_cast<LogLevel>(value);
            return;
        }
        throw std::invalid_argument("Log level out of range: " + std::to_string(value));
    }
    throw std::invalid_argument("A log level is a name or a number");
}

void from_json(const nlohmann::json& json, LoggerConfig& config) {
    // Clears what a reused config held before.
    config.Loggers.clear();
    if (!json.is_object()) {
        throw std::invalid_argument("LoggerConfig is not an object");
    }
    auto loggers = json.find("Loggers");
    // A missing or null "Loggers" is valid and fixes no level.
    if (loggers == json.end() || loggers->is_null()) {
        return;
    }
    if (!loggers->is_object()) {
        throw std::invalid_argument("LoggerConfig.Loggers is not an object");
    }
    for (const auto& [name, level] : loggers->items()) {
        config.Loggers[name] = level.get<LogLevel>();
    }
}

} // namespace QuillmereGames::Logging
