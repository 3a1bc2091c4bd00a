#pragma once
// The records the consent platform hands its caller: the ready status with the player's location
// and the geolocation ruleset, the per-service consents, the CMP, TCF, additional-consent and
// US-privacy data, the consent events, the options and the banner settings of the second layer.
// Each has a JSON form (to_json) for the caller's logs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Usercentrics {

/// The legal framework the platform's settings run under.
enum class UsercentricsVariant : std::int32_t { Default = 0, CCPA = 1, TCF = 2 };

struct UsercentricsLocation {
    std::string countryCode;
    std::string regionCode;
};

struct GeolocationRuleset {
    std::string activeSettingsId;
    /// The ruleset asks for the banner at the player's location.
    bool bannerRequiredAtLocation = false;
};

/// The player's decision for one data-processing service of the settings.
struct UsercentricsServiceConsent {
    std::string templateId;
    bool status = false;
    std::string dataProcessor;
    std::string version;
    /// True when the player may not switch it off (essential services).
    bool isEssential = false;
};

struct UsercentricsReadyStatus {
    bool shouldCollectConsent = false;
    std::vector<UsercentricsServiceConsent> consents;
    /// None when the initialisation ran without a ruleset id, or the ruleset did not resolve.
    std::optional<GeolocationRuleset> geolocationRuleset;
    /// None when the platform could not locate the player.
    std::optional<UsercentricsLocation> location;
};

struct CmpData {
    std::string settingsId;
    UsercentricsVariant activeVariant = UsercentricsVariant::Default;
};

struct TCFData {
    std::string tcString;
    std::vector<std::int32_t> purposeIds;
    std::vector<std::int32_t> vendorIds;
};

struct AdditionalConsentModeData {
    std::string acString;
};

struct CCPAData {
    std::string uspString;
};

/// What the player did in a layer.
enum class UsercentricsUserInteraction : std::int32_t {
    AcceptAll = 0,
    DenyAll = 1,
    Granular = 2,
    NoInteraction = 3,
};

/// The answer of a layer once the player dismissed it.
struct UsercentricsConsentUserResponse {
    UsercentricsUserInteraction userInteraction = UsercentricsUserInteraction::NoInteraction;
    std::vector<UsercentricsServiceConsent> consents;
    std::string controllerId;
};

/// Raised after every change of the consents; the strings are none when the settings have none.
struct UpdatedConsentEvent {
    std::vector<UsercentricsServiceConsent> consents;
    std::string controllerId;
    std::optional<std::string> tcString;
    std::optional<std::string> acString;
    std::optional<std::string> uspString;
};

/// A consent the platform passed on to a third-party SDK (consent mediation).
struct MediatedConsent {
    std::string templateId;
    std::string name;
    bool consent = false;
};

struct MediatedConsentEvent {
    /// None when mediation is off in the options.
    std::optional<std::vector<MediatedConsent>> appliedConsents;
};

enum class NetworkMode : std::int32_t { World = 0, EU = 1 };

/// The options the caller passes at start; the platform's defaults unless set.
struct UsercentricsOptions {
    std::string defaultLanguage;
    std::string version = "latest";
    bool debugMode = false;
    NetworkMode networkMode = NetworkMode::World;
    std::int64_t timeoutMillis = 10000;
    bool consentMediation = false;
    /// Android display options.
    std::string androidStatusBarColor;
    bool androidDisableSystemBackButton = false;
};

/// The look of a layer. Colours, logo and toggle style are the platform's defaults when unset.
struct GeneralStyleSettings {
    std::string androidStatusBarColor;
    bool androidDisableSystemBackButton = false;
    bool androidWindowFullscreen = false;
};

struct SecondLayerStyleSettings {
    bool showCloseButton = false;
};

struct BannerSettings {
    std::optional<GeneralStyleSettings> generalStyleSettings;
    std::optional<SecondLayerStyleSettings> secondLayerStyleSettings;
    std::optional<std::string> variantName;
};

void to_json(nlohmann::json& json, const UsercentricsServiceConsent& consent);
void to_json(nlohmann::json& json, const TCFData& data);
void to_json(nlohmann::json& json, const AdditionalConsentModeData& data);
void to_json(nlohmann::json& json, const CCPAData& data);
void to_json(nlohmann::json& json, const MediatedConsent& consent);
void to_json(nlohmann::json& json, const MediatedConsentEvent& event);

/// The variant's name as the platform writes it ("DEFAULT", "CCPA", "TCF").
const char* VariantName(UsercentricsVariant variant);

} // namespace Platform::Usercentrics
