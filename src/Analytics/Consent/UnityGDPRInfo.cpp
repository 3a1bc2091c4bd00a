/*
 * Fills the lookup record member by member and maps its regime name to an area whatever the letter
 * case.
 */
#include "Analytics/Consent/UnityGDPRInfo.h"

#include <algorithm>
#include <cctype>

#include "Analytics/Consent/JsonRecord.h"

namespace QuillmereGames::DataUsageConsentModule {

// Members are written in turn, so a wrong type in "country" throws after identifier has already
// been replaced.
void from_json(const nlohmann::json& json, UnityGDPRInfo& info) {
    const auto& members = Detail::RecordMembers(json);
    Detail::ReadMember(members, "identifier", info.identifier);
    Detail::ReadMember(members, "country", info.country);
    Detail::ReadMember(members, "region", info.region);
    Detail::ReadMember(members, "ageGateLimit", info.ageGateLimit);
}

Area ToArea(const UnityGDPRInfo& info) {
    // Invariant upper-casing: the two regimes are plain ASCII names.
    std::string identifier = info.identifier;
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // signed char gives non-ASCII bytes.
    std::transform(identifier.begin(), identifier.end(), identifier.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (identifier == "GDPR") {
        return Area::EuropeEconomicArea;
    }
    if (identifier == "CCPA") {
        return Area::California;
    }
    return Area::Safe;
}

} // namespace QuillmereGames::DataUsageConsentModule
