#pragma once
// A named logger. Each severity has a plain, an exception and a formatted operation; a line is
// written only when both the global level and the logger's own level let its severity through.
// Messages are any value Utilities::FormatArg takes (texts, numbers, enumerations, objects with
// ToString()); formats use numbered placeholders ("{0}").

#include <array>
#include <exception>
#include <span>
#include <string_view>

#include "Foundation/Logging/LogLevel.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::Logging {

using Utilities::FormatArg;

class ILog {
public:
    virtual ~ILog() = default;

    virtual LogLevel Level() const = 0;

    virtual void Debug(const FormatArg& message) = 0;
    virtual void Debug(const FormatArg& message, const std::exception& error) = 0;
    virtual void DebugFormat(std::string_view format, std::span<const FormatArg> args) = 0;
    virtual void Info(const FormatArg& message) = 0;
    virtual void Info(const FormatArg& message, const std::exception& error) = 0;
    virtual void InfoFormat(std::string_view format, std::span<const FormatArg> args) = 0;
    virtual void Warn(const FormatArg& message) = 0;
    virtual void Warn(const FormatArg& message, const std::exception& error) = 0;
    virtual void WarnFormat(std::string_view format, std::span<const FormatArg> args) = 0;
    virtual void Error(const FormatArg& message) = 0;
    virtual void Error(const FormatArg& message, const std::exception& error) = 0;
    virtual void ErrorFormat(std::string_view format, std::span<const FormatArg> args) = 0;
    virtual void Fatal(const FormatArg& message) = 0;
    virtual void Fatal(const FormatArg& message, const std::exception& error) = 0;
    virtual void FatalFormat(std::string_view format, std::span<const FormatArg> args) = 0;

    virtual bool IsDebugEnabled() const = 0;
    virtual bool IsInfoEnabled() const = 0;
    virtual bool IsWarnEnabled() const = 0;
    virtual bool IsErrorEnabled() const = 0;
    virtual bool IsFatalEnabled() const = 0;

    // The formatted operations with their arguments listed in the call:
    // logger.InfoFormat("Loaded {0} items in {1} s", count, seconds).
    template <class... A>
    void DebugFormat(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        DebugFormat(format, std::span<const FormatArg>(list));
    }
    template <class... A>
    void InfoFormat(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        InfoFormat(format, std::span<const FormatArg>(list));
    }
    template <class... A>
    void WarnFormat(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WarnFormat(format, std::span<const FormatArg>(list));
    }
    template <class... A>
    void ErrorFormat(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        ErrorFormat(format, std::span<const FormatArg>(list));
    }
    template <class... A>
    void FatalFormat(std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        FatalFormat(format, std::span<const FormatArg>(list));
    }
};

} // namespace QuillmereGames::Logging
