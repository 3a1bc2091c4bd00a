/*
 * Writes a consent model as dot-separated base64url segments, each built in its own bit writer and
 * padded to a whole character separately. The helpers append fields in a fixed order with fixed
 * widths, which must match what TcStringReader expects, since nothing in the bits marks where a
 * field starts. A value that does not fit throws Unfit from any depth, and Encode turns that into
 * an empty string and a reason.
 */
#include "Platform/Tcf/TcStringEncoder.h"

#include <fmt/format.h>

#include "Platform/Tcf/SegmentBits.h"

namespace Platform::Tcf {

namespace {

// Carries the reason from the field helpers to the catch in Encode, so the helpers in between need
// no error returns.
struct Unfit {
    std::string reason;
};

std::uint64_t Fit(std::int64_t value, int width, std::string_view field) {
    // The negative test comes first because the cast to unsigned would turn -1 into a huge number.
    // The width test keeps the shift below 64. With 12 bits, 4095 passes and 4096 throws.
    if (value < 0 || (width < 64 && static_cast<std::uint64_t>(value) >= (std::uint64_t{1} << width))) {
        throw Unfit{fmt::format("{} = {} does not fit in {} bits", field, value, width)};
    }
    return static_cast<std::uint64_t>(value);
}

void Number(SegmentBitWriter& out, std::int64_t value, int width, std::string_view field) {
    out.Write(Fit(value, width, field), width);
}

void Letters(SegmentBitWriter& out, const std::string& letters, std::string_view field) {
    if (letters.size() != 2 || letters[0] < 'A' || letters[0] > 'Z' || letters[1] < 'A' || letters[1] > 'Z') {
        throw Unfit{fmt::format("{} \"{}\" is not two letters A..Z", field, letters)};
    }
    // The range check above keeps the difference within 0..25: "EN" is written as 4 and 13.
    out.Write(static_cast<std::uint64_t>(letters[0] - 'A'), 6);
    out.Write(static_cast<std::uint64_t>(letters[1] - 'A'), 6);
}

void BitField(SegmentBitWriter& out, const IdSet& set, int count, std::string_view field) {
    // Without this check, ids past the field would be dropped silently. An empty set has a largest
    // id of 0 and passes for a count of 0 too.
    if (set.Largest() > count) {
        throw Unfit{fmt::format("{} holds id {} beyond its {} bits", field, set.Largest(), count)};
    }
    for (int id = 1; id <= count; ++id) {
        out.WriteBool(set.Contains(id));
    }
}

/// Runs of consecutive ids.
std::vector<std::pair<int, int>> Runs(const IdSet& set) {
    std::vector<std::pair<int, int>> runs;
    for (const int id : set.Ids()) {
        // Relies on Ids() being ascending. The ids 3, 4, 5, 9 give the runs 3..5 and 9..9.
        if (!runs.empty() && runs.back().second + 1 == id) {
            runs.back().second = id;
        } else {
            runs.emplace_back(id, id);
        }
    }
    return runs;
}

void Ranges(SegmentBitWriter& out, const IdSet& set, std::string_view field) {
    const auto runs = Runs(set);
    // The 12-bit entry count allows at most 4095 runs; a set with more throws here.
    Number(out, static_cast<std::int64_t>(runs.size()), 12, field);
    for (const auto& [first, last] : runs) {
        out.WriteBool(first != last);
        // Written without Fit because an IdSet holds no id above 65535, which is the 16-bit limit.
        out.Write(static_cast<std::uint64_t>(first), 16);
        if (first != last) {
            out.Write(static_cast<std::uint64_t>(last), 16);
        }
    }
}

std::size_t RangeBits(const IdSet& set) {
    std::size_t bits = 12;
    for (const auto& [first, last] : Runs(set)) {
        // A single id costs a flag and one 16-bit id, a run costs a flag and two. This must stay
        // in step with what Ranges writes.
        bits += first == last ? 17 : 33;
    }
    return bits;
}

void VendorSection(SegmentBitWriter& out, const IdSet& set, VendorEncoding encoding, std::string_view field) {
    const int maxVendorId = set.Largest();
    out.Write(static_cast<std::uint64_t>(maxVendorId), 16);
    // Shortest compares the cost of the ranges with one bit per id up to the largest, and a tie
    // goes to the bit field. The lone id 1000 costs 12 + 17 = 29 bits against 1000, so ranges win;
    // ids 1..20 cost 45 against 20, so the bit field wins. More than 4095 runs would cost over
    // 65535 bits, so Shortest never runs into the entry limit of Ranges.
    const bool range = encoding == VendorEncoding::Range ||
                       (encoding == VendorEncoding::Shortest && RangeBits(set) < static_cast<std::size_t>(maxVendorId));
    out.WriteBool(range);
    if (range) {
        Ranges(out, set, field);
    } else {
        BitField(out, set, maxVendorId, field);
    }
}

// The statement order is the wire order and mirrors ReadCore; moving one line shifts every field
// after it.
std::string Core(const CoreSegment& core, VendorEncoding encoding) {
    SegmentBitWriter out;
    Number(out, core.version, 6, "Version");
    Number(out, core.created, 36, "Created");
    Number(out, core.lastUpdated, 36, "LastUpdated");
    Number(out, core.cmpId, 12, "CmpId");
    Number(out, core.cmpVersion, 12, "CmpVersion");
    Number(out, core.consentScreen, 6, "ConsentScreen");
    Letters(out, core.consentLanguage, "ConsentLanguage");
    Number(out, core.vendorListVersion, 12, "VendorListVersion");
    Number(out, core.tcfPolicyVersion, 6, "TcfPolicyVersion");
    out.WriteBool(core.isServiceSpecific);
    out.WriteBool(core.useNonStandardTexts);
    BitField(out, core.specialFeatureOptIns, 12, "SpecialFeatureOptIns");
    BitField(out, core.purposesConsent, 24, "PurposesConsent");
    BitField(out, core.purposesLITransparency, 24, "PurposesLITransparency");
    out.WriteBool(core.purposeOneTreatment);
    Letters(out, core.publisherCountryCode, "PublisherCC");
    VendorSection(out, core.vendorConsents, encoding, "VendorConsents");
    VendorSection(out, core.vendorLegitimateInterests, encoding, "VendorLegitimateInterests");
    Number(out, static_cast<std::int64_t>(core.publisherRestrictions.size()), 12, "NumPubRestrictions");
    for (const auto& restriction : core.publisherRestrictions) {
        Number(out, restriction.purposeId, 6, "PubRestrictionEntry");
        Number(out, static_cast<std::int64_t>(restriction.restrictionType), 2, "PubRestrictionEntry");
        Ranges(out, restriction.vendors, "PubRestrictionEntry");
    }
    return out.ToBase64Url();
}

std::string Vendors(int type, const IdSet& set, VendorEncoding encoding, std::string_view field) {
    SegmentBitWriter out;
    // Segments after the core begin with three bits naming their type, which the reader uses to
    // tell them apart.
    out.Write(static_cast<std::uint64_t>(type), 3);
    VendorSection(out, set, encoding, field);
    return out.ToBase64Url();
}

std::string Publisher(const PublisherSegment& publisher) {
    SegmentBitWriter out;
    out.Write(3, 3);
    BitField(out, publisher.purposesConsent, 24, "PubPurposesConsent");
    BitField(out, publisher.purposesLITransparency, 24, "PubPurposesLITransparency");
    // Comes before the two custom fields because their length is this count. Fit also rejects a
    // negative count here.
    Number(out, publisher.customPurposeCount, 6, "NumCustomPurposes");
    BitField(out, publisher.customPurposesConsent, publisher.customPurposeCount, "CustomPurposesConsent");
    BitField(out, publisher.customPurposesLITransparency, publisher.customPurposeCount, "CustomPurposesLITransparency");
    return out.ToBase64Url();
}

} // namespace

std::string TcStringEncoder::Encode(const TcModel& model, VendorEncoding encoding, std::string& error) {
    try {
        // An Unfit thrown in any segment discards the text built so far, so callers never get a
        // partial string.
        std::string out = Core(model.core, encoding);
        if (model.disclosedVendors) {
            out += "." + Vendors(1, *model.disclosedVendors, encoding, "DisclosedVendors");
        }
        if (model.allowedVendors) {
            out += "." + Vendors(2, *model.allowedVendors, encoding, "AllowedVendors");
        }
        if (model.publisher) {
            out += "." + Publisher(*model.publisher);
        }
        error.clear();
        return out;
    } catch (const Unfit& unfit) {
        error = unfit.reason;
        return {};
    }
}

std::string TcStringEncoder::Encode(const TcModel& model, VendorEncoding encoding) {
    std::string error;
    // The reason is dropped, but an empty result still signals failure, since a successful core
    // segment always yields characters.
    return Encode(model, encoding, error);
}

} // namespace Platform::Tcf
