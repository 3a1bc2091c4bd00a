/*
 * Declares the standard events of the engine vendor's analytics as pure virtual functions,
 * covering game flow, tutorials, social actions, ads and purchases. Initialization, readiness and
 * the free-named event come from IAnalyticsService. Most events have their own function with no
 * overloads, so the function name alone picks the event, and related events share one parameter
 * order. Nothing is returned by the sends declared here, so a caller gets no sign of success or
 * failure.
 */
#pragma once
// The standard game events of the engine vendor's analytics service. Every operation takes the
// event's own data last; it may be absent.

#include <cstdint>
#include <optional>
#include <string>

#include "Analytics/EventParameters.h"
#include "Analytics/EventValue.h"
#include "Analytics/IAnalyticsService.h"

namespace QuillmereGames::PellworthModule::Services::Unity {

// The public alias Data is inherited by implementations, which can use it in their override
// signatures.
class IUnityAnalyticsService : public IAnalyticsService {
public:
    using Data = OptionalEventParameters;

    virtual void SendGameStart(const Data& eventData) = 0;
    // An absent index is std::nullopt and differs from index 0: passing a plain 0 gives an
    // optional that holds 0.
    virtual void SendGameOver(std::optional<std::int32_t> index, const std::string& name, const Data& eventData) = 0;
    virtual void SendLevelStart(std::optional<std::int32_t> index, const std::string& name, const Data& eventData) = 0;
    // End, fail, quit and skip are separate events here, whereas the Firebase interface has one
    // level-end event with a success flag. The parameters are the same for each, so only the
    // function name carries the outcome.
    virtual void SendLevelEnd(std::optional<std::int32_t> index, const std::string& name, const Data& eventData) = 0;
    virtual void SendLevelFail(std::optional<std::int32_t> levelIndex, const std::string& name,
                               const Data& eventData) = 0;
    virtual void SendLevelQuit(std::optional<std::int32_t> levelIndex, const std::string& name,
                               const Data& eventData) = 0;
    virtual void SendLevelSkip(std::optional<std::int32_t> levelIndex, const std::string& name,
                               const Data& eventData) = 0;
    virtual void SendLevelUp(std::optional<std::int32_t> levelIndex, const std::string& name,
                             const Data& eventData) = 0;
    virtual void SendScreenView(const std::string& name, const Data& eventData) = 0;
    virtual void SendCutSceneStart(const std::string& name, const Data& eventData) = 0;
    virtual void SendCutSceneSkip(const std::string& name, const Data& eventData) = 0;
    virtual void SendFirstInteraction(const std::string& actionId, const Data& eventData) = 0;
    virtual void SendTutorialBegin(const std::string& tutorialId, const Data& eventData) = 0;
    // The step index is a plain integer and so must be given, unlike the optional level index
    // above.
    virtual void SendTutorialStep(std::int32_t stepIndex, const std::string& tutorialId, const Data& eventData) = 0;
    virtual void SendTutorialEnd(const std::string& tutorialId, const Data& eventData) = 0;
    virtual void SendTutorialSkip(const std::string& tutorialId, const Data& eventData) = 0;
    virtual void SendNotificationEnable(const Data& eventData) = 0;
    virtual void SendNotificationClick(const std::string& messageId, const Data& eventData) = 0;
    virtual void SendChatMsgSent(const Data& eventData) = 0;
    virtual void SendAchievementUnlocked(const std::string& achievementId, const Data& eventData) = 0;
    // As with the tutorial step, the index comes before the identifier.
    virtual void SendAchievementStep(std::int32_t stepIndex, const std::string& achievementId,
                                     const Data& eventData) = 0;
    virtual void SendUserSignUp(const std::string& authNetwork, const Data& eventData) = 0;
    // Four strings in a row, so swapping the sender and the recipient still compiles.
    // SendSocialAccept uses the same order.
    virtual void SendSocialShare(const std::string& shareType, const std::string& socialNetwork,
                                 const std::string& senderId, const std::string& recipientId,
                                 const Data& eventData) = 0;
    virtual void SendSocialAccept(const std::string& shareType, const std::string& socialNetwork,
                                  const std::string& senderId, const std::string& recipientId,
                                  const Data& eventData) = 0;
    // The five ad events, from the offer to the action after the ad, take the same arguments, so
    // one set of values can be passed along through the life of an ad.
    virtual void SendAdOffer(bool rewarded, const std::string& network, const std::string& placementId,
                             const Data& eventData) = 0;
    virtual void SendAdStart(bool rewarded, const std::string& network, const std::string& placementId,
                             const Data& eventData) = 0;
    virtual void SendAdComplete(bool rewarded, const std::string& network, const std::string& placementId,
                                const Data& eventData) = 0;
    virtual void SendAdSkip(bool rewarded, const std::string& network, const std::string& placementId,
                            const Data& eventData) = 0;
    virtual void SendPostAdAction(bool rewarded, const std::string& network, const std::string& placementId,
                                  const Data& eventData) = 0;
    // The store type is an EventValue and not a string, as is the currency type of
    // SendItemAcquired.
    virtual void SendStoreOpen(const EventValue& storeType, const Data& eventData) = 0;
    virtual void SendStoreItemClick(const EventValue& storeType, const std::string& itemId, const std::string& itemName,
                                    const Data& eventData) = 0;
    // The price is a bare float with no currency parameter beside it. A float keeps about seven
    // significant digits, so 1234567.89 arrives as 1234567.875.
    virtual void SendIapTransaction(const std::string& transactionContext, float price, const std::string& itemId,
                                    const std::string& itemType, const std::string& level,
                                    const std::string& transactionId, const Data& eventData) = 0;
    // Matches SendIapTransaction from the transaction context onwards, with an amount in place of
    // the price, and puts the currency type in front. The five strings share one type, so their
    // order is not checked by the compiler.
    virtual void SendItemAcquired(const EventValue& currencyType, const std::string& transactionContext, float amount,
                                  const std::string& itemId, const std::string& itemType, const std::string& level,
                                  const std::string& transactionId, const Data& eventData) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::Unity
