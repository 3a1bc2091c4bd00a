/*
 * Declares the Facebook-specific event calls on top of the general analytics contract. The
 * using-declaration keeps the inherited SendCustom overloads visible, which the overload declared
 * here would otherwise hide.
 */
#pragma once
// The social network's analytics back-end: its standard app events and a free-named event with an
// optional value to sum.

#include <cstdint>
#include <optional>
#include <string>

#include "Analytics/EventParameters.h"
#include "Analytics/IAnalyticsService.h"

namespace QuillmereGames::PellworthModule::Services::Facebook {

class IFacebookAnalyticsService : public IAnalyticsService {
public:
    using IAnalyticsService::SendCustom;

    // An empty valueToSum means no value was given, which stays distinct from a value of 0.
    virtual void SendCustom(const std::string& eventName, std::optional<float> valueToSum,
                            const OptionalEventParameters& parameters) = 0;
    virtual void SendAchievedLevel(const std::string& level) = 0;
    virtual void SendCompletedRegistration(const std::string& registrationMethod) = 0;
    virtual void SendCompletedTutorial(const std::string& contentId, bool success) = 0;
    virtual void SendInitiatedCheckout(const std::string& contentId, const std::string& contentType,
                                       std::int32_t numItems, bool paymentInfoAvailable, const std::string& currency,
                                       double totalPrice) = 0;
    // Here contentType comes before contentId, the reverse of SendInitiatedCheckout and
    // SendSpentCredits; both are strings, so a swapped pair still compiles.
    virtual void SendPurchased(std::int32_t numItems, const std::string& contentType, const std::string& contentId,
                               const std::string& currency, double price) = 0;
    virtual void SendSpentCredits(const std::string& contentId, const std::string& contentType, double totalValue) = 0;
    virtual void SendUnlockedAchievement(const std::string& description) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::Facebook
