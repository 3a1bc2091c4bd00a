/*
 * Turns ad, revenue and error records into Adjust and Firebase events. Revenue takes the longest
 * path: ProcessAndSendRevenueData checks the record, reads the configuration once and runs the
 * steps in a fixed order, from the duplicate check over the ecpm, revenue and cumulative events to
 * the custom and impression-count ones. Two things carry over from one record to the next: the
 * last revenue record of each ad unit, kept here, and the cumulative revenue, kept by Lumara. Each
 * step looks its service up when it needs it and leaves out the send when there is none, so a
 * missing service does not stop the others.
 */
#include "Ads/LumaraUtility.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <optional>

#include <fmt/format.h>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/Lumara.h"
#include "Analytics/EventParameters.h"
#include "Analytics/Pellworth.h"
#include "Analytics/PellworthUtility.h"
#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Runtime/DateTimeUtility.h"
#include "Platform/Firebase/IFirebaseAnalytics.h"

namespace QuillmereGames::LumaraModule {

namespace {

using PellworthModule::EventParameters;
using PellworthModule::Pellworth;
using PellworthModule::PellworthUtility;
using Adjust = PellworthModule::Services::Adjust::IAdjustAnalyticsService;
using Firebase = PellworthModule::Services::Firebase::IFirebaseAnalyticsService;
using Names = Platform::Firebase::FirebaseAnalyticsNames;

/// The last revenue record of each ad unit, for the duplicate check.
std::map<std::string, RevenueDataContainer>& LastRevenues() {
    // Allocated once and never deleted, so it can still be used while other statics are destroyed.
    // The process reset only empties it, and the reference stays valid.
    static auto& table = *new std::map<std::string, RevenueDataContainer>;
    static const bool registered = [] {
        Engine::ProcessState::Register("LumaraUtility", [] { LastRevenues().clear(); });
        return true;
    }();
    (void)registered;
    return table;
}

std::shared_ptr<Logging::ILog> Log() {
    return Lumara::Instance().Logger();
}

std::string Text(std::string_view text) {
    return std::string(text);
}

/// Invariant lower case: only ASCII letters change.
std::string Lower(std::string text) {
    // Independent of the device's locale, so event names come out the same everywhere: "BANNER"
    // becomes "banner", and bytes outside A to Z pass through.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

/// The parameters every ad event starts with.
EventParameters AdParameters(const AdDTO& ad) {
    // Returns a fresh set each time, to which the callers add their own parameters.
    return EventParameters{{Text(Names::ParameterAdPlatform), ad.MediationSource},
                           {Text(Names::ParameterAdSource), ad.Source},
                           {Text(Names::ParameterAdUnitName), ad.Id},
                           {Text(Names::ParameterAdFormat), ad.Format}};
}

// Drops the fraction and clamps to the range, because casting a double that does not fit is
// undefined behaviour. 1234.9 gives 1234 and 3e9 gives 2147483647.
std::int32_t TruncatedToInt32(double value) {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up here
    // and yields the minimum.
    if (!(value > static_cast<double>(std::numeric_limits<std::int32_t>::min()))) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// --- the pipeline's steps ---

void ValidateRevenueData(const std::shared_ptr<AdDTO>& ad, const std::shared_ptr<AdRevenueDTO>& revenue) {
    // A failure in this check, or in the error event it sends, is logged and goes no further, so
    // the steps after it still run.
    try {
        RevenueDataContainer current{ad, revenue, DateTimeUtility::UtcNow()};
        auto& table = LastRevenues();
        // Only the record directly before this one is compared. For one ad unit, the amounts 0.01,
        // 0.02, 0.01 raise no duplicate, while 0.01 twice in a row does.
        if (const auto found = table.find(ad->Id); found != table.end()) {
            if (found->second.Equals(current)) {
                auto error = std::make_shared<AdErrorDTO>();
                error->OpType = AdOpError::RevenueDuplicate;
                // The reason joins the time between the two records and the amount; for records
                // 1.5 seconds apart it starts with "00:00:01.5000000|".
                error->Reason = LumaraUtility::TimeSpanText(current.TimeStamp - found->second.TimeStamp) + "|" +
                                Utilities::DoubleText(revenue->Revenue());
                // The duplicate is reported, not dropped: the rest of the pipeline handles the
                // record like any other.
                LumaraUtility::SendAdErrorData(ad, error);
            }
            // The old entry has to go first, since emplace leaves an existing key as it is and the
            // table would keep the older record.
            table.erase(found);
        }
        table.emplace(ad->Id, std::move(current));
    } catch (...) {
        Log()->Error(Engine::ExceptionMessage(std::current_exception()));
    }
}

void SendEcpmEventToAdjust(const LumaraConfig& config, const std::string& name, const AdRevenueDTO& revenue) {
    if (!config.SendEcpmEventsToAdjust) {
        Log()->Info(LumaraUtility::EcpmToAdjustOffLine);
        return;
    }
    if (auto* adjust = Pellworth::Service<Adjust>()) {
        // The amount sent is the revenue of this one impression; the ecpm only decided which event
        // name is used.
        adjust->SendECPMEvent(name, revenue.Revenue(), Text(LumaraUtility::Currency));
    }
    Log()->DebugFormat(LumaraUtility::EcpmToAdjustLine, name, revenue.Revenue());
}

void SendEcpmEventToFirebase(const LumaraConfig& config, const std::string& name, const AdRevenueDTO& revenue) {
    if (!config.SendEcpmEventsToFirebase) {
        Log()->Info(LumaraUtility::EcpmToFirebaseOffLine);
        return;
    }
    if (auto* firebase = Pellworth::Service<Firebase>()) {
        // The ecpm goes out as text in whole cents, so 1234.9 is sent as "1234".
        firebase->SendCustom(name, EventParameters{{Text(Names::ParameterCurrency), Text(LumaraUtility::Currency)},
                                                   {Text(Names::ParameterValue), revenue.Revenue()},
                                                   {"ecpm", std::to_string(TruncatedToInt32(revenue.Ecpm()))},
                                                   {"ecpm_cumulative", revenue.Revenue()}});
    }
    Log()->DebugFormat(LumaraUtility::EcpmToFirebaseLine, name, revenue.Revenue(), revenue.Ecpm());
}

// Sends an event for the highest ecpm threshold the record reached, or for every reached one when
// CumulativeEcpmEvents is on. With thresholds 5, 10 and 20 and an ecpm of 1250 cents, 12.5 dollars
// are compared: 20 is skipped and 10 is sent, then 5 as well in cumulative mode.
void ProcessAndSendEcpmEvents(const LumaraConfig& config, const AdRevenueDTO& revenue,
                              const std::vector<std::int32_t>* thresholds) {
    const auto log = Log();
    log->DebugFormat(LumaraUtility::RevenueInDollarsLine, revenue.Revenue());
    const double ecpmInDollar = revenue.Ecpm() / 100.0;
    // A value at or above the cap sends no threshold event at all. The return ends this step only;
    // the plain revenue and cumulative events still follow.
    if (ecpmInDollar >= static_cast<double>(config.MaxEcpmThreshold)) {
        log->WarnFormat(LumaraUtility::EcpmAboveCapLine, ecpmInDollar, config.MaxEcpmThreshold);
        return;
    }
    if (thresholds == nullptr || thresholds->empty()) {
        return;
    }
    std::vector<std::int32_t> highestFirst = *thresholds;
    // Works on a sorted copy, as the configured list may come in any order and the early return
    // below relies on the highest threshold coming first.
    std::stable_sort(highestFirst.begin(), highestFirst.end(), std::greater<>());
    for (const std::int32_t threshold : highestFirst) {
        const bool below = ecpmInDollar < static_cast<double>(threshold);
        log->DebugFormat(LumaraUtility::EcpmComparisonLine, ecpmInDollar, threshold, below);
        // An ecpm equal to the threshold counts as reached.
        if (static_cast<double>(threshold) > ecpmInDollar) {
            log->Debug(LumaraUtility::SkippingThresholdLine);
            continue;
        }
        const std::string name = PellworthUtility::GetECPMEventName(threshold);
        SendEcpmEventToAdjust(config, name, revenue);
        SendEcpmEventToFirebase(config, name, revenue);
        if (!config.CumulativeEcpmEvents) {
            return;
        }
    }
}

void SendRevenueDataToAdjust(const LumaraConfig& config, const AdDTO& ad, const AdRevenueDTO& revenue) {
    if (!config.SendAdRevenueEventsToAdjust) {
        Log()->Info(LumaraUtility::RevenueToAdjustOffLine);
        return;
    }
    if (auto* adjust = Pellworth::Service<Adjust>()) {
        // Adjust receives the ad's tag; the Firebase counterpart passes the format and the network
        // placement instead.
        adjust->SendAdRevenue(revenue.Revenue(), ad.Source, ad.Id, ad.Tag, ad.MediationSource,
                              Text(LumaraUtility::Currency));
    }
    Log()->DebugFormat(LumaraUtility::RevenueToAdjustLine, revenue.Revenue(), ad.Source, ad.Id, ad.Tag,
                       ad.MediationSource);
}

void SendRevenueDataToFirebase(const LumaraConfig& config, const AdDTO& ad, const AdRevenueDTO& revenue) {
    if (!config.SendAdRevenueEventsToFirebase) {
        Log()->Info(LumaraUtility::RevenueToFirebaseOffLine);
        return;
    }
    if (auto* firebase = Pellworth::Service<Firebase>()) {
        firebase->SendAdImpression(revenue.Revenue(), ad.Source, ad.Id, ad.Format, ad.MediationSource,
                                   Text(LumaraUtility::Currency),
                                   EventParameters{{"ad_network_placement", ad.NetworkPlacement}});
    }
    Log()->DebugFormat(LumaraUtility::RevenueToFirebaseLine, revenue.Revenue(), ad.Source, ad.Id, ad.Format,
                       ad.MediationSource);
}

// Adds the record to the running total and sends an event for each threshold, given in cents, that
// this addition crossed.
void ProcessAndSendCumulativeRevenueEvents(const LumaraConfig& config, const AdRevenueDTO& revenue,
                                           const std::vector<std::int32_t>* thresholds) {
    const auto log = Log();
    const double previous = Lumara::CumulativeRevenue();
    const double current = previous + revenue.Revenue();
    // Stored before the thresholds are looked at, so the total grows even when no list is
    // configured.
    Lumara::CumulativeRevenue(current);
    log->DebugFormat(LumaraUtility::CumulativeRevenueLine, current);
    if (thresholds == nullptr) {
        return;
    }
    for (const std::int32_t cents : *thresholds) {
        const double dollars = static_cast<double>(cents) / 100.0;
        // A threshold is crossed when it lies above the old total and at or below the new one. For
        // 100 cents, going from 0.98 to 1.01 dollars crosses 1.00; the next record starts from
        // 1.01 and does not cross it again. This relies on revenue never being negative, which
        // ProcessAndSendRevenueData checks first.
        const bool crossed = current >= dollars && dollars > previous;
        log->DebugFormat(LumaraUtility::CumulativeComparisonLine, current, dollars, previous, crossed);
        // Goes on instead of stopping, because one large record can cross several thresholds and
        // the list need not be sorted.
        if (!crossed) {
            continue;
        }
        log->DebugFormat(LumaraUtility::PassedThresholdLine, cents);
        const std::string name = PellworthUtility::GetCumulativeRevenueEventName(cents);
        // Each service has its own switch, so turning one off leaves the other's event in place.
        if (!config.SendCumulativeRevenueEventsToFirebase) {
            log->Info(LumaraUtility::CumulativeToFirebaseOffLine);
        } else {
            if (auto* firebase = Pellworth::Service<Firebase>()) {
                firebase->SendCustom(name,
                                     EventParameters{{Text(Names::ParameterCurrency), Text(LumaraUtility::Currency)},
                                                     {Text(Names::ParameterValue), current}});
            }
            log->DebugFormat(LumaraUtility::CumulativeToFirebaseLine, name, current);
        }
        if (!config.SendCumulativeRevenueEventsToAdjust) {
            log->Info(LumaraUtility::CumulativeToAdjustOffLine);
        } else {
            if (auto* adjust = Pellworth::Service<Adjust>()) {
                // Carries the new total, not this record's revenue.
                adjust->SendECPMEvent(name, current, Text(LumaraUtility::Currency));
                // A second event under its own name, derived from the same threshold and sent
                // without parameters.
                adjust->SendCustom(PellworthUtility::GetCumulativeRevenueCountEventName(cents), std::nullopt);
            }
            log->DebugFormat(LumaraUtility::CumulativeToAdjustLine, name, current);
        }
    }
}

// Sends the record once under each configured event name. No configuration flag is asked: a null
// or empty list is what turns this step off.
void SendCustomRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue,
                                     const std::vector<std::string>* events) {
    if (events == nullptr) {
        return;
    }
    auto* firebase = Pellworth::Service<Firebase>();
    for (const std::string& name : *events) {
        if (firebase == nullptr) {
            return;
        }
        EventParameters parameters{{Text(Names::ParameterAdPlatform), ad.MediationSource},
                                   {Text(Names::ParameterAdSource), ad.Source},
                                   {Text(Names::ParameterAdUnitName), ad.Id},
                                   {Text(Names::ParameterAdFormat), ad.Format},
                                   {Text(Names::ParameterValue), revenue.Revenue()},
                                   {Text(Names::ParameterCurrency), Text(LumaraUtility::Currency)},
                                   {"ad_tag", ad.Tag},
                                   {"ad_network_placement", ad.NetworkPlacement}};
        firebase->SendCustom(name, parameters);
    }
}

// Sends an event when the number of interstitial and rewarded impressions together hits a
// configured milestone. It only reads the two counters and does not raise them.
void ProcessAndSendImpressionCountEvents(const LumaraConfig& config) {
    if (config.AdImpressionCountEventThresholds.empty()) {
        return;
    }
    // Both counters are widened before the addition, so that their sum cannot overflow 32 bits.
    const std::int64_t count = static_cast<std::int64_t>(Lumara::InterstitialImpressionCount()) +
                               static_cast<std::int64_t>(Lumara::RewardedImpressionCount());
    for (const std::int32_t threshold : config.AdImpressionCountEventThresholds) {
        // Tests for equality, not for "at least": 6 interstitials and 4 rewarded videos meet a
        // threshold of 10, and a count of 11 no longer does. A count that jumped over a threshold
        // would not send its event.
        if (threshold != count) {
            continue;
        }
        const std::string name = PellworthUtility::GetAdImpressionCountEventName(threshold);
        if (auto* firebase = Pellworth::Service<Firebase>()) {
            firebase->SendCustom(name, std::nullopt);
        }
        if (auto* adjust = Pellworth::Service<Adjust>()) {
            adjust->SendCustom(name, std::nullopt);
        }
    }
}

} // namespace

// Two records match when ad unit, format, source and the exact revenue agree. The time stamp is
// left out, as it serves only to report the gap. A container lacking either record on either side
// matches nothing.
bool RevenueDataContainer::Equals(const RevenueDataContainer& other) const {
    if (!other.adDTO || !other.revenueDTO || !adDTO || !revenueDTO) {
        return false;
    }
    return adDTO->Id == other.adDTO->Id && adDTO->Format == other.adDTO->Format &&
           adDTO->Source == other.adDTO->Source && revenueDTO->Revenue() == other.revenueDTO->Revenue();
}

// Applies the same conditions under which ProcessAndSendRevenueData refuses a record: both records
// present and a finite revenue that is not negative. Zero is accepted.
bool LumaraUtility::AcceptsRevenueData(const std::shared_ptr<AdDTO>& adDTO,
                                       const std::shared_ptr<AdRevenueDTO>& revenue) {
    return adDTO && revenue && std::isfinite(revenue->Revenue()) && revenue->Revenue() >= 0.0;
}

// Returns false when nothing was processed: a record missing, the revenue invalid or no
// configuration. True means that the steps ran, not that a service received an event.
bool LumaraUtility::ProcessAndSendRevenueData(AdFormatType sender, const std::shared_ptr<AdDTO>& adDTO,
                                              const std::shared_ptr<AdRevenueDTO>& revenue,
                                              const std::vector<std::int32_t>* ecpmThresholds,
                                              const std::vector<std::int32_t>* cumulativeRevenueThresholds,
                                              const std::vector<std::string>* customRevenueEvents) {
    if (!adDTO || !revenue) {
        Log()->ErrorFormat(MissingRecordLine, "ProcessAndSendRevenueData");
        return false;
    }
    // One NaN in the cumulative revenue would keep every later threshold from being crossed.
    if (!std::isfinite(revenue->Revenue()) || revenue->Revenue() < 0.0) {
        Log()->ErrorFormat(InvalidRevenueLine, revenue->Revenue());
        return false;
    }
    // Read once and handed to the steps that need it. Without it the method leaves before the
    // cumulative total or the duplicate table is touched.
    const auto config = Lumara::Config();
    if (config == nullptr) {
        return false;
    }
    ValidateRevenueData(adDTO, revenue);
    ProcessAndSendEcpmEvents(*config, *revenue, ecpmThresholds);
    SendEcpmEventsToGameAnalytics(*adDTO, *revenue);
    SendRevenueDataToAdjust(*config, *adDTO, *revenue);
    SendRevenueDataToFirebase(*config, *adDTO, *revenue);
    SendRevenueDataToGameAnalytics(*adDTO, *revenue);
    ProcessAndSendCumulativeRevenueEvents(*config, *revenue, cumulativeRevenueThresholds);
    SendCumulativeRevenueEventsToGameAnalytics(*adDTO, *revenue);
    SendCustomRevenueDataToFirebase(*adDTO, *revenue, customRevenueEvents);
    // Banner, app-open and MREC records leave the count as it is and would repeat its milestone.
    if (CountsTowardImpressionMilestones(sender)) {
        ProcessAndSendImpressionCountEvents(*config);
    }
    return true;
}

// Reports a loaded ad. The event name is the lower-cased format followed by LoadedEventSuffix, so
// each format gets its own event.
void LumaraUtility::SendAdData(const std::shared_ptr<AdDTO>& adDTO) {
    if (!adDTO) {
        Log()->ErrorFormat(MissingRecordLine, "SendAdData");
        return;
    }
    if (auto* firebase = Pellworth::Service<Firebase>()) {
        EventParameters parameters = AdParameters(*adDTO);
        parameters.Set("ad_tag", adDTO->Tag);
        parameters.Set("ad_loading_duration", adDTO->LoadingDuration());
        parameters.Set("ad_waterfall_latency", adDTO->WaterfallLatency);
        firebase->SendCustom(Lower(adDTO->Format) + std::string(LoadedEventSuffix), parameters);
    }
    Log()->Info(AdDataSentLine);
    SendAdDataToGameAnalytics(*adDTO);
}

// Reports a failed ad operation. The duplicate check in the revenue pipeline uses it as well, with
// RevenueDuplicate as the type.
void LumaraUtility::SendAdErrorData(const std::shared_ptr<AdDTO>& adDTO, const std::shared_ptr<AdErrorDTO>& error) {
    if (!adDTO || !error) {
        Log()->ErrorFormat(MissingRecordLine, "SendAdErrorData");
        return;
    }
    if (auto* firebase = Pellworth::Service<Firebase>()) {
        EventParameters parameters = AdParameters(*adDTO);
        parameters.Set("ad_tag", adDTO->Tag);
        parameters.Set("ad_error_type", Utilities::EnumName(error->OpType));
        // The reason is optional; a missing one is sent as empty text, so the parameter is present
        // in every error event.
        parameters.Set("ad_error_reason", error->Reason.value_or(std::string()));
        firebase->SendCustom(std::string(ErrorEventName), parameters);
    }
    SendAdErrorDataToGameAnalytics(*adDTO, *error);
}

void LumaraUtility::SendAdAction(AdAction action, const std::shared_ptr<AdDTO>& adDTO) {
    if (!adDTO) {
        Log()->ErrorFormat(MissingRecordLine, "SendAdAction");
        return;
    }
    if (auto* firebase = Pellworth::Service<Firebase>()) {
        EventParameters parameters = AdParameters(*adDTO);
        parameters.Set("ad_tag", adDTO->Tag);
        // The action becomes part of the event name, in lower case, and is not repeated as a
        // parameter.
        firebase->SendCustom(std::string(ActionEventPrefix) + Lower(Utilities::EnumName(action)), parameters);
    }
    SendAdActionToGameAnalytics(action, *adDTO);
}

// Checks a single threshold for callers that bring their own event name. Unlike the pipeline it
// applies no MaxEcpmThreshold cap. Reaching the threshold exactly is enough, and
// SendEcpmEventsToAdjust still has to be on.
void LumaraUtility::CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                                const std::string& eventName) {
    const auto config = Lumara::Config();
    if (config != nullptr && revenue.EcpmInDollar() >= static_cast<double>(threshold)) {
        SendEcpmEventToAdjust(*config, eventName, revenue);
    }
}

// Works like the Adjust check above, with the event governed by SendEcpmEventsToFirebase.
void LumaraUtility::CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, std::int32_t threshold,
                                                  const std::string& eventName) {
    const auto config = Lumara::Config();
    if (config != nullptr && revenue.EcpmInDollar() >= static_cast<double>(threshold)) {
        SendEcpmEventToFirebase(*config, eventName, revenue);
    }
}

// This game sends nothing to GameAnalytics.
void LumaraUtility::CheckAndSendEcpmGameAnalyticsEvent(const AdRevenueDTO&, std::int32_t, const std::string&) {}
// The pipeline and the three Send methods call these at fixed places, so a body added here takes
// effect without changing the callers.
void LumaraUtility::SendRevenueDataToGameAnalytics(const AdDTO&, const AdRevenueDTO&) {}
void LumaraUtility::SendEcpmEventsToGameAnalytics(const AdDTO&, const AdRevenueDTO&) {}
void LumaraUtility::SendCumulativeRevenueEventsToGameAnalytics(const AdDTO&, const AdRevenueDTO&) {}
void LumaraUtility::SendAdDataToGameAnalytics(const AdDTO&) {}
void LumaraUtility::SendAdErrorDataToGameAnalytics(const AdDTO&, const AdErrorDTO&) {}
void LumaraUtility::SendAdActionToGameAnalytics(AdAction, const AdDTO&) {}

// Writes a span as [-][days.]hh:mm:ss[.fffffff], leaving out the days and the fraction when they
// are zero. 90061.5 seconds become "1.01:01:01.5000000".
std::string LumaraUtility::TimeSpanText(std::chrono::system_clock::duration span) {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    // Counts in units of 100 nanoseconds; anything finer is cut off toward zero.
    std::int64_t ticks = std::chrono::duration_cast<Ticks>(span).count();
    std::string sign;
    if (ticks < 0) {
        sign = "-";
        // The smallest 64-bit value has no positive counterpart and negating it would overflow, so
        // the largest value stands in, one tick short. From here on the number is not negative and
        // the remainders below are not either.
        ticks = ticks == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -ticks;
    }
    constexpr std::int64_t TicksPerSecond = 10000000;
    const std::int64_t fraction = ticks % TicksPerSecond;
    const std::int64_t seconds = ticks / TicksPerSecond;
    const std::int64_t days = seconds / 86400;
    std::string text = sign;
    if (days > 0) {
        text += fmt::format("{}.", days);
    }
    // Hours wrap at 24 because whole days were already written in front.
    text += fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    if (fraction > 0) {
        // Padded to seven digits so that the place value survives: 5 ticks read ".0000005".
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

} // namespace QuillmereGames::LumaraModule
