/*
 * Turns the consent records into JSON objects whose keys need not match the field names:
 * purposeIds goes out as "purposes". Each overload replaces whatever the target held before.
 */
#include "Platform/Usercentrics/UsercentricsRecords.h"

#include <nlohmann/json.hpp>

namespace Platform::Usercentrics {

void to_json(nlohmann::json& json, const UsercentricsServiceConsent& consent) {
    json = nlohmann::json{{"templateId", consent.templateId},
                          {"status", consent.status},
                          {"dataProcessor", consent.dataProcessor},
                          {"version", consent.version},
                          {"isEssential", consent.isEssential}};
}

void to_json(nlohmann::json& json, const TCFData& data) {
    json = nlohmann::json{{"tcString", data.tcString}, {"purposes", data.purposeIds}, {"vendors", data.vendorIds}};
}

void to_json(nlohmann::json& json, const AdditionalConsentModeData& data) {
    json = nlohmann::json{{"acString", data.acString}};
}

void to_json(nlohmann::json& json, const CCPAData& data) {
    json = nlohmann::json{{"uspString", data.uspString}};
}

void to_json(nlohmann::json& json, const MediatedConsent& consent) {
    json = nlohmann::json{{"templateId", consent.templateId}, {"name", consent.name}, {"consent", consent.consent}};
}

// An absent list and an empty one stay distinct: none gives {"applied": null}, an empty vector
// gives {"applied": []}. The entries of a filled list are converted by the MediatedConsent
// overload above.
void to_json(nlohmann::json& json, const MediatedConsentEvent& event) {
    json = nlohmann::json::object();
    if (event.appliedConsents) {
        json["applied"] = *event.appliedConsents;
    } else {
        json["applied"] = nullptr;
    }
}

const char* VariantName(UsercentricsVariant variant) {
    switch (variant) {
    case UsercentricsVariant::CCPA:
        return "CCPA";
    case UsercentricsVariant::TCF:
        return "TCF";
    case UsercentricsVariant::Default:
        break;
    }
    // Reached for Default and also for a number that no enumerator has, so the caller gets a text
    // in every case.
    return "DEFAULT";
}

} // namespace Platform::Usercentrics
