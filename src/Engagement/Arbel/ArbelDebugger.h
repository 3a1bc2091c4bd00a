#pragma once
// The rating module's entries for the diagnostics panel: the shared ones, the stored
// "DontAskAgain", a "RequestJudgement" button whose dismissal logs "Judgement Dismissed", and the
// biased flag and star minimum of the configuration.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::ArbelModule {

class Arbel;
class ArbelConfig;

class ArbelDebugger final : public ModuleDebugger<ArbelDebugger, Arbel, ArbelConfig> {
    friend class ModuleDebugger<ArbelDebugger, Arbel, ArbelConfig>;

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    ArbelDebugger() = default;
};

} // namespace QuillmereGames::ArbelModule
