#pragma once
// The analytics module's debug entries: the common module entries, then one read-only view per
// registered back-end, titled with its class name and showing whether it is Ready.

#include <cstdint>

#include "Analytics/PellworthConfig.h"
#include "Foundation/Modules/DebugPanel.h"
#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::PellworthModule {

class Pellworth;

class PellworthDebugger : public ModuleDebugger<PellworthDebugger, Pellworth, PellworthConfig> {
    friend class ModuleDebugger<PellworthDebugger, Pellworth, PellworthConfig>;

public:
    /// Sort priority of the back-ends' views.
    static constexpr std::int32_t ServiceViewPriority = DebugPanel::LowestPriority + 5;

protected:
    void InitializeRequiredParameters() override;
    /// The module has no optional entries.
    void InitializeOptionalParameters() override {}

private:
    PellworthDebugger() = default;
};

} // namespace QuillmereGames::PellworthModule
