/*
 * Renders a decoded consent model as one JSON object. The core fields are always present, while
 * the three optional segments get a key when the model holds them. Id sets pass through the local
 * Ids helper and come out as ascending arrays.
 */
#include "Platform/Tcf/TcModel.h"

#include <nlohmann/json.hpp>

namespace Platform::Tcf {

std::string_view ToString(RestrictionType type) {
    switch (type) {
    case RestrictionType::NotAllowed:
        return "NotAllowed";
    case RestrictionType::RequireConsent:
        return "RequireConsent";
    case RestrictionType::RequireLegitimateInterest:
        return "RequireLegitimateInterest";
    case RestrictionType::Undefined:
        return "Undefined";
    }
    // Reached when the value matches no enumerator, for instance after a cast from an arbitrary
    // number.
    return "Undefined";
}

namespace {

nlohmann::json Ids(const IdSet& set) {
    // The vector converts implicitly to a JSON array; an empty set becomes [].
    return set.Ids();
}

} // namespace

nlohmann::json ToJson(const TcModel& model) {
    const CoreSegment& core = model.core;
    // Made an array explicitly, so that a model without restrictions shows [] and not null.
    nlohmann::json restrictions = nlohmann::json::array();
    for (const auto& restriction : core.publisherRestrictions) {
        // Braced pairs whose first element is a string become an object here, not an array of
        // arrays.
        restrictions.push_back({{"PurposeId", restriction.purposeId},
                                {"RestrictionType", ToString(restriction.restrictionType)},
                                {"Vendors", Ids(restriction.vendors)}});
    }
    nlohmann::json json = {
        {"Version", core.version},
        {"Created", core.created},
        {"LastUpdated", core.lastUpdated},
        {"CmpId", core.cmpId},
        {"CmpVersion", core.cmpVersion},
        {"ConsentScreen", core.consentScreen},
        {"ConsentLanguage", core.consentLanguage},
        {"VendorListVersion", core.vendorListVersion},
        {"TcfPolicyVersion", core.tcfPolicyVersion},
        {"IsServiceSpecific", core.isServiceSpecific},
        {"UseNonStandardTexts", core.useNonStandardTexts},
        {"SpecialFeatureOptIns", Ids(core.specialFeatureOptIns)},
        {"PurposesConsent", Ids(core.purposesConsent)},
        {"PurposesLITransparency", Ids(core.purposesLITransparency)},
        {"PurposeOneTreatment", core.purposeOneTreatment},
        {"PublisherCC", core.publisherCountryCode},
        {"VendorConsents", Ids(core.vendorConsents)},
        {"VendorLegitimateInterests", Ids(core.vendorLegitimateInterests)},
        {"PublisherRestrictions", restrictions},
    };
    // A missing key means the segment was absent, while [] means it was there and named no vendor.
    // The check also has to come before the optional is dereferenced.
    if (model.disclosedVendors) {
        json["DisclosedVendors"] = Ids(*model.disclosedVendors);
    }
    if (model.allowedVendors) {
        json["AllowedVendors"] = Ids(*model.allowedVendors);
    }
    if (model.publisher) {
        json["PublisherTC"] = {
            {"PubPurposesConsent", Ids(model.publisher->purposesConsent)},
            {"PubPurposesLITransparency", Ids(model.publisher->purposesLITransparency)},
            {"NumCustomPurposes", model.publisher->customPurposeCount},
            {"CustomPurposesConsent", Ids(model.publisher->customPurposesConsent)},
            {"CustomPurposesLITransparency", Ids(model.publisher->customPurposesLITransparency)},
        };
    }
    return json;
}

} // namespace Platform::Tcf
