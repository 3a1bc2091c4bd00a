/*
 * Builds event names from configured tags and looks up what the events table says about a name.
 * The name builders join a tag, a number or product part and sometimes a suffix; the lookups go
 * through Entry, which copies the table's entry out. Both read the configuration through
 * CurrentConfig at each call, so nothing is cached here and a name can change when the
 * configuration does. Without an asset the default tags apply and the events table is empty.
 */
#include "Analytics/PellworthUtility.h"

#include <memory>

#include "Analytics/Pellworth.h"
#include "Analytics/PellworthConfig.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::PellworthModule {

namespace {

// The configuration of the moment; the defaults of a new configuration while there is no asset.
std::shared_ptr<const PellworthConfig> CurrentConfig() {
    if (auto config = Pellworth::Config()) {
        return config;
    }
    // Allocated once and never freed, so that names can still be built while other static objects
    // are being destroyed at exit.
    static const auto& defaults = *new std::shared_ptr<const PellworthConfig>(std::make_shared<PellworthConfig>());
    return defaults;
}

template <class I>
std::string Number(I value, const std::string& formatter) {
    return Utilities::FormatArg(value).Text(formatter);
}

template <class I>
std::string LevelEventName(I level, std::string_view eventType) {
    // One pointer is held for both reads, so that the tag and the formatter come from the same
    // configuration and it stays alive meanwhile. With the tag "level", a number written as "12"
    // and the type "start", the name is "level12_start".
    const auto config = CurrentConfig();
    return config->DefaultLevelEventTag + Number(level, config->DefaultLevelEventFormatter) + "_" +
           std::string(eventType);
}

std::string_view LastPart(std::string_view productId) {
    // "shop.pack.gems" has its last dot at index 9, so the part from index 10, "gems", is
    // returned. An id without a dot comes back whole, and one ending in a dot gives an empty part.
    // The result is a view into the argument and must not outlive it.
    const auto dot = productId.rfind('.');
    return dot == std::string_view::npos ? productId : productId.substr(dot + 1);
}

// The entry of a configured event; none for an empty name, a missing one or one authored as null.
std::optional<Models::AnalyticsEvent> Entry(std::string_view eventName) {
    if (eventName.empty()) {
        return std::nullopt;
    }
    const auto config = CurrentConfig();
    const auto found = config->events.find(std::string(eventName));
    // A missing name and one authored as null both come out as no value, so callers cannot tell
    // them apart.
    return found != config->events.end() ? found->second : std::nullopt;
}

} // namespace

std::string PellworthUtility::GetLevelEventName(std::int32_t level, std::string_view eventType) {
    return LevelEventName(level, eventType);
}

std::string PellworthUtility::GetLevelEventName(std::uint32_t level, std::string_view eventType) {
    return LevelEventName(level, eventType);
}

std::string PellworthUtility::GetLevelEventName(std::int64_t level, std::string_view eventType) {
    return LevelEventName(level, eventType);
}

std::string PellworthUtility::GetLevelEventName(std::uint64_t level, std::string_view eventType) {
    return LevelEventName(level, eventType);
}

std::string PellworthUtility::GetIapEventName(std::string_view productId) {
    return CurrentConfig()->DefaultIAPEventTag + std::string(LastPart(productId));
}

std::string PellworthUtility::GetIapEventName(std::string_view productId, std::string_view failReason) {
    // Adds the reason to the plain name: with the tag "iap_", "shop.pack.gems" and "cancelled"
    // give "iap_gems_cancelled".
    return GetIapEventName(productId) + "_" + std::string(failReason);
}

std::string PellworthUtility::GetECPMEventName(std::int32_t ecpm) {
    const auto config = CurrentConfig();
    return config->DefaultECPMEventTag + Number(ecpm, config->DefaultECPMEventFormatter);
}

std::string PellworthUtility::GetCumulativeRevenueEventName(std::int32_t revenueInCents) {
    const auto config = CurrentConfig();
    return config->DefaultCumulativeRevenueEventTag +
           Number(revenueInCents, config->DefaultCumulativeRevenueEventFormatter);
}

std::string PellworthUtility::GetCumulativeRevenueCountEventName(std::int32_t revenueInCents) {
    const auto config = CurrentConfig();
    return config->DefaultCumulativeRevenueCountEventTag +
           Number(revenueInCents, config->DefaultCumulativeRevenueCountEventFormatter);
}

std::string PellworthUtility::GetAdImpressionCountEventName(std::int32_t impressionCountThreshold) {
    // Uses no formatter, unlike the other numbered names: with the tag "adimpsx", a threshold of
    // 20 gives "adimpsx20".
    return CurrentConfig()->DefaultAdImpressionEventTag + std::to_string(impressionCountThreshold);
}

std::optional<std::string> PellworthUtility::TokenOf(std::string_view eventName, bool adjust) {
    if (eventName.empty()) {
        return std::nullopt;
    }
    if (const auto entry = Entry(eventName)) {
        return adjust ? entry->adjustToken() : entry->token;
    }
    Logging::LogManager::GetLogger(Pellworth::ClassName)->WarnFormat(TokenNotFoundLine, eventName);
    // An event without an entry is its own token, so callers still get a name to send; only an
    // empty name gives no value at this level, and it does so without a warning.
    return std::string(eventName);
}

bool PellworthUtility::IsConversionEvent(std::string_view eventName) {
    const auto entry = Entry(eventName);
    return entry && entry->isConversionEvent;
}

std::int32_t PellworthUtility::ConversionValue(std::string_view eventName) {
    const auto entry = Entry(eventName);
    // Does not look at isConversionEvent, so 0 can mean either no entry or an entry whose value is
    // 0.
    return entry ? entry->conversionValue : 0;
}

bool PellworthUtility::TryGetConversionValue(std::string_view eventName, std::int32_t& conversionValue) {
    if (eventName.empty()) {
        conversionValue = 0;
        return false;
    }
    // The value is written even when the result is false: an entry with value 5 that is not a
    // conversion event yields 5 and false. Callers must test the result, not the number.
    conversionValue = ConversionValue(eventName);
    return IsConversionEvent(eventName);
}

} // namespace QuillmereGames::PellworthModule
