#pragma once
// The settings of the simulated purchasing service, part of the purchase module's configuration
// (TradwellConfig::simulationConfig): the store it reports, the outcome and delay of its start,
// restores and purchases, how long a simulated subscription lasts and why a simulated purchase
// fails. A new record holds false, zeros and each enumeration's first member; the shipped values
// are in content/Config/TradwellConfig.json.

#include <nlohmann/json_fwd.hpp>

#include "Purchases/IapStore.h"
#include "Purchases/PurchaseFailReason.h"
#include "Purchases/Simulated/SimulationMode.h"

namespace QuillmereGames::TradwellModule {

class SimulationConfig {
public:
    bool Enabled() const { return enabled; }
    void Enabled(bool value) { enabled = value; }
    IapStore Store() const { return store; }
    SimulationMode InitMode() const { return initMode; }
    SimulationMode RestoreMode() const { return restoreMode; }
    SimulationMode PurchaseMode() const { return purchaseMode; }
    /// Seconds of the two delayed modes.
    float OperationDelay() const { return operationDelay; }
    /// Seconds after which a subscription bought in OkDelayed mode expires.
    float SubscriptionExpireDuration() const { return subscriptionExpireDuration; }
    PurchaseFailReason FailReason() const { return failReason; }

    bool enabled = false;
    IapStore store = IapStore::GooglePlay;
    SimulationMode initMode = SimulationMode::Ok;
    SimulationMode restoreMode = SimulationMode::Ok;
    SimulationMode purchaseMode = SimulationMode::Ok;
    float operationDelay = 0.0f;
    float subscriptionExpireDuration = 0.0f;
    PurchaseFailReason failReason = PurchaseFailReason::PurchasingUnavailable;
};

/// Reads "enabled" (boolean), "store", "initMode", "restoreMode", "purchaseMode", "failReason"
/// (member numbers) and "operationDelay", "subscriptionExpireDuration" (finite numbers); an absent
/// key keeps the new record's value, anything else makes the whole configuration unreadable.
void from_json(const nlohmann::json& json, SimulationConfig& config);

} // namespace QuillmereGames::TradwellModule
