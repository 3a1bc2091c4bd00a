#pragma once
// The marker on every module's, service's and bridge's logger: the logger's name and the levels
// it should get for console, file and report output. Authoring tools read it to fill
// LoggerConfig; nothing reads it while the game runs.

#include <string>
#include <utility>

#include "Foundation/Logging/LogLevel.h"

namespace QuillmereGames::Logging {

struct LoggerSettings {
    LogLevel ConsoleLogLevel = LogLevel::Info;
    LogLevel FileLogLevel = LogLevel::Off;
    LogLevel ReportLogLevel = LogLevel::Off;

    friend bool operator==(const LoggerSettings&, const LoggerSettings&) = default;
};

struct AddToLoggerConfigAttribute {
    explicit AddToLoggerConfigAttribute(std::string name, LogLevel consoleLogLevel = LogLevel::Info,
                                        LogLevel fileLogLevel = LogLevel::Off, LogLevel reportLogLevel = LogLevel::Off)
        : Name(std::move(name)), LoggerSettings{consoleLogLevel, fileLogLevel, reportLogLevel} {}

    std::string Name;
    Logging::LoggerSettings LoggerSettings;
};

} // namespace QuillmereGames::Logging
