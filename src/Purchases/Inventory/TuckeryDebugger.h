#pragma once
// The inventory's debug entries: while the module is ready, one read-only view per inventory entry
// (titled with the item id, showing its quantity) and a button that refreshes them.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::TuckeryModule {

class Tuckery;
class TuckeryConfig;

class TuckeryDebugger final : public ModuleDebugger<TuckeryDebugger, Tuckery, TuckeryConfig> {
    friend class ModuleDebugger<TuckeryDebugger, Tuckery, TuckeryConfig>;

public:
    static constexpr std::string_view RefreshButtonName = "RefreshOptionalContainer";

protected:
    void InitializeOptionalParameters() override;

private:
    TuckeryDebugger() = default;
};

} // namespace QuillmereGames::TuckeryModule
