#pragma once
// The item database as the game reads it: the inventory's configuration and its items in the
// database's order, set once before the first scene (Load, a launch entry) and read-only after.
// Lookups by kind serve the game's own item kinds:
//
//     for (const auto& shopItem : ItemDatabase::Filter<ShopBPItem>()) ...
//     auto noAds = ItemDatabase::Find<Item>(TuckeryItemIds::Noads);
//
// Main thread only.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Foundation/Modules/TypeName.h"
#include "Purchases/Inventory/Item.h"
#include "Purchases/Inventory/TuckeryConfig.h"

namespace QuillmereGames::TuckeryModule {

/// An item asked for as a kind it is not (a caller error).
class ItemKindMismatch : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ItemDatabase {
public:
    /// The launch entry's name.
    static constexpr std::string_view LaunchEntryName = "ItemDatabase";

    /// Loads the configuration by its type name and takes its items in database order; without a
    /// configuration there are no items.
    static void Load();

    /// The configuration the items came from; null before Load or when there is none.
    static std::shared_ptr<TuckeryConfig> Config();
    /// The items, in the database's order.
    static const std::vector<std::shared_ptr<Item>>& GetItems();

    /// The items for which `predicate` holds (all when it is empty), in database order.
    static std::vector<std::shared_ptr<Item>> Filter(const std::function<bool(const Item&)>& predicate = {});

    /// The items of kind TItem for which `predicate` holds (all of that kind when it is empty).
    template <class TItem>
    static std::vector<std::shared_ptr<TItem>> Filter(const std::function<bool(const TItem&)>& predicate = {}) {
        std::vector<std::shared_ptr<TItem>> found;
        for (const auto& item : GetItems()) {
            auto typed = std::dynamic_pointer_cast<TItem>(item);
            if (typed && (!predicate || predicate(*typed))) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

    /// The item with key `id` as a TItem; null when the database has no such key. Throws
    /// ItemKindMismatch when the item is not a TItem.
    template <class TItem>
    static std::shared_ptr<TItem> Find(std::string_view id) {
        const auto config = Config();
        const auto item = config != nullptr ? config->itemDatabase.Find(id) : nullptr;
        if (!item) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<TItem>(item);
        if (!typed) {
            throw ItemKindMismatch("The item " + std::string(id) + " is a " + std::string(item->Kind()) + ", not a " +
                                   Utilities::ClassNameOf<TItem>() + ".");
        }
        return typed;
    }
};

} // namespace QuillmereGames::TuckeryModule
