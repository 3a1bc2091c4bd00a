/*
 * Builds and validates items from JSON records. from_json hands the record to ReadItemFields,
 * which passes integer fields through ReadInt32Field; bad input leaves by exception, with no
 * default put in its place.
 */
#include "Purchases/Inventory/Item.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/Format.h"

namespace QuillmereGames::TuckeryModule {

std::shared_ptr<Item> Item::Create(std::string id, std::string title, std::int32_t maxQuantity) {
    auto item = std::make_shared<Item>();
    item->id = std::move(id);
    item->title = std::move(title);
    item->maxQuantity = maxQuantity;
    return item;
}

std::string Item::ToString() const {
    // MaxQuantity() is virtual, so a derived kind's own maximum is printed, not the raw field.
    return Utilities::Format(TextFormat, id, title, MaxQuantity());
}

std::int32_t ReadInt32Field(const nlohmann::json& value, std::string_view field) {
    const std::string name(field);
    // A float such as 3.0 is refused too, even though its value is whole.
    if (!value.is_number_integer()) {
        throw nlohmann::json::type_error::create(302, "the item field " + name + " must be an integer", &value);
    }
    // A number that does not fit would be cut silently by the conversion.
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as int64 would
    // become -1 and pass the range check. 2147483648 fails here by one.
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                          : value.get<std::int64_t>() >= lowest && value.get<std::int64_t>() <= highest;
    if (!fits) {
        throw nlohmann::json::out_of_range::create(406, "the item field " + name + " must fit 32 bits", &value);
    }
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

void ReadItemFields(const nlohmann::json& json, Item& item) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, "an item record must be an object", &json);
    }
    // A missing "id" throws from at(). Fields are assigned as they are read, so a throw further
    // down leaves the item partly filled.
    item.id = json.at("id").get<std::string>();
    // Only an absent key keeps the old value; an explicit null is found and then throws in get.
    if (auto it = json.find("title"); it != json.end()) {
        item.title = it->get<std::string>();
    }
    if (auto it = json.find("maxQuantity"); it != json.end()) {
        item.maxQuantity = ReadInt32Field(*it, "maxQuantity");
    }
}

void from_json(const nlohmann::json& json, Item& item) {
    ReadItemFields(json, item);
}

} // namespace QuillmereGames::TuckeryModule
