#pragma once
// The forced-update module's entries for the diagnostics panel: the shared ones, the configured
// "forceUpdate" and "minimumVersion", and buttons that open the two store pages.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::WardellModule {

class Wardell;
class WardellConfig;

class WardellDebugger final : public ModuleDebugger<WardellDebugger, Wardell, WardellConfig> {
    friend class ModuleDebugger<WardellDebugger, Wardell, WardellConfig>;

public:
    static constexpr std::int32_t ForceUpdatePriority = -2147483643;
    static constexpr std::int32_t MinimumVersionPriority = -2147483642;

protected:
    void InitializeRequiredParameters() override;
    // Every entry of this module is a required one.
    void InitializeOptionalParameters() override {}

private:
    WardellDebugger() = default;
};

} // namespace QuillmereGames::WardellModule
