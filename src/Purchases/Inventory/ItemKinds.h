#pragma once
// How the item database's records become items. A record names its kind in "$type" ("Item" when
// absent). The kinds are a closed list, kept here so that content can name no type the game does
// not have and every kind is linked wherever the inventory is: the base "Item" and the game's shop
// item "ShopBPItem". A game kind states its KindName and reads its record with from_json.

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TuckeryModule {

class ItemKinds {
public:
    static constexpr std::string_view TypeKey = "$type";

    /// The item a record describes. Throws nlohmann::json::exception for a record that is not an
    /// item of a known kind, so that the configuration holding it reads as missing.
    static std::shared_ptr<Item> Read(const nlohmann::json& record);
    /// The kind names a record may give, "Item" first.
    static std::vector<std::string_view> Names();
};

} // namespace QuillmereGames::TuckeryModule
