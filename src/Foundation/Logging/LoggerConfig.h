#pragma once
// Per-logger levels, authored as the asset at resource path "Config/LoggerConfig":
//     {"Loggers": {"Lumara": "Warn", "Pellworth-Adjust": "Info"}}
// Levels are written by name ("Debug" ... "Off") or by number (0 ... 5). Loggers named here keep
// that level; all others follow the global level.

#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Logging/LogLevel.h"

namespace QuillmereGames::Logging {

class LoggerConfig {
public:
    static constexpr const char* ResourcePath = "Config/LoggerConfig";

    std::map<std::string, LogLevel> Loggers;
};

/// Throws on a level that is neither a known name nor a number from 0 to 5 (the asset registry
/// then reports the asset as unreadable).
void from_json(const nlohmann::json& json, LogLevel& level);
void from_json(const nlohmann::json& json, LoggerConfig& config);

} // namespace QuillmereGames::Logging
