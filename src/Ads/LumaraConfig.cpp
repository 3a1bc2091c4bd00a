/*
 * Fills the ad configuration from its JSON asset, lists which fields remote configuration may set,
 * and checks the configured thresholds against the analytics events. Reading is table-driven:
 * from_json walks one table per value kind, each row pairing a JSON key with the member it fills.
 * The remote list is kept separately, so a new field needs a row in each place it should be read
 * from. The validators funnel into ValidateEvents, which turns thresholds into event names and
 * reports the ones analytics does not hold. They change nothing in the configuration and answer
 * through a bool, a message and a severity.
 */
#include "Ads/LumaraConfig.h"

#include <nlohmann/json.hpp>

#include "Analytics/Pellworth.h"
#include "Analytics/PellworthUtility.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Purchases/Inventory/ItemReference.h"

namespace QuillmereGames::LumaraModule {

namespace {

using namespace ConfigValues;
using C = LumaraConfig;
using Json = nlohmann::json;

constexpr std::string_view Owner = LumaraConfig::ClassName;

// One row of a field table. The pointer to member lets a single loop fill many fields of type T,
// so T decides which table a field belongs in. The name serves both as the JSON key and as the
// start of the error text, so renaming it changes which key of the asset is read.
template <class T>
struct Member {
    const char* name;
    T C::*field;
};

// The asset's fields by kind, each under its own name ("Enabled" is read with the shared fields).
constexpr Member<bool> Switches[] = {
    {"AutoLoadBannerAfterInit", &C::AutoLoadBannerAfterInit},
    {"AutoShowBannerAfterLoad", &C::AutoShowBannerAfterLoad},
    {"AutoLoadInterstitialAfterInit", &C::AutoLoadInterstitialAfterInit},
    {"AutoLoadInterstitialAfterClose", &C::AutoLoadInterstitialAfterClose},
    {"AutoLoadRewardedVideoAfterInit", &C::AutoLoadRewardedVideoAfterInit},
    {"AutoLoadRewardedVideoAfterClose", &C::AutoLoadRewardedVideoAfterClose},
    {"AutoLoadAppOpenAfterInit", &C::AutoLoadAppOpenAfterInit},
    {"AutoLoadAppOpenAfterClose", &C::AutoLoadAppOpenAfterClose},
    {"AutoLoadMrecAfterInit", &C::AutoLoadMrecAfterInit},
    {"FullscreenAdWrapperEnabled", &C::FullscreenAdWrapperEnabled},
    {"CumulativeEcpmEvents", &C::CumulativeEcpmEvents},
    {"SendEcpmEventsToAdjust", &C::SendEcpmEventsToAdjust},
    {"SendAdRevenueEventsToAdjust", &C::SendAdRevenueEventsToAdjust},
    {"SendCumulativeRevenueEventsToAdjust", &C::SendCumulativeRevenueEventsToAdjust},
    {"SendEcpmEventsToFirebase", &C::SendEcpmEventsToFirebase},
    {"SendAdRevenueEventsToFirebase", &C::SendAdRevenueEventsToFirebase},
    {"SendCumulativeRevenueEventsToFirebase", &C::SendCumulativeRevenueEventsToFirebase},
    {"OpenMediationDebuggerOnTestDevices", &C::OpenMediationDebuggerOnTestDevices},
};

// The tables set no range beyond 32 bits, so the code that uses a number has to handle zero and
// negative values. The ad module, for one, treats a RewardedVideoInterstitialCap of 0 or below as
// no cap.
constexpr Member<std::int32_t> Numbers[] = {
    {"FirstInterstitialShowCap", &C::FirstInterstitialShowCap},
    {"RewardedVideoInterstitialCap", &C::RewardedVideoInterstitialCap},
    {"InterstitialShowCap", &C::InterstitialShowCap},
    {"FirstAppOpenShowCap", &C::FirstAppOpenShowCap},
    {"AppOpenShowCap", &C::AppOpenShowCap},
    {"FullscreenAdWrapperIntersBeforeForcedRewarded", &C::FullscreenAdWrapperIntersBeforeForcedRewarded},
    {"MaxEcpmThreshold", &C::MaxEcpmThreshold},
};

// Each threshold here is a whole number that the validators turn into an event name. A cumulative
// revenue list stands for two families of names, revenue and revenue count, so adding one number
// to it calls for two events in analytics.
constexpr Member<std::vector<std::int32_t>> Thresholds[] = {
    {"BannerEcpmEventThresholds", &C::BannerEcpmEventThresholds},
    {"BannerCumulativeRevenueEventThresholds", &C::BannerCumulativeRevenueEventThresholds},
    {"InterstitialEcpmEventThresholds", &C::InterstitialEcpmEventThresholds},
    {"InterstitialCumulativeRevenueEventThresholds", &C::InterstitialCumulativeRevenueEventThresholds},
    {"RewardedVideoEcpmEventThresholds", &C::RewardedVideoEcpmEventThresholds},
    {"RewardedVideoCumulativeRevenueEventThresholds", &C::RewardedVideoCumulativeRevenueEventThresholds},
    {"AppOpenEcpmEventThresholds", &C::AppOpenEcpmEventThresholds},
    {"AppOpenCumulativeRevenueEventThresholds", &C::AppOpenCumulativeRevenueEventThresholds},
    {"MrecEcpmEventThresholds", &C::MrecEcpmEventThresholds},
    {"MrecCumulativeRevenueEventThresholds", &C::MrecCumulativeRevenueEventThresholds},
    {"AdImpressionCountEventThresholds", &C::AdImpressionCountEventThresholds},
};

// TestDeviceIds is the one list here that also has a remote row. Its entries are compared with the
// device's advertising id character for character, so case and stray spaces count.
constexpr Member<std::vector<std::string>> Texts[] = {
    {"CustomBannerRevenueEventsToFirebase", &C::CustomBannerRevenueEventsToFirebase},
    {"CustomInterstitialRevenueEventsToFirebase", &C::CustomInterstitialRevenueEventsToFirebase},
    {"CustomRewardedVideoRevenueEventsToFirebase", &C::CustomRewardedVideoRevenueEventsToFirebase},
    {"CustomAppOpenRevenueEventsToFirebase", &C::CustomAppOpenRevenueEventsToFirebase},
    {"CustomMrecRevenueEventsToFirebase", &C::CustomMrecRevenueEventsToFirebase},
    {"TestDeviceIds", &C::TestDeviceIds},
};

// This and the three functions below give the name builders the one plain signature that
// ValidateEvents takes as a function pointer. The names come from PellworthUtility, so the naming
// pattern is not repeated here.
std::string EcpmName(std::int32_t threshold) {
    return PellworthModule::PellworthUtility::GetECPMEventName(threshold);
}
std::string CumulativeRevenueName(std::int32_t threshold) {
    return PellworthModule::PellworthUtility::GetCumulativeRevenueEventName(threshold);
}
std::string CumulativeRevenueCountName(std::int32_t threshold) {
    return PellworthModule::PellworthUtility::GetCumulativeRevenueCountEventName(threshold);
}
std::string AdImpressionCountName(std::int32_t threshold) {
    return PellworthModule::PellworthUtility::GetAdImpressionCountEventName(threshold);
}

} // namespace

// Both outputs are reset first, so text from an earlier call with the same variables cannot
// survive a success. Only a null item is refused; whether the inventory knows the item is not
// looked up.
bool LumaraConfig::ValidateNoAds(const std::shared_ptr<TuckeryModule::Item>& item, std::string& message,
                                 ValidationSeverity& severity) {
    message.clear();
    severity = ValidationSeverity::None;
    if (item) {
        return true;
    }
    message = std::string(NoAdsItemNullMessage);
    severity = ValidationSeverity::Error;
    return false;
}

// Shared by all the threshold checks. The family text goes into the empty-list message and also
// picks the severity at the end, so it is more than a label. The outputs are always overwritten,
// never appended to.
bool LumaraConfig::ValidateEvents(const std::vector<std::int32_t>* thresholds, std::string (*eventName)(std::int32_t),
                                  std::string_view family, std::string& message, ValidationSeverity& severity) {
    message.clear();
    severity = ValidationSeverity::None;
    // Null and empty are treated alike. This is a Warning, yet the result is still false, so a
    // caller that looks only at the bool sees a failure.
    if (thresholds == nullptr || thresholds->empty()) {
        message = std::string(EmptyListPrefix) + std::string(family) + std::string(EmptyListSuffix);
        severity = ValidationSeverity::Warning;
        return false;
    }
    // Without an analytics configuration every name counts as missing: a list of two thresholds
    // then reports both names instead of passing unchecked.
    const auto analytics = PellworthModule::Pellworth::Config();
    std::string missing;
    // The loop goes on after the first miss, so one run reports every missing event. A threshold
    // listed twice is reported twice.
    for (const std::int32_t threshold : *thresholds) {
        const std::string name = eventName(threshold);
        if (analytics != nullptr && analytics->events.contains(name)) {
            continue;
        }
        // The line break goes in front of each name but the first, so two missing names A and B
        // give A, a break and B, with no break left at the end.
        missing += missing.empty() ? name : "\n" + name;
    }
    if (missing.empty()) {
        return true;
    }
    message = std::string(MissingEventsPrefix) + missing;
    // The comparison is by text, not by address. Missing revenue count events are only a Warning,
    // while the other families give an Error.
    severity = family == EventLabels::CumulativeRevenueCount ? ValidationSeverity::Warning : ValidationSeverity::Error;
    return false;
}

bool LumaraConfig::ValidateEcpmEvents(const std::vector<std::int32_t>* thresholds, std::string& message,
                                      ValidationSeverity& severity) {
    return ValidateEvents(thresholds, &EcpmName, EventLabels::Ecpm, message, severity);
}

bool LumaraConfig::ValidateCumulativeRevenueEvents(const std::vector<std::int32_t>* thresholds, std::string& message,
                                                   ValidationSeverity& severity) {
    // Each check writes to its own locals because ValidateEvents clears its outputs on entry;
    // sharing them would let the second check wipe the first one's findings.
    std::string revenueMessage;
    ValidationSeverity revenueSeverity = ValidationSeverity::None;
    const bool revenueValid = ValidateEvents(thresholds, &CumulativeRevenueName, EventLabels::CumulativeRevenue,
                                             revenueMessage, revenueSeverity);
    std::string countMessage;
    ValidationSeverity countSeverity = ValidationSeverity::None;
    // Runs even when the revenue check has failed, so both families are reported together. A null
    // or empty list fails both checks, and the message then holds one empty-list text for each
    // family.
    const bool countValid = ValidateEvents(thresholds, &CumulativeRevenueCountName, EventLabels::CumulativeRevenueCount,
                                           countMessage, countSeverity);
    message.clear();
    severity = ValidationSeverity::None;
    if (revenueValid && countValid) {
        return true;
    }
    message = revenueMessage + "\n\n" + countMessage;
    severity = countValid ? revenueSeverity : countSeverity;
    return false;
}

// The same thresholds are not expected to be optional: a null or empty list gives false with a
// Warning here too.
bool LumaraConfig::ValidateAdImpressionCountEventThresholds(const std::vector<std::int32_t>* thresholds,
                                                            std::string& message, ValidationSeverity& severity) {
    return ValidateEvents(thresholds, &AdImpressionCountName, AdImpressionCountLabel, message, severity);
}

// Each row gives the asset's field name, the remote key, the parser, the member and the converter.
// The remote key is the field name with a small first letter, except for Enabled, which is
// "adsEnabled", and TestDeviceIds, which is "adsTestDevices". The latter is also the only row with
// Parser::JSON, since its value is a list. NoAdsItem, the threshold lists, the custom revenue
// event lists, CumulativeEcpmEvents and MaxEcpmThreshold have no row.
const RemoteFields<LumaraConfig>& LumaraConfig::RemoteSettings() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later calls share the same list.
    static const RemoteFields<LumaraConfig> fields{
        MakeRemoteField("Enabled", "adsEnabled", Parser::None, &C::enabled, AsBool),
        MakeRemoteField("AutoLoadBannerAfterInit", "autoLoadBannerAfterInit", Parser::None, &C::AutoLoadBannerAfterInit,
                        AsBool),
        MakeRemoteField("AutoShowBannerAfterLoad", "autoShowBannerAfterLoad", Parser::None, &C::AutoShowBannerAfterLoad,
                        AsBool),
        MakeRemoteField("AutoLoadInterstitialAfterInit", "autoLoadInterstitialAfterInit", Parser::None,
                        &C::AutoLoadInterstitialAfterInit, AsBool),
        MakeRemoteField("AutoLoadInterstitialAfterClose", "autoLoadInterstitialAfterClose", Parser::None,
                        &C::AutoLoadInterstitialAfterClose, AsBool),
        MakeRemoteField("FirstInterstitialShowCap", "firstInterstitialShowCap", Parser::None,
                        &C::FirstInterstitialShowCap, AsInt32),
        MakeRemoteField("RewardedVideoInterstitialCap", "rewardedVideoInterstitialCap", Parser::None,
                        &C::RewardedVideoInterstitialCap, AsInt32),
        MakeRemoteField("InterstitialShowCap", "interstitialShowCap", Parser::None, &C::InterstitialShowCap, AsInt32),
        MakeRemoteField("AutoLoadRewardedVideoAfterInit", "autoLoadRewardedVideoAfterInit", Parser::None,
                        &C::AutoLoadRewardedVideoAfterInit, AsBool),
        MakeRemoteField("AutoLoadRewardedVideoAfterClose", "autoLoadRewardedVideoAfterClose", Parser::None,
                        &C::AutoLoadRewardedVideoAfterClose, AsBool),
        MakeRemoteField("AutoLoadAppOpenAfterInit", "autoLoadAppOpenAfterInit", Parser::None,
                        &C::AutoLoadAppOpenAfterInit, AsBool),
        MakeRemoteField("AutoLoadAppOpenAfterClose", "autoLoadAppOpenAfterClose", Parser::None,
                        &C::AutoLoadAppOpenAfterClose, AsBool),
        MakeRemoteField("FirstAppOpenShowCap", "firstAppOpenShowCap", Parser::None, &C::FirstAppOpenShowCap, AsInt32),
        MakeRemoteField("AppOpenShowCap", "appOpenShowCap", Parser::None, &C::AppOpenShowCap, AsInt32),
        MakeRemoteField("AutoLoadMrecAfterInit", "autoLoadMrecAfterInit", Parser::None, &C::AutoLoadMrecAfterInit,
                        AsBool),
        MakeRemoteField("FullscreenAdWrapperEnabled", "fullscreenAdWrapperEnabled", Parser::None,
                        &C::FullscreenAdWrapperEnabled, AsBool),
        MakeRemoteField("FullscreenAdWrapperIntersBeforeForcedRewarded",
                        "fullscreenAdWrapperIntersBeforeForcedRewarded", Parser::None,
                        &C::FullscreenAdWrapperIntersBeforeForcedRewarded, AsInt32),
        MakeRemoteField("SendEcpmEventsToAdjust", "sendEcpmEventsToAdjust", Parser::None, &C::SendEcpmEventsToAdjust,
                        AsBool),
        MakeRemoteField("SendAdRevenueEventsToAdjust", "sendAdRevenueEventsToAdjust", Parser::None,
                        &C::SendAdRevenueEventsToAdjust, AsBool),
        MakeRemoteField("SendCumulativeRevenueEventsToAdjust", "sendCumulativeRevenueEventsToAdjust", Parser::None,
                        &C::SendCumulativeRevenueEventsToAdjust, AsBool),
        MakeRemoteField("SendEcpmEventsToFirebase", "sendEcpmEventsToFirebase", Parser::None,
                        &C::SendEcpmEventsToFirebase, AsBool),
        MakeRemoteField("SendAdRevenueEventsToFirebase", "sendAdRevenueEventsToFirebase", Parser::None,
                        &C::SendAdRevenueEventsToFirebase, AsBool),
        MakeRemoteField("SendCumulativeRevenueEventsToFirebase", "sendCumulativeRevenueEventsToFirebase", Parser::None,
                        &C::SendCumulativeRevenueEventsToFirebase, AsBool),
        MakeRemoteField("OpenMediationDebuggerOnTestDevices", "openMediationDebuggerOnTestDevices", Parser::None,
                        &C::OpenMediationDebuggerOnTestDevices, AsBool),
        MakeRemoteField("TestDeviceIds", "adsTestDevices", Parser::JSON, &C::TestDeviceIds, AsStrings),
    };
    return fields;
}

// nlohmann::json finds this function by argument-dependent lookup, so its name, its signature and
// its place in the namespace of LumaraConfig have to stay for conversions to work. The shared
// module fields are read first, then this module's own.
void from_json(const nlohmann::json& json, LumaraConfig& config) {
    ReadModuleConfig(json, config);
    // An absent key leaves NoAdsItem as it was. A key that is present is passed on even when it
    // holds null, which the message allows as a value.
    if (const auto item = json.find("NoAdsItem"); item != json.end()) {
        config.NoAdsItem = TuckeryModule::ItemOfReference(*item, Owner, "NoAdsItem must be an item id or null");
    }
    // The row's pointer is applied to this config, so the row named "AutoLoadBannerAfterInit"
    // fills config.AutoLoadBannerAfterInit, and its error text reads "AutoLoadBannerAfterInit must
    // be a boolean". The three loops below differ only in table, converter and wording.
    for (const auto& [name, field] : Switches) {
        ReadField(json, name, config.*field, AsBool, Owner, std::string(name) + " must be a boolean");
    }
    for (const auto& [name, field] : Numbers) {
        ReadField(json, name, config.*field, AsInt32, Owner, std::string(name) + " must be a 32-bit integer");
    }
    // The converter has to match the table's T: AsInt32s yields a whole list, where AsInt32 above
    // yields a single number.
    for (const auto& [name, field] : Thresholds) {
        ReadField(json, name, config.*field, AsInt32s, Owner, std::string(name) + " must be a list of 32-bit integers");
    }
    for (const auto& [name, field] : Texts) {
        ReadField(json, name, config.*field, AsStrings, Owner, std::string(name) + " must be a list of texts");
    }
}

} // namespace QuillmereGames::LumaraModule
