#pragma once
// What an IAB TCF v2 consent string (TC string) says, segment by segment: the core segment (the
// consent the player gave, for which purposes and vendors), and the optional disclosed-vendors,
// allowed-vendors and publisher segments. TcStringReader fills it from a string; TcStringEncoder
// makes a string of it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Platform/Tcf/IdSet.h"

namespace Platform::Tcf {

/// How the publisher restricts a purpose for the listed vendors.
enum class RestrictionType { NotAllowed = 0, RequireConsent = 1, RequireLegitimateInterest = 2, Undefined = 3 };

std::string_view ToString(RestrictionType type);

struct PublisherRestriction {
    int purposeId = 0; // 1..63
    RestrictionType restrictionType = RestrictionType::NotAllowed;
    IdSet vendors;

    bool operator==(const PublisherRestriction&) const = default;
};

/// The core segment, fields in the order the string carries them.
struct CoreSegment {
    int version = 2;
    /// Deciseconds since 1970-01-01 UTC (36 bits).
    std::int64_t created = 0;
    std::int64_t lastUpdated = 0;
    int cmpId = 0;         // 12 bits
    int cmpVersion = 0;    // 12 bits
    int consentScreen = 0; // 6 bits
    /// Two upper-case letters ("EN").
    std::string consentLanguage = "EN";
    int vendorListVersion = 0; // 12 bits
    int tcfPolicyVersion = 0;  // 6 bits
    bool isServiceSpecific = false;
    bool useNonStandardTexts = false;
    IdSet specialFeatureOptIns;   // ids 1..12
    IdSet purposesConsent;        // ids 1..24
    IdSet purposesLITransparency; // ids 1..24
    bool purposeOneTreatment = false;
    /// Two upper-case letters ("AA").
    std::string publisherCountryCode = "AA";
    IdSet vendorConsents;            // ids 1..65535
    IdSet vendorLegitimateInterests; // ids 1..65535
    std::vector<PublisherRestriction> publisherRestrictions;

    bool operator==(const CoreSegment&) const = default;
};

/// The publisher's own segment.
struct PublisherSegment {
    IdSet purposesConsent;        // ids 1..24
    IdSet purposesLITransparency; // ids 1..24
    /// Custom purposes declared (0..63); their consents and interests are ids 1..that.
    int customPurposeCount = 0;
    IdSet customPurposesConsent;
    IdSet customPurposesLITransparency;

    bool operator==(const PublisherSegment&) const = default;
};

struct TcModel {
    CoreSegment core;
    std::optional<IdSet> disclosedVendors;
    std::optional<IdSet> allowedVendors;
    std::optional<PublisherSegment> publisher;

    bool operator==(const TcModel&) const = default;
};

/// The model as JSON, for logs: every field by name, id sets as arrays of ids.
nlohmann::json ToJson(const TcModel& model);

} // namespace Platform::Tcf
