/*
 * Decodes a consent string into a model, or gives the reason it was refused. ReadAll splits the
 * text at the dots, decodes each segment to bits and hands the first to ReadCore; later ones are
 * chosen by the three-bit type at their start. Fields wraps the bit reader and throws Refusal when
 * bits run out or a value is out of range, so the parsing code reads straight down in wire order.
 * Read catches whatever is thrown, and a model is stored only when the whole string was read.
 */
#include "Platform/Tcf/TcStringReader.h"

#include <fmt/format.h>

#include "Platform/Tcf/SegmentBits.h"

namespace Platform::Tcf {

namespace {

// The values are the type numbers found in the string. Three bits can also carry 4..7, which have
// no name here.
enum class SegmentType { Core = 0, DisclosedVendors = 1, AllowedVendors = 2, PublisherTC = 3 };

/// Thrown inside the reader only; Read turns it into the refusal.
struct Refusal {
    std::string reason;
};

// Turns the bit reader's empty results into exceptions. It keeps a reference, so reads move the
// caller's reader, which must outlive this object; two Fields over one reader continue from the
// same position.
class Fields {
public:
    explicit Fields(SegmentBitReader& bits) : bits_(bits) {}

    std::uint64_t Number(int width, std::string_view field) {
        const auto value = bits_.Read(width, field);
        if (!value) {
            throw Refusal{bits_.Error()};
        }
        return *value;
    }
    // The cast loses nothing for the widths used here, which are at most 16 bits.
    int Int(int width, std::string_view field) { return static_cast<int>(Number(width, field)); }
    bool Bool(std::string_view field) { return Number(1, field) != 0; }

    /// `count` bits, bit i standing for id i + 1.
    IdSet BitField(int count, std::string_view field) {
        IdSet set;
        // A count of 0, as from an empty vendor section, reads nothing and gives an empty set.
        for (int id = 1; id <= count; ++id) {
            if (Bool(field)) {
                set.Add(id);
            }
        }
        return set;
    }

    /// Two letters of six bits each, 0 standing for 'A'.
    std::string Letters(std::string_view field) {
        std::string letters;
        for (int i = 0; i < 2; ++i) {
            const int letter = Int(6, field);
            // Six bits reach 63, but 'Z' is 25. The values 4 and 13 give "EN".
            if (letter > 25) {
                throw Refusal{fmt::format("{} is not two letters (letter value {})", field, letter)};
            }
            letters.push_back(static_cast<char>('A' + letter));
        }
        return letters;
    }

    /// NumEntries, then entries of IsARange, StartOrOnlyVendorId and, for a range, EndVendorId.
    IdSet Ranges(std::string_view field, int maxVendorId) {
        IdSet set;
        const int entries = Int(12, field);
        for (int entry = 0; entry < entries; ++entry) {
            const bool isRange = Bool(field);
            // Start and end are read in separate statements because each read moves the position.
            // A single id is treated as a range that ends where it starts.
            const int first = Int(16, field);
            const int last = isRange ? Int(16, field) : first;
            // With a maximum of 100, an entry 90..120 is refused as a whole, not cut to fit. Since
            // the maximum passed in is never above IdSet::MaxId, AddRange cannot fail after this
            // test and its result needs no check. Overlapping entries are accepted and merge in
            // the set.
            if (first < 1 || last < first || last > maxVendorId) {
                throw Refusal{fmt::format("{} has an entry {}..{} outside 1..{}", field, first, last, maxVendorId)};
            }
            set.AddRange(first, last);
        }
        return set;
    }

    /// MaxVendorId, IsRangeEncoding, then a bit field or ranges.
    IdSet VendorSection(std::string_view field) {
        const int maxVendorId = Int(16, field);
        const bool isRange = Bool(field);
        // Both header values are already in locals, so the 16-bit maximum is consumed before the
        // flag whichever branch is taken.
        return isRange ? Ranges(field, maxVendorId) : BitField(maxVendorId, field);
    }

private:
    SegmentBitReader& bits_;
};

SegmentBitReader Bits(std::string_view segment, std::size_t index) {
    std::string error;
    auto reader = SegmentBitReader::FromBase64Url(segment, error);
    if (!reader) {
        // The index counts from 0 and the messages count from 1.
        throw Refusal{fmt::format("Segment {}: {}", index + 1, error)};
    }
    return std::move(*reader);
}

CoreSegment ReadCore(SegmentBitReader& bits) {
    Fields in(bits);
    CoreSegment core;
    core.version = in.Int(6, "Version");
    // Checked before anything else is read, so the bits of another version are not taken for
    // version 2 fields.
    if (core.version != 2) {
        throw Refusal{fmt::format("Version {} is not supported (only version 2 is)", core.version)};
    }
    core.created = static_cast<std::int64_t>(in.Number(36, "Created"));
    core.lastUpdated = static_cast<std::int64_t>(in.Number(36, "LastUpdated"));
    core.cmpId = in.Int(12, "CmpId");
    core.cmpVersion = in.Int(12, "CmpVersion");
    core.consentScreen = in.Int(6, "ConsentScreen");
    core.consentLanguage = in.Letters("ConsentLanguage");
    core.vendorListVersion = in.Int(12, "VendorListVersion");
    core.tcfPolicyVersion = in.Int(6, "TcfPolicyVersion");
    core.isServiceSpecific = in.Bool("IsServiceSpecific");
    core.useNonStandardTexts = in.Bool("UseNonStandardTexts");
    core.specialFeatureOptIns = in.BitField(12, "SpecialFeatureOptIns");
    core.purposesConsent = in.BitField(24, "PurposesConsent");
    core.purposesLITransparency = in.BitField(24, "PurposesLITransparency");
    core.purposeOneTreatment = in.Bool("PurposeOneTreatment");
    core.publisherCountryCode = in.Letters("PublisherCC");
    core.vendorConsents = in.VendorSection("VendorConsents");
    core.vendorLegitimateInterests = in.VendorSection("VendorLegitimateInterests");
    const int restrictions = in.Int(12, "NumPubRestrictions");
    // The count comes from 12 bits, so this reserves room for at most 4095 entries.
    core.publisherRestrictions.reserve(static_cast<std::size_t>(restrictions));
    for (int i = 0; i < restrictions; ++i) {
        PublisherRestriction restriction;
        restriction.purposeId = in.Int(6, "PubRestrictionEntry");
        // Two bits give 0..3, and each of those has an enumerator, so the cast cannot produce an
        // unnamed value.
        restriction.restrictionType = static_cast<RestrictionType>(in.Int(2, "PubRestrictionEntry"));
        // A restriction carries no maximum vendor id of its own, so the limit of the set itself
        // bounds its ranges.
        restriction.vendors = in.Ranges("PubRestrictionEntry", IdSet::MaxId);
        core.publisherRestrictions.push_back(std::move(restriction));
    }
    return core;
}

// Expects a reader already past the three type bits, which ReadAll has consumed to choose this
// function.
PublisherSegment ReadPublisher(SegmentBitReader& bits) {
    Fields in(bits);
    PublisherSegment publisher;
    publisher.purposesConsent = in.BitField(24, "PubPurposesConsent");
    publisher.purposesLITransparency = in.BitField(24, "PubPurposesLITransparency");
    publisher.customPurposeCount = in.Int(6, "NumCustomPurposes");
    // Both custom fields are as long as the count just read, so it has to be known first.
    publisher.customPurposesConsent = in.BitField(publisher.customPurposeCount, "CustomPurposesConsent");
    publisher.customPurposesLITransparency = in.BitField(publisher.customPurposeCount, "CustomPurposesLITransparency");
    return publisher;
}

TcModel ReadAll(std::string_view text) {
    if (text.empty()) {
        throw Refusal{"The consent string is empty"};
    }
    // Refuses long input before any segment is decoded, which bounds the work and memory that
    // follow.
    if (text.size() > TcStringReader::MaxLength) {
        throw Refusal{fmt::format("The consent string is longer than {} characters", TcStringReader::MaxLength)};
    }
    TcModel model;
    std::size_t index = 0;
    std::size_t start = 0;
    // The test uses <= so that a trailing dot is noticed: for "A." the next start is 2, equal to
    // the size, and the empty segment is refused. Text without a further dot leaves through the
    // break below.
    while (start <= text.size()) {
        const std::size_t dot = text.find('.', start);
        const std::string_view segment = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (segment.empty()) {
            throw Refusal{fmt::format("Segment {} is empty", index + 1)};
        }
        SegmentBitReader bits = Bits(segment, index);
        if (index == 0) {
            model.core = ReadCore(bits);
        } else {
            Fields in(bits);
            const int type = in.Int(3, "SegmentType");
            // Repeated segments are refused, since a later one would otherwise overwrite the ids
            // of the first. It is called before the assignment for that reason.
            auto once = [&](bool present, std::string_view name) {
                if (present) {
                    throw Refusal{fmt::format("Segment {}: a second {} segment", index + 1, name)};
                }
            };
            switch (static_cast<SegmentType>(type)) {
            case SegmentType::Core:
                throw Refusal{fmt::format("Segment {}: a second core segment", index + 1)};
            case SegmentType::DisclosedVendors:
                once(model.disclosedVendors.has_value(), "DisclosedVendors");
                model.disclosedVendors = in.VendorSection("DisclosedVendors");
                break;
            case SegmentType::AllowedVendors:
                once(model.allowedVendors.has_value(), "AllowedVendors");
                model.allowedVendors = in.VendorSection("AllowedVendors");
                break;
            case SegmentType::PublisherTC:
                once(model.publisher.has_value(), "PublisherTC");
                model.publisher = ReadPublisher(bits);
                break;
            // Types 4..7 are skipped without reading their content, though their characters must
            // still have decoded as base64url.
            default:
                break;
            }
        }
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
        ++index;
    }
    return model;
}

} // namespace

TcReadResult TcStringReader::Read(std::string_view tcString) {
    TcReadResult result;
    try {
        // The assignment happens after ReadAll returns, so an exception leaves no half-filled
        // model in the result.
        result.model = ReadAll(tcString);
    } catch (const Refusal& refusal) {
        result.error = refusal.reason;
    } catch (const std::exception& error) {
        result.error = std::string("The consent string could not be read: ") + error.what();
    }
    return result;
}

} // namespace Platform::Tcf
