#pragma once
// The privacy service's user lookup: the privacy regime at the player's location and where the
// request came from. Read by member name; a member the body lacks keeps its default (an answer
// without "identifier" therefore names no regime, as an empty one does).

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Consent/Area.h"

namespace QuillmereGames::DataUsageConsentModule {

struct UnityGDPRInfo {
    /// "GDPR", "CCPA" or another value.
    std::string identifier;
    std::string country;
    std::string region;
    std::int64_t ageGateLimit = 0;
};

/// Throws nlohmann::json::exception for a body that is not an object or a member of the wrong type.
void from_json(const nlohmann::json& json, UnityGDPRInfo& info);

/// The identifier upper-cased: "GDPR" gives EuropeEconomicArea, "CCPA" California, anything else
/// (an empty identifier too) Safe.
Area ToArea(const UnityGDPRInfo& info);

} // namespace QuillmereGames::DataUsageConsentModule
