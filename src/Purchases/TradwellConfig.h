#pragma once
// The purchase module's configuration asset ("Config/TradwellConfig",
// content/Config/TradwellConfig.json): the module switch, where purchase analytics go, whether
// products fall back to their own id in stores without a per-store id, the products in the order
// the game lists them, and the simulated service's settings. The module needs the network to
// start. No field is bound to a remote-configuration key.
//
// Reading the asset warns (on the "Tradwell" logger) about every non-consumable or subscription
// whose ownership item does not carry the product's own id: the top-up of owned products finds
// them by that id. Validate() is the authoring check of the asset.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Foundation/Modules/ModuleConfig.h"
#include "Purchases/IapProduct.h"
#include "Purchases/Simulated/SimulationConfig.h"

namespace QuillmereGames::TradwellModule {

/// What the authoring check removed and which switches it marked.
struct TradwellConfigValidation {
    std::size_t removedProducts = 0;
    std::size_t removedRewards = 0;
    std::size_t removedRewardsWithoutItem = 0;
    /// Fields marked invalid, with the warning shown beside each.
    std::vector<std::pair<std::string, std::string>> invalidFields;

    /// Nothing removed and nothing marked.
    bool Clean() const {
        return removedProducts == 0 && removedRewards == 0 && removedRewardsWithoutItem == 0 && invalidFields.empty();
    }
};

class TradwellConfig final : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "TradwellConfig";
    /// The warning beside SendIapAnalyticsToAdjust when it is on.
    static constexpr std::string_view AdjustAnalyticsWarning =
        "IAP events flow from Admost to Adjust through SDK-to-SDK interaction automatically. "
        "Enable this feature with caution, as it can potentially cause duplicate events. "
        "Contact your Project Manager for guidance.";
    /// Written at load for an owned-type product whose ownership item's id is not its own: product
    /// id, ownership item id (empty when it has none).
    static constexpr std::string_view OwnershipItemIdWarning =
        "The ownership item of {0} is \"{1}\", not an item with the product's id: the top-up of owned products "
        "will not find it.";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// Products come from the store, so the module starts only online.
    bool InternetRequired() const override { return true; }

    /// The configured products in order; a null entry is a missing product.
    const std::vector<std::shared_ptr<IapProduct>>& Products() const { return products; }
    /// The configured products `filter` accepts (every one for an empty filter), in their order.
    std::vector<std::shared_ptr<IapProduct>> ProductsWhere(const std::function<bool(const IapProduct&)>& filter) const;
    /// The configured product with the id; null when none has it.
    std::shared_ptr<IapProduct> FindProduct(const std::string& productId) const;
    /// The simulated service's settings; null when the asset has none.
    const TradwellModule::SimulationConfig* SimulationConfig() const {
        return simulationConfig ? &*simulationConfig : nullptr;
    }

    /// The authoring check: removes missing products, then missing rewards, then rewards whose item
    /// is missing; marks SendIapAnalyticsToAdjust invalid while it is on.
    TradwellConfigValidation Validate();

    bool enabled = true;
    bool UseProductIdForNonOverriddenStores = false;
    bool SendIapAnalyticsToAdjust = false;
    bool SendIapAnalyticsToAdmost = true;
    bool SendIapAnalyticsToFirebase = true;
    bool SendDeferredEvents = false;
    std::vector<std::shared_ptr<IapProduct>> products;
    std::optional<TradwellModule::SimulationConfig> simulationConfig;
};

/// Reads "AutoInitialize", "Enabled", "UseProductIdForNonOverriddenStores", "SendIapAnalyticsToAdjust",
/// "SendIapAnalyticsToAdmost", "SendIapAnalyticsToFirebase", "SendDeferredEvents" (booleans),
/// "products" (a list of product records or nulls) and "simulationConfig" (a record or null). An
/// absent key keeps the default of a new asset; anything malformed makes the asset read as missing.
void from_json(const nlohmann::json& json, TradwellConfig& config);

} // namespace QuillmereGames::TradwellModule
