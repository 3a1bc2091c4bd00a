#pragma once
// Turns the ad records of the format objects into analytics: per loaded ad a "<format>_loaded"
// event, per failed operation an "ad_error_data" event, and per paid impression the revenue
// pipeline, in this order: the duplicate check, eCPM threshold events, the ad revenue to Adjust and
// to Firebase, cumulative revenue threshold events, the configured custom revenue events and, for
// interstitial and rewarded records only, the impression-count milestones. Back-ends are the ones
// Pellworth::Service<T>() gives for the Firebase and Adjust interfaces (none registered: nothing is
// sent there); switches and thresholds are LumaraConfig's, read at each call; event names come
// from PellworthUtility.
//
//     LumaraUtility::ProcessAndSendRevenueData(AdFormatType::Interstitial, ad, revenue,
//                                              &config->InterstitialEcpmEventThresholds,
//                                              &config->InterstitialCumulativeRevenueEventThresholds,
//                                              &config->CustomInterstitialRevenueEventsToFirebase);
//
// A record that repeats the last one of its ad unit is reported as "RevenueDuplicate" and still
// goes through the whole pipeline. A revenue that is not a finite number at or above 0 (or a call
// without its records) is refused with an Error line: nothing is stored or sent. The GameAnalytics
// counterparts do nothing in this game. Main thread only.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ads/AdAction.h"
#include "Ads/AdFormatType.h"

namespace QuillmereGames::LumaraModule {

class AdDTO;
class AdRevenueDTO;
struct AdErrorDTO;

/// The last revenue record of one ad unit.
struct RevenueDataContainer {
    std::shared_ptr<AdDTO> adDTO;
    std::shared_ptr<AdRevenueDTO> revenueDTO;
    /// When the container was made (the foundation's UTC clock).
    std::chrono::system_clock::time_point TimeStamp;

    /// `other` has both records, and the ad unit ids, formats and sources (ordinal) and the
    /// revenues (exactly) are equal.
    bool Equals(const RevenueDataContainer& other) const;
};

class LumaraUtility {
public:
    static constexpr std::string_view Currency = "USD";
    static constexpr std::string_view ErrorEventName = "ad_error_data";
    /// After the lower-cased format.
    static constexpr std::string_view LoadedEventSuffix = "_loaded";
    /// Before the lower-cased action.
    static constexpr std::string_view ActionEventPrefix = "ad_";

    static constexpr std::string_view RevenueInDollarsLine = "Revenue in dollars: {0}";
    static constexpr std::string_view EcpmAboveCapLine =
        "ecpmInDollar ({0}) is higher than maxEcpmThreshold ({1}). Not sending this event.";
    static constexpr std::string_view EcpmComparisonLine = "ecpmInDollar: {0} < ecpmEventThreshold: {1} = {2}";
    static constexpr std::string_view SkippingThresholdLine = "skipping this threshold...";
    static constexpr std::string_view EcpmToAdjustOffLine = "Sending ECPM events to Adjust is disabled.";
    static constexpr std::string_view EcpmToAdjustLine = "Sent ECPM Event to Adjust: {0}; {1}";
    static constexpr std::string_view EcpmToFirebaseOffLine = "Sending ECPM events to Firebase is disabled.";
    static constexpr std::string_view EcpmToFirebaseLine = "Sent ECPM Event to Firebase: {0}; {1} USD; ecpm = {2}";
    static constexpr std::string_view RevenueToAdjustOffLine = "Sending ad revenue events to Adjust is disabled.";
    static constexpr std::string_view RevenueToAdjustLine = "Sent ad revenue event to Adjust: {0}; {1}; {2}; {3}; {4}";
    static constexpr std::string_view RevenueToFirebaseOffLine = "Sending ad revenue events to Firebase is disabled.";
    static constexpr std::string_view RevenueToFirebaseLine =
        "Sent ad revenue event to Firebase: {0}; {1}; {2}; {3}; {4}";
    static constexpr std::string_view CumulativeRevenueLine = "Cumulative Revenue in dollars is now: {0}";
    static constexpr std::string_view CumulativeComparisonLine =
        "newCumulativeRevenue: {0} >= thresholdInDollars: {1} > previousCumulativeRevenue: {2} = {3}";
    static constexpr std::string_view PassedThresholdLine =
        "Sending the cumulative revenue events after passing threshold: {0} cents";
    static constexpr std::string_view CumulativeToFirebaseOffLine =
        "Sending Cumulative Revenue Events to Firebase is disabled.";
    static constexpr std::string_view CumulativeToFirebaseLine =
        "Sent Cumulative Revenue Event to Firebase: {0}; {1} USD;";
    static constexpr std::string_view CumulativeToAdjustOffLine =
        "Sending Cumulative Revenue Events to Adjust is disabled.";
    static constexpr std::string_view CumulativeToAdjustLine = "Sent Cumulative Revenue Event to Adjust: {0}; {1}";
    static constexpr std::string_view AdDataSentLine = "Sending ad data events to Firebase...";
    /// The refused revenue.
    static constexpr std::string_view InvalidRevenueLine =
        "Revenue {0} is not a finite amount of at least 0 US dollars; the record is not counted or sent.";
    /// The operation that was called without its records.
    static constexpr std::string_view MissingRecordLine = "{0} was called without its ad records; nothing is sent.";

    /// The revenue pipeline for one paid impression that `sender` reports. Each list may be
    /// absent. False (after an Error line, nothing stored or sent) for a missing record or a
    /// revenue that is not a finite number at or above 0; the format then does not count the
    /// impression either.
    /// Whether ProcessAndSendRevenueData would take the records (both present, the revenue a
    /// finite number at or above 0), without a word: the formats count an impression only then.
    static bool AcceptsRevenueData(const std::shared_ptr<AdDTO>& adDTO, const std::shared_ptr<AdRevenueDTO>& revenue);
    static bool ProcessAndSendRevenueData(AdFormatType sender, const std::shared_ptr<AdDTO>& adDTO,
                                          const std::shared_ptr<AdRevenueDTO>& revenue,
                                          const std::vector<std::int32_t>* ecpmThresholds,
                                          const std::vector<std::int32_t>* cumulativeRevenueThresholds,
                                          const std::vector<std::string>* customRevenueEvents);
    /// The loaded event: the format lower-cased + "_loaded", to Firebase.
    static void SendAdData(const std::shared_ptr<AdDTO>& adDTO);
    /// The "ad_error_data" event, to Firebase.
    static void SendAdErrorData(const std::shared_ptr<AdDTO>& adDTO, const std::shared_ptr<AdErrorDTO>& error);
    /// "ad_" + the action lower-cased, to Firebase.
    static void SendAdAction(AdAction action, const std::shared_ptr<AdDTO>& adDTO);

    /// One eCPM event to that back-end when the revenue's Ecpm / 100 is at least `threshold`.
    static void CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                            const std::string& eventName);
    static void CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                              const std::string& eventName);
    static void CheckAndSendEcpmGameAnalyticsEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                                   const std::string& eventName);

    static void SendRevenueDataToGameAnalytics(const AdDTO& adDTO, const AdRevenueDTO& revenue);
    static void SendEcpmEventsToGameAnalytics(const AdDTO& adDTO, const AdRevenueDTO& revenue);
    static void SendCumulativeRevenueEventsToGameAnalytics(const AdDTO& adDTO, const AdRevenueDTO& revenue);
    static void SendAdDataToGameAnalytics(const AdDTO& adDTO);
    static void SendAdErrorDataToGameAnalytics(const AdDTO& adDTO, const AdErrorDTO& error);
    static void SendAdActionToGameAnalytics(AdAction action, const AdDTO& adDTO);

    /// A time span as "[d.]hh:mm:ss[.fffffff]", with a "-" in front when negative.
    static std::string TimeSpanText(std::chrono::system_clock::duration span);
};

} // namespace QuillmereGames::LumaraModule
