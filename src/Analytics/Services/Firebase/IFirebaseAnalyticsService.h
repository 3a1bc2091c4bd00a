/*
 * Declares the calls game code makes to log Firebase events, as pure virtual functions only, so
 * the class cannot be instantiated by itself. Initialization, readiness and the free-named event
 * are inherited from IAnalyticsService. Each operation declared here returns void, so a caller
 * learns nothing from it about delivery.
 */
#pragma once
// The Firebase Analytics back-end: the free-named event of every back-end plus the SDK's
// predefined events. Every map of extra parameters may be absent.

#include <cstdint>
#include <string>

#include "Analytics/EventParameters.h"
#include "Analytics/IAnalyticsService.h"

namespace QuillmereGames::PellworthModule::Services::Firebase {

class IFirebaseAnalyticsService : public IAnalyticsService {
public:
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& property, const std::string& value) = 0;
    virtual void SendAppOpen(const OptionalEventParameters& extraParameters) = 0;
    // The five strings after the revenue share one type, so two swapped arguments still compile;
    // keep to the declared order.
    virtual void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                                  const std::string& adFormat, const std::string& sdkSource,
                                  const std::string& currency, const OptionalEventParameters& extraParameters) = 0;
    // A float keeps about seven significant digits: a price of 1234567.89 arrives as 1234567.875.
    virtual void SendCustomInAppPurchase(const std::string& token, const std::string& itemId,
                                         const std::string& currencyCode, float price,
                                         const OptionalEventParameters& extraParameters) = 0;
    // The type of the amount picks the overload, and a plain int converts equally well to both,
    // which makes the call ambiguous. Pass std::int64_t{50} for a whole amount or 50.0 for a
    // fractional one.
    virtual void SendEarnVirtualCurrency(const std::string& currency, std::int64_t amount,
                                         const OptionalEventParameters& extraParameters) = 0;
    virtual void SendEarnVirtualCurrency(const std::string& currency, double amount,
                                         const OptionalEventParameters& extraParameters) = 0;
    virtual void SendLevelStart(const std::string& levelName, const OptionalEventParameters& extraParameters) = 0;
    virtual void SendLevelEnd(const std::string& levelName, bool success,
                              const OptionalEventParameters& extraParameters) = 0;
    virtual void SendLevelUp(std::int64_t level, const OptionalEventParameters& extraParameters) = 0;
    // Told apart from the shorter form by the number of arguments.
    virtual void SendLevelUp(std::int64_t level, const std::string& character,
                             const OptionalEventParameters& extraParameters) = 0;
    virtual void SendScreenView(const std::string& screenClass, const std::string& screenName,
                                const OptionalEventParameters& extraParameters) = 0;
    virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, std::int64_t amount,
                                          const OptionalEventParameters& extraParameters) = 0;
    // Whole amounts above 2^53 are no longer all exact in a double; the std::int64_t overload
    // keeps them.
    virtual void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName, double amount,
                                          const OptionalEventParameters& extraParameters) = 0;
    virtual void SendTutorialBegin(const OptionalEventParameters& extraParameters) = 0;
    virtual void SendTutorialEnd(const OptionalEventParameters& extraParameters) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::Firebase
