/*
 * Answers the in-app-purchase interfaces from a catalogue, a saved state and scripted answers.
 * Initialize loads the state and posts the start; once Started has run, a purchase travels from
 * InitiatePurchase through Post to Pay, which saves it and posts Deliver, and Deliver hands it to
 * the listener and settles it by the listener's result. Refusals and scripted failures leave
 * through FailPurchase instead. The game holds the Controller and Extensions objects, which reach
 * back into the store through weak pointers. These steps share state_ without a lock, so they must
 * stay on one thread.
 */
#include "Platform/Store/SimulatedGooglePlayStore.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Storage/Files.h"
#include "Engine/Storage/KeptAside.h"
#include "Platform/Store/PlaySignature.h"

namespace Platform::Store {

// The switch has no default label: NotSpecified and a value outside the enumeration both leave it
// and share the last return.
std::string_view StoreName(StoreId store) {
    switch (store) {
    case StoreId::GooglePlay:
        return "GooglePlay";
    case StoreId::AmazonAppStore:
        return "AmazonAppStore";
    case StoreId::UDP:
        return "UDP";
    case StoreId::MacAppStore:
        return "MacAppStore";
    case StoreId::AppleAppStore:
        return "AppleAppStore";
    case StoreId::WinRT:
        return "WinRT";
    case StoreId::FakeStore:
        return "fake";
    case StoreId::NotSpecified:
        break;
    }
    return "NotSpecified";
}

std::string_view ReasonName(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
        return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

// The enumerator's number is the index into the table, so the names must stand in the order the
// enumeration declares. A number past the end, or a negative one turned into a huge unsigned
// index, gives "Unknown" instead of reading outside the table.
std::string_view ReasonName(PurchaseFailureReason reason) {
    static constexpr std::string_view names[] = {
        "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",   "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",         "DuplicateTransaction", "Unknown"};
    const auto index = static_cast<std::size_t>(reason);
    return index < std::size(names) ? names[index] : "Unknown";
}

// Fills `catalogue` in place and throws at the first entry it cannot accept. By then the package
// name and the entries before that one are already written, so after an exception the object must
// not be used as a catalogue.
void from_json(const nlohmann::json& json, PlayCatalogue& catalogue) {
    catalogue.packageName = json.at("packageName").get<std::string>();
    catalogue.products.clear();
    for (const auto& entry : json.at("products")) {
        PlayCatalogueProduct product;
        product.productId = entry.at("productId").get<std::string>();
        const auto type = entry.at("type").get<int>();
        // The range is checked before the cast below, because ProductType is taken straight from
        // the number: 2 passes, 3 and -1 throw.
        if (type < 0 || type > 2) {
            throw nlohmann::json::other_error::create(501, "unknown product type", &entry);
        }
        product.type = static_cast<ProductType>(type);
        product.metadata.localizedTitle = entry.at("title").get<std::string>();
        product.metadata.localizedDescription = entry.at("description").get<std::string>();
        product.metadata.localizedPrice = entry.at("price").get<double>();
        product.metadata.isoCurrencyCode = entry.at("isoCurrencyCode").get<std::string>();
        product.metadata.localizedPriceString = entry.at("priceString").get<std::string>();
        if (entry.contains("periodSeconds")) {
            product.periodSeconds = entry.at("periodSeconds").get<double>();
        }
        product.freeTrial = entry.value("freeTrial", false);
        // The finite test is needed beside the comparison: a NaN period is not `<= 0.0` and would
        // otherwise pass, then reach the rounding to milliseconds in Pay and Started. The period
        // is checked for products of each type; one that names none keeps the default of seven
        // days and passes.
        if (!std::isfinite(product.metadata.localizedPrice) || !std::isfinite(product.periodSeconds) ||
            product.periodSeconds <= 0.0) {
            throw nlohmann::json::other_error::create(501, "price or period out of range", &entry);
        }
        catalogue.products.push_back(std::move(product));
    }
}

StartAnswer StartAnswer::Success() {
    return {};
}

StartAnswer StartAnswer::Failure(InitializationFailureReason reason, std::optional<std::string> message) {
    StartAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.reason = reason;
    answer.message = std::move(message);
    return answer;
}

PurchaseAnswer PurchaseAnswer::Completed() {
    return {};
}

// The failure is carried by `kind`, not by `outcome`: InitiatePurchase looks at `outcome` just for
// NeverAnswer and then chooses by `kind`.
PurchaseAnswer PurchaseAnswer::Failed(PurchaseFailureReason reason, std::int32_t storeCode) {
    PurchaseAnswer answer;
    answer.kind = Kind::Fail;
    answer.reason = reason;
    answer.storeCode = storeCode;
    return answer;
}

// An empty `completesAfter` means the payment never follows the failure. With a value, even 0,
// InitiatePurchase posts a Pay after the failure's own delay plus this one.
PurchaseAnswer PurchaseAnswer::Interrupted(std::optional<double> completesAfter) {
    PurchaseAnswer answer;
    answer.kind = Kind::Interrupted;
    answer.reason = PurchaseFailureReason::Unknown;
    answer.storeCode = 0;
    answer.completesAfter = completesAfter;
    return answer;
}

// `approve` has no effect in the run that makes the purchase. It is saved with the deferred entry
// and read by Started at the next start.
PurchaseAnswer PurchaseAnswer::Deferred(bool approve) {
    PurchaseAnswer answer;
    answer.kind = Kind::Deferred;
    answer.approve = approve;
    return answer;
}

RestoreAnswer RestoreAnswer::Success() {
    return {};
}

RestoreAnswer RestoreAnswer::Failure(std::string message) {
    RestoreAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.message = std::move(message);
    return answer;
}

// The game's view of the products. The store owns this object through controller_, so a strong
// pointer back would keep both alive for ever. If the game still holds it after the store is gone,
// lookups come back empty and purchases do nothing.
class SimulatedGooglePlayStore::Controller final : public IStoreController {
public:
    explicit Controller(std::weak_ptr<SimulatedGooglePlayStore> store) : store_(std::move(store)) {}

    // Lists the game's own products first, then the catalogue entries that none of them is sold
    // as. If the game sells "coins" as "gp.coins" and the catalogue holds "gp.coins" and
    // "gp.noads", the result is "coins" followed by "gp.noads". The order matters to ProductById,
    // which takes the first match, so a game product wins over a catalogue entry of the same id.
    std::vector<StoreProduct> Products() const override {
        const auto store = store_.lock();
        std::vector<StoreProduct> products;
        if (!store) {
            return products;
        }
        std::vector<std::string> listed;
        for (const auto& product : store->builder_.products) {
            // A product without a Google Play id is sold under its own id. GameProductOf applies
            // the same rule in the other direction, and the two must agree or a paid purchase
            // would not find its way back to the game's product.
            const auto found = product.storeIds.find(StoreId::GooglePlay);
            const std::string storeId = found != product.storeIds.end() ? found->second : product.id;
            listed.push_back(storeId);
            products.push_back(store->ProductFor(product, storeId));
        }
        // What the Play Console lists beyond the game's catalogue still reaches the game, by its store id.
        for (const auto& product : store->catalogue_.products) {
            if (std::find(listed.begin(), listed.end(), product.productId) == listed.end()) {
                products.push_back(store->ProductFor({product.productId, product.type, {}}, product.productId));
            }
        }
        return products;
    }
    std::optional<StoreProduct> Product(const std::string& id) const override {
        const auto store = store_.lock();
        return store ? store->ProductById(id) : std::nullopt;
    }
    void InitiatePurchase(const std::string& productId) override {
        if (const auto store = store_.lock()) {
            store->InitiatePurchase(productId);
        }
    }
    // Takes the game's id but searches the state by store id. There is no answer for an unknown
    // product, for one that is not a subscription, or for a subscription without an entry yet; a
    // lapsed one does answer, as not subscribed, and InitiatePurchase relies on that difference.
    std::optional<SubscriptionInfo> Subscription(const std::string& productId) const override {
        const auto store = store_.lock();
        if (!store) {
            return std::nullopt;
        }
        const auto product = store->ProductById(productId);
        if (!product || product->type != ProductType::Subscription) {
            return std::nullopt;
        }
        for (const auto& subscription : store->state_.subscriptions) {
            if (subscription.productId == product->storeSpecificId) {
                // The end is exclusive: with activeUntil 5000 the subscription is active at 4999
                // and lapsed at 5000. A free trial is reported just while the subscription is
                // active.
                const bool active = store->clock_() < subscription.activeUntil;
                return SubscriptionInfo{subscription.freeTrial && active, active};
            }
        }
        return std::nullopt;
    }

private:
    std::weak_ptr<SimulatedGooglePlayStore> store_;
};

// One object serves as the provider and as both extensions. It hands itself out with
// shared_from_this, so it has to be owned by a shared_ptr, as Create arranges, and each interface
// given out keeps the whole object alive.
class SimulatedGooglePlayStore::Extensions final : public IExtensionProvider,
                                                   public IGooglePlayStoreExtensions,
                                                   public ITransactionHistoryExtensions,
                                                   public std::enable_shared_from_this<Extensions> {
public:
    explicit Extensions(std::weak_ptr<SimulatedGooglePlayStore> store) : store_(std::move(store)) {}

    // On a Google Play device the Apple store has no extension.
    std::shared_ptr<IAppleExtensions> AppleExtensions() override { return nullptr; }
    std::shared_ptr<IGooglePlayStoreExtensions> GooglePlayStoreExtensions() override { return shared_from_this(); }
    std::shared_ptr<ITransactionHistoryExtensions> TransactionHistoryExtensions() override {
        return shared_from_this();
    }
    // Without a store the callback is dropped, not called with a failure.
    void RestoreTransactions(RestoreCallback callback) override {
        if (const auto store = store_.lock()) {
            store->Restore(std::move(callback));
        }
    }
    // The code of the latest FailPurchase, or 0 before the first. A later successful purchase does
    // not reset it.
    std::int32_t LastStoreSpecificPurchaseErrorCode() const override {
        const auto store = store_.lock();
        return store ? store->lastStoreCode_ : 0;
    }

private:
    std::weak_ptr<SimulatedGooglePlayStore> store_;
};

// Building takes two steps because the helpers need a weak pointer to the store, which exists once
// a shared_ptr owns it. The constructor is private, so make_shared cannot reach it and `new` is
// used here. Post also depends on this ownership through weak_from_this.
std::shared_ptr<SimulatedGooglePlayStore>
SimulatedGooglePlayStore::Create(PlayCatalogue catalogue, std::string privateKeyPem, std::filesystem::path stateFile) {
    std::shared_ptr<SimulatedGooglePlayStore> store(
        new SimulatedGooglePlayStore(std::move(catalogue), std::move(privateKeyPem), std::move(stateFile)));
    store->controller_ = std::make_shared<Controller>(store);
    store->extensions_ = std::make_shared<Extensions>(store);
    return store;
}

SimulatedGooglePlayStore::SimulatedGooglePlayStore(PlayCatalogue catalogue, std::string privateKeyPem,
                                                   std::filesystem::path stateFile)
    : catalogue_(std::move(catalogue)), privateKeyPem_(std::move(privateKeyPem)), stateFile_(std::move(stateFile)),
      clock_([] {
          return static_cast<std::int64_t>(
              std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count());
      }) {}

SimulatedGooglePlayStore::~SimulatedGooglePlayStore() = default;

// Has to come before Initialize, which reads the answer once.
void SimulatedGooglePlayStore::ScriptStart(StartAnswer answer) {
    start_ = std::move(answer);
}

// Answers queue up, and each InitiatePurchase made after the start takes one from the front, even
// if the purchase is then refused as unavailable or already owned.
void SimulatedGooglePlayStore::ScriptPurchase(PurchaseAnswer answer) {
    purchaseScript_.push_back(std::move(answer));
}

void SimulatedGooglePlayStore::SetDefaultPurchaseAnswer(PurchaseAnswer answer) {
    defaultPurchase_ = std::move(answer);
}

void SimulatedGooglePlayStore::ScriptRestore(RestoreAnswer answer) {
    restoreScript_.push_back(std::move(answer));
}

// An empty function is ignored, so clock_ can be called without a check. The clock decides
// purchase times, order tokens and whether a subscription has lapsed; moving it forward is how a
// subscription can be made to run out.
void SimulatedGooglePlayStore::SetClock(std::function<std::int64_t()> clock) {
    if (clock) {
        clock_ = std::move(clock);
    }
}

// The store is held weakly and locked when the action runs, so an action that outlives the store
// is dropped. Actions should capture ids and not pointers or iterators into state_, since the
// state can change before they run.
void SimulatedGooglePlayStore::Post(double delaySeconds, std::function<void(SimulatedGooglePlayStore&)> action) {
    auto enqueue = [weak = weak_from_this(), action = std::move(action)] {
        Engine::MainThreadDispatcher::Enqueue([weak, action] {
            if (const auto store = weak.lock()) {
                action(*store);
            }
        });
    };
    const double delay = Simulation::ValidDelay(delaySeconds);
    // Without a delay the action still goes through the dispatcher and is not run in place.
    if (delay <= 0.0) {
        enqueue();
        return;
    }
    Engine::DelayedCall::After(lifetime_.Token(), delay, std::move(enqueue), Engine::TimeKind::Real);
}

std::shared_ptr<IStoreListener> SimulatedGooglePlayStore::Listener() const {
    return listener_.lock();
}

void SimulatedGooglePlayStore::LoadState() {
    std::string error;
    const auto text = Engine::Files::ReadAll(stateFile_, &error);
    // No text and no error means there is nothing saved yet: the store begins with the default
    // state, whose next order number is 1. An error text is kept where LastSaveError shows it.
    if (!text) {
        if (!error.empty()) {
            saveError_ = error;
        }
        return;
    }
    if (auto state = PlayStoreState::Parse(*text)) {
        state_ = std::move(*state);
        return;
    }
    // An unreadable state is kept aside before the next save replaces it: what was paid is never lost.
    const auto base = stateFile_.filename().string() + ".corrupt";
    const auto folder = stateFile_.parent_path();
    // For "google-play-store.json" the base name is "google-play-store.json.corrupt". The callback
    // reports a name already in use apart from a move that failed, so Place can tell the two cases
    // from each other. state_ keeps its default value here.
    const auto placed = Engine::KeptAside::Place(base, [&](const std::string& name, std::string& reason) {
        const auto result = Engine::Files::MoveNew(stateFile_, folder / name);
        if (result) {
            return Engine::KeptAside::Attempt::Placed;
        }
        if (result.nameTaken) {
            return Engine::KeptAside::Attempt::Taken;
        }
        reason = result.error;
        return Engine::KeptAside::Attempt::Failed;
    });
    keptAside_ = placed.name;
}

// Writes the whole state, so it must follow each change to state_, including the order number
// NewPurchase takes. When a write fails, the change stays in memory and the next successful save
// includes it; that save also clears the error.
void SimulatedGooglePlayStore::SaveState() {
    const auto result = Engine::Files::WriteAtomic(stateFile_, state_.Write());
    saveError_ = result ? std::string() : result.error;
}

void SimulatedGooglePlayStore::Initialize(std::weak_ptr<IStoreListener> listener, ConfigurationBuilder builder) {
    calls_.emplace_back("Initialize");
    // A repeated call is recorded but changes nothing: the first listener and builder stay, and
    // the state is not loaded over purchases made since.
    if (initializeCalled_) {
        return;
    }
    initializeCalled_ = true;
    listener_ = std::move(listener);
    builder_ = std::move(builder);
    LoadState();
    const auto answer = start_;
    // With no answer, or a failed one below, started_ stays false, so later purchases are recorded
    // and go no further.
    if (answer.outcome == Simulation::Outcome::NeverAnswer) {
        return;
    }
    if (answer.outcome == Simulation::Outcome::Fail) {
        Post(answer.delaySeconds, [answer](SimulatedGooglePlayStore& store) {
            if (const auto listener = store.Listener()) {
                listener->OnInitializeFailed(answer.reason, answer.message);
            }
        });
        return;
    }
    Post(answer.delaySeconds, [](SimulatedGooglePlayStore& store) { store.Started(); });
}

void SimulatedGooglePlayStore::Started() {
    // Purchases approved outside the app while it was away are paid now; declined ones are gone.
    if (!state_.deferred.empty()) {
        // Settled before the listener hears of the start, so the products it first sees already
        // carry these receipts. Approved entries are still unconfirmed and are therefore delivered
        // by DeliverUnconfirmed. A subscription's time runs from this start and not from the day
        // it was asked for: a period of 604800 seconds adds 604800000 milliseconds to the current
        // clock. Clearing and saving the list keeps an entry from being paid again at the next
        // start.
        for (auto& entry : state_.deferred) {
            if (entry.approve) {
                const auto* product = CatalogueProductOf(entry.purchase.productId);
                if (product != nullptr && product->type == ProductType::Subscription) {
                    state_.subscriptions.push_back(
                        {product->productId, false,
                         clock_() + static_cast<std::int64_t>(std::llround(product->periodSeconds * 1000.0))});
                }
                state_.purchases.push_back(entry.purchase);
            }
        }
        state_.deferred.clear();
        SaveState();
    }
    // Set before the listener is called, so that it may start a purchase from within
    // OnInitialized.
    started_ = true;
    if (const auto listener = Listener()) {
        listener->OnInitialized(controller_, extensions_);
    }
    // Posted as a step of its own, so OnInitialized has returned and the game has its controller
    // before the first ProcessPurchase.
    Post(0.0, [](SimulatedGooglePlayStore& store) { store.DeliverUnconfirmed(); });
}

const PlayCatalogueProduct* SimulatedGooglePlayStore::CatalogueProductOf(const std::string& storeId) const {
    for (const auto& product : catalogue_.products) {
        if (product.productId == storeId) {
            return &product;
        }
    }
    return nullptr;
}

const CatalogueProduct* SimulatedGooglePlayStore::GameProductOf(const std::string& storeId) const {
    for (const auto& product : builder_.products) {
        const auto found = product.storeIds.find(StoreId::GooglePlay);
        if ((found != product.storeIds.end() ? found->second : product.id) == storeId) {
            return &product;
        }
    }
    return nullptr;
}

// Builds the list afresh for each lookup, so the copy returned shows the purchases and receipts of
// this moment and does not follow later changes.
std::optional<StoreProduct> SimulatedGooglePlayStore::ProductById(const std::string& id) const {
    for (const auto& product : controller_->Products()) {
        if (product.id == id) {
            return product;
        }
    }
    return std::nullopt;
}

// Joins three sources: id and type from `product`, metadata from the catalogue, receipt from the
// purchases held. Availability is set just when the catalogue lists the store id; a product the
// game names but the store does not sell is refused by InitiatePurchase.
StoreProduct SimulatedGooglePlayStore::ProductFor(const CatalogueProduct& product, const std::string& storeId) const {
    StoreProduct result;
    result.id = product.id;
    result.storeSpecificId = storeId;
    result.type = product.type;
    if (const auto* listed = CatalogueProductOf(storeId)) {
        result.metadata = listed->metadata;
        result.availableToPurchase = true;
    }
    // New purchases are appended, so searching from the back finds the latest one when several of
    // the same product are held.
    for (auto purchase = state_.purchases.rbegin(); purchase != state_.purchases.rend(); ++purchase) {
        if (purchase->productId == storeId) {
            result.hasReceipt = true;
            result.receipt = ReceiptOf(*purchase);
            result.transactionId = purchase->orderId;
            break;
        }
    }
    return result;
}

// Nests JSON as text within text: the purchase data is a string inside the payload, and the
// payload is a string inside the receipt. The signature covers the exact bytes of `data`, so a
// reader must check it against that string as it stands and not against a parsed and rewritten
// copy. "acknowledged" is part of the signed data, so the receipt of an owned product differs
// before and after the game confirms it.
std::string SimulatedGooglePlayStore::ReceiptOf(const PlayPurchase& purchase) const {
    // The replace handler swaps invalid UTF-8 for a replacement character where dump would
    // otherwise throw. The payload below can then be written with the strict default, as `data` is
    // valid by that point.
    const std::string data = nlohmann::json{
        {"orderId", purchase.orderId},
        {"packageName", catalogue_.packageName},
        {"productId", purchase.productId},
        {"purchaseTime", purchase.purchaseTime},
        {"purchaseState", 0},
        {"purchaseToken", purchase.purchaseToken},
        {"acknowledged",
         !purchase.unconfirmed}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto signature = PlaySignature::Sign(privateKeyPem_, data);
    const std::string payload = nlohmann::json{{"json", data}, {"signature", signature.value_or("")}}.dump();
    return nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", purchase.orderId}, {"Payload", payload}}.dump();
}

// The order of the checks decides the result. A scripted answer is taken first, and NeverAnswer
// wins over the refusals; then come an unavailable product and an owned one, and the kind of the
// answer counts last. So a purchase scripted to complete still fails if the product is already
// owned.
void SimulatedGooglePlayStore::InitiatePurchase(const std::string& productId) {
    calls_.push_back("InitiatePurchase(" + productId + ")");
    if (!started_) {
        return;
    }
    PurchaseAnswer answer = defaultPurchase_;
    if (!purchaseScript_.empty()) {
        answer = std::move(purchaseScript_.front());
        purchaseScript_.pop_front();
    }
    if (answer.outcome == Simulation::Outcome::NeverAnswer) {
        return;
    }
    const auto product = ProductById(productId);
    if (!product || !product->availableToPurchase) {
        Post(answer.delaySeconds, [productId](SimulatedGooglePlayStore& store) {
            store.FailPurchase(productId, PurchaseFailureReason::ProductUnavailable, 4);
        });
        return;
    }
    // A consumable is blocked just while an earlier purchase of it awaits the game's confirmation;
    // other types are blocked for as long as a purchase is held.
    if (product->hasReceipt &&
        (product->type != ProductType::Consumable ||
         std::any_of(state_.purchases.begin(), state_.purchases.end(), [&](const PlayPurchase& held) {
             return held.productId == product->storeSpecificId && held.unconfirmed;
         }))) {
        // A held subscription may be bought again once its time has run out. If the state has no
        // entry for it, it does not count as lapsed and the purchase is refused as a duplicate.
        const bool lapsed = product->type == ProductType::Subscription && controller_->Subscription(productId) &&
                            !controller_->Subscription(productId)->isSubscribed;
        if (!lapsed) {
            Post(answer.delaySeconds, [productId](SimulatedGooglePlayStore& store) {
                store.FailPurchase(productId, PurchaseFailureReason::DuplicateTransaction, ItemAlreadyOwned);
            });
            return;
        }
    }
    switch (answer.kind) {
    case PurchaseAnswer::Kind::Complete:
        Post(answer.delaySeconds, [productId](SimulatedGooglePlayStore& store) { store.Pay(productId); });
        break;
    case PurchaseAnswer::Kind::Fail:
        Post(answer.delaySeconds, [productId, answer](SimulatedGooglePlayStore& store) {
            store.FailPurchase(productId, answer.reason, answer.storeCode);
        });
        break;
    case PurchaseAnswer::Kind::Interrupted:
        Post(answer.delaySeconds,
             [productId, answer](SimulatedGooglePlayStore& store) { store.FailPurchase(productId, answer.reason, 0); });
        // Both delays count from this call. With delaySeconds 1 and completesAfter 5, the game
        // hears of the failure after 1 second and the payment follows at 6.
        if (answer.completesAfter) {
            Post(answer.delaySeconds + Simulation::ValidDelay(*answer.completesAfter),
                 [productId](SimulatedGooglePlayStore& store) { store.Pay(productId); });
        }
        break;
    case PurchaseAnswer::Kind::Deferred:
        // The purchase goes into the deferred list and not among the held ones, so the product
        // shows no receipt from it and nothing is delivered in this run. It takes its order number
        // and time now, and is saved before the game's deferred listener is told.
        Post(answer.delaySeconds, [productId, approve = answer.approve](SimulatedGooglePlayStore& store) {
            const auto product = store.ProductById(productId);
            if (!product) {
                return;
            }
            auto purchase = store.NewPurchase(product->storeSpecificId);
            store.state_.deferred.push_back({std::move(purchase), approve});
            store.calls_.push_back("Deferred(" + productId + ")");
            store.SaveState();
            if (store.builder_.googlePlayDeferredListener) {
                store.builder_.googlePlayDeferredListener(*store.ProductById(productId));
            }
        });
        break;
    }
}

// The running number makes the order id and is saved by the caller together with the purchase.
// Number 12345 gives 3300 + 5, then 1, 2345 and 12345, hence "GPA.3305-0001-2345-12345". The
// purchase starts unconfirmed.
PlayPurchase SimulatedGooglePlayStore::NewPurchase(const std::string& storeId) {
    const auto number = state_.nextOrder++;
    const auto now = clock_();
    return PlayPurchase{fmt::format("GPA.{:04}-{:04}-{:04}-{:05}", 3300 + number % 10, number / 10000 % 10000,
                                    number % 10000, number % 100000),
                        storeId, now, fmt::format("sim.token.{}.{}", number, now), true};
}

// Takes the game's product id and looks the product up again, because time may have passed since
// InitiatePurchase posted this.
void SimulatedGooglePlayStore::Pay(const std::string& id) {
    const auto product = ProductById(id);
    if (!product) {
        return;
    }
    auto purchase = NewPurchase(product->storeSpecificId);
    if (product->type == ProductType::Subscription) {
        const auto* listed = CatalogueProductOf(product->storeSpecificId);
        const double period = listed != nullptr ? listed->periodSeconds : 0.0;
        // Counted from now, with no time carried over from an earlier period. Without a catalogue
        // entry the period is 0, so the end equals the current time and the subscription is not
        // active.
        const auto until = clock_() + static_cast<std::int64_t>(std::llround(period * 1000.0));
        auto held = std::find_if(state_.subscriptions.begin(), state_.subscriptions.end(),
                                 [&](const PlaySubscription& s) { return s.productId == product->storeSpecificId; });
        if (held == state_.subscriptions.end()) {
            state_.subscriptions.push_back({product->storeSpecificId, listed != nullptr && listed->freeTrial, until});
        } else {
            // The trial belongs to the first purchase; an entry that already exists is renewed
            // without one.
            held->freeTrial = false;
            held->activeUntil = until;
        }
    }
    // Copied before the purchase is moved into the list; the posted delivery finds the purchase by
    // this id.
    const auto orderId = purchase.orderId;
    // A purchase of an owned kind replaces the one it renews; only the latest receipt counts.
    if (product->type != ProductType::Consumable) {
        std::erase_if(state_.purchases,
                      [&](const PlayPurchase& held) { return held.productId == product->storeSpecificId; });
    }
    state_.purchases.push_back(std::move(purchase));
    // Paid is kept before the game hears of it, so a game killed now gets it at its next start.
    SaveState();
    calls_.push_back("Paid(" + product->storeSpecificId + ")");
    Post(0.0, [orderId](SimulatedGooglePlayStore& store) { store.Deliver(orderId); });
}

// Offers one held purchase to the game and acts on its answer. If the order is no longer held, the
// game names no product with that store id, or the listener is gone, it returns without touching
// the state, so an unconfirmed purchase stays so for a later start or restore.
void SimulatedGooglePlayStore::Deliver(const std::string& orderId) {
    auto held = std::find_if(state_.purchases.begin(), state_.purchases.end(),
                             [&](const PlayPurchase& purchase) { return purchase.orderId == orderId; });
    const auto* game = held != state_.purchases.end() ? GameProductOf(held->productId) : nullptr;
    const auto listener = Listener();
    if (game == nullptr || !listener) {
        return;
    }
    const auto product = ProductFor(*game, held->productId);
    const auto result = listener->ProcessPurchase(product);
    calls_.push_back("ProcessPurchase(" + product.storeSpecificId +
                     "): " + (result == ProcessingResult::Complete ? "Complete" : "Pending"));
    // Pending leaves the purchase unconfirmed, which is what makes DeliverUnconfirmed offer it
    // again at the next start.
    if (result != ProcessingResult::Complete) {
        return;
    }
    // The listener may have changed the state meanwhile; find the purchase again.
    held = std::find_if(state_.purchases.begin(), state_.purchases.end(),
                        [&](const PlayPurchase& purchase) { return purchase.orderId == orderId; });
    if (held == state_.purchases.end()) {
        return;
    }
    // A confirmed consumable is used up and leaves the list, so it can be bought again. Other
    // types stay as proof of ownership and are just marked confirmed.
    if (product.type == ProductType::Consumable) {
        state_.purchases.erase(held);
    } else {
        held->unconfirmed = false;
    }
    SaveState();
}

void SimulatedGooglePlayStore::DeliverUnconfirmed() {
    // The ids are gathered first because Deliver can erase from state_.purchases, which would
    // invalidate the iterators of a loop running over it.
    std::vector<std::string> orders;
    for (const auto& purchase : state_.purchases) {
        if (purchase.unconfirmed) {
            orders.push_back(purchase.orderId);
        }
    }
    for (const auto& order : orders) {
        Deliver(order);
    }
}

void SimulatedGooglePlayStore::FailPurchase(const std::string& id, PurchaseFailureReason reason, std::int32_t code) {
    // Stored before the listener is called, so the game can read it through
    // LastStoreSpecificPurchaseErrorCode from within OnPurchaseFailed.
    lastStoreCode_ = code;
    calls_.push_back(fmt::format("PurchaseFailed({}, {}, code {})", id, ReasonName(reason), code));
    const auto listener = Listener();
    const auto product = ProductById(id);
    if (!listener) {
        return;
    }
    // An unknown product still produces a report: a blank product that carries the id the game
    // asked for.
    StoreProduct failed = product.value_or(StoreProduct{});
    if (!product) {
        failed.id = id;
    }
    listener->OnPurchaseFailed(failed, {id, reason, std::string(ReasonName(reason))});
}

// Takes the next scripted answer, or a success when none is queued. Before the store has started,
// the answer is used up and the callback is not called.
void SimulatedGooglePlayStore::Restore(RestoreCallback callback) {
    calls_.emplace_back("RestoreTransactions(GooglePlay)");
    RestoreAnswer answer;
    if (!restoreScript_.empty()) {
        answer = std::move(restoreScript_.front());
        restoreScript_.pop_front();
    }
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !started_) {
        return;
    }
    Post(answer.delaySeconds, [answer, callback = std::move(callback)](SimulatedGooglePlayStore& store) {
        if (answer.outcome == Simulation::Outcome::Succeed) {
            // Google Play hands back every purchase it holds: the unconfirmed ones and the owned ones.
            std::vector<std::string> orders;
            // Ids are copied for the same reason as in DeliverUnconfirmed. Confirmed purchases are
            // included, so the game sees ProcessPurchase again for what it owns.
            for (const auto& purchase : store.state_.purchases) {
                orders.push_back(purchase.orderId);
            }
            for (const auto& order : orders) {
                store.Deliver(order);
            }
        }
        // Comes after the deliveries above, so by the time the game hears of success it has been
        // offered the held purchases. A failed answer delivers nothing and passes its message on.
        if (callback) {
            callback(answer.outcome == Simulation::Outcome::Succeed, answer.message);
        }
    });
}

} // namespace Platform::Store
