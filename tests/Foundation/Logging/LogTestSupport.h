#pragma once
// A stand-in engine object for the logging tests: it has an instance name and counts as an
// engine object for the log.

#include <string>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogContext.h"

namespace LongshotTests {

struct SceneThing {
    std::string name;
};

inline constexpr const char* AppId = "com.fernhollow.longshot";

/// The text of a plain line: the message and the identifier line.
inline std::string Line(const std::string& message) {
    return message + "\n[" + AppId + "]";
}
/// The text of a formatted line, whose identifier line ends with a blank.
inline std::string FormattedLine(const std::string& message) {
    return message + "\n[" + AppId + "] ";
}

} // namespace LongshotTests

template <>
struct QuillmereGames::Logging::EngineObjectName<LongshotTests::SceneThing> {
    static std::string Get(const LongshotTests::SceneThing& thing) { return thing.name; }
};
