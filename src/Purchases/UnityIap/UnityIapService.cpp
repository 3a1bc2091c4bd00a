/*
 * Connects the purchase module to the platform's store. Initialize checks the receipt key, waits
 * for the services bridge and hands the store a catalogue built from the config; the store answers
 * through Listener, and OnInitialized copies metadata and expires what is no longer held.
 * Afterwards a request sets isBusy_, and the delivery, failure or restore callback that ends it
 * clears the flag again. A delivery is completed towards the store only when Tradwell reports its
 * grant as held. Callbacks that may outlive the service carry a lifetime token and check it before
 * they call Instance().
 */
#include "Purchases/UnityIap/UnityIapService.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/DataFolder.h"
#include "Foundation/Bridges/QZServicesBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Platform/Store/PlaySignature.h"
#include "Purchases/SubscriptionsContainer.h"
#include "Purchases/UnityIap/PurchaseSettings.h"

namespace QuillmereGames::TradwellModule {

namespace {

namespace Store = Platform::Store;

// Receipts are a few kilobytes; a larger one is no receipt.
constexpr std::size_t MaxReceiptBytes = 64 * 1024;

Store::StoreId ToStoreId(IapStore store) {
    switch (store) {
    case IapStore::GooglePlay:
        return Store::StoreId::GooglePlay;
    case IapStore::AmazonAppStore:
        return Store::StoreId::AmazonAppStore;
    case IapStore::UDP:
        return Store::StoreId::UDP;
    case IapStore::MacAppStore:
        return Store::StoreId::MacAppStore;
    case IapStore::AppleAppStore:
        return Store::StoreId::AppleAppStore;
    case IapStore::WinRT:
        return Store::StoreId::WinRT;
    case IapStore::Mock:
        return Store::StoreId::FakeStore;
    }
    return Store::StoreId::NotSpecified;
}

// Inverts ToStoreId by trying every candidate, so the pairs are written down once. A store without
// a counterpart gives no value.
std::optional<IapStore> ToIapStore(Store::StoreId store) {
    for (const auto candidate : AllIapStores) {
        if (ToStoreId(candidate) == store) {
            return candidate;
        }
    }
    return std::nullopt;
}

Store::ProductType ToStoreType(ProductType type) {
    switch (type) {
    case ProductType::NonConsumable:
        return Store::ProductType::NonConsumable;
    case ProductType::Subscription:
        return Store::ProductType::Subscription;
    case ProductType::Consumable:
        break;
    }
    return Store::ProductType::Consumable;
}

// Asked anew at each request, so a connection lost after initialization is noticed.
bool IsOnline() {
    return InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability());
}

std::string TypeName(Store::ProductType type) {
    switch (type) {
    case Store::ProductType::NonConsumable:
        return "NonConsumable";
    case Store::ProductType::Subscription:
        return "Subscription";
    case Store::ProductType::Consumable:
        break;
    }
    return "Consumable";
}

} // namespace

/// Hands the store's callbacks to the service; the store holds it weakly, so nothing reaches a
/// service that is gone.
class UnityIapService::Listener final : public Store::IStoreListener {
public:
    // Keeps a plain reference, which holds because the service owns the listener through
    // listener_.
    explicit Listener(UnityIapService& service) : service_(service) {}

    void OnInitialized(std::shared_ptr<Store::IStoreController> controller,
                       std::shared_ptr<Store::IExtensionProvider> extensions) override {
        service_.OnInitialized(std::move(controller), std::move(extensions));
    }
    void OnInitializeFailed(Store::InitializationFailureReason reason,
                            const std::optional<std::string>& message) override {
        service_.OnInitializeFailed(reason, message);
    }
    Store::ProcessingResult ProcessPurchase(const Store::StoreProduct& product) override {
        return service_.ProcessPurchase(product);
    }
    void OnPurchaseFailed(const Store::StoreProduct& product,
                          const Store::PurchaseFailureDescription& description) override {
        service_.OnPurchaseFailed(product, description);
    }

private:
    UnityIapService& service_;
};

UnityIapService::UnityIapService() : listener_(std::make_shared<Listener>(*this)) {}

std::shared_ptr<Logging::ILog> UnityIapService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

// Has to happen before Initialize reaches BuildCatalogue; without a platform the start fails there
// with PurchasingUnavailable.
void UnityIapService::SetPlatform(std::shared_ptr<Store::IStorePurchasing> platform) {
    platform_ = std::move(platform);
}

// Without a platform the store counts as NotSpecified. Each call that finds no matching IapStore
// logs the error again.
std::optional<IapStore> UnityIapService::Store() const {
    const auto current = platform_ ? platform_->CurrentStore() : Store::StoreId::NotSpecified;
    const auto store = ToIapStore(current);
    if (!store) {
        Logger()->Error(Utilities::Format(UnsupportedStoreLine, std::string(Store::StoreName(current))));
    }
    return store;
}

// Keeps setResult in initEvent_, because the answer normally comes much later, from OnInitialized
// or OnInitializeFailed. Only an unusable key is answered from here.
void UnityIapService::Initialize(SetResult setResult) {
    initEvent_ = std::move(setResult);
    const auto settings = PurchaseSettings::Load(Engine::DataFolder::Path());
    for (const auto& problem : settings.problems) {
        Logger()->Warn(problem);
    }
    validateReceipts_ = settings.validateReceipts;
    publicKey_ = settings.googlePlayPublicKey.value_or(fallbackPublicKey_);
    // With validation switched off the key is not looked at, so a missing key does not stop the
    // start.
    if (validateReceipts_ && !Store::PlaySignature::IsUsablePublicKey(publicKey_)) {
        Logger()->Error(NoUsableKeyLine);
        SetFailureReason(Reason::InvalidConfig);
        initEvent_(InitializationResult::FailedToInitialize);
        return;
    }
    // The bridge may answer on another thread; the catalogue is built on the main thread.
    QZServicesBridge::Instance().WhenReady(
        Utilities::Delegate<void(InitializationResult)>([alive = lifetime_.Token()](InitializationResult) {
            // The token is tested inside the queued call, on the main thread, because the service
            // may go away between the bridge's answer and that moment. The bridge's result is
            // ignored: the catalogue is built either way.
            Engine::MainThreadDispatcher::Enqueue([alive] {
                if (alive.IsAlive()) {
                    Instance().BuildCatalogue();
                }
            });
        }));
}

// Turns each configured product into a catalogue entry with its type and its ids per store.
// Without a config the catalogue is empty, but the store is still initialized.
void UnityIapService::BuildCatalogue() {
    Store::ConfigurationBuilder builder;
    if (const auto config = ModuleConfig()) {
        for (const auto& product : config->Products()) {
            if (!product) {
                continue;
            }
            Store::CatalogueProduct entry{product->Id(), ToStoreType(product->Type()), {}};
            for (const auto store : AllIapStores) {
                const auto id = product->GetStoreSpecificId(store);
                // A blank id is left out of the map, so storeIds holds only stores that have an id
                // of their own for this product.
                if (!Utilities::IsBlank(id)) {
                    entry.storeIds[ToStoreId(store)] = id;
                }
            }
            builder.products.push_back(std::move(entry));
        }
    }
    // Google Play's deferred listener has to travel with the builder; Apple's is registered in
    // OnInitialized, once its extension exists.
    builder.googlePlayDeferredListener = [alive = lifetime_.Token()](const Store::StoreProduct& product) {
        if (alive.IsAlive()) {
            Instance().ReportDeferred(PlayStoreDeferredEvent, product);
        }
    };
    // Takes the same path as a failure reported by the store, so initEvent_ is answered here as
    // well.
    if (!platform_) {
        OnInitializeFailed(Store::InitializationFailureReason::PurchasingUnavailable, std::nullopt);
        return;
    }
    platform_->Initialize(listener_, std::move(builder));
}

// Stores the controller and extensions first, since the loop below asks the controller about
// subscriptions. The result is reported last, so whoever waits for it finds metadata filled in and
// expiries already raised.
void UnityIapService::OnInitialized(std::shared_ptr<Store::IStoreController> controller,
                                    std::shared_ptr<Store::IExtensionProvider> extensions) {
    controller_ = std::move(controller);
    if (extensions) {
        appleExtensions_ = extensions->AppleExtensions();
        googlePlayStoreExtensions_ = extensions->GooglePlayStoreExtensions();
        transactionHistoryExtensions_ = extensions->TransactionHistoryExtensions();
    }
    if (appleExtensions_) {
        appleExtensions_->RegisterPurchaseDeferredListener(
            [alive = lifetime_.Token()](const Store::StoreProduct& product) {
                if (alive.IsAlive()) {
                    Instance().ReportDeferred(IosDeferredEvent, product);
                }
            });
    }
    // A null controller gives an empty list, and initialization still succeeds; RequestPurchase
    // then answers with PurchasingUnavailable.
    for (const auto& product : controller_ ? controller_->Products() : std::vector<Store::StoreProduct>{}) {
        const auto configured = GetProduct(product.id);
        if (!configured) {
            Logger()->Warn("Product \"" + product.id + "\"" + std::string(NotDefinedInGameSuffix));
            continue;
        }
        const auto& metadata = product.metadata;
        // The configured product is the shared object from the config, so everyone who holds it
        // sees the new title and price.
        configured->SetMetadata(TradwellModule::Metadata(metadata.localizedTitle, metadata.localizedDescription,
                                                         static_cast<float>(metadata.localizedPrice),
                                                         metadata.isoCurrencyCode, metadata.localizedPriceString));
        // For a non-consumable the receipt is the only proof of ownership. One listed without a
        // receipt goes through here at each initialization, so Expired can name a product the
        // inventory does not hold.
        if (product.type == Store::ProductType::NonConsumable && !product.hasReceipt) {
            Logger()->Debug("Product \"" + product.id + "\"" + std::string(NoReceiptSuffix));
            Expire(product, configured);
        } else if (product.type == Store::ProductType::Subscription) {
            const auto info = controller_->Subscription(product.id);
            // A subscription the store has no information about is treated like one that has
            // ended.
            if (!info || !info->isSubscribed) {
                Logger()->Debug(fmt::format("Product \"{} - {} ({})\" has expired!", product.id,
                                            metadata.localizedTitle, TypeName(product.type)));
                Expire(product, configured);
            }
        }
    }
    initEvent_(InitializationResult::Initialized);
}

// Forgets the subscription, and raises Expired for it only if it was on record. A subscription
// never bought, or already expired at an earlier start, therefore stays silent; a non-consumable
// is raised regardless of the record.
void UnityIapService::Expire(const Store::StoreProduct& product, const std::shared_ptr<IapProduct>& configured) {
    const bool removed = SubscriptionsContainer::RemoveSubscription(product.id);
    if (product.type != Store::ProductType::Subscription || removed) {
        RaiseExpired(configured);
    }
}

void UnityIapService::OnInitializeFailed(Store::InitializationFailureReason reason,
                                         const std::optional<std::string>& message) {
    if (message) {
        Logger()->Error(fmt::format("Failed to initialize UnityIapService. Reason: {}; Message: {}",
                                    Store::ReasonName(reason), *message));
    } else {
        Logger()->Error(fmt::format("Failed to initialize UnityIapService: {}", Store::ReasonName(reason)));
    }
    // The reason is set before the result goes out, as in Initialize, so a handler of the result
    // can already read it.
    SetFailureReason(Reason::ThirdParty);
    initEvent_(InitializationResult::FailedToInitialize);
}

// The checks run in a fixed order with different outcomes. An unknown id is only logged, because
// there is no product to name in an event; being offline raises Failed even while another request
// is running; a busy service drops the request without a log or event.
void UnityIapService::RequestPurchase(const std::string& productId, const std::vector<std::string>& tags) {
    const auto product = GetProduct(productId);
    if (!product) {
        Logger()->Error(std::string(UnknownProductPrefix) + productId);
        return;
    }
    if (!IsOnline()) {
        RaiseFailed(product, PurchaseFailReason::Unknown, true);
        Logger()->Error(NoNetworkPurchaseLine);
        return;
    }
    if (isBusy_) {
        return;
    }
    // Flags and tags are set before the store is called, so an answer that arrives inside
    // InitiatePurchase already finds them. The tags stay until the next request and are copied
    // into PurchaseInfo on delivery.
    isBusy_ = true;
    isUserAction_ = true;
    purchaseTags_ = tags;
    RaiseBusyStateChanged(true);
    if (controller_) {
        controller_->InitiatePurchase(productId);
        return;
    }
    // Without a store nothing would ever end the request.
    isBusy_ = false;
    isUserAction_ = false;
    RaiseBusyStateChanged(false);
    RaiseFailed(product, PurchaseFailReason::PurchasingUnavailable, true);
}

// Returns whether a restore was handed to the store; on false the callback is never called and the
// caller has to finish by itself. Apple stores use only the Apple extension, and all others use
// the Google Play extension when there is one.
bool UnityIapService::RestoreThroughCurrentStore(Store::RestoreCallback callback) {
    const auto current = platform_ ? platform_->CurrentStore() : Store::StoreId::NotSpecified;
    if (current == Store::StoreId::AppleAppStore || current == Store::StoreId::MacAppStore) {
        if (appleExtensions_) {
            appleExtensions_->RestoreTransactions(std::move(callback));
            return true;
        }
    } else if (googlePlayStoreExtensions_) {
        googlePlayStoreExtensions_->RestoreTransactions(std::move(callback));
        return true;
    }
    return false;
}

void UnityIapService::RequestRestore() {
    if (!IsOnline()) {
        RaiseRestoreFailed();
        Logger()->Error(NoNetworkRestoreLine);
        return;
    }
    if (isBusy_) {
        return;
    }
    isBusy_ = true;
    // Restored deliveries must not carry the tags of an earlier purchase. isUserAction_ is left
    // unset, so Tradwell hears of them as not started by the player.
    purchaseTags_.clear();
    RaiseBusyStateChanged(true);
    const auto completed = [alive = lifetime_.Token()](bool success, const std::string& message) {
        if (!alive.IsAlive()) {
            return;
        }
        auto& service = Instance();
        // Cleared before the events, so a handler of the restore result can start a new request at
        // once.
        service.isBusy_ = false;
        if (success) {
            service.RaiseRestoreSuccess();
        } else {
            service.Logger()->Error(std::string(RestoreFailedPrefix) + message);
            service.RaiseRestoreFailed();
        }
        service.RaiseBusyStateChanged(false);
    };
    // The callback is passed as a copy, so it can still be called here to release isBusy_ when no
    // restore was started.
    if (!RestoreThroughCurrentStore(completed)) {
        completed(false, "the store has no restore");
    }
}

// Unwraps three layers: the receipt is JSON whose "Payload" is a string of JSON, which holds the
// purchase data as a further string, "json", and its "signature". Each layer must parse and have
// the right shape. Only receipts that name Google Play can pass.
bool UnityIapService::ReceiptHolds(const Store::StoreProduct& product) const {
    if (product.receipt.size() > MaxReceiptBytes) {
        return false;
    }
    const auto receipt = Engine::JsonReader::TryParse(product.receipt, nullptr, MaxReceiptBytes);
    if (!receipt || !receipt->is_object() || receipt->value("Store", "") != "GooglePlay" ||
        !receipt->contains("Payload") || !(*receipt)["Payload"].is_string()) {
        return false;
    }
    const auto payload =
        Engine::JsonReader::TryParse((*receipt)["Payload"].get_ref<const std::string&>(), nullptr, MaxReceiptBytes);
    if (!payload || !payload->is_object() || !payload->contains("json") || !(*payload)["json"].is_string() ||
        !payload->contains("signature") || !(*payload)["signature"].is_string()) {
        return false;
    }
    const auto& data = (*payload)["json"].get_ref<const std::string&>();
    // The signature covers the exact text of "json", so that string is verified as received and
    // parsed only afterwards.
    if (!Store::PlaySignature::Verify(publicKey_, data, (*payload)["signature"].get_ref<const std::string&>())) {
        return false;
    }
    const auto signedData = Engine::JsonReader::TryParse(data, nullptr, MaxReceiptBytes);
    // A valid signature of another purchase proves nothing about this one.
    return signedData && signedData->is_object() && signedData->value("productId", "") == product.storeSpecificId &&
           signedData->value("orderId", "") == product.transactionId && !product.transactionId.empty();
}

// Handles each delivery, whether bought just now, restored or left over from an earlier run.
// Complete tells the store the purchase is settled and is returned only after a held grant; every
// other way out returns Pending, which keeps the purchase open for another delivery.
Store::ProcessingResult UnityIapService::ProcessPurchase(const Store::StoreProduct& product) {
    const auto configured = GetProduct(product.id);
    if (!configured) {
        Logger()->Error(std::string(UnconfiguredDeliveryPrefix) + product.id);
        return Store::ProcessingResult::Pending;
    }
    if (validateReceipts_ && !ReceiptHolds(product)) {
        Logger()->Error(std::string(InvalidReceiptPrefix) + product.id);
        // A pending interrupted-purchase check would report a second failure for the same attempt,
        // so it is cancelled first.
        if (interruptedPurchaseCheckRoutine_) {
            Engine::DelayedCall::Cancel(*interruptedPurchaseCheckRoutine_);
            interruptedPurchaseCheckRoutine_.reset();
        }
        const bool userAction = isUserAction_;
        if (userAction) {
            RaiseBusyStateChanged(false);
        }
        RaiseFailed(configured, PurchaseFailReason::SignatureInvalid, userAction);
        // A delivery the player did not start leaves isBusy_ alone, since a restore may still be
        // running and clears it in its own callback.
        if (userAction) {
            isBusy_ = false;
            isUserAction_ = false;
        }
        return Store::ProcessingResult::Pending;
    }
    // The delivery arrived before the check fired, so the failure it was holding back is dropped.
    if (interruptedPurchaseCheckRoutine_) {
        Engine::DelayedCall::Cancel(*interruptedPurchaseCheckRoutine_);
        interruptedPurchaseCheckRoutine_.reset();
    }
    // Copied because the flag is reset further down, while the events still need its value.
    const bool userAction = isUserAction_;
    if (userAction) {
        RaiseBusyStateChanged(false);
    }
    bool isFreeTrial = false;
    bool isRenewal = false;
    bool added = false;
    if (product.type == Store::ProductType::Subscription) {
        const auto info = controller_ ? controller_->Subscription(product.id) : std::nullopt;
        isFreeTrial = info && info->isFreeTrial;
        // The record tells a first purchase from a renewal. The first delivery of "vip" is added,
        // so isRenewal is false; a later one finds it on record, so isRenewal is true and Tradwell
        // grants nothing new.
        added = SubscriptionsContainer::AddSubscription(product.id);
        isRenewal = !added;
    }
    bool granted = false;
    // Without a handler nobody could grant the purchase, so it stays Pending. The outcome is read
    // directly after the event because it describes only the last delivered purchase.
    if (HasPurchasedHandlers()) {
        PurchaseInfo info;
        info.receipt = product.receipt;
        info.transactionId = product.transactionId;
        info.purchaseTags = purchaseTags_;
        info.purchasedProduct = configured;
        info.isFreeTrial = isFreeTrial;
        RaisePurchased(info, userAction, isRenewal);
        granted = Tradwell::LastGrantOutcome() == GrantOutcome::Granted;
    }
    // Reset after the handlers have run: a purchase requested from inside one of them still finds
    // the service busy and is dropped.
    isBusy_ = false;
    isUserAction_ = false;
    if (!granted) {
        // The next delivery must be a first purchase again, or it would grant nothing.
        if (added) {
            SubscriptionsContainer::RemoveSubscription(product.id);
        }
        return Store::ProcessingResult::Pending;
    }
    return Store::ProcessingResult::Complete;
}

// Separates a definite failure from an interrupted one by the store's own error code. Without the
// transaction history extension the code is 0, which counts as interrupted.
void UnityIapService::OnPurchaseFailed(const Store::StoreProduct& product,
                                       const Store::PurchaseFailureDescription& description) {
    const auto code =
        transactionHistoryExtensions_ ? transactionHistoryExtensions_->LastStoreSpecificPurchaseErrorCode() : 0;
    const auto again =
        transactionHistoryExtensions_ ? transactionHistoryExtensions_->LastStoreSpecificPurchaseErrorCode() : 0;
    const auto reason = static_cast<PurchaseFailReason>(description.reason);
    Logger()->Error(
        fmt::format("Purchase Failed (Code: {}) ({}): {} - {}", code, product.id, Utilities::EnumName(reason), again));
    // A nonzero code is final and is reported at once. With 0, isBusy_ and isUserAction_ stay set
    // during the wait, so a purchase delivered in that time still counts as the player's own.
    if (code != 0) {
        ReportFailure(product.id, reason);
        return;
    }
    // An interrupted purchase may still go through; the store is asked for what it holds.
    RestoreThroughCurrentStore([](bool, const std::string&) {});
    // One check is pending at most; a newer interruption restarts the wait with its own product
    // and reason.
    if (interruptedPurchaseCheckRoutine_) {
        Engine::DelayedCall::Cancel(*interruptedPurchaseCheckRoutine_);
    }
    interruptedPurchaseCheckRoutine_ = Engine::DelayedCall::After(
        lifetime_.Token(), InterruptedPurchaseSeconds,
        [id = product.id, reason] {
            auto& service = Instance();
            // The call has already fired, so its handle is dropped before the handlers run and no
            // later delivery tries to cancel it.
            service.interruptedPurchaseCheckRoutine_.reset();
            service.ReportFailure(id, reason);
        },
        Engine::TimeKind::Real);
}

// Ends a failed purchase, either at once or after the wait. The product passed to Failed is null
// when the store names an id the config does not have, so handlers must accept null.
void UnityIapService::ReportFailure(const std::string& productId, PurchaseFailReason reason) {
    const bool userAction = isUserAction_;
    if (userAction) {
        RaiseBusyStateChanged(false);
    }
    RaiseFailed(GetProduct(productId), reason, userAction);
    isBusy_ = false;
    isUserAction_ = false;
}

// Sends the event only while SendDeferredEvents is on and a Firebase service is registered;
// otherwise the deferral leaves no trace here. No purchase state changes, as the purchase itself
// comes later through ProcessPurchase.
void UnityIapService::ReportDeferred(std::string_view eventName, const Store::StoreProduct& product) const {
    const auto config = ModuleConfig();
    if (!config || !config->SendDeferredEvents) {
        return;
    }
    if (auto* firebase =
            PellworthModule::Pellworth::Service<PellworthModule::Services::Firebase::IFirebaseAnalyticsService>()) {
        firebase->SendCustom(
            std::string(eventName),
            PellworthModule::EventParameters{{"productId", product.id}, {"transactionId", product.transactionId}});
    }
}

// Lists configured products in config order that the store knows and offers right now. Before
// OnInitialized has supplied a controller the list is empty.
std::vector<std::shared_ptr<IapProduct>> UnityIapService::GetProducts(const ProductFilter& filter) {
    std::vector<std::shared_ptr<IapProduct>> offered;
    const auto config = ModuleConfig();
    if (!config || !controller_) {
        return offered;
    }
    for (const auto& product : config->Products()) {
        if (!product) {
            continue;
        }
        const auto listed = controller_->Product(product->Id());
        // The filter comes last, so it sees only products that can be bought.
        if (listed && listed->availableToPurchase && (!filter || filter(*product))) {
            offered.push_back(product);
        }
    }
    return offered;
}

// Looks in the config, not in the store, so it also works before initialization and offline.
// OnInitialized relies on this to match the store's list with the game's products.
std::shared_ptr<IapProduct> UnityIapService::GetProduct(const std::string& productId) {
    const auto config = ModuleConfig();
    return config ? config->FindProduct(productId) : nullptr;
}

} // namespace QuillmereGames::TradwellModule
