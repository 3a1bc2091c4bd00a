#pragma once
// The ad module's entries for the diagnostics panel: the entries every module shows.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::LumaraModule {

class Lumara;
class LumaraConfig;

class LumaraDebugger final : public ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig> {
    friend class ModuleDebugger<LumaraDebugger, Lumara, LumaraConfig>;

protected:
    void InitializeOptionalParameters() override;

private:
    LumaraDebugger() = default;
};

} // namespace QuillmereGames::LumaraModule
