#pragma once
// The purchasing service that sells through the platform stores by way of the in-app-purchase
// layer (Platform/Store). It waits for the online-services bridge, hands the store the catalogue
// with each product's per-store ids, refreshes the products' metadata from the store, expires what
// is no longer owned, runs purchase and restore requests under one busy flag, and turns the store's
// callbacks into the boundary's events.
//
// Nothing paid is lost: every receipt is checked against the Google Play public key before a
// delivery counts (purchases, restores and redeliveries alike), and a delivery is answered Complete
// only once the module reports its grant applied and saved; anything else is answered Pending, so
// that the store delivers it again at the next start. Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Platform/Store/IStorePurchasing.h"
#include "Purchases/PurchasingService.h"

namespace QuillmereGames::TradwellModule {

class UnityIapService final : public PurchasingService<UnityIapService> {
    friend class QuillmereGames::Service<UnityIapService, Tradwell, TradwellConfig, TradwellDebugger>;

public:
    static constexpr std::string_view ClassName = "UnityIapService";
    static constexpr std::string_view LoggerName = "Tradwell-Unity";

    static constexpr std::string_view NotDefinedInGameSuffix =
        " is defined in app store, but not in game. Is this intentional?";
    static constexpr std::string_view NoReceiptSuffix = " has no receipt, thus it's expired";
    static constexpr std::string_view NoNetworkPurchaseLine = "Purchase failed: NO NETWORK";
    static constexpr std::string_view NoNetworkRestoreLine = "Restore failed: NO NETWORK";
    static constexpr std::string_view RestoreFailedPrefix = "Restore failed: ";
    static constexpr std::string_view NoUsableKeyLine =
        "Receipts are to be checked, but no usable Google Play public key is set (LONGSHOT_PLAY_PUBLIC_KEY or "
        "purchase-settings.json).";
    /// After the product id.
    static constexpr std::string_view InvalidReceiptPrefix = "The receipt does not hold for the purchase of ";
    /// After the product id.
    static constexpr std::string_view UnconfiguredDeliveryPrefix = "The store delivered a product the game lacks: ";
    /// After the product id.
    static constexpr std::string_view UnknownProductPrefix = "No configured product has the id ";
    /// Real seconds an interrupted purchase may still complete in.
    static constexpr double InterruptedPurchaseSeconds = 5.0;
    static constexpr std::string_view PlayStoreDeferredEvent = "playStoreDeferredPurchase";
    static constexpr std::string_view IosDeferredEvent = "iosDeferredPurchase";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(LoggerName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using PurchasingService::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The platform the service sells through; set before the start.
    void SetPlatform(std::shared_ptr<Platform::Store::IStorePurchasing> platform);
    /// The Google Play public key used when the settings give none (a build's own store's key).
    void SetFallbackPublicKey(std::string publicKeyBase64) { fallbackPublicKey_ = std::move(publicKeyBase64); }

    std::optional<IapStore> Store() const override;
    void RequestRestore() override;
    void RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) override;
    std::vector<std::shared_ptr<IapProduct>> GetProducts(const ProductFilter& filter) override;
    std::shared_ptr<IapProduct> GetProduct(const std::string& productId) override;

    bool IsBusy() const { return isBusy_; }

protected:
    void Initialize(SetResult setResult) override;

private:
    class Listener;

    UnityIapService();

    void BuildCatalogue();
    void OnInitialized(std::shared_ptr<Platform::Store::IStoreController> controller,
                       std::shared_ptr<Platform::Store::IExtensionProvider> extensions);
    void OnInitializeFailed(Platform::Store::InitializationFailureReason reason,
                            const std::optional<std::string>& message);
    Platform::Store::ProcessingResult ProcessPurchase(const Platform::Store::StoreProduct& product);
    void OnPurchaseFailed(const Platform::Store::StoreProduct& product,
                          const Platform::Store::PurchaseFailureDescription& description);
    void ReportFailure(const std::string& productId, PurchaseFailReason reason);
    void Expire(const Platform::Store::StoreProduct& product, const std::shared_ptr<IapProduct>& configured);
    bool ReceiptHolds(const Platform::Store::StoreProduct& product) const;
    void ReportDeferred(std::string_view eventName, const Platform::Store::StoreProduct& product) const;
    /// Restores through the current store's extension; false when that store has none.
    bool RestoreThroughCurrentStore(Platform::Store::RestoreCallback callback);

    SetResult initEvent_;
    bool isBusy_ = false;
    bool isUserAction_ = false;
    std::vector<std::string> purchaseTags_;
    std::optional<Engine::DelayedCallHandle> interruptedPurchaseCheckRoutine_;
    bool validateReceipts_ = true;
    std::string publicKey_;
    std::string fallbackPublicKey_;
    std::shared_ptr<Platform::Store::IStorePurchasing> platform_;
    std::shared_ptr<Platform::Store::IStoreController> controller_;
    std::shared_ptr<Platform::Store::IAppleExtensions> appleExtensions_;
    std::shared_ptr<Platform::Store::IGooglePlayStoreExtensions> googlePlayStoreExtensions_;
    std::shared_ptr<Platform::Store::ITransactionHistoryExtensions> transactionHistoryExtensions_;
    std::shared_ptr<Listener> listener_;
    Engine::LifetimeSource lifetime_;
};

} // namespace QuillmereGames::TradwellModule
