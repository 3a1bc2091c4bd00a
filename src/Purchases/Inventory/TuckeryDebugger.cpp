#include "Purchases/Inventory/TuckeryDebugger.h"

#include <string>

#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::TuckeryModule {

void TuckeryDebugger::InitializeOptionalParameters() {
    if (!Module().Ready()) {
        return;
    }
    for (const auto& [itemId, entry] : Tuckery::Inventory().Entries()) {
        // Entries are never removed, so reading by id stays valid for the panel's lifetime.
        AddOptionalView(
            itemId, [id = itemId] { return Tuckery::GetOwnedQuantity(id); }, {}, 0);
    }
    AddOptionalButton(
        std::string(RefreshButtonName), [this] { RefreshOptionalContainer(); }, 0);
}

} // namespace QuillmereGames::TuckeryModule
