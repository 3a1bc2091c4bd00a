#pragma once
// Every call the frame loop makes into code it does not own (hooks, routines, actions, tickers,
// callbacks) goes through SafeCall: an exception ends that one call, is written to the device log as
// an exception entry, and never leaves the frame loop.

#include <exception>
#include <string>

namespace Engine {

/// The text of an error: what() of a std::exception, "Unknown exception" for anything else, empty
/// for an empty pointer.
std::string ExceptionMessage(const std::exception_ptr& error);

/// Writes the exception being handled (inside a catch block) to DeviceLog::Exception: the message
/// of a std::exception as it is, anything else as "Unknown exception".
void LogCurrentException() noexcept;
/// Writes `error` the same way; an empty pointer writes nothing.
void LogException(const std::exception_ptr& error) noexcept;

/// Runs `fn`; returns false when it threw (the exception is logged).
template <class F>
bool SafeCall(F&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        LogCurrentException();
        return false;
    }
}

} // namespace Engine
