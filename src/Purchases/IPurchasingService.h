#pragma once
// The boundary between the purchase module and a purchasing service (the store service, the
// simulated one): six events, the service's readiness and store, its start, and the requests the
// module hands on. A service is also a foundation service of the module (PurchasingService.h),
// registers itself with Tradwell::RegisterService, and raises its events on the main thread.
//
// notifyUser is true when the purchase or failure belongs to a request the player made in this run
// of the program; isRenewal is true for a subscription purchase whose product was already active.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Purchases/IapProduct.h"
#include "Purchases/IapStore.h"
#include "Purchases/PurchaseFailReason.h"
#include "Purchases/PurchaseInfo.h"

namespace QuillmereGames::TradwellModule {

/// (isBusy): true when a request is taken on, false when it ends.
using BusyStateDelegate = Utilities::Delegate<void(const bool& isBusy)>;
/// (info, notifyUser, isRenewal): a purchase completed.
using PurchaseSuccessDelegate =
    Utilities::Delegate<void(const PurchaseInfo& info, const bool& notifyUser, const bool& isRenewal)>;
/// (product, failReason, notifyUser): a purchase failed.
using PurchaseFailDelegate = Utilities::Delegate<void(const std::shared_ptr<IapProduct>& product,
                                                      const PurchaseFailReason& failReason, const bool& notifyUser)>;
/// (product): a product that was owned is no longer owned (expiry or refund).
using ProductExpireDelegate = Utilities::Delegate<void(const std::shared_ptr<IapProduct>& product)>;
/// A restore completed or failed.
using RestoreDelegate = Utilities::Delegate<void()>;

/// A test over products; an empty filter lets every product through.
using ProductFilter = std::function<bool(const IapProduct&)>;

class IPurchasingService : public IAsyncInitialize {
public:
    /// What a service writes, with the platform store's name, when that store is not one of IapStore.
    static constexpr std::string_view UnsupportedStoreLine = "Store {0} is not supported!";

    ~IPurchasingService() override = default;

    virtual void AddBusyStateChanged(const BusyStateDelegate& handler) = 0;
    virtual void RemoveBusyStateChanged(const BusyStateDelegate& handler) = 0;
    /// Once per completed purchase, with the configured product.
    virtual void AddPurchased(const PurchaseSuccessDelegate& handler) = 0;
    virtual void RemovePurchased(const PurchaseSuccessDelegate& handler) = 0;
    /// Once per failed purchase, with the configured product.
    virtual void AddFailed(const PurchaseFailDelegate& handler) = 0;
    virtual void RemoveFailed(const PurchaseFailDelegate& handler) = 0;
    virtual void AddRestoreSuccess(const RestoreDelegate& handler) = 0;
    virtual void RemoveRestoreSuccess(const RestoreDelegate& handler) = 0;
    virtual void AddRestoreFailed(const RestoreDelegate& handler) = 0;
    virtual void RemoveRestoreFailed(const RestoreDelegate& handler) = 0;
    virtual void AddExpired(const ProductExpireDelegate& handler) = 0;
    virtual void RemoveExpired(const ProductExpireDelegate& handler) = 0;

    /// The service has started successfully.
    virtual bool Ready() const = 0;
    /// The store the service sells through; none when the platform's current store is not one of
    /// IapStore (the service then writes the Error UnsupportedStoreLine with the platform store's
    /// name). Never throws: the purchase analytics ask for it inside the Purchased delivery.
    virtual std::optional<IapStore> Store() const = 0;
    /// Starts the service; the outcome comes through WhenReady.
    virtual void Initialize() = 0;
    /// Asynchronous; the outcome comes through RestoreSuccess or RestoreFailed.
    virtual void RequestRestore() = 0;
    /// Asynchronous; the outcome comes through Purchased or Failed.
    virtual void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) = 0;
    /// The configured products the service offers that pass `filter`, in configuration order.
    virtual std::vector<std::shared_ptr<IapProduct>> GetProducts(const ProductFilter& filter) = 0;
    /// The configured product with that id, or null.
    virtual std::shared_ptr<IapProduct> GetProduct(const std::string& productId) = 0;
};

} // namespace QuillmereGames::TradwellModule
