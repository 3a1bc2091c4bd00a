#pragma once
// The consent module's configuration asset, authored at "Config/DataUsageConsentConfig"
// (content/Config/DataUsageConsentConfig.json). No remote setting overrides it. A key the asset
// lacks keeps the default below; a key of the wrong type makes the whole asset read as missing.
//
// The geo endpoints' hosts are settings here; the addresses are always built as https from them
// (GeoLocationDetectionAddress), so an asset can name a host but never a scheme.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Consent/GeoLocationDetectionURL.h"
#include "Foundation/Modules/ModuleConfig.h"

namespace QuillmereGames::DataUsageConsentModule {

class DataUsageConsentConfig : public ModuleConfig {
public:
    static constexpr std::string_view ClassName = "DataUsageConsentConfig";
    static constexpr std::string_view DefaultUsageDescription =
        "Your data will only be used to deliver personalized ads and content to you";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    /// Never: the module decides consent offline as well.
    bool InternetRequired() const override { return false; }

    bool enabled = true;
    /// Choose either Google or Unity to determine GDPR compliance.
    GeoLocationDetectionURL GeoLocationDetectionMethod = GeoLocationDetectionURL::Google;
    /// Default Popup Settings: the prompt template (a prototype path) whose root carries a
    /// ConsentPromptViewBase; empty for none.
    std::string DefaultPopupPrefab;
    /// Shown in the prompt's text.
    std::int32_t AgeRestriction = 16;
    /// The localization data store (an asset path); not read at run time.
    std::string LocalizationDataStore;
    /// iOS Specific Settings: use native popup texts instead of old ones.
    bool UseNativeTexts = true;
    /// Show the module's own popup before the tracking-authorisation popup (shown in diagnostics only).
    bool PreATTPopupEnabled = true;
    /// Not read at run time.
    std::string UsageDescription{DefaultUsageDescription};
    /// Host (with an optional ":port") of the publisher-vendor configuration endpoint; empty for none.
    std::string GoogleGeoLocationHost;
    /// Host (with an optional ":port") of the privacy service's user lookup; empty for none.
    std::string UnityGeoLocationHost;

    /// "https://" + the method's host + "/" + its path (Unity: UnityGeoLocationHost and
    /// "api/v1/user-lookup"; every other value: GoogleGeoLocationHost and "getconfig/pubvendors");
    /// empty when the host setting is empty or not a host name.
    std::string GeoLocationDetectionAddress(GeoLocationDetectionURL method) const;
    std::string GeoLocationDetectionAddress() const { return GeoLocationDetectionAddress(GeoLocationDetectionMethod); }
};

void from_json(const nlohmann::json& json, DataUsageConsentConfig& config);

/// True for a host name or IP address of letters, digits, '-' and '.', optionally followed by ":"
/// and a port of 1 to 5 digits.
bool IsHostSetting(std::string_view host);

} // namespace QuillmereGames::DataUsageConsentModule
