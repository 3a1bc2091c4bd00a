#pragma once
// The purchase module: the one way the game sells store products. It holds the registered
// purchasing service (the first to register), starts it once the inventory has an outcome, hands
// purchase and restore requests to it, grants every completed purchase into the inventory, takes
// the grant back when a product expires, and reports purchases and purchase failures to the
// Admost, Adjust and Firebase back-ends. Ownership is an inventory fact: a product counts as
// purchased while the inventory holds its ownership item.
//
//     if (Tradwell::TryPurchase(product->Id(), {"Shop", std::to_string(level)})) ...   // outcome later
//     Tradwell::Purchased().Subscribe(PurchaseSuccessDelegate(this, &Shop::OnPurchased));
//     if (Tradwell::IsPurchased(Tradwell::GetProduct(TuckeryItemIds::Noads))) ...
//
// The module keeps its own event lists, so that the game may attach before a service registers;
// it listens to the service once and raises each event again, its own step first: on Purchased
// the grant, then the purchase analytics, then the game's handlers in attach order; on Failed the
// failure analytics, then the handlers; on Expired the expiry step, then the handlers. Every step
// and handler runs guarded: one that throws is logged and the others still run. A purchase whose
// grant does not hold (see GrantOutcome) is logged and goes no further: no analytics and no
// handler hear of it, and the store delivers it again.
//
// The grant: a renewal grants nothing; a non-consumable or subscription whose ownership item the
// inventory holds tops every owned non-consumable or subscription up to the summed quantities of
// their kept rewards; otherwise the ownership item and the rewards are added, give-and-forget
// rewards only on purchases the player started (consumables on every delivery: a consumable cannot
// be restored, so every delivery is a purchase not yet granted). Grant participants run inside the
// grant, and one save stores it all (GrantParticipant.h).
//
// Without a registered service the start fails with NoService and the Error NoServiceLine; nothing
// is thrown. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Module.h"
#include "Purchases/GrantOutcome.h"
#include "Purchases/GrantParticipant.h"
#include "Purchases/IPurchasingService.h"
#include "Purchases/TradwellConfig.h"
#include "Purchases/TradwellDebugger.h"

namespace QuillmereGames::TradwellModule {

class Tradwell final : public Module<Tradwell, TradwellConfig, TradwellDebugger> {
    using Base = Module<Tradwell, TradwellConfig, TradwellDebugger>;
    friend Base;

public:
    static constexpr std::string_view ClassName = "Tradwell";

    static constexpr std::string_view NoServiceLine =
        "No Tradwell Service present in release mode! Please import a tradwell service";
    static constexpr std::string_view TuckeryRequiredLine =
        "Tuckery is required for Tradwell. Will continue after Tuckery initialization";
    static constexpr std::string_view ServiceInitializedLine = "Service Initialized";
    /// After the operation's name ("TryPurchase", "TryRestore").
    static constexpr std::string_view NotReadySuffix =
        ": Attempted to use module before initialization. This might crash the app...";
    static constexpr std::string_view NotReadyNullLine =
        "Attempted to use module before initialization. This might crash the app... Returning NULL";
    static constexpr std::string_view OfflineProductsLine =
        "There is no internet connection, can't get products. Returning NULL";
    static constexpr std::string_view OfflineProductLine =
        "There is no internet connection, can't get product. Returning NULL";
    static constexpr std::string_view NullProductLine = "product is null, returning false";
    /// After the product id.
    static constexpr std::string_view NullIapItemSuffix = " has null IapItem, returning false";
    /// After the product id: a grant that finds no ownership item to add.
    static constexpr std::string_view NullIapItemGrantSuffix = " has null IapItem, no ownership is added";
    /// After the product id.
    static constexpr std::string_view InvalidRewardPrefix = "Reward is invalid for this product: ";
    static constexpr std::string_view InvalidRewardItemPrefix = "Reward item is invalid for this product: ";
    static constexpr std::string_view AddedRewardLine = "Added iap reward: {0} - {1} (give And Forget? {2})";
    /// Around the item id.
    static constexpr std::string_view GiveAndForgetPrefix = "Can't add ";
    static constexpr std::string_view GiveAndForgetSuffix =
        " to the tuckery because it's a give and forget reward and this is not a user action.";
    static constexpr std::string_view RemovedRewardLine = "Remove expired reward: {0} - {1}";
    /// A delivery whose grant did not hold: product id, outcome.
    static constexpr std::string_view NotGrantedLine =
        "The purchase of {0} was not granted ({1}); the store is to deliver it again.";
    /// A delivery that names no product.
    static constexpr std::string_view NoProductLine = "A purchase without its product was delivered.";
    /// A handler or step that threw: what it was, the exception's text.
    static constexpr std::string_view HandlerFailedLine = "{0} failed: {1}";

    /// The Adjust purchase event every purchase is also sent under.
    static constexpr std::string_view TotalPurchaseEventName = "iap_total";

    /// The logger's declared levels (console, file, report).
    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Keeps `service` when no service is registered yet (later registrations are ignored) and
    /// listens to its events from now on.
    static void RegisterService(IPurchasingService* service);
    /// The registered service; null until one registers.
    static IPurchasingService* Service();

    /// When ready, hands the request to the service and returns true (the outcome arrives later
    /// through Purchased or Failed, or not at all when the service is busy); otherwise writes
    /// "TryPurchase" + NotReadySuffix and returns false.
    static bool TryPurchase(const std::string& productId, const std::vector<std::string>& tags);
    /// The same for a restore ("TryRestore").
    static bool TryRestore();
    /// The service's products that pass `filter`; none (with an Error) before the module is ready
    /// or while the device is offline.
    static std::optional<std::vector<std::shared_ptr<IapProduct>>> GetProducts(const ProductFilter& filter = {});
    /// The service's product with that id; null before ready, offline (both with an Error) or for
    /// an id no configured product has.
    static std::shared_ptr<IapProduct> GetProduct(const std::string& productId);
    /// Whether the inventory holds the product's ownership item; in any module state, also offline.
    /// A null product or one without ownership item is false, with an Error.
    static bool IsPurchased(const std::shared_ptr<IapProduct>& product);

    static Utilities::GameEvent<bool>& BusyStateChanged();
    static Utilities::GameEvent<PurchaseInfo, bool, bool>& Purchased();
    static Utilities::GameEvent<std::shared_ptr<IapProduct>, PurchaseFailReason, bool>& Failed();
    static Utilities::GameEvent<>& RestoreSuccess();
    static Utilities::GameEvent<>& RestoreFailed();
    static Utilities::GameEvent<std::shared_ptr<IapProduct>>& Expired();

    /// Takes part in every grant from now on, after the participants added before.
    static void AddGrantParticipant(GrantParticipant participant);
    /// Removes the participant with an equal grant delegate; false when there is none.
    static bool RemoveGrantParticipant(const GrantParticipant::Grant& grant);

    /// How the grant of the last purchase the service delivered ended.
    static GrantOutcome LastGrantOutcome();

    /// What the launch entry does (after the first scene has loaded): the debugger, then "Auto
    /// Initializing" and Initialize() when the configuration asks for it.
    static void Inject();

protected:
    void Initialize(SetResult setResult) override;

private:
    Tradwell() = default;

    void StartService();

    SetResult _setResultCallback;
    // Owner token of the waits handed to the inventory and the service.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::TradwellModule
