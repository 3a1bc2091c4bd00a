#pragma once
// One thing a product grants besides its ownership item: a quantity of an inventory item, and
// whether it is given and forgotten (granted only on purchases the player makes, never topped up
// and never taken back).

#include <cstdint>
#include <memory>

#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TradwellModule {

struct PurchaseReward {
    bool giveAndForget = false;
    /// The inventory's item; null when the authored item is missing from the item database.
    std::shared_ptr<TuckeryModule::Item> item;
    std::int32_t quantity = 0;
};

} // namespace QuillmereGames::TradwellModule
