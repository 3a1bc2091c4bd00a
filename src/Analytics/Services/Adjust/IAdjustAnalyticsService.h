#pragma once
// The Adjust back-end: revenue and conversion events, and the install attribution.

#include <cstdint>
#include <memory>
#include <string>

#include "Analytics/IAnalyticsService.h"
#include "Analytics/Services/Adjust/IAttributionInfo.h"

namespace QuillmereGames::PellworthModule::Services::Adjust {

class IAdjustAnalyticsService : public IAnalyticsService {
public:
    virtual void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                               const std::string& placement, const std::string& sdkSource,
                               const std::string& currency) = 0;
    virtual void SendAdRevenue(const std::string& source, const std::string& payload) = 0;
    virtual void SendECPMEvent(const std::string& eventName, double ecpm, const std::string& currency) = 0;
    virtual void SendInAppPurchaseRevenueEvent(const std::string& eventName, double price,
                                               const std::string& currency) = 0;
    virtual void SendInAppPurchaseRevenueEvent(const std::string& eventName, const std::string& transactionId,
                                               double price, const std::string& currency) = 0;
    virtual void UpdateConversion(std::int32_t conversionValue) = 0;
    /// The current attribution; NullAttribution::Instance() until a real one has arrived.
    virtual std::shared_ptr<const IAttributionInfo> GetAttribution() = 0;
    virtual void SetAttributionChangeCallback(AttributionChangedDelegate callback) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::Adjust
