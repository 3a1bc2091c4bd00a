/*
 * Builds the text of each line and hands it to the device log. Write and WriteFormat first ask
 * both levels, then put together prefix, message and identifier, and Emit picks the entry type and
 * writes. The identifier is cached for the whole process behind a mutex, until the callback
 * registered with ProcessState empties it.
 */
#include "Foundation/Logging/Logger.h"

#include <mutex>
#include <optional>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames::Logging {

namespace {

// Error and Fatal lines share one device entry type, so this prefix is what tells them apart in
// the log.
constexpr std::string_view FatalPrefix = "[!] ";

// The platform's package name of the application.
std::string PlatformApplicationIdentifier() {
    return Engine::Device::ApplicationId();
}

// The optional keeps "not read yet" distinct from an identifier that is empty.
struct IdentifierState {
    std::mutex mutex;
    std::optional<std::string> identifier;
};

IdentifierState& Identifier() {
    static IdentifierState state;
    // A static initializer runs once even when several threads arrive together, so the callback is
    // registered a single time.
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.Logger", [] {
            std::lock_guard lock(state.mutex);
            state.identifier.reset();
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Debug and Info fall to the default; Off never gets this far, because IsEnabled refuses it.
Engine::LogType EntryType(LogLevel severity) {
    switch (severity) {
    case LogLevel::Warn:
        return Engine::LogType::Warning;
    case LogLevel::Error:
    case LogLevel::Fatal:
        return Engine::LogType::Error;
    default:
        return Engine::LogType::Log;
    }
}

} // namespace

Logger::Logger(std::string name, LevelFunc levelFunc) : name_(std::move(name)), levelFunc_(std::move(levelFunc)) {
    // Calling an empty std::function throws, so Level() relies on this replacement.
    if (!levelFunc_) {
        levelFunc_ = [] { return LogManager::GlobalLevel(); };
    }
}

Logger::Logger(std::string name, LogLevel level) : name_(std::move(name)), levelFunc_([level] { return level; }) {}

std::string Logger::ApplicationIdentifier() {
    auto& state = Identifier();
    std::lock_guard lock(state.mutex);
    if (!state.identifier) {
        state.identifier = PlatformApplicationIdentifier();
    }
    // Returned as a copy made under the lock, since a reset may clear the cached string at any
    // moment afterwards.
    return *state.identifier;
}

LogLevel Logger::Level() const {
    return levelFunc_();
}

bool Logger::IsEnabled(LogLevel severity) const {
    if (severity == LogLevel::Off) {
        return false;
    }
    // The global level is asked first, and the logger's own callback runs only if that passes.
    return Passes(LogManager::GlobalLevel(), severity) && Passes(Level(), severity);
}

void Logger::Write(LogLevel severity, const FormatArg& message, const std::exception* error,
                   const LogContext& context) {
    // Checked before message.Text(), so a refused line costs no text. A Fatal "Lost" becomes "[!]
    // Lost", a line break and the identifier in brackets.
    if (!IsEnabled(severity)) {
        return;
    }
    std::string text;
    if (severity == LogLevel::Fatal) {
        text += FatalPrefix;
    }
    text += message.Text();
    text += "\n[";
    text += ApplicationIdentifier();
    text += "]";
    Emit(severity, text, error, context);
}

void Logger::WriteFormat(LogLevel severity, std::string_view format, std::span<const FormatArg> args,
                         const LogContext& context) {
    if (!IsEnabled(severity)) {
        return;
    }
    std::string text;
    if (severity == LogLevel::Fatal) {
        text += FatalPrefix;
    }
    text += Utilities::Format(format, args);
    // The formatted lines' suffix ends with a blank.
    text += "\n[";
    text += ApplicationIdentifier();
    text += "] ";
    Emit(severity, text, nullptr, context);
}

void Logger::Emit(LogLevel severity, const std::string& text, const std::exception* error, const LogContext& context) {
    // The line goes out before its exception, as two separate calls with no lock held across them,
    // so entries from other threads may come between.
    Engine::DeviceLog::Write(EntryType(severity), text, name_, context.Present() ? context.Name() : std::string());
    if (error != nullptr) {
        Engine::DeviceLog::Exception(*error);
    }
}

} // namespace QuillmereGames::Logging
