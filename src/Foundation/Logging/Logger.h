/*
 * The logging operations are thin forwards: plain messages go to Write, formatted ones to
 * WriteFormat, each with its severity filled in. The ILog overrides pass a default context, the
 * other overloads pass the caller's, and the templates first pack their values into a FormatArg
 * array. The level check sits in Write and WriteFormat, so callers may log without asking first;
 * asking only saves the cost of preparing a message. The name and the level callback are set by
 * the constructors and only read afterwards, which is why no lock is needed here.
 */
#pragma once
// The system's logger: a name (the tag of every line) and a level asked on every check. Lines go
// to the device log; each ends with the application's identifier in square brackets, and fatal
// lines begin with "[!] ". Debug and Info lines are ordinary entries, Warn lines warnings, Error
// and Fatal lines errors; an exception given with a line follows it as an exception entry.
// Safe to use from any thread.

#include <array>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Logging/LogContext.h"

namespace QuillmereGames::Logging {

// Closed to subclassing: another kind of log implements ILog itself, and LogMethod's calls with a
// context then do not reach it.
class Logger final : public ILog {
public:
    using LevelFunc = std::function<LogLevel()>;

    /// Without a level callback the logger follows LogManager's global level at every check.
    explicit Logger(std::string name, LevelFunc levelFunc = {});
    /// A fixed level.
    Logger(std::string name, LogLevel level);

    /// The application's identifier (its package name), read from the platform once.
    static std::string ApplicationIdentifier();

    // The reference is good only as long as the logger lives.
    const std::string& Name() const { return name_; }
    // This logger's own level alone. It may read Debug while the global level still holds Debug
    // lines back, so use IsEnabled to learn whether a line would be written.
    LogLevel Level() const override;
    /// Both the global level and this logger's level let `severity` through.
    bool IsEnabled(LogLevel severity) const;

    // The answer holds for the moment of the call only, as either level may change before the line
    // is written; Write therefore asks again.
    bool IsDebugEnabled() const override { return IsEnabled(LogLevel::Debug); }
    bool IsInfoEnabled() const override { return IsEnabled(LogLevel::Info); }
    bool IsWarnEnabled() const override { return IsEnabled(LogLevel::Warn); }
    bool IsErrorEnabled() const override { return IsEnabled(LogLevel::Error); }
    bool IsFatalEnabled() const override { return IsEnabled(LogLevel::Fatal); }

    using ILog::DebugFormat;
    using ILog::ErrorFormat;
    using ILog::FatalFormat;
    using ILog::InfoFormat;
    using ILog::WarnFormat;

    // The null pointer means that no exception entry follows the line.
    void Debug(const FormatArg& message) override { Write(LogLevel::Debug, message, nullptr, {}); }
    void Debug(const FormatArg& message, const std::exception& error) override {
        Write(LogLevel::Debug, message, &error, {});
    }
    // Declaring this name hides ILog's other overloads of it, and the using declarations above
    // bring them back for callers holding a Logger. The same goes for the other four Format names.
    void DebugFormat(std::string_view format, std::span<const FormatArg> args) override {
        WriteFormat(LogLevel::Debug, format, args, {});
    }
    void Info(const FormatArg& message) override { Write(LogLevel::Info, message, nullptr, {}); }
    void Info(const FormatArg& message, const std::exception& error) override {
        Write(LogLevel::Info, message, &error, {});
    }
    // The text is formatted before the call returns, so the array behind args need not outlive it.
    void InfoFormat(std::string_view format, std::span<const FormatArg> args) override {
        WriteFormat(LogLevel::Info, format, args, {});
    }
    void Warn(const FormatArg& message) override { Write(LogLevel::Warn, message, nullptr, {}); }
    void Warn(const FormatArg& message, const std::exception& error) override {
        Write(LogLevel::Warn, message, &error, {});
    }
    void WarnFormat(std::string_view format, std::span<const FormatArg> args) override {
        WriteFormat(LogLevel::Warn, format, args, {});
    }
    void Error(const FormatArg& message) override { Write(LogLevel::Error, message, nullptr, {}); }
    void Error(const FormatArg& message, const std::exception& error) override {
        Write(LogLevel::Error, message, &error, {});
    }
    void ErrorFormat(std::string_view format, std::span<const FormatArg> args) override {
        WriteFormat(LogLevel::Error, format, args, {});
    }
    // Fatal is only a severity: the method writes its line and returns, and nothing here ends the
    // process.
    void Fatal(const FormatArg& message) override { Write(LogLevel::Fatal, message, nullptr, {}); }
    void Fatal(const FormatArg& message, const std::exception& error) override {
        Write(LogLevel::Fatal, message, &error, {});
    }
    void FatalFormat(std::string_view format, std::span<const FormatArg> args) override {
        WriteFormat(LogLevel::Fatal, format, args, {});
    }

    // With the engine object the line is about.
    void Debug(const FormatArg& message, const LogContext& context) {
        // The overloads with a context are not overrides, so code that holds an ILog gets to the
        // context through LogMethod, which casts to Logger.
        Write(LogLevel::Debug, message, nullptr, context);
    }
    void Debug(const FormatArg& message, const std::exception& error, const LogContext& context) {
        Write(LogLevel::Debug, message, &error, context);
    }
    // The context comes first here but last in the plain overloads, because the templates below
    // need the end of the list for their values. The leading LogContext also separates these calls
    // from those that start with the format.
    void DebugFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) {
        WriteFormat(LogLevel::Debug, format, args, context);
    }
    void Info(const FormatArg& message, const LogContext& context) { Write(LogLevel::Info, message, nullptr, context); }
    void Info(const FormatArg& message, const std::exception& error, const LogContext& context) {
        Write(LogLevel::Info, message, &error, context);
    }
    void InfoFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) {
        WriteFormat(LogLevel::Info, format, args, context);
    }
    void Warn(const FormatArg& message, const LogContext& context) { Write(LogLevel::Warn, message, nullptr, context); }
    void Warn(const FormatArg& message, const std::exception& error, const LogContext& context) {
        Write(LogLevel::Warn, message, &error, context);
    }
    void WarnFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) {
        WriteFormat(LogLevel::Warn, format, args, context);
    }
    void Error(const FormatArg& message, const LogContext& context) {
        Write(LogLevel::Error, message, nullptr, context);
    }
    void Error(const FormatArg& message, const std::exception& error, const LogContext& context) {
        Write(LogLevel::Error, message, &error, context);
    }
    void ErrorFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) {
        WriteFormat(LogLevel::Error, format, args, context);
    }
    void Fatal(const FormatArg& message, const LogContext& context) {
        Write(LogLevel::Fatal, message, nullptr, context);
    }
    void Fatal(const FormatArg& message, const std::exception& error, const LogContext& context) {
        Write(LogLevel::Fatal, message, &error, context);
    }
    // The fatal prefix is added outside the formatted text, so its brackets are never read as part
    // of the format.
    void FatalFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) {
        WriteFormat(LogLevel::Fatal, format, args, context);
    }

    // An argument that is already a std::span<const FormatArg> selects the plain overload above; a
    // std::vector or std::array of them would come here and count as one single value.
    template <class... A>
    void DebugFormat(const LogContext& context, std::string_view format, const A&... args) {
        // Two values give an array of size 2, and none gives an empty array, which is valid too.
        // The conversion happens before the level check, so it is paid for even when the line is
        // refused; LogManager::Debug avoids that.
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        // Goes straight to WriteFormat: handing list to DebugFormat would select this template
        // again, since a std::array is not yet a span.
        WriteFormat(LogLevel::Debug, format, list, context);
    }
    template <class... A>
    void InfoFormat(const LogContext& context, std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WriteFormat(LogLevel::Info, format, list, context);
    }
    template <class... A>
    void WarnFormat(const LogContext& context, std::string_view format, const A&... args) {
        // The array lives on this stack frame, which is enough because WriteFormat finishes with
        // it before returning.
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WriteFormat(LogLevel::Warn, format, list, context);
    }
    template <class... A>
    void ErrorFormat(const LogContext& context, std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WriteFormat(LogLevel::Error, format, list, context);
    }
    // The format is an ordinary run-time string, so the compiler does not check it against the
    // number or types of the values.
    template <class... A>
    void FatalFormat(const LogContext& context, std::string_view format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        WriteFormat(LogLevel::Fatal, format, list, context);
    }

    /// One line at any severity (Off writes nothing); the operations above all end here.
    void Write(LogLevel severity, const FormatArg& message, const std::exception* error, const LogContext& context);
    // Has no exception parameter, so a formatted line never has an exception entry after it.
    void WriteFormat(LogLevel severity, std::string_view format, std::span<const FormatArg> args,
                     const LogContext& context);

private:
    // Asks no level and adds no prefix or suffix; call it only after IsEnabled has passed and with
    // the finished text.
    void Emit(LogLevel severity, const std::string& text, const std::exception* error, const LogContext& context);

    std::string name_;
    // Never empty once constructed, so Level() calls it untested. It runs on whichever thread is
    // logging, so it must bear concurrent calls, and it must not log through this same logger,
    // which could recurse without end.
    LevelFunc levelFunc_;
};

} // namespace QuillmereGames::Logging
