#pragma once
// The base of the purchase module's services: a foundation service of Tradwell (single instance,
// start-up state machine, calls held until started) that is also the purchasing boundary, with the
// boundary's six event lists and its registration with the module. A service supplies its start,
// Store and the requests, and raises its events through the Raise operations, on the main thread;
// a handler that throws is logged and stops no other.
//
//     class SimulationPurchasingService final : public PurchasingService<SimulationPurchasingService> {
//         friend class QuillmereGames::Service<SimulationPurchasingService, Tradwell, TradwellConfig,
//                                              TradwellDebugger>;
//     public:
//         static constexpr std::string_view ClassName = "SimulationPurchasingService";
//         using PurchasingService::Initialize;
//         ...
//     protected:
//         void Initialize(SetResult setResult) override { ... }
//     };

#include <memory>
#include <utility>

#include "Engine/Core/SafeCall.h"
#include "Foundation/Modules/GameEvent.h"
#include "Foundation/Modules/Service.h"
#include "Purchases/IPurchasingService.h"
#include "Purchases/Tradwell.h"

namespace QuillmereGames::TradwellModule {

template <class TService>
class PurchasingService : public QuillmereGames::Service<TService, Tradwell, TradwellConfig, TradwellDebugger>,
                          public IPurchasingService {
    using Base = QuillmereGames::Service<TService, Tradwell, TradwellConfig, TradwellDebugger>;

public:
    /// The service base's start (one attempt per process).
    void Initialize() override { Base::Initialize(); }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override { Base::WhenReady(std::move(callback)); }
    bool Ready() const override { return Base::Ready(); }

    void AddBusyStateChanged(const BusyStateDelegate& handler) override { busyStateChanged_.Subscribe(handler); }
    void RemoveBusyStateChanged(const BusyStateDelegate& handler) override { busyStateChanged_.Unsubscribe(handler); }
    void AddPurchased(const PurchaseSuccessDelegate& handler) override { purchased_.Subscribe(handler); }
    void RemovePurchased(const PurchaseSuccessDelegate& handler) override { purchased_.Unsubscribe(handler); }
    void AddFailed(const PurchaseFailDelegate& handler) override { failed_.Subscribe(handler); }
    void RemoveFailed(const PurchaseFailDelegate& handler) override { failed_.Unsubscribe(handler); }
    void AddRestoreSuccess(const RestoreDelegate& handler) override { restoreSuccess_.Subscribe(handler); }
    void RemoveRestoreSuccess(const RestoreDelegate& handler) override { restoreSuccess_.Unsubscribe(handler); }
    void AddRestoreFailed(const RestoreDelegate& handler) override { restoreFailed_.Subscribe(handler); }
    void RemoveRestoreFailed(const RestoreDelegate& handler) override { restoreFailed_.Unsubscribe(handler); }
    void AddExpired(const ProductExpireDelegate& handler) override { expired_.Subscribe(handler); }
    void RemoveExpired(const ProductExpireDelegate& handler) override { expired_.Unsubscribe(handler); }

protected:
    PurchasingService() = default;

    void RegisterToModule() override { Tradwell::RegisterService(&Base::Instance()); }

    /// Whether anybody listens to Purchased.
    bool HasPurchasedHandlers() const { return purchased_.SubscriberCount() > 0; }

    void RaiseBusyStateChanged(bool isBusy) const { busyStateChanged_.RaiseEach(&Engine::LogCurrentException, isBusy); }
    void RaisePurchased(const PurchaseInfo& info, bool notifyUser, bool isRenewal) const {
        purchased_.RaiseEach(&Engine::LogCurrentException, info, notifyUser, isRenewal);
    }
    void RaiseFailed(const std::shared_ptr<IapProduct>& product, PurchaseFailReason failReason, bool notifyUser) const {
        failed_.RaiseEach(&Engine::LogCurrentException, product, failReason, notifyUser);
    }
    void RaiseRestoreSuccess() const { restoreSuccess_.RaiseEach(&Engine::LogCurrentException); }
    void RaiseRestoreFailed() const { restoreFailed_.RaiseEach(&Engine::LogCurrentException); }
    void RaiseExpired(const std::shared_ptr<IapProduct>& product) const {
        expired_.RaiseEach(&Engine::LogCurrentException, product);
    }

private:
    Utilities::GameEvent<bool> busyStateChanged_;
    Utilities::GameEvent<PurchaseInfo, bool, bool> purchased_;
    Utilities::GameEvent<std::shared_ptr<IapProduct>, PurchaseFailReason, bool> failed_;
    Utilities::GameEvent<> restoreSuccess_;
    Utilities::GameEvent<> restoreFailed_;
    Utilities::GameEvent<std::shared_ptr<IapProduct>> expired_;
};

} // namespace QuillmereGames::TradwellModule
