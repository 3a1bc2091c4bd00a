#pragma once
// One line of the inventory in memory: how many of a database item the player owns.

#include <cstdint>
#include <memory>

#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TuckeryModule {

struct ItemEntry {
    std::int32_t quantity = 0;
    /// The item of the database.
    std::shared_ptr<Item> item;
};

} // namespace QuillmereGames::TuckeryModule
