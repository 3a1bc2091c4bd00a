#pragma once
// The publisher-vendor configuration endpoint's answer to "is this request from the European
// Economic Area?". Read by member name; a member the body lacks keeps its default.

#include <nlohmann/json_fwd.hpp>

#include "Analytics/Consent/Area.h"

namespace QuillmereGames::DataUsageConsentModule {

struct EEAInfo {
    /// True: the request came from the European Economic Area, or its origin is unknown.
    bool is_request_in_eea_or_unknown = false;
};

/// Throws nlohmann::json::exception for a body that is not an object or a member of the wrong type.
void from_json(const nlohmann::json& json, EEAInfo& info);

/// True gives EuropeEconomicArea, false Safe.
Area ToArea(const EEAInfo& info);

} // namespace QuillmereGames::DataUsageConsentModule
