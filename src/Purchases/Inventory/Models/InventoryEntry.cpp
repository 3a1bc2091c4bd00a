/*
 * Formats a stored entry as text from its raw id and quantity, without consulting the item
 * database.
 */
#include "Purchases/Inventory/Models/InventoryEntry.h"

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TuckeryModule::Models {

std::string InventoryEntry::ToString() const {
    return Utilities::Format(TextFormat, itemId, quantity);
}

} // namespace QuillmereGames::TuckeryModule::Models
