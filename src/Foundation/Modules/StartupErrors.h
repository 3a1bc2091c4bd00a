#pragma once
// An exception from a module's (or an asynchronous singleton's) own start-up work stops at the
// base class: it is written through the owner's logger and the owner reports FailedToInitialize.

#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::Utilities {

/// Call inside a catch block: writes the exception being handled as an error line through `logger`
/// ("Initialization threw an exception." with the exception; a value that is not a std::exception
/// as "Initialization threw an unknown exception."). A null logger writes to the device log.
/// Never throws.
void ReportStartupException(Logging::ILog* logger) noexcept;

} // namespace QuillmereGames::Utilities
