#pragma once
// The registry of named loggers: one Logger per name for the whole process, and the global level
// that every logger's check also asks. On first use it reads LoggerConfig ("Config/LoggerConfig",
// may be absent) and registers a logger with a fixed level for each entry; every other logger
// follows the global level. Safe to use from any thread.

#include <memory>
#include <optional>
#include <string_view>

#include "Foundation/Logging/LogMethod.h"
#include "Foundation/Logging/Logger.h"

namespace QuillmereGames::Logging {

class LogManager {
public:
    /// The logger registered under `name`, created with `levelFunc` on first request; later
    /// requests get the same logger and their `levelFunc` is ignored.
    static std::shared_ptr<Logger> GetLogger(std::string_view name, Logger::LevelFunc levelFunc = {});

    /// Debug by default.
    static LogLevel GlobalLevel();
    static void GlobalLevel(LogLevel level);

    /// A call bound to the logger at that severity, present exactly when the logger's check for it
    /// passes; none for a null logger.
    static std::optional<LogMethod> Debug(ILog& logger) { return Method(&logger, LogLevel::Debug); }
    static std::optional<LogMethod> Info(ILog& logger) { return Method(&logger, LogLevel::Info); }
    static std::optional<LogMethod> Warn(ILog& logger) { return Method(&logger, LogLevel::Warn); }
    static std::optional<LogMethod> Error(ILog& logger) { return Method(&logger, LogLevel::Error); }
    static std::optional<LogMethod> Fatal(ILog& logger) { return Method(&logger, LogLevel::Fatal); }
    static std::optional<LogMethod> Debug(ILog* logger) { return Method(logger, LogLevel::Debug); }
    static std::optional<LogMethod> Info(ILog* logger) { return Method(logger, LogLevel::Info); }
    static std::optional<LogMethod> Warn(ILog* logger) { return Method(logger, LogLevel::Warn); }
    static std::optional<LogMethod> Error(ILog* logger) { return Method(logger, LogLevel::Error); }
    static std::optional<LogMethod> Fatal(ILog* logger) { return Method(logger, LogLevel::Fatal); }
    /// The same check for a severity given as a value.
    static std::optional<LogMethod> Method(ILog* logger, LogLevel severity);
};

} // namespace QuillmereGames::Logging
