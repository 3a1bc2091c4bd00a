/*
 * Fills a TradwellConfig from its JSON asset, checks it and answers product lookups. from_json
 * reads the shared module fields, then the switches, the products and the simulation settings, and
 * runs the ownership warning last, when the product list is complete. Null product entries survive
 * loading, so the warning and both lookups skip them; Validate() is what removes them, and it
 * edits the config it is called on.
 */
#include "Purchases/TradwellConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ConfigValues.h"

namespace QuillmereGames::TradwellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = TradwellConfig::ClassName;
/// The module's logger, named here so that reading the asset does not need the module.
constexpr std::string_view LoggerName = "Tradwell";

// Only reports; the config stays as read. A product "noads" whose item is "no_ads" is warned
// about, and so is one without an item, because its missing id is compared as an empty string.
// Consumables are skipped.
void WarnAboutOwnershipItems(const TradwellConfig& config) {
    for (const auto& product : config.products) {
        if (!product || !IsOwnedType(product->type)) {
            continue;
        }
        const std::string itemId = product->iapItem ? product->iapItem->Id() : std::string();
        if (itemId != product->id) {
            Logging::LogManager::GetLogger(LoggerName)
                ->WarnFormat(TradwellConfig::OwnershipItemIdWarning, product->id, itemId);
        }
    }
}

} // namespace

// The order matters: null products go first because the later loops dereference every product, and
// null rewards go before the item test dereferences each reward. Rewards {null, one without item,
// one complete} count 1 in removedRewards and 1 in removedRewardsWithoutItem, and one reward
// stays.
TradwellConfigValidation TradwellConfig::Validate() {
    TradwellConfigValidation result;
    const auto before = products.size();
    std::erase(products, nullptr);
    result.removedProducts = before - products.size();
    for (const auto& product : products) {
        result.removedRewards += std::erase(product->rewards, nullptr);
    }
    for (const auto& product : products) {
        result.removedRewardsWithoutItem += std::erase_if(
            product->rewards, [](const std::shared_ptr<PurchaseReward>& reward) { return !reward->item; });
    }
    // The switch is marked but left on, so a second call removes nothing more and still marks it.
    if (SendIapAnalyticsToAdjust) {
        result.invalidFields.emplace_back("SendIapAnalyticsToAdjust", std::string(AdjustAnalyticsWarning));
    }
    return result;
}

void from_json(const nlohmann::json& json, TradwellConfig& config) {
    ReadModuleConfig(json, config);
    ReadField(json, "UseProductIdForNonOverriddenStores", config.UseProductIdForNonOverriddenStores, AsBool, Owner,
              "UseProductIdForNonOverriddenStores must be a boolean");
    ReadField(json, "SendIapAnalyticsToAdjust", config.SendIapAnalyticsToAdjust, AsBool, Owner,
              "SendIapAnalyticsToAdjust must be a boolean");
    ReadField(json, "SendIapAnalyticsToAdmost", config.SendIapAnalyticsToAdmost, AsBool, Owner,
              "SendIapAnalyticsToAdmost must be a boolean");
    ReadField(json, "SendIapAnalyticsToFirebase", config.SendIapAnalyticsToFirebase, AsBool, Owner,
              "SendIapAnalyticsToFirebase must be a boolean");
    ReadField(json, "SendDeferredEvents", config.SendDeferredEvents, AsBool, Owner,
              "SendDeferredEvents must be a boolean");
    if (const auto products = json.find("products"); products != json.end() && !products->is_null()) {
        if (!products->is_array()) {
            WrongType(*products, Owner, "products must be a list of product records");
        }
        // Records are appended to whatever the config already holds. A null record keeps its place
        // in the list as a null pointer.
        for (const auto& record : *products) {
            config.products.push_back(record.is_null() ? nullptr
                                                       : std::make_shared<IapProduct>(record.get<IapProduct>()));
        }
    }
    if (const auto simulation = json.find("simulationConfig"); simulation != json.end() && !simulation->is_null()) {
        config.simulationConfig = simulation->get<SimulationConfig>();
    }
    WarnAboutOwnershipItems(config);
}

// The result shares the configured products instead of copying them, so a change made through it
// shows in the config.
std::vector<std::shared_ptr<IapProduct>>
TradwellConfig::ProductsWhere(const std::function<bool(const IapProduct&)>& filter) const {
    std::vector<std::shared_ptr<IapProduct>> chosen;
    for (const auto& product : products) {
        if (product && (!filter || filter(*product))) {
            chosen.push_back(product);
        }
    }
    return chosen;
}

// Searches in list order, so the earlier of two products with the same id wins.
std::shared_ptr<IapProduct> TradwellConfig::FindProduct(const std::string& productId) const {
    for (const auto& product : products) {
        if (product && product->Id() == productId) {
            return product;
        }
    }
    return nullptr;
}

} // namespace QuillmereGames::TradwellModule
