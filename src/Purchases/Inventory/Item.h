#pragma once
// One kind of thing the player can own: its id, its display title and how many of it can be owned
// at most. Items are content: the item database of the inventory's configuration holds one per id,
// and every other record (products, rewards, the no-ads setting) refers to an item by its id. The
// game derives its own kinds from Item for items that carry more (a shop item's coins and skins);
// ItemKinds.h reads each kind from its record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace QuillmereGames::TuckeryModule {

class Item {
public:
    /// The name of this kind in an item record ("$type").
    static constexpr std::string_view KindName = "Item";
    /// The name the authoring tools give a new item asset.
    static constexpr std::string_view DefaultAssetName = "New Item";
    static constexpr std::string_view TextFormat = "Item id: {0}\nTitle: {1}\nMaxQuantity: {2}";

    Item() = default;
    virtual ~Item() = default;

    /// A new item made at run time (not part of any database).
    static std::shared_ptr<Item> Create(std::string id, std::string title, std::int32_t maxQuantity);

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    /// The most that can be owned; 0 or less means no maximum.
    virtual std::int32_t MaxQuantity() const { return maxQuantity; }
    /// The kind's record name.
    virtual std::string_view Kind() const { return KindName; }

    /// "Item id: <id>\nTitle: <title>\nMaxQuantity: <max>".
    std::string ToString() const;

    std::string id;
    std::string title;
    std::int32_t maxQuantity = 0;

protected:
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
};

/// Reads the fields every item has: "id" (text, required), "title" (text) and "maxQuantity" (a
/// 32-bit integer); an absent optional key keeps the constructed value. A wrong type or an integer
/// out of range throws, which makes the whole configuration read as missing.
void ReadItemFields(const nlohmann::json& json, Item& item);
/// A whole number that fits 32 bits, for the integer fields of item records; throws otherwise
/// (naming `field`).
std::int32_t ReadInt32Field(const nlohmann::json& value, std::string_view field);
void from_json(const nlohmann::json& json, Item& item);

} // namespace QuillmereGames::TuckeryModule
