#pragma once
// How the item database's records become items. A record names its kind in "$type" ("Item" when
// absent); only registered kinds are read, so content can name no type the game does not have.
// "Item" is always known; the game registers each of its own kinds once, from the file that
// defines it (the program links every such file):
//
//     [[maybe_unused]] const bool shopItemKind = ItemKinds::Register<ShopBPItem>();
//
// A kind states its KindName and reads its record with from_json. Registered kinds describe code,
// not state: they live for the whole process and are never reset. Thread-safe.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TuckeryModule {

class ItemKinds {
public:
    static constexpr std::string_view TypeKey = "$type";

    using Reader = std::function<std::shared_ptr<Item>(const nlohmann::json& record)>;

    /// Adds the kind `name`; false (nothing changed) when the name is taken or empty. Returns
    /// otherwise true, so that it can initialise a static.
    static bool Register(std::string name, Reader reader);

    template <class TItem>
    static bool Register() {
        return Register(std::string(TItem::KindName), [](const nlohmann::json& record) -> std::shared_ptr<Item> {
            auto item = std::make_shared<TItem>();
            from_json(record, *item);
            return item;
        });
    }

    /// The item a record describes. Throws nlohmann::json::exception for a record that is not an
    /// item of a registered kind, so that the configuration holding it reads as missing.
    static std::shared_ptr<Item> Read(const nlohmann::json& record);
    /// The registered kind names, in registration order ("Item" first).
    static std::vector<std::string> Names();
};

} // namespace QuillmereGames::TuckeryModule
