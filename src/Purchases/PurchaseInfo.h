#pragma once
// One completed purchase as the purchasing service reports it to every Purchased handler. The
// receipt is the store's proof of the purchase: it goes to the analytics back-end that verifies
// purchases and is never written to a log.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Purchases/IapProduct.h"

namespace QuillmereGames::TradwellModule {

struct PurchaseInfo {
    /// The store's receipt text; empty in simulation.
    std::string receipt;
    /// The store's transaction id; none in simulation.
    std::optional<std::string> transactionId;
    /// The tags of the last purchase request made through the service (for a purchase the player
    /// has just started, that request's); none after a restore request or before any request.
    std::vector<std::string> purchaseTags;
    /// The configured product.
    std::shared_ptr<IapProduct> purchasedProduct;
    /// A subscription the store reports in its free-trial period.
    bool isFreeTrial = false;
};

} // namespace QuillmereGames::TradwellModule
