#pragma once
// Our layer over the engine's in-app-purchase package: what a purchasing service asks of the
// platform store. A catalogue of products with their per-store ids is handed to Initialize with a
// listener; once the store has started, the listener gets the controller (the store's products and
// the start of a purchase) and the extensions of the stores. Every callback comes on the main
// thread. A purchase the listener answers Pending stays with the store and is delivered again at
// every start until it is answered Complete.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Store {

/// The platform's store identifiers.
enum class StoreId : std::int32_t {
    NotSpecified = 0,
    GooglePlay,
    AmazonAppStore,
    UDP,
    MacAppStore,
    AppleAppStore,
    WinRT,
    FakeStore,
};
std::string_view StoreName(StoreId store);

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// Why the store could not start.
enum class InitializationFailureReason : std::int32_t { PurchasingUnavailable = 0, NoProductsAvailable, AppNotKnown };
std::string_view ReasonName(InitializationFailureReason reason);

/// Why a purchase failed, in the package's order.
enum class PurchaseFailureReason : std::int32_t {
    PurchasingUnavailable = 0,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string_view ReasonName(PurchaseFailureReason reason);

/// How the listener answers a delivered purchase.
enum class ProcessingResult { Complete, Pending };

/// One product of the catalogue handed to the store.
struct CatalogueProduct {
    std::string id;
    ProductType type = ProductType::Consumable;
    /// The product's id in each store's own catalogue; a store without an entry uses `id`.
    std::map<StoreId, std::string> storeIds;
};

struct ProductMetadata {
    std::string localizedTitle;
    std::string localizedDescription;
    double localizedPrice = 0.0;
    std::string isoCurrencyCode;
    std::string localizedPriceString;
};

/// A product as the store knows it.
struct StoreProduct {
    /// The catalogue's id.
    std::string id;
    /// The id in the current store's catalogue.
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    bool hasReceipt = false;
    /// The store's receipt of the product's last purchase; empty without one.
    std::string receipt;
    std::string transactionId;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

/// What the store says of a subscription it has sold.
struct SubscriptionInfo {
    bool isFreeTrial = false;
    bool isSubscribed = false;
};

/// The products of the started store, and the start of a purchase.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    /// Every catalogue product the store knows of, in catalogue order.
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    /// The outcome comes to the listener (ProcessPurchase or OnPurchaseFailed).
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// None for a product that is no subscription or was never bought.
    virtual std::optional<SubscriptionInfo> Subscription(const std::string& productId) const = 0;
};

using RestoreCallback = std::function<void(bool success, const std::string& message)>;
using DeferredPurchaseListener = std::function<void(const StoreProduct& product)>;

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    virtual void RestoreTransactions(RestoreCallback callback) = 0;
    virtual void RegisterPurchaseDeferredListener(DeferredPurchaseListener listener) = 0;
};

class IGooglePlayStoreExtensions {
public:
    virtual ~IGooglePlayStoreExtensions() = default;
    /// Delivers the owned purchases the game has not confirmed, then answers once.
    virtual void RestoreTransactions(RestoreCallback callback) = 0;
};

class ITransactionHistoryExtensions {
public:
    virtual ~ITransactionHistoryExtensions() = default;
    /// The store's own code for the last failed purchase; 0 is the store's unspecified error.
    virtual std::int32_t LastStoreSpecificPurchaseErrorCode() const = 0;
};

/// The extensions of the started store; an extension of a store that is not the current one is null.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    virtual std::shared_ptr<IAppleExtensions> AppleExtensions() = 0;
    virtual std::shared_ptr<IGooglePlayStoreExtensions> GooglePlayStoreExtensions() = 0;
    virtual std::shared_ptr<ITransactionHistoryExtensions> TransactionHistoryExtensions() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
    /// `message` is empty when the store gives none.
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::optional<std::string>& message) = 0;
    virtual ProcessingResult ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, const PurchaseFailureDescription& description) = 0;
};

/// What Initialize takes: the catalogue and the Google Play deferred-purchase listener.
struct ConfigurationBuilder {
    std::vector<CatalogueProduct> products;
    DeferredPurchaseListener googlePlayDeferredListener;
};

/// The platform's purchasing entry.
class IStorePurchasing {
public:
    virtual ~IStorePurchasing() = default;
    /// Starts the store once; the listener is held weakly and hears the outcome on the main thread.
    virtual void Initialize(std::weak_ptr<IStoreListener> listener, ConfigurationBuilder builder) = 0;
    virtual StoreId CurrentStore() const = 0;
};

} // namespace Platform::Store
