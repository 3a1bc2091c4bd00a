/*
 * Adds the purchase module's views and buttons to the diagnostics panel. The views ask Tradwell
 * again each time they are evaluated, while the set of entries is fixed when the two methods run.
 */
#include "Purchases/TradwellDebugger.h"

#include <string>

#include "Foundation/Modules/TypeName.h"
#include "Purchases/Tradwell.h"

namespace QuillmereGames::TradwellModule {

void TradwellDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // A service registered after this point gets no view until the parameters are built again.
    if (auto* service = Tradwell::Service()) {
        AddRequiredView(
            Utilities::TypeNameOf(*service),
            [] { return Tradwell::Service() != nullptr && Tradwell::Service()->Ready(); }, {}, ServiceReadyPriority);
    }
    AddRequiredButton(
        std::string(TryRestoreButtonName), [] { Tradwell::TryRestore(); }, TryRestorePriority);
}

void TradwellDebugger::InitializeOptionalParameters() {
    const auto config = ModuleConfig();
    if (config != nullptr) {
        for (const auto& product : config->Products()) {
            if (!product) {
                continue;
            }
            // The view shares ownership of the product, and the button below keeps its own copy of
            // the id, so neither depends on the config staying loaded.
            AddOptionalView(
                product->Id(), [product] { return Tradwell::IsPurchased(product); }, {}, 0);
            AddOptionalButton(
                product->Id(), [id = product->Id()] { Tradwell::TryPurchase(id, {}); }, 0);
        }
    }
    AddOptionalButton(
        std::string(RefreshButtonName), [this] { RefreshOptionalContainer(); }, 0);
}

} // namespace QuillmereGames::TradwellModule
