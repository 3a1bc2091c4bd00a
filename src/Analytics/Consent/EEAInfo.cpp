/*
 * Reads the endpoint's single flag and turns it into an area; `{}` read into a fresh record leaves
 * the flag false, hence Safe.
 */
#include "Analytics/Consent/EEAInfo.h"

#include "Analytics/Consent/JsonRecord.h"

namespace QuillmereGames::DataUsageConsentModule {

void from_json(const nlohmann::json& json, EEAInfo& info) {
    Detail::ReadMember(Detail::RecordMembers(json), "is_request_in_eea_or_unknown", info.is_request_in_eea_or_unknown);
}

Area ToArea(const EEAInfo& info) {
    return info.is_request_in_eea_or_unknown ? Area::EuropeEconomicArea : Area::Safe;
}

} // namespace QuillmereGames::DataUsageConsentModule
