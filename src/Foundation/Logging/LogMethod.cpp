/*
 * Passes a bound call on to its logger at the stored severity. Calls without a context go through
 * ILog's method for that severity, so every kind of ILog receives them, while calls with a context
 * need Logger's Write or WriteFormat and reach those by a cast. A Logger asks its levels again on
 * the way, so a line is dropped if the level was raised after the LogMethod was handed out.
 */
#include "Foundation/Logging/LogMethod.h"

#include "Foundation/Logging/Logger.h"

namespace QuillmereGames::Logging {

void LogMethod::Call(const FormatArg& message) const {
    switch (level_) {
    case LogLevel::Debug:
        log_->Debug(message);
        break;
    case LogLevel::Info:
        log_->Info(message);
        break;
    case LogLevel::Warn:
        log_->Warn(message);
        break;
    case LogLevel::Error:
        log_->Error(message);
        break;
    case LogLevel::Fatal:
        log_->Fatal(message);
        break;
    // Off has no method to forward to, so a LogMethod constructed with it writes nothing.
    case LogLevel::Off:
        break;
    }
}

void LogMethod::Call(const FormatArg& message, const std::exception& error) const {
    switch (level_) {
    case LogLevel::Debug:
        log_->Debug(message, error);
        break;
    case LogLevel::Info:
        log_->Info(message, error);
        break;
    case LogLevel::Warn:
        log_->Warn(message, error);
        break;
    case LogLevel::Error:
        log_->Error(message, error);
        break;
    case LogLevel::Fatal:
        log_->Fatal(message, error);
        break;
    case LogLevel::Off:
        break;
    }
}

void LogMethod::Call(const LogContext& context, const FormatArg& message) const {
    // The cast is on a pointer, so another kind of ILog gives null here, not a std::bad_cast.
    if (auto* logger = dynamic_cast<Logger*>(log_)) {
        logger->Write(level_, message, nullptr, context);
    }
}

void LogMethod::Call(const LogContext& context, const FormatArg& message, const std::exception& error) const {
    if (auto* logger = dynamic_cast<Logger*>(log_)) {
        // A non-null error makes Emit add the exception entry after the line.
        logger->Write(level_, message, &error, context);
    }
}

// The template overload ends here with a span over its own local array, so an ILog must not keep
// args after it returns.
void LogMethod::CallFormat(std::string_view format, std::span<const FormatArg> args) const {
    switch (level_) {
    case LogLevel::Debug:
        log_->DebugFormat(format, args);
        break;
    case LogLevel::Info:
        log_->InfoFormat(format, args);
        break;
    case LogLevel::Warn:
        log_->WarnFormat(format, args);
        break;
    case LogLevel::Error:
        log_->ErrorFormat(format, args);
        break;
    case LogLevel::Fatal:
        log_->FatalFormat(format, args);
        break;
    case LogLevel::Off:
        break;
    }
}

void LogMethod::CallFormat(const LogContext& context, std::string_view format, std::span<const FormatArg> args) const {
    if (auto* logger = dynamic_cast<Logger*>(log_)) {
        logger->WriteFormat(level_, format, args, context);
    }
}

} // namespace QuillmereGames::Logging
