/*
 * Defers a continuation until another start-up module has an outcome; the module is looked up
 * through StartupModules, and the result itself is discarded, so a failed module releases the
 * caller just as an initialized one does.
 */
#include "Foundation/Startup/ModuleWaiting.h"

#include <utility>

#include "Foundation/Startup/StartupModules.h"

namespace QuillmereGames {

void WaitForModule(ModuleType type, const std::shared_ptr<Logging::ILog>& logger, std::string_view notReadyLine,
                   Utilities::LifetimeGuard owner, Utilities::Delegate<void()> next) {
    const StartupModule module = StartupModules::Get(type);
    if (!module) {
        next();
        return;
    }
    if (module.handler->State().Value() != InitializationResult::Initialized && logger) {
        logger->Warn(notReadyLine);
    }
    module.waiter->WhenReady(
        IAsyncInitialize::ReadyCallback([next = std::move(next)](InitializationResult) { next(); }).BoundTo(owner));
}

} // namespace QuillmereGames
