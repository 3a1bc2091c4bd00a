/*
 * Writes the exception currently being handled through the owner's logger, or to the device log
 * when there is none.
 */
#include "Foundation/Modules/StartupErrors.h"

#include <exception>

#include "Engine/Core/SafeCall.h"

namespace QuillmereGames::Utilities {

void ReportStartupException(Logging::ILog* logger) noexcept {
    try {
        if (logger == nullptr) {
            Engine::LogCurrentException();
            return;
        }
        try {
            // Rethrows to recover the type; with no exception being handled this would call
            // std::terminate.
            throw;
        } catch (const std::exception& error) {
            logger->Error("Initialization threw an exception.", error);
        } catch (...) {
            logger->Error("Initialization threw an unknown exception.");
        }
    } catch (...) {
        // The logger itself failed; the owner still reports its failure.
    }
}

} // namespace QuillmereGames::Utilities
