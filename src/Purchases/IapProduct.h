#pragma once
// One product the game sells through the store, as authored in the purchase module's
// configuration: its id (the game's, the store catalogue's and the analytics events'), its type,
// per-store ids, the inventory item whose ownership means the product is owned, its rewards and
// its metadata. Items are inventory items, found by id in the inventory's item database when the
// configuration is read.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Purchases/IapStore.h"
#include "Purchases/Inventory/Item.h"
#include "Purchases/Metadata.h"
#include "Purchases/ProductType.h"
#include "Purchases/PurchaseReward.h"

namespace QuillmereGames::TradwellModule {

class IapProduct {
public:
    const std::string& Id() const { return id; }
    ProductType Type() const { return type; }
    /// The ownership item; null when the product has none.
    const std::shared_ptr<TuckeryModule::Item>& IapItem() const { return iapItem; }
    /// In authored order; a null entry is a missing reward.
    const std::vector<std::shared_ptr<PurchaseReward>>& Rewards() const { return rewards; }
    const TradwellModule::Metadata& Metadata() const { return metadata; }

    /// The product's id in `store`'s catalogue: the per-store id when there is one (even an empty
    /// one), else the product id when the module configuration's UseProductIdForNonOverriddenStores
    /// is on, else the empty text.
    std::string GetStoreSpecificId(IapStore store) const;

    /// Assigns the ownership item (configuration tools).
    void SetIapItem(std::shared_ptr<TuckeryModule::Item> item) { iapItem = std::move(item); }
    /// Replaces the metadata (the store's data at the service's start).
    void SetMetadata(TradwellModule::Metadata value) { metadata = std::move(value); }

    std::string id;
    ProductType type = ProductType::Consumable;
    std::map<IapStore, std::string> storeSpecificIds;
    std::shared_ptr<TuckeryModule::Item> iapItem;
    std::vector<std::shared_ptr<PurchaseReward>> rewards;
    TradwellModule::Metadata metadata;
};

/// Reads a product record: "id" (text, required), "type" (a ProductType number), "storeSpecificIds"
/// (an object from IapStore number, written in decimal, to text), "iapItem" (an item id or null),
/// "rewards" (a list of reward records or nulls: "giveAndForget" boolean, "item" an item id or null,
/// "quantity" a 32-bit integer) and "metadata". Item ids are looked up in the inventory's item
/// database; an id it does not have gives no item. Anything malformed makes the asset unreadable.
void from_json(const nlohmann::json& json, IapProduct& product);

} // namespace QuillmereGames::TradwellModule
