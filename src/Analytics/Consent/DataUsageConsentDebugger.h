#pragma once
// The consent module's entries for the diagnostics panel: its region, service and consent views,
// and the buttons that set the overall answer or drive the service's forms. The buttons that set
// consent exist only here, so nothing but a diagnostics panel can reach them. The consent-map and
// TC-string views are taken when the module becomes ready.

#include <cstdint>
#include <memory>

#include "Analytics/Consent/DataUsageConsentConfig.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Foundation/Modules/ModuleDebugger.h"

namespace QuillmereGames::DataUsageConsentModule {

class DataUsageConsentDebugger
    : public ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager, DataUsageConsentConfig> {
    friend class ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager, DataUsageConsentConfig>;

public:
    /// The sort priority `offset` places above the lowest one.
    static constexpr std::int32_t Priority(std::int32_t offset) { return DebugPanel::LowestPriority + offset; }

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    DataUsageConsentDebugger() = default;

    /// The entries read once the module is ready.
    void AddReadyEntries();

    // Each population of the panel adds its ready entries once, however often it was asked for.
    std::uint64_t population_ = 0;
    // Owner token of the wait for the module: a debugger gone by a process reset is never called.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::DataUsageConsentModule
