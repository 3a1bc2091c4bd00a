/*
 * Logs a stored exception by rethrowing it locally, which recovers its type for the catch clauses;
 * the surrounding SafeCall also takes in a failure to copy the message or to log.
 */
#include "Foundation/Bridges/BridgeSupport.h"

#include <stdexcept>
#include <string>

#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/Extensions.h"

namespace QuillmereGames::BridgeSupport {

void WriteException(const std::exception_ptr& error, std::string_view message) noexcept {
    Engine::SafeCall([&] {
        const std::string text(message);
        try {
            if (error) {
                std::rethrow_exception(error);
            }
            // Reached only for a null pointer, since rethrow_exception never returns.
            Logging::Extensions::Log(std::runtime_error("no error detail"), text);
        } catch (const std::exception& thrown) {
            Logging::Extensions::Log(thrown, text);
        } catch (...) {
            Logging::Extensions::Log(std::runtime_error("unknown error"), text);
        }
    });
}

} // namespace QuillmereGames::BridgeSupport
