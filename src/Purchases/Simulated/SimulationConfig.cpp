#include "Purchases/Simulated/SimulationConfig.h"

#include <nlohmann/json.hpp>

#include "Foundation/Modules/ConfigValues.h"
#include "Purchases/EnumNumber.h"

namespace QuillmereGames::TradwellModule {

namespace {

using namespace ConfigValues;

constexpr std::string_view Owner = "SimulationConfig";

} // namespace

void from_json(const nlohmann::json& json, SimulationConfig& config) {
    if (!json.is_object()) {
        WrongType(json, Owner, "the simulation settings must be an object");
    }
    ReadField(json, "enabled", config.enabled, AsBool, Owner, "enabled must be a boolean");
    ReadField(json, "store", config.store, EnumFromNumber<IapStore>, Owner, "store must be an IapStore number");
    ReadField(json, "initMode", config.initMode, EnumFromNumber<SimulationMode>, Owner,
              "initMode must be a SimulationMode number");
    ReadField(json, "restoreMode", config.restoreMode, EnumFromNumber<SimulationMode>, Owner,
              "restoreMode must be a SimulationMode number");
    ReadField(json, "purchaseMode", config.purchaseMode, EnumFromNumber<SimulationMode>, Owner,
              "purchaseMode must be a SimulationMode number");
    ReadField(json, "operationDelay", config.operationDelay, AsFloat, Owner, "operationDelay must be a number");
    ReadField(json, "subscriptionExpireDuration", config.subscriptionExpireDuration, AsFloat, Owner,
              "subscriptionExpireDuration must be a number");
    ReadField(json, "failReason", config.failReason, EnumFromNumber<PurchaseFailReason>, Owner,
              "failReason must be a PurchaseFailReason number");
}

} // namespace QuillmereGames::TradwellModule
