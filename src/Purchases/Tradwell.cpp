/*
 * Joins one registered purchasing service to the inventory, the analytics services and the game's
 * handlers. RegisterService subscribes free functions to the service's events; a delivered
 * purchase runs through OnPurchased, which grants the items, records the outcome and, when the
 * grant held, sends analytics and raises Purchased. Failure, restore and expiry take shorter paths
 * of the same kind. The grant treats inventory, participants and transaction record as one unit,
 * committed or undone together. All of it shares one process-wide state, and requests to the
 * service are refused until the module is ready, which follows the service's own initialization.
 */
#include "Purchases/Tradwell.h"

#include "Foundation/Modules/Format.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/PellworthUtility.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Admost/IAdmostAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Startup/ModuleWaiting.h"
#include "Purchases/GrantedTransactions.h"
#include "Purchases/Inventory/Tuckery.h"

namespace QuillmereGames::TradwellModule {

namespace {

using TuckeryModule::Tuckery;
namespace Analytics = PellworthModule::Services;

// What the module keeps between calls. The service pointer does not own its target, and
// participants stay in the order they were added, which is also the order the grant calls them in.
struct TradwellState {
    IPurchasingService* service = nullptr;
    Utilities::GameEvent<bool> busyStateChanged;
    Utilities::GameEvent<PurchaseInfo, bool, bool> purchased;
    Utilities::GameEvent<std::shared_ptr<IapProduct>, PurchaseFailReason, bool> failed;
    Utilities::GameEvent<> restoreSuccess;
    Utilities::GameEvent<> restoreFailed;
    Utilities::GameEvent<std::shared_ptr<IapProduct>> expired;
    std::vector<GrantParticipant> participants;
    // Overwritten by OnPurchased at each delivered purchase, renewals included; None until the
    // first one.
    GrantOutcome lastGrant = GrantOutcome::None;
};

// Never deleted, so code that still runs during static destruction finds it intact.
TradwellState& Shared() {
    static TradwellState& state = *new TradwellState;
    static const bool registered = [] {
        Engine::ProcessState::Register("Tradwell", [] {
            auto& fresh = Shared();
            // The events are cleared in place because the accessors hand out references to them.
            // Nulling the service pointer also lets RegisterService accept a service again, as it
            // ignores any call while one is set.
            fresh.service = nullptr;
            fresh.busyStateChanged.Clear();
            fresh.purchased.Clear();
            fresh.failed.Clear();
            fresh.restoreSuccess.Clear();
            fresh.restoreFailed.Clear();
            fresh.expired.Clear();
            fresh.participants.clear();
            fresh.lastGrant = GrantOutcome::None;
        });
        return true;
    }();
    (void)registered;
    return state;
}

// Nothing reads the value; its initialization is what declares the launch entry, as part of this
// file's static initialization.
[[maybe_unused]] const bool launch =
    Tradwell::DeclareLaunchEntry(ModuleLaunch::AfterSceneLoad, RemoteConfigRegistration::Skip);

std::shared_ptr<Logging::ILog> Log() {
    return Tradwell::Instance().Logger();
}

/// Inside a catch block: writes what threw, and where, through the module's logger.
void LogFailure(std::string_view what) {
    // The text comes from std::current_exception, which is null outside a handler, so this depends
    // on being called while the exception is still being handled.
    Log()->ErrorFormat(Tradwell::HandlerFailedLine, what, Engine::ExceptionMessage(std::current_exception()));
}

/// Runs one step of an event; one that throws is logged and ends only itself.
template <class Step>
void Guarded(std::string_view what, Step&& step) {
    try {
        step();
    } catch (...) {
        LogFailure(what);
    }
}

/// What the game's handlers of an event call when one of them throws.
auto HandlerError(std::string_view event) {
    // The returned callable holds a view of the event name, not a copy. The callers here pass
    // string literals, which live long enough; a temporary string would leave the view dangling.
    return [event] { LogFailure(std::string("A ") + std::string(event) + " handler"); };
}

// Changes ASCII letters alone and ignores the locale, so event names built from it come out the
// same on every device.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647, where a plain cast would
// turn it into a negative quantity.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

bool Offline() {
    return !InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability());
}

/// Adds to the inventory; true when the inventory took the item (it has an entry for it).
bool AddItem(const std::string& itemId, std::int32_t quantity) {
    Tuckery::AddItem(itemId, quantity);
    return Tuckery::Inventory().Contains(itemId);
}

// --- the inventory grant ---

/// Tops every owned non-consumable or subscription up to the summed quantities of the rewards it
/// keeps (not the give-and-forget ones); true when every item due was added.
bool TopUpOwnedProducts() {
    const auto config = Tradwell::Config();
    // Without a configuration there are no products to add up, so nothing is due and the grant
    // counts as complete.
    if (config == nullptr) {
        return true;
    }
    std::vector<std::pair<std::string, std::int64_t>> targets;
    for (const auto& product : config->Products()) {
        if (!product || !IsOwnedType(product->Type()) || !Tuckery::HasItem(product->Id())) {
            continue;
        }
        for (const auto& reward : product->Rewards()) {
            if (!reward || !reward->item || reward->giveAndForget) {
                continue;
            }
            const std::string& itemId = reward->item->Id();
            const auto found = std::find_if(targets.begin(), targets.end(),
                                            [&itemId](const auto& target) { return target.first == itemId; });
            if (found != targets.end()) {
                // Owned products that keep the same item add up. If one gives 1 and another 2, the
                // target is 3; with 1 already in the inventory, 2 are added below. The sum is held
                // in 64 bits and clamped only when it is added.
                found->second += reward->quantity;
            } else {
                targets.emplace_back(itemId, reward->quantity);
            }
        }
    }
    bool added = true;
    for (const auto& [itemId, target] : targets) {
        const std::int64_t missing = target - Tuckery::GetOwnedQuantity(itemId);
        // An item at or above its target is left alone, so repeating the top-up adds nothing and
        // never takes a surplus away.
        if (missing > 0) {
            // AddItem stands on the left of && so that it runs even after an earlier item failed;
            // the other way round, one failure would skip the remaining items.
            added = AddItem(itemId, ToInt32(missing)) && added;
        }
    }
    return added;
}

/// Adds the ownership item and the rewards; give-and-forget rewards only when
/// `giveAndForgetToo`. True when every item due was added.
bool AddProduct(const IapProduct& product, bool giveAndForgetToo) {
    const auto logger = Log();
    bool added = true;
    // A missing ownership item is logged but leaves the result true, so the rewards can still be
    // granted. Only an item the inventory did not take makes the result false; invalid rewards
    // below are likewise logged and skipped.
    if (const auto& ownership = product.IapItem()) {
        added = AddItem(ownership->Id(), 1);
    } else {
        logger->Error(product.Id() + std::string(Tradwell::NullIapItemGrantSuffix));
    }
    for (const auto& reward : product.Rewards()) {
        if (!reward) {
            logger->Error(std::string(Tradwell::InvalidRewardPrefix) + product.Id());
            continue;
        }
        if (!reward->item) {
            logger->Error(std::string(Tradwell::InvalidRewardItemPrefix) + product.Id());
            continue;
        }
        const std::string& itemId = reward->item->Id();
        // Kept rewards are due in every case. A give-and-forget reward is left out, with a
        // warning, when a non-consumable or subscription arrives without a user action, as a
        // restored purchase may; otherwise each such delivery could hand it out again.
        if (!reward->giveAndForget || giveAndForgetToo) {
            logger->DebugFormat(Tradwell::AddedRewardLine, itemId, reward->quantity, reward->giveAndForget);
            added = AddItem(itemId, reward->quantity) && added;
        } else {
            logger->Warn(std::string(Tradwell::GiveAndForgetPrefix) + itemId +
                         std::string(Tradwell::GiveAndForgetSuffix));
        }
    }
    return added;
}

/// Asks every participant that ran, last first, to take its part back.
void RevertParticipants(const std::vector<GrantParticipant>& ran, const PurchaseInfo& info) {
    // Reverse order undoes later participants before the earlier ones they may have built on. Each
    // revert is guarded by itself, so one that throws does not keep the others from running.
    for (auto it = ran.rbegin(); it != ran.rend(); ++it) {
        if (it->revert.Alive()) {
            Guarded("A grant participant's revert", [&] { it->revert(info); });
        }
    }
}

/// The grant of one delivered purchase (the module's AddPurchasedItemsToTuckery): everything it
/// changes is stored by one save or taken back whole.
GrantOutcome AddPurchasedItemsToTuckery(const PurchaseInfo& info, bool isUserAction, bool isRenewal) {
    const auto& product = info.purchasedProduct;
    if (!product) {
        Log()->Error(Tradwell::NoProductLine);
        return GrantOutcome::NoProduct;
    }
    // A renewal changes nothing in the inventory, yet it reports Granted so that OnPurchased goes
    // on to the analytics and the Purchased event.
    if (isRenewal) {
        return GrantOutcome::Granted;
    }
    // Checked before anything is touched, so this outcome leaves nothing to undo.
    if (!Tuckery::Instance().Ready()) {
        return GrantOutcome::InventoryNotReady;
    }
    const bool consumable = product->Type() == ProductType::Consumable;
    // Only consumables are matched by transaction id; owned types are protected from double grants
    // by the ownership check and top-up below. A missing or empty id gives null, and the purchase
    // is then granted without a record. The pointer refers into info, so it is valid for this
    // call.
    const std::string* transactionId =
        consumable && info.transactionId && !info.transactionId->empty() ? &*info.transactionId : nullptr;
    // A consumable delivered again under a recorded id adds no items but still counts as Granted,
    // so its analytics and event go out as for the first delivery.
    if (transactionId != nullptr && GrantedTransactions::Contains(*transactionId)) {
        return GrantOutcome::Granted;
    }

    // Opened before the first inventory change, so that Commit or Discard at the end covers all of
    // them.
    Tuckery::ChangeSet changes;
    GrantOutcome outcome = GrantOutcome::Granted;
    try {
        const auto& ownership = product->IapItem();
        // An owned type whose ownership item is already held is topped up, and the top-up covers
        // all owned products, not just this one. Anything else is added in full. For a consumable
        // the second argument is true whatever isUserAction says, so its give-and-forget rewards
        // are not lost.
        const bool added = IsOwnedType(product->Type()) && ownership && Tuckery::HasItem(ownership->Id())
                               ? TopUpOwnedProducts()
                               : AddProduct(*product, isUserAction || consumable);
        if (!added) {
            outcome = GrantOutcome::ItemNotAdded;
        }
    } catch (...) {
        // An exception becomes an outcome instead of leaving the function, because the undo steps
        // at the end must still run.
        LogFailure("The inventory grant");
        outcome = GrantOutcome::ItemNotAdded;
    }

    std::vector<GrantParticipant> ran;
    if (outcome == GrantOutcome::Granted) {
        // A copy: a participant may add or remove participants for later grants.
        const auto participants = Shared().participants;
        for (const auto& participant : participants) {
            if (!participant.grant.Alive()) {
                continue;
            }
            // Listed before its grant is called, so a participant that throws or returns false
            // halfway is also asked to revert.
            ran.push_back(participant);
            bool granted = false;
            try {
                granted = participant.grant(info, isUserAction);
            } catch (...) {
                LogFailure("A grant participant");
            }
            if (!granted) {
                outcome = GrantOutcome::ParticipantFailed;
                // The first failure ends the round; participants after it were never called and so
                // are not in the list to revert.
                break;
            }
        }
    }

    std::optional<GrantedTransactions::Before> recorded;
    if (outcome == GrantOutcome::Granted) {
        // Written before the save, so that the one commit holds both the grant and its record.
        if (transactionId != nullptr) {
            // Add returns what the record held before, which Restore needs if the commit fails.
            recorded = GrantedTransactions::Add(*transactionId);
        }
        if (!changes.Commit()) {
            outcome = GrantOutcome::SaveFailed;
        }
    }
    // Any failure from here back is undone in one place: participants first, while the change set
    // is still open, then the transaction record, then the inventory changes.
    if (outcome != GrantOutcome::Granted) {
        RevertParticipants(ran, info);
        if (recorded) {
            GrantedTransactions::Restore(*recorded);
        }
        changes.Discard();
    }
    return outcome;
}

/// The expiry step (the module's RemoveRewardsFromIAPRefundOrExpiration): takes the ownership items
/// and, for each, the kept rewards back, in one save.
void RemoveRewardsFromIAPRefundOrExpiration(const std::shared_ptr<IapProduct>& product) {
    if (!product || !product->IapItem()) {
        return;
    }
    const std::string ownershipId = product->IapItem()->Id();
    const std::int32_t owned = Tuckery::GetOwnedQuantity(ownershipId);
    // No ownership means nothing to take back, so a second expiry of the same product does not
    // remove the rewards again.
    if (owned <= 0) {
        return;
    }
    Tuckery::ChangeSet changes;
    // All copies of the ownership item go at once; the count read above is kept because the
    // rewards are scaled by it.
    Tuckery::RemoveItem(ownershipId, owned);
    for (const auto& reward : product->Rewards()) {
        if (!reward || !reward->item || reward->giveAndForget) {
            continue;
        }
        Log()->DebugFormat(Tradwell::RemovedRewardLine, reward->item->Id(), reward->quantity);
        // With 2 ownership items and a reward of 50, 100 are removed. The multiplication is done
        // in 64 bits and then clamped, so large quantities cannot overflow.
        Tuckery::RemoveItem(reward->item->Id(), ToInt32(static_cast<std::int64_t>(owned) * reward->quantity));
    }
    changes.Commit();
}

// --- analytics ---

std::vector<std::string> FilteredTags(const std::vector<std::string>& tags) {
    std::vector<std::string> kept;
    for (const auto& tag : tags) {
        if (!Utilities::IsBlank(tag)) {
            kept.push_back(tag);
        }
    }
    return kept;
}

std::string Joined(const std::vector<std::string>& tags) {
    std::string text;
    for (const auto& tag : tags) {
        text += (text.empty() ? "" : ", ") + tag;
    }
    return text;
}

// Needs a non-null product, which it dereferences at once. OnPurchased meets this by calling it
// only after a Granted outcome, which the grant never returns without a product.
void SendInAppPurchaseAnalytics(const PurchaseInfo& info, bool notifyUser) {
    const auto& product = *info.purchasedProduct;
    const auto tags = FilteredTags(info.purchaseTags);
    // The receipt stays out of the log: it is the store's proof of the purchase.
    Log()->Debug("Purchase analytics:\nPurchase Tags: " + (tags.empty() ? std::string("N/A") : Joined(tags)) +
                 "\nPurchased Product: " + product.Id());
    // Purchases the player is not to be told about end here: they leave the debug line but send
    // nothing to the analytics services.
    if (!notifyUser) {
        return;
    }
    const auto config = Tradwell::Config();
    const auto& metadata = product.Metadata();
    const std::string eventName = PellworthModule::PellworthUtility::GetIapEventName(product.Id());
    if (config != nullptr && config->SendIapAnalyticsToAdmost) {
        if (auto* admost = PellworthModule::Pellworth::Service<Analytics::Admost::IAdmostAnalyticsService>()) {
            const auto* service = Tradwell::Service();
            // Without a known store the event still goes out, with an empty store-specific id.
            const auto store = service != nullptr ? service->Store() : std::nullopt;
            admost->SendIapEvent(Analytics::Admost::AdmostIapEventArgs{
                store ? product.GetStoreSpecificId(*store) : std::string(), info.receipt,
                info.transactionId.value_or(std::string()), metadata.IsoCurrencyCode(), metadata.Price(), tags});
        }
    }
    if (config != nullptr && config->SendIapAnalyticsToAdjust) {
        if (auto* adjust = PellworthModule::Pellworth::Service<Analytics::Adjust::IAdjustAnalyticsService>()) {
            const double price = metadata.Price();
            // Each purchase is sent twice with the same price: once under the shared total name
            // and once under the product's own event name. Adding up both would count the revenue
            // double.
            adjust->SendInAppPurchaseRevenueEvent(std::string(Tradwell::TotalPurchaseEventName), price,
                                                  metadata.IsoCurrencyCode());
            adjust->SendInAppPurchaseRevenueEvent(eventName, price, metadata.IsoCurrencyCode());
        }
    }
    if (config != nullptr && config->SendIapAnalyticsToFirebase) {
        if (auto* firebase = PellworthModule::Pellworth::Service<Analytics::Firebase::IFirebaseAnalyticsService>()) {
            firebase->SendCustomInAppPurchase(eventName, product.Id(), metadata.IsoCurrencyCode(), metadata.Price(),
                                              std::nullopt);
        }
    }
}

// Logs every failure, also one without a product, whose id then reads as empty. The events need a
// product for their price and currency and are sent only when notifyUser is true.
void SendInAppPurchaseFailureAnalytics(const std::shared_ptr<IapProduct>& product, PurchaseFailReason failReason,
                                       bool notifyUser) {
    const std::string productId = product ? product->Id() : std::string();
    const std::string reason = Utilities::EnumName(failReason);
    Log()->Error("Purchase fail analytics:\nProduct: " + productId + "\nfail reason: " + reason);
    if (!notifyUser || !product) {
        return;
    }
    const auto& metadata = product->Metadata();
    const PellworthModule::EventParameters parameters{
        {"productId", productId}, {"isoCurrencyCode", metadata.IsoCurrencyCode()}, {"price", metadata.Price()}};
    // The lower-cased reason is part of the event name, so each fail reason gives its own event
    // per product; renaming an enumerator would change the names sent.
    const std::string eventName = PellworthModule::PellworthUtility::GetIapEventName(productId, Lower(reason));
    const auto config = Tradwell::Config();
    if (config != nullptr && config->SendIapAnalyticsToAdjust) {
        if (auto* adjust = PellworthModule::Pellworth::Service<Analytics::Adjust::IAdjustAnalyticsService>()) {
            adjust->SendCustom(eventName, parameters);
        }
    }
    if (config != nullptr && config->SendIapAnalyticsToFirebase) {
        if (auto* firebase = PellworthModule::Pellworth::Service<Analytics::Firebase::IFirebaseAnalyticsService>()) {
            firebase->SendCustom(eventName, parameters);
        }
    }
}

// --- what the module hears from its service ---

void OnBusyStateChanged(const bool& isBusy) {
    Shared().busyStateChanged.RaiseEach(HandlerError("BusyStateChanged"), isBusy);
}

void OnPurchased(const PurchaseInfo& info, const bool& notifyUser, const bool& isRenewal) {
    auto& state = Shared();
    // The starting value is what stands if the grant throws out of the guard, so an exception can
    // never pass for a granted purchase.
    GrantOutcome outcome = GrantOutcome::ItemNotAdded;
    Guarded("The inventory grant", [&] { outcome = AddPurchasedItemsToTuckery(info, notifyUser, isRenewal); });
    // Stored before Purchased is raised, so a handler that asks LastGrantOutcome sees the result
    // of this purchase.
    state.lastGrant = outcome;
    // A purchase that was not granted stops here: no analytics and no Purchased event, just the
    // error line and the stored outcome.
    if (outcome != GrantOutcome::Granted) {
        Log()->ErrorFormat(Tradwell::NotGrantedLine,
                           info.purchasedProduct ? info.purchasedProduct->Id() : std::string(), outcome);
        return;
    }
    Guarded("The purchase analytics", [&] { SendInAppPurchaseAnalytics(info, notifyUser); });
    state.purchased.RaiseEach(HandlerError("Purchased"), info, notifyUser, isRenewal);
}

void OnFailed(const std::shared_ptr<IapProduct>& product, const PurchaseFailReason& failReason,
              const bool& notifyUser) {
    Guarded("The purchase failure analytics",
            [&] { SendInAppPurchaseFailureAnalytics(product, failReason, notifyUser); });
    Shared().failed.RaiseEach(HandlerError("Failed"), product, failReason, notifyUser);
}

void OnRestoreSuccess() {
    Shared().restoreSuccess.RaiseEach(HandlerError("RestoreSuccess"));
}

void OnRestoreFailed() {
    Shared().restoreFailed.RaiseEach(HandlerError("RestoreFailed"));
}

// The inventory is changed before the handlers run, so they see it without the expired items. The
// event is raised even when that step threw or found nothing to remove.
void OnExpired(const std::shared_ptr<IapProduct>& product) {
    Guarded("The expiry step", [&] { RemoveRewardsFromIAPRefundOrExpiration(product); });
    Shared().expired.RaiseEach(HandlerError("Expired"), product);
}

} // namespace

std::shared_ptr<Logging::ILog> Tradwell::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

// The first service stays for as long as the state does; a null or a later one is ignored without
// a log line. This also keeps the handlers below from being subscribed twice, which would grant
// each purchase twice.
void Tradwell::RegisterService(IPurchasingService* service) {
    auto& state = Shared();
    if (service == nullptr || state.service != nullptr) {
        return;
    }
    state.service = service;
    service->AddBusyStateChanged(BusyStateDelegate(&OnBusyStateChanged));
    service->AddPurchased(PurchaseSuccessDelegate(&OnPurchased));
    service->AddFailed(PurchaseFailDelegate(&OnFailed));
    service->AddRestoreSuccess(RestoreDelegate(&OnRestoreSuccess));
    service->AddRestoreFailed(RestoreDelegate(&OnRestoreFailed));
    service->AddExpired(ProductExpireDelegate(&OnExpired));
}

IPurchasingService* Tradwell::Service() {
    return Shared().service;
}

// True means that the request reached the service, not that anything was bought; the result
// arrives later through Purchased or Failed.
bool Tradwell::TryPurchase(const std::string& productId, const std::vector<std::string>& tags) {
    if (!Instance().Ready()) {
        Log()->Error("TryPurchase" + std::string(NotReadySuffix));
        return false;
    }
    bool handedOn = false;
    Guarded("TryPurchase", [&] {
        Service()->RequestPurchase(productId, tags);
        // Set after the call, so a request that throws is logged by the guard and reported as
        // false.
        handedOn = true;
    });
    return handedOn;
}

bool Tradwell::TryRestore() {
    if (!Instance().Ready()) {
        Log()->Error("TryRestore" + std::string(NotReadySuffix));
        return false;
    }
    bool handedOn = false;
    Guarded("TryRestore", [&] {
        Service()->RequestRestore();
        handedOn = true;
    });
    return handedOn;
}

// No value means that the module was not ready, the device was offline or the service threw; an
// empty list is a real answer from the service.
std::optional<std::vector<std::shared_ptr<IapProduct>>> Tradwell::GetProducts(const ProductFilter& filter) {
    if (!Instance().Ready()) {
        Log()->Error(NotReadyNullLine);
        return std::nullopt;
    }
    if (Offline()) {
        Log()->Error(OfflineProductsLine);
        return std::nullopt;
    }
    std::optional<std::vector<std::shared_ptr<IapProduct>>> products;
    Guarded("GetProducts", [&] { products = Service()->GetProducts(filter); });
    return products;
}

std::shared_ptr<IapProduct> Tradwell::GetProduct(const std::string& productId) {
    if (!Instance().Ready()) {
        Log()->Error(NotReadyNullLine);
        return nullptr;
    }
    if (Offline()) {
        Log()->Error(OfflineProductLine);
        return nullptr;
    }
    std::shared_ptr<IapProduct> product;
    Guarded("GetProduct", [&] { product = Service()->GetProduct(productId); });
    return product;
}

// Answers from the inventory, not from the store, so it needs neither a ready service nor a
// connection. A product without an ownership item cannot be looked up and counts as not purchased.
bool Tradwell::IsPurchased(const std::shared_ptr<IapProduct>& product) {
    if (!product) {
        Log()->Error(NullProductLine);
        return false;
    }
    if (!product->IapItem()) {
        Log()->Error(product->Id() + std::string(NullIapItemSuffix));
        return false;
    }
    return Tuckery::HasItem(product->IapItem()->Id());
}

Utilities::GameEvent<bool>& Tradwell::BusyStateChanged() {
    return Shared().busyStateChanged;
}

Utilities::GameEvent<PurchaseInfo, bool, bool>& Tradwell::Purchased() {
    return Shared().purchased;
}

Utilities::GameEvent<std::shared_ptr<IapProduct>, PurchaseFailReason, bool>& Tradwell::Failed() {
    return Shared().failed;
}

Utilities::GameEvent<>& Tradwell::RestoreSuccess() {
    return Shared().restoreSuccess;
}

Utilities::GameEvent<>& Tradwell::RestoreFailed() {
    return Shared().restoreFailed;
}

Utilities::GameEvent<std::shared_ptr<IapProduct>>& Tradwell::Expired() {
    return Shared().expired;
}

// A participant without a grant is dropped silently; one added twice is kept and called twice.
void Tradwell::AddGrantParticipant(GrantParticipant participant) {
    if (participant.grant) {
        Shared().participants.push_back(std::move(participant));
    }
}

// Searches from the back, so of several equal grants the most recently added one goes and the
// others stay.
bool Tradwell::RemoveGrantParticipant(const GrantParticipant::Grant& grant) {
    auto& participants = Shared().participants;
    const auto found =
        std::find_if(participants.rbegin(), participants.rend(),
                     [&grant](const GrantParticipant& participant) { return participant.grant == grant; });
    if (found == participants.rend()) {
        return false;
    }
    // A reverse iterator's base lies one past its element, hence the step first. In A, B, A the
    // search stops at the last A, index 2: its own base is the end, while the next one's base is
    // index 2, the element to erase.
    participants.erase(std::next(found).base());
    return true;
}

GrantOutcome Tradwell::LastGrantOutcome() {
    return Shared().lastGrant;
}

void Tradwell::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Skip);
}

void Tradwell::Initialize(SetResult setResult) {
    // Kept as a member because the answer usually comes long after this call, from the callback in
    // StartService.
    _setResultCallback = std::move(setResult);
    if (Service() == nullptr) {
        // Set before the result is reported, so that whoever is called with the failure can
        // already read its reason.
        SetFailureReason(Reason::NoService);
        _setResultCallback(InitializationResult::FailedToInitialize);
        Logger()->Error(NoServiceLine);
        return;
    }
    // The inventory's outcome, either one, lets the service start: grants then follow the
    // inventory's rules for use before ready.
    WaitForModule(ModuleType::Tuckery, Logger(), TuckeryRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>([this] { StartService(); }));
}

// Called once the wait for the inventory has ended. The module takes over the service's result
// unchanged, so a service that fails makes the module fail too. Binding the callback to alive_
// drops a late answer once the module is gone, since it captures this.
void Tradwell::StartService() {
    IPurchasingService* service = Service();
    service->Initialize();
    service->WhenReady(IAsyncInitialize::ReadyCallback([this](InitializationResult result) {
                           Logger()->Info(ServiceInitializedLine);
                           _setResultCallback(result);
                       }).BoundTo(Utilities::LifetimeGuard(alive_)));
}

} // namespace QuillmereGames::TradwellModule
