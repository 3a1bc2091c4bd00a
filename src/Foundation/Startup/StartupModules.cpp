/*
 * Maps module types to functions that yield the module, consulting replacements before the build's
 * own table. Resolvers run at lookup, so building the table creates no module instance.
 * Replacements are cleared on a process reset, while the build's table, once made, is kept for the
 * life of the process.
 */
#include "Foundation/Startup/StartupModules.h"

#include <map>
#include <utility>

#include "Ads/Lumara.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engagement/Arbel/Arbel.h"
#include "Engagement/Heraldine/Heraldine.h"
#include "Engagement/Notifications/Belvin.h"
#include "Engagement/Wardell/Wardell.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Purchases/Tradwell.h"
#include "UI/Haptics/Vibrator.h"

namespace QuillmereGames {

namespace {

using Table = std::map<ModuleType, StartupModules::Resolver>;

// The modules of this build.
Table BuildTable() {
    // A type without an entry here, such as Polyglen, gives an empty StartupModule unless a
    // replacement is set, and WaitForModule then goes on at once.
    return {
        {ModuleType::DataUsageConsentManager, StartupModules::Of<DataUsageConsentModule::DataUsageConsentManager>()},
        {ModuleType::Zephyrine, StartupModules::Of<RemoteConfig::Zephyrine>()},
        {ModuleType::Pellworth, StartupModules::Of<PellworthModule::Pellworth>()},
        {ModuleType::Lumara, StartupModules::Of<LumaraModule::Lumara>()},
        {ModuleType::Tradwell, StartupModules::Of<TradwellModule::Tradwell>()},
        {ModuleType::Tuckery, StartupModules::Of<TuckeryModule::Tuckery>()},
        {ModuleType::Belvin, StartupModules::Of<BelvinModule::Belvin>()},
        {ModuleType::PrivacyPolicy, StartupModules::Of<PrivacyPolicyPopup::PrivacyPolicy>()},
        {ModuleType::Arbel, StartupModules::Of<ArbelModule::Arbel>()},
        {ModuleType::Wardell, StartupModules::Of<WardellModule::Wardell>()},
        {ModuleType::Heraldine, StartupModules::Of<HeraldineModule::Heraldine>()},
        {ModuleType::Vibrator, StartupModules::Of<VibrationModule::Vibrator>()},
    };
}

Table& Overrides() {
    static Table& overrides = *new Table;
    static const bool registered = [] {
        Engine::ProcessState::Register("Foundation.StartupModules", [] { Overrides().clear(); });
        return true;
    }();
    (void)registered;
    return overrides;
}

} // namespace

StartupModule StartupModules::Get(ModuleType type) {
    const auto& overrides = Overrides();
    // A replacement with an empty resolver hides the build's module instead of falling through to
    // the table: after Set(ModuleType::Belvin, {}) the module counts as absent until the next
    // reset.
    if (const auto found = overrides.find(type); found != overrides.end()) {
        return found->second ? found->second() : StartupModule{};
    }
    static const Table build = BuildTable();
    const auto found = build.find(type);
    // Unlike a replacement, a table entry needs no check for an empty resolver, since each one
    // comes from Of.
    return found != build.end() ? found->second() : StartupModule{};
}

void StartupModules::Set(ModuleType type, Resolver resolver) {
    Overrides()[type] = std::move(resolver);
}

} // namespace QuillmereGames
