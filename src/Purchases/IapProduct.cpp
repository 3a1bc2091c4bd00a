/*
 * Builds a product from its configuration record and picks its id for a given store. from_json
 * checks each part before using it and hands anything malformed to WrongType; the lines after such
 * a call rely on it not returning. Item references are resolved during the read, so the item
 * database must be available by then.
 */
#include "Purchases/IapProduct.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"
#include "Purchases/EnumNumber.h"
#include "Purchases/Inventory/ItemReference.h"
#include "Purchases/Tradwell.h"

namespace QuillmereGames::TradwellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = "IapProduct";

/// The database item of an authored item reference (an id or null).
std::shared_ptr<TuckeryModule::Item> ItemOf(const nlohmann::json& reference, std::string_view what) {
    return TuckeryModule::ItemOfReference(reference, Owner, what);
}

// A null record gives a null reward, which keeps its place in the product's list.
std::shared_ptr<PurchaseReward> RewardOf(const nlohmann::json& record) {
    if (record.is_null()) {
        return nullptr;
    }
    if (!record.is_object()) {
        WrongType(record, Owner, "a reward must be an object or null");
    }
    auto reward = std::make_shared<PurchaseReward>();
    ReadField(record, "giveAndForget", reward->giveAndForget, AsBool, Owner, "giveAndForget must be a boolean");
    ReadField(record, "quantity", reward->quantity, AsInt32, Owner, "quantity must be a 32-bit integer");
    if (const auto item = record.find("item"); item != record.end()) {
        reward->item = ItemOf(*item, "a reward's item must be an item id or null");
    }
    return reward;
}

} // namespace

std::string IapProduct::GetStoreSpecificId(IapStore store) const {
    if (const auto found = storeSpecificIds.find(store); found != storeSpecificIds.end()) {
        return found->second;
    }
    // Without a configuration the answer is the empty text, as when the setting is off. For a
    // product "gems" with no entry for UDP, the result is "gems" with the setting on and ""
    // otherwise.
    const auto config = Tradwell::Config();
    return config != nullptr && config->UseProductIdForNonOverriddenStores ? id : std::string();
}

// Rewards are appended and store ids are merged into what the product already holds, so pass a
// freshly made one.
void from_json(const nlohmann::json& json, IapProduct& product) {
    if (!json.is_object()) {
        WrongType(json, Owner, "a product must be an object or null");
    }
    const auto id = json.find("id");
    if (id == json.end() || !id->is_string()) {
        WrongType(json, Owner, "a product needs its id as a text");
    }
    product.id = id->get<std::string>();
    ReadField(json, "type", product.type, EnumFromNumber<ProductType>, Owner, "type must be a ProductType number");
    if (const auto ids = json.find("storeSpecificIds"); ids != json.end() && !ids->is_null()) {
        if (!ids->is_object()) {
            WrongType(*ids, Owner, "storeSpecificIds must be an object from store number to id");
        }
        for (const auto& [key, value] : ids->items()) {
            std::optional<IapStore> store;
            // JSON keys are texts, so the store number is parsed here. One or two digits keep
            // std::stoi from throwing: "6" gives Mock, "7" passes this test but matches no member,
            // and "-1" or "123" leaves the store none. The last three are all refused below.
            if (!key.empty() && key.size() <= 2 &&
                std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                // EnumFromNumber takes a JSON value, hence the wrapping of the parsed number.
                store = EnumFromNumber<IapStore>(nlohmann::json(std::stoi(key)));
            }
            const auto text = AsString(value);
            if (!store || !text) {
                WrongType(value, Owner, "storeSpecificIds maps an IapStore number to an id text");
            }
            product.storeSpecificIds[*store] = *text;
        }
    }
    // Unlike the neighbouring fields, an explicit null is not skipped here: ItemOf receives it as
    // a reference without an item.
    if (const auto item = json.find("iapItem"); item != json.end()) {
        product.iapItem = ItemOf(*item, "iapItem must be an item id or null");
    }
    if (const auto rewards = json.find("rewards"); rewards != json.end() && !rewards->is_null()) {
        if (!rewards->is_array()) {
            WrongType(*rewards, Owner, "rewards must be a list");
        }
        for (const auto& record : *rewards) {
            product.rewards.push_back(RewardOf(record));
        }
    }
    // A missing or null metadata leaves the product's metadata as it was.
    if (const auto metadata = json.find("metadata"); metadata != json.end() && !metadata->is_null()) {
        product.metadata = metadata->get<TradwellModule::Metadata>();
    }
}

} // namespace QuillmereGames::TradwellModule
