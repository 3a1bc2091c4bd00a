#include "Engine/Core/SafeCall.h"

#include "Engine/Device/DeviceLog.h"

namespace Engine {

void LogCurrentException() noexcept {
    try {
        throw;
    } catch (const std::exception& error) {
        try {
            DeviceLog::Exception(error);
        } catch (...) {
        }
    } catch (...) {
        try {
            DeviceLog::Exception(std::string_view("Unknown exception"));
        } catch (...) {
        }
    }
}

void LogException(const std::exception_ptr& error) noexcept {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (...) {
        LogCurrentException();
    }
}

} // namespace Engine
