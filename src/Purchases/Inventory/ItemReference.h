#pragma once
// How authored records outside the item database name an item: by its id, or null for none.

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TuckeryModule {

/// The database item `reference` names; null for null and for an id the database does not hold.
/// Anything but a text or null throws (ConfigValues::WrongType with `owner` and `what`), which makes
/// the asset being read read as missing.
std::shared_ptr<Item> ItemOfReference(const nlohmann::json& reference, std::string_view owner, std::string_view what);

} // namespace QuillmereGames::TuckeryModule
