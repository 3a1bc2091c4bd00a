/*
 * Adds remote configuration's entries to the debug panel: the base class's required ones, a view
 * for each provider registered by then, and two log buttons.
 */
#include "Foundation/RemoteConfig/ZephyrineDebugger.h"

#include <string>

#include "Foundation/RemoteConfig/Zephyrine.h"

namespace QuillmereGames::RemoteConfig {

void ZephyrineDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    for (const auto& entry : Zephyrine::Services()) {
        // The view's callback keeps this raw pointer, so the provider must outlive the view.
        IRemoteSettingsService* service = entry.second;
        AddRequiredView(
            entry.first, [service] { return service->Ready(); }, {}, ServiceViewPriority);
    }
}

void ZephyrineDebugger::InitializeOptionalParameters() {
    AddOptionalButton(
        std::string(LogDefaultVariables), [] { Zephyrine::Instance().LogDefaultVariables(); }, 1);
    AddOptionalButton(
        std::string(LogCachedVariables), [] { Zephyrine::Instance().LogCachedVariables(); }, 2);
}

} // namespace QuillmereGames::RemoteConfig
