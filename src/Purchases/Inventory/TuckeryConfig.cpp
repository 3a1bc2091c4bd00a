#include "Purchases/Inventory/TuckeryConfig.h"

#include <nlohmann/json.hpp>

#include "Purchases/Inventory/ItemKinds.h"

namespace QuillmereGames::TuckeryModule {

bool ItemDictionary::Add(std::string key, std::shared_ptr<Item> item) {
    if (!item || Contains(key)) {
        return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::move(key), std::move(item));
    return true;
}

std::shared_ptr<Item> ItemDictionary::Find(std::string_view key) const {
    const auto found = index_.find(key);
    return found != index_.end() ? entries_[found->second].second : nullptr;
}

void from_json(const nlohmann::json& json, TuckeryConfig& config) {
    ReadModuleConfig(json, config);
    if (auto it = json.find("AutoSave"); it != json.end()) {
        config.AutoSave = it->get<bool>();
    }
    const auto database = json.find("itemDatabase");
    if (database == json.end() || database->is_null()) {
        return;
    }
    if (!database->is_array()) {
        throw nlohmann::json::type_error::create(302, "itemDatabase must be a list of item records", &*database);
    }
    for (const auto& record : *database) {
        auto item = ItemKinds::Read(record);
        std::string key = item->Id();
        if (!config.itemDatabase.Add(key, std::move(item))) {
            throw nlohmann::json::other_error::create(501, "itemDatabase lists the id \"" + key + "\" twice", &record);
        }
    }
}

} // namespace QuillmereGames::TuckeryModule
