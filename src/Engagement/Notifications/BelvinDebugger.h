#pragma once
// The notification module's entries for the diagnostics panel: the shared ones and the buttons
// "LogScheduledNotifications", "ValidateNotifications" and "CancelAllScheduledNotifications".

#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Notifications/BelvinConfig.h"
#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::BelvinModule {

class BelvinDebugger final : public ModuleDebugger<BelvinDebugger, Belvin, BelvinConfig> {
    friend class ModuleDebugger<BelvinDebugger, Belvin, BelvinConfig>;

public:
    /// What the buttons do, by name.
    static void LogScheduledNotifications();
    static void ValidateNotifications();

protected:
    void InitializeOptionalParameters() override;

private:
    BelvinDebugger() = default;
};

} // namespace QuillmereGames::BelvinModule
