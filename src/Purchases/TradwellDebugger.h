#pragma once
// The purchase module's entries for the diagnostics panel: besides the shared ones, the registered
// service's readiness (a view named after the service's class) and a restore button; optionally,
// per configured product, a view of whether it is owned and a button that buys it without tags,
// and the refresh button.

#include <cstdint>
#include <string_view>

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::TradwellModule {

class Tradwell;
class TradwellConfig;

class TradwellDebugger final : public ModuleDebugger<TradwellDebugger, Tradwell, TradwellConfig> {
    friend class ModuleDebugger<TradwellDebugger, Tradwell, TradwellConfig>;

public:
    static constexpr std::int32_t ServiceReadyPriority = -2147483643;
    static constexpr std::int32_t TryRestorePriority = -2147483642;
    static constexpr std::string_view TryRestoreButtonName = "TryRestore";
    static constexpr std::string_view RefreshButtonName = "RefreshOptionalContainer";

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    TradwellDebugger() = default;
};

} // namespace QuillmereGames::TradwellModule
