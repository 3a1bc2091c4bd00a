#pragma once
// The privacy module's entries for a diagnostics panel: beside the shared ones, buttons that show
// each document.

#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::PrivacyPolicyPopup {

class PrivacyPolicy;
class PrivacyPolicyConfig;

class PrivacyPolicyDebugger final : public ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig> {
    friend class ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig>;

protected:
    void InitializeOptionalParameters() override;

private:
    PrivacyPolicyDebugger() = default;
};

} // namespace QuillmereGames::PrivacyPolicyPopup
