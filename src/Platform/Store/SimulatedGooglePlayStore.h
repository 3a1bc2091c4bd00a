#pragma once
// Stands where Google Play billing stands, behind the in-app-purchase layer (IStorePurchasing.h).
// It sells the products of its catalogue, keeps what was paid in one state file in the data folder
// (PlayStoreState; replaced atomically, an unreadable file kept aside once as "<name>.corrupt"), and
// delivers every paid purchase that the game has not answered Complete again at each start. Its
// answers are scripted (complete; fail with a reason and store code; fail with store code 0, then
// complete later or not; deferred, then approved or declined at the next start; never; a failed
// start; a restore that succeeds or fails) and come on the main thread through the dispatcher,
// after their real-time delays. Receipts carry the purchase data signed as Google Play signs them
// (PlaySignature.h). Every call is recorded. Create, call and destroy it on the main thread.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Lifetime.h"
#include "Platform/Simulation/WorkerAnswer.h"
#include "Platform/Store/IStorePurchasing.h"
#include "Platform/Store/PlayStoreState.h"

namespace Platform::Store {

/// One product of the store's catalogue, as the Play Console would list it.
struct PlayCatalogueProduct {
    /// The store's id (the game's product id unless the game names a store-specific one).
    std::string productId;
    ProductType type = ProductType::Consumable;
    ProductMetadata metadata;
    /// Subscriptions: how long a purchase keeps it active, and whether it starts with a free trial.
    double periodSeconds = 7.0 * 24 * 3600;
    bool freeTrial = false;
};

struct PlayCatalogue {
    std::string packageName;
    std::vector<PlayCatalogueProduct> products;
};

/// Reads a catalogue record: "packageName" (text) and "products", each with "productId" (text), "type"
/// (0 consumable, 1 non-consumable, 2 subscription), "title", "description", "price" (a finite number),
/// "isoCurrencyCode", "priceString" and, optionally, "periodSeconds" (a positive number) and
/// "freeTrial" (boolean). Throws nlohmann::json exceptions for anything else.
void from_json(const nlohmann::json& json, PlayCatalogue& catalogue);

struct StartAnswer : Simulation::AnswerTiming<StartAnswer> {
    InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;
    std::optional<std::string> message;

    static StartAnswer Success();
    static StartAnswer Failure(InitializationFailureReason reason, std::optional<std::string> message = {});
};

struct PurchaseAnswer : Simulation::AnswerTiming<PurchaseAnswer> {
    enum class Kind {
        /// Paid, then delivered.
        Complete,
        /// Failed with `reason` and `storeCode`.
        Fail,
        /// Failed with store code 0; paid and delivered `completesAfter` seconds later, or never.
        Interrupted,
        /// Waits for approval outside the app; `approve` decides at the next start.
        Deferred,
    };
    Kind kind = Kind::Complete;
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
    std::int32_t storeCode = 1;
    std::optional<double> completesAfter;
    bool approve = true;

    static PurchaseAnswer Completed();
    static PurchaseAnswer Failed(PurchaseFailureReason reason, std::int32_t storeCode);
    static PurchaseAnswer Interrupted(std::optional<double> completesAfter);
    static PurchaseAnswer Deferred(bool approve);
};

struct RestoreAnswer : Simulation::AnswerTiming<RestoreAnswer> {
    std::string message;

    static RestoreAnswer Success();
    static RestoreAnswer Failure(std::string message);
};

class SimulatedGooglePlayStore final : public IStorePurchasing,
                                       public std::enable_shared_from_this<SimulatedGooglePlayStore> {
public:
    /// The state file's name in the data folder.
    static constexpr std::string_view StateFileName = "google-play-store.json";
    /// Google's billing code for an item the player owns already.
    static constexpr std::int32_t ItemAlreadyOwned = 7;

    /// Signs with `privateKeyPem`; the state lives in `stateFile`.
    static std::shared_ptr<SimulatedGooglePlayStore> Create(PlayCatalogue catalogue, std::string privateKeyPem,
                                                            std::filesystem::path stateFile);
    SimulatedGooglePlayStore(const SimulatedGooglePlayStore&) = delete;
    SimulatedGooglePlayStore& operator=(const SimulatedGooglePlayStore&) = delete;
    ~SimulatedGooglePlayStore() override;

    void Initialize(std::weak_ptr<IStoreListener> listener, ConfigurationBuilder builder) override;
    StoreId CurrentStore() const override { return StoreId::GooglePlay; }

    void ScriptStart(StartAnswer answer);
    /// The answer of the next purchase; later ones take the default.
    void ScriptPurchase(PurchaseAnswer answer);
    void SetDefaultPurchaseAnswer(PurchaseAnswer answer);
    void ScriptRestore(RestoreAnswer answer);
    /// Milliseconds since 1970; the system clock unless set.
    void SetClock(std::function<std::int64_t()> clock);

    /// Every call, in order: "Initialize", "InitiatePurchase(gp.coins)", "RestoreTransactions(GooglePlay)",
    /// "ProcessPurchase(gp.coins): Complete", "PurchaseFailed(coins, UserCancelled, code 1)", "Deferred(noads)", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    /// The state as it stands (and as the file holds it after each change).
    const PlayStoreState& State() const { return state_; }
    /// Why the last save failed; empty when it did not.
    const std::string& LastSaveError() const { return saveError_; }
    /// The name an unreadable state file was kept aside under; empty when none was.
    const std::string& KeptAsideName() const { return keptAside_; }

private:
    class Controller;
    class Extensions;

    SimulatedGooglePlayStore(PlayCatalogue catalogue, std::string privateKeyPem, std::filesystem::path stateFile);

    /// Runs `action` on this store on the main thread through the dispatcher, `delaySeconds` real seconds from now.
    void Post(double delaySeconds, std::function<void(SimulatedGooglePlayStore&)> action);
    void LoadState();
    void SaveState();
    void Started();
    const PlayCatalogueProduct* CatalogueProductOf(const std::string& storeId) const;
    /// The catalogue product the game's product of this id is sold as; null when there is none.
    const CatalogueProduct* GameProductOf(const std::string& storeId) const;
    std::optional<StoreProduct> ProductById(const std::string& id) const;
    StoreProduct ProductFor(const CatalogueProduct& product, const std::string& storeId) const;
    std::string ReceiptOf(const PlayPurchase& purchase) const;
    void InitiatePurchase(const std::string& productId);
    PlayPurchase NewPurchase(const std::string& storeId);
    void Pay(const std::string& id);
    void Deliver(const std::string& orderId);
    void DeliverUnconfirmed();
    void FailPurchase(const std::string& id, PurchaseFailureReason reason, std::int32_t code);
    void Restore(RestoreCallback callback);
    std::shared_ptr<IStoreListener> Listener() const;

    PlayCatalogue catalogue_;
    std::string privateKeyPem_;
    std::filesystem::path stateFile_;
    PlayStoreState state_;
    std::weak_ptr<IStoreListener> listener_;
    ConfigurationBuilder builder_;
    bool initializeCalled_ = false;
    bool started_ = false;
    StartAnswer start_ = StartAnswer::Success();
    std::deque<PurchaseAnswer> purchaseScript_;
    PurchaseAnswer defaultPurchase_ = PurchaseAnswer::Completed();
    std::deque<RestoreAnswer> restoreScript_;
    std::function<std::int64_t()> clock_;
    std::int32_t lastStoreCode_ = 0;
    std::vector<std::string> calls_;
    std::string saveError_;
    std::string keptAside_;
    std::shared_ptr<Controller> controller_;
    std::shared_ptr<Extensions> extensions_;
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Store
