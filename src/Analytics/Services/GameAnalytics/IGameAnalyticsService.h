/*
 * Declares the sends of the game-analytics back-end, on top of the initialization and custom-event
 * calls of IAnalyticsService. Optional inputs are expressed as overloads instead of default
 * arguments, so the argument types and count at the call site decide which form of an event is
 * sent. An implementation must override each overload, since all those declared here are pure
 * virtual.
 */
#pragma once
// The game-analytics back-end: design, business, error, resource, ad, progression and impression
// events. Custom fields may be absent.

#include <cstdint>
#include <string>

#include "Analytics/EventParameters.h"
#include "Analytics/IAnalyticsService.h"
#include "Analytics/Services/GameAnalytics/GameAnalyticsTypes.h"

namespace QuillmereGames::PellworthModule::Services::GameAnalytics {

// Fields and Text are public aliases of the class, so implementations inherit the short names and
// can use them in their own signatures.
class IGameAnalyticsService : public IAnalyticsService {
public:
    using Fields = OptionalEventParameters;
    using Text = std::string;

    virtual void SendDesignEvent(const Text& eventName) = 0;
    virtual void SendDesignEvent(const Text& eventName, float eventValue) = 0;
    // A bare {} as the second argument also fits the float overload, so pass a value of type
    // Fields when the fields are meant.
    virtual void SendDesignEvent(const Text& eventName, const Fields& customFields) = 0;
    virtual void SendDesignEvent(const Text& eventName, float eventValue, const Fields& customFields) = 0;

    // The amount is a whole 32-bit number, at most 2,147,483,647. The currency comes before it and
    // the other three strings after it.
    virtual void SendBusinessEvent(const Text& currency, std::int32_t amount, const Text& itemType, const Text& itemId,
                                   const Text& cartType) = 0;
    virtual void SendBusinessEvent(const Text& currency, std::int32_t amount, const Text& itemType, const Text& itemId,
                                   const Text& cartType, const Fields& customFields) = 0;

    virtual void SendErrorEvent(ErrorSeverity severity, const Text& message) = 0;
    virtual void SendErrorEvent(ErrorSeverity severity, const Text& message, const Fields& customFields) = 0;

    // The direction is given by flowType. A float holds every whole amount exactly only up to
    // 16,777,216, so 16,777,217 arrives as 16,777,216.
    virtual void SendResourceEvent(ResourceFlowType flowType, const Text& currency, float amount, const Text& itemType,
                                   const Text& itemId) = 0;
    virtual void SendResourceEvent(ResourceFlowType flowType, const Text& currency, float amount, const Text& itemType,
                                   const Text& itemId, const Fields& customFields) = 0;

    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement) = 0;
    // A duration and a noAdReason are alternatives: no overload takes both.
    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement,
                             std::int64_t duration) = 0;
    // AdError is a scoped enumeration and does not convert to an integer by itself, so
    // AdError::NoFill selects this overload, while its number 3 would select the one with a
    // duration.
    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement,
                             AdError noAdReason) = 0;
    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement,
                             const Fields& customFields) = 0;
    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement,
                             std::int64_t duration, const Fields& customFields) = 0;
    virtual void SendAdEvent(AdAction adAction, AdType adType, const Text& adSdkName, const Text& adPlacement,
                             AdError noAdReason, const Fields& customFields) = 0;

    // The twelve overloads cover one to three progression names, each with or without a score and
    // with or without custom fields: 3 x 2 x 2. Names fill from the left, so progression03 can be
    // given only together with progression02.
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01) = 0;
    // The type of the third argument decides its meaning: the integer 250 is a score, while the
    // string "250" would be taken as progression02.
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      std::int32_t score) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, std::int32_t score) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Fields& customFields) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, const Text& progression03) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      std::int32_t score, const Fields& customFields) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, const Text& progression03, std::int32_t score) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, const Fields& customFields) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, std::int32_t score, const Fields& customFields) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, const Text& progression03,
                                      const Fields& customFields) = 0;
    virtual void SendProgressionEvent(ProgressionStatus progressionStatus, const Text& progression01,
                                      const Text& progression02, const Text& progression03, std::int32_t score,
                                      const Fields& customFields) = 0;

    // Nine strings surround the revenue, five before it and four after, so swapped neighbours
    // still compile. Unlike the Firebase ad impression, this event has no currency parameter, and
    // it has no overload with custom fields.
    virtual void SendImpressionEvent(const Text& adUnitId, const Text& adUnitFormat, const Text& networkName,
                                     const Text& placement, const Text& creativeId, double revenue,
                                     const Text& countryCode, const Text& sdkName, const Text& sdkVersion,
                                     const Text& rawData) = 0;
};

} // namespace QuillmereGames::PellworthModule::Services::GameAnalytics
