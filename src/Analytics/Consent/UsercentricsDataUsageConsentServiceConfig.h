#pragma once
// The consent platform's settings for this game, authored at
// "Config/UsercentricsDataUsageConsentServiceConfig": the account's settings and geolocation
// ruleset identifiers per platform and the options passed to the platform unchanged. A key the
// asset lacks keeps its default; a key of the wrong type makes the asset read as missing.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Consent/IDataUsageConsentService.h"
#include "Platform/Usercentrics/UsercentricsRecords.h"

namespace QuillmereGames::DataUsageConsentModule {

class UsercentricsDataUsageConsentServiceConfig final : public IDataUsageConsentServiceConfig {
public:
    static constexpr std::string_view ClassName = "UsercentricsDataUsageConsentServiceConfig";

    std::string _settingsIdIos;
    std::string _settingsIdAndroid;
    std::string _rulesetIdIos;
    std::string _rulesetIdAndroid;
    Platform::Usercentrics::UsercentricsOptions Options;

    /// The iPhone/tvOS value there, the Android value on Android, none elsewhere.
    std::optional<std::string> SettingsID() const;
    std::optional<std::string> RulesetID() const;
};

void from_json(const nlohmann::json& json, UsercentricsDataUsageConsentServiceConfig& config);

} // namespace QuillmereGames::DataUsageConsentModule
