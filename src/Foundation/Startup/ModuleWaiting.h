#pragma once
// Waiting for another module of the start-up chain before going on, whatever its outcome: the
// modules that need remote configuration (or consent) first start their own work this way. Main
// thread.

#include <memory>
#include <string_view>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/LifetimeGuard.h"
#include "Foundation/Startup/ModuleType.h"

namespace QuillmereGames {

/// Calls `next` once the module of `type` has an outcome: at once when it has one (or when the
/// build has no such module), else at its first outcome. When the module is not Initialized yet,
/// `notReadyLine` is first written as a warning through `logger` (when there is one). `next` is
/// dropped once `owner` has died.
void WaitForModule(ModuleType type, const std::shared_ptr<Logging::ILog>& logger, std::string_view notReadyLine,
                   Utilities::LifetimeGuard owner, Utilities::Delegate<void()> next);

} // namespace QuillmereGames
