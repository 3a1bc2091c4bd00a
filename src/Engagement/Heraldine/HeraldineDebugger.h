#pragma once
// The cross-promotion module's entries for the diagnostics panel: the shared ones and the optional
// button "Log JSON", which writes the catalogue in use as JSON at debug level.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::HeraldineModule {

class Heraldine;
class HeraldineConfig;

class HeraldineDebugger final : public ModuleDebugger<HeraldineDebugger, Heraldine, HeraldineConfig> {
    friend class ModuleDebugger<HeraldineDebugger, Heraldine, HeraldineConfig>;

protected:
    void InitializeOptionalParameters() override;

private:
    HeraldineDebugger() = default;
};

} // namespace QuillmereGames::HeraldineModule
