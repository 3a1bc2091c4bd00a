#pragma once
// The names of the analytics module's event families, built from the tags and formatters of
// PellworthConfig as they are at the moment of the call (so remote values apply to every later
// name), and the lookup of the token a back-end sends for an event name. The same names are the
// keys of the configured events table. With the shipped defaults:
//
//     GetLevelEventName(12, "start")                        "level12_start"
//     GetIapEventName("com.fernhollow.longshot.noads")      "iap_noads"
//     GetECPMEventName(50)                                  "ecpmGreaterThan50"
//     GetAdImpressionCountEventName(10)                     "adimpsx10"
//
// A formatter is a numeric format (Utilities::Format's D<n>, N<n>, "000", ...) applied to the
// number; the empty formatter writes its plain decimal digits with a leading "-" when negative.
// Without the configuration asset the defaults of a new configuration apply. Main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Analytics/Services/Adjust/IAdjustAnalyticsService.h"

namespace QuillmereGames::PellworthModule {

class PellworthConfig;

class PellworthUtility {
public:
    /// The warning of an event missing from the table: the name, twice.
    static constexpr std::string_view TokenNotFoundLine =
        "Event {0} not found in Pellworth.Config.events. Returning {0}.";

    /// DefaultLevelEventTag + the level (DefaultLevelEventFormatter) + "_" + eventType.
    static std::string GetLevelEventName(std::int32_t level, std::string_view eventType);
    static std::string GetLevelEventName(std::uint32_t level, std::string_view eventType);
    static std::string GetLevelEventName(std::int64_t level, std::string_view eventType);
    static std::string GetLevelEventName(std::uint64_t level, std::string_view eventType);
    /// DefaultIAPEventTag + the part of the id after its last "." (the whole id without one).
    static std::string GetIapEventName(std::string_view productId);
    /// The same + "_" + failReason.
    static std::string GetIapEventName(std::string_view productId, std::string_view failReason);
    static std::string GetECPMEventName(std::int32_t ecpm);
    static std::string GetCumulativeRevenueEventName(std::int32_t revenueInCents);
    /// `revenueInCents` is the count threshold.
    static std::string GetCumulativeRevenueCountEventName(std::int32_t revenueInCents);
    /// DefaultAdImpressionEventTag + the threshold in plain decimal digits.
    static std::string GetAdImpressionCountEventName(std::int32_t impressionCountThreshold);

    /// The token back-end T sends for the event: none for an empty name; for a configured event
    /// the entry's Adjust token (for the running platform) when T is exactly the Adjust
    /// interface, its token for any other T, as stored even when empty; for a name missing from
    /// the table the name itself, after the warning TokenNotFoundLine on the logger "Pellworth".
    template <class T>
    static std::optional<std::string> GetToken(std::string_view eventName) {
        return TokenOf(eventName, std::is_same_v<T, Services::Adjust::IAdjustAnalyticsService>);
    }

    /// True for a non-empty name that the table holds with isConversionEvent set.
    static bool IsConversionEvent(std::string_view eventName);
    /// The entry's conversionValue; 0 for an empty name or one the table does not hold.
    static std::int32_t ConversionValue(std::string_view eventName);
    /// Empty name: conversionValue 0 and false. Otherwise ConversionValue and IsConversionEvent.
    static bool TryGetConversionValue(std::string_view eventName, std::int32_t& conversionValue);

private:
    static std::optional<std::string> TokenOf(std::string_view eventName, bool adjust);
};

} // namespace QuillmereGames::PellworthModule
