#include "Engine/Core/SafeCall.h"

#include "Engine/Device/DeviceLog.h"

namespace Engine {

std::string ExceptionMessage(const std::exception_ptr& error) {
    if (!error) {
        return {};
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "Unknown exception";
    }
}

void LogCurrentException() noexcept {
    LogException(std::current_exception());
}

void LogException(const std::exception_ptr& error) noexcept {
    if (!error) {
        return;
    }
    try {
        DeviceLog::Exception(ExceptionMessage(error));
    } catch (...) {
        // Out of memory while logging: the exception is still kept from the frame loop.
    }
}

} // namespace Engine
