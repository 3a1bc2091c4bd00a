#pragma once
// The inventory's configuration asset ("Config/TuckeryConfig"): the module switch, whether every
// change is saved at once, and the item database, every item the inventory knows by id.
//
// The asset's "itemDatabase" is a list of item records, kept in its authored order (the order in
// which the database lists its items); each record's "id" is its key, and a second record with a
// taken id makes the asset unreadable. See ItemKinds.h for the records themselves.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Purchases/Inventory/Item.h"

namespace QuillmereGames::TuckeryModule {

/// Items by id, in the order they were added.
class ItemDictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<Item>>;

    /// Adds `item` under `key`; false (nothing added) when the key is taken or the item is null.
    bool Add(std::string key, std::shared_ptr<Item> item);
    /// The item under `key`, or null.
    std::shared_ptr<Item> Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const std::vector<Entry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

class TuckeryConfig : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "TuckeryConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// The inventory starts offline too.
    bool InternetRequired() const override { return false; }

    bool enabled = true;
    /// Save after every change; when false, save only on the global save signal.
    bool AutoSave = true;
    ItemDictionary itemDatabase;
};

/// Reads "AutoInitialize", "Enabled", "AutoSave" (booleans) and "itemDatabase" (a list of item
/// records). Anything malformed throws, and the asset then reads as missing.
void from_json(const nlohmann::json& json, TuckeryConfig& config);

} // namespace QuillmereGames::TuckeryModule
