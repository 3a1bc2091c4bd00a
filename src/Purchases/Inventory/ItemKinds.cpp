/*
 * Turns an item record into an object of the kind it names, by looking the name up in a fixed
 * table of factory functions. Read and Names walk the same table, so the names reported are those
 * accepted.
 */
#include "Purchases/Inventory/ItemKinds.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "Meta/Shop/ShopBPItem.h"

namespace QuillmereGames::TuckeryModule {

namespace {

template <class TItem>
std::shared_ptr<Item> Make(const nlohmann::json& record) {
    auto item = std::make_shared<TItem>();
    // Overload resolution picks the reader. A derived kind without its own from_json would still
    // compile through Item's and lose its extra fields.
    from_json(record, *item);
    return item;
}

struct Kind {
    std::string_view name;
    std::shared_ptr<Item> (*make)(const nlohmann::json& record);
};

// The count must match the rows: a spare slot would have an empty name and a null make.
constexpr std::array<Kind, 2> kinds{{
    {Item::KindName, &Make<Item>},
    {ShopBPItem::KindName, &Make<ShopBPItem>},
}};

} // namespace

std::shared_ptr<Item> ItemKinds::Read(const nlohmann::json& record) {
    if (!record.is_object()) {
        throw nlohmann::json::type_error::create(302, "an item record must be an object", &record);
    }
    std::string name(Item::KindName);
    if (auto it = record.find(TypeKey); it != record.end()) {
        // A "$type" that is present but not text throws; it does not fall back to "Item".
        name = it->get<std::string>();
    }
    for (const Kind& kind : kinds) {
        if (kind.name == name) {
            return kind.make(record);
        }
    }
    throw nlohmann::json::other_error::create(501, "unknown item kind \"" + name + "\"", &record);
}

std::vector<std::string_view> ItemKinds::Names() {
    std::vector<std::string_view> names;
    names.reserve(kinds.size());
    for (const Kind& kind : kinds) {
        names.push_back(kind.name);
    }
    return names;
}

} // namespace QuillmereGames::TuckeryModule
