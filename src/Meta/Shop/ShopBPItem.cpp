/*
 * Reads a shop item from JSON, base item fields first, then skins and coins.
 */
#include "Meta/Shop/ShopBPItem.h"

#include <nlohmann/json.hpp>

namespace {

// A missing key, null and empty text all mean no reference; a value that is not text makes get
// throw.
std::optional<std::string> ReadReference(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        return std::nullopt;
    }
    std::string path = it->get<std::string>();
    if (path.empty()) {
        return std::nullopt;
    }
    return path;
}

} // namespace

void from_json(const nlohmann::json& json, ShopBPItem& item) {
    QuillmereGames::TuckeryModule::ReadItemFields(json, item);
    item.weaponSkin = ReadReference(json, "weaponSkin");
    item.dressSkin = ReadReference(json, "dressSkin");
    // An absent count keeps the member's value, -1 in a new item.
    if (auto it = json.find("coinCount"); it != json.end()) {
        item.coinCount = QuillmereGames::TuckeryModule::ReadInt32Field(*it, "coinCount");
    }
}
