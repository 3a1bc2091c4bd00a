#pragma once
// A logging call bound to one logger and one severity, handed out by LogManager's checks only
// when that severity is enabled, so that a message is built only when it will be written:
//     if (auto log = LogManager::Debug(*logger)) { log->Call(ExpensiveDescription()); }
// Use it at once; it refers to the logger without owning it.

#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Logging/LogContext.h"

namespace QuillmereGames::Logging {

class LogMethod {
public:
    LogMethod(ILog& log, LogLevel level) : log_(&log), level_(level) {}

    ILog& Log() const { return *log_; }
    LogLevel Level() const { return level_; }

    void Call(const FormatArg& message) const;
    void Call(const FormatArg& message, const std::exception& error) const;
    /// The variants with a context write only through a Logger; any other ILog writes nothing.
    void Call(const LogContext& context, const FormatArg& message) const;
    void Call(const LogContext& context, const FormatArg& message, const std::exception& error) const;
    void CallFormat(std::string_view format, std::span<const FormatArg> args) const;
    void CallFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) const;

    template <class... A>
    void CallFormat(std::string_view format, const A&... args) const {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        CallFormat(format, std::span<const FormatArg>(list));
    }
    template <class... A>
    void CallFormat(const LogContext& context, std::string_view format, const A&... args) const {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        CallFormat(context, format, std::span<const FormatArg>(list));
    }

private:
    ILog* log_;
    LogLevel level_;
};

} // namespace QuillmereGames::Logging
