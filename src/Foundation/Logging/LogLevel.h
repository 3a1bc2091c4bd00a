#pragma once
// Severities of log lines. A higher value is more severe; Off lets nothing through.

#include <array>
#include <cstdint>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::Logging {

enum class LogLevel : std::uint8_t {
    Debug = 0,
    Info = 1,
    Warn = 2,
    Error = 3,
    Fatal = 4,
    Off = 5,
};

constexpr auto EnumNameTable(LogLevel) {
    using Entry = Utilities::EnumEntry<LogLevel>;
    return std::to_array<Entry>({{LogLevel::Debug, "Debug"},
                                 {LogLevel::Info, "Info"},
                                 {LogLevel::Warn, "Warn"},
                                 {LogLevel::Error, "Error"},
                                 {LogLevel::Fatal, "Fatal"},
                                 {LogLevel::Off, "Off"}});
}

/// True when a line of `severity` passes a threshold of `level`.
constexpr bool Passes(LogLevel level, LogLevel severity) {
    return static_cast<std::uint8_t>(level) <= static_cast<std::uint8_t>(severity);
}

} // namespace QuillmereGames::Logging
