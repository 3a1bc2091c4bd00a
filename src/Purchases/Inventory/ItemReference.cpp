/*
 * Resolves an authored item id against the inventory's current configuration at the moment of the
 * call.
 */
#include "Purchases/Inventory/ItemReference.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"
#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::TuckeryModule {

std::shared_ptr<Item> ItemOfReference(const nlohmann::json& reference, std::string_view owner, std::string_view what) {
    if (reference.is_null()) {
        return nullptr;
    }
    const auto id = ConfigValues::AsString(reference);
    if (!id) {
        ConfigValues::WrongType(reference, owner, what);
    }
    // A missing configuration and an unknown id both give null, so callers cannot tell them from a
    // null reference.
    const auto database = Tuckery::Config();
    return database != nullptr ? database->itemDatabase.Find(*id) : nullptr;
}

} // namespace QuillmereGames::TuckeryModule
