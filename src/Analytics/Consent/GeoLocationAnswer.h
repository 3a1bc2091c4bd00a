#pragma once
// Reading a geo service's answer body into its record and the area it names. A body that is not
// the record (not JSON, not an object, a member of the wrong type) gives no area and the JSON
// reader's message, which the consent module reports as the reason its lookup failed.

#include <optional>
#include <string>
#include <string_view>

#include "Analytics/Consent/Area.h"
#include "Analytics/Consent/EEAInfo.h"
#include "Analytics/Consent/GeoLocationDetectionURL.h"
#include "Analytics/Consent/UnityGDPRInfo.h"

namespace QuillmereGames::DataUsageConsentModule {

struct GeoLocationAnswer {
    /// The area; empty when the body could not be read.
    std::optional<Area> area;
    /// The reader's message when it could not; empty otherwise.
    std::string error;
    /// The record read, for the method that was asked.
    std::optional<EEAInfo> eeaInfo;
    std::optional<UnityGDPRInfo> unityInfo;
};

/// Reads `body` (UTF-8 text) as the record `method` answers with: Unity a UnityGDPRInfo, every
/// other value an EEAInfo.
GeoLocationAnswer ReadGeoLocationAnswer(GeoLocationDetectionURL method, std::string_view body);

} // namespace QuillmereGames::DataUsageConsentModule
