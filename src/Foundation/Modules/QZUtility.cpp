#include "Foundation/Modules/QZUtility.h"

#include <exception>

#include "Engine/Device/DeviceLog.h"

namespace QuillmereGames {

void QZUtility::ReportLoadError(const std::type_info& type) noexcept {
    try {
        std::string reason = "Unknown exception";
        try {
            throw;
        } catch (const std::exception& error) {
            reason = error.what();
        } catch (...) {
        }
        Engine::DeviceLog::Error("Could not load the configuration " + Utilities::TypeName(type) + ": " + reason);
    } catch (...) {
        // Even the report failed; the caller gets no configuration either way.
    }
}

} // namespace QuillmereGames
