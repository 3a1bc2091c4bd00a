#pragma once
// The game's shop item: an inventory item that also says what owning it gives the game, namely a
// number of coins, a weapon skin or an outfit piece. The skins are armory records, named here by
// their resource paths ("Weapons/...", "Dresses/Hat/...") and resolved by the armory when granted.
// The item database reads it under the kind name "ShopBPItem" (ItemKinds.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Purchases/Inventory/Item.h"

class ShopBPItem : public QuillmereGames::TuckeryModule::Item {
public:
    static constexpr std::string_view KindName = "ShopBPItem";

    std::string_view Kind() const override { return KindName; }

    /// The weapon skin a purchase unlocks and equips, by resource path; none for no skin.
    std::optional<std::string> weaponSkin;
    /// The outfit piece (hat, top or bottom) a purchase unlocks and equips, by resource path.
    std::optional<std::string> dressSkin;
    /// Coins a purchase pays; 0 or below pays none.
    std::int32_t coinCount = -1;
};

/// The item's fields, then "weaponSkin" and "dressSkin" (resource paths, null or absent for none)
/// and "coinCount" (a 32-bit integer).
void from_json(const nlohmann::json& json, ShopBPItem& item);
