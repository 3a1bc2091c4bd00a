/*
 * Checks that a consent model survives encoding to a string and reading back, and that bad input
 * on either side is refused with a stated reason. SampleModel is the shared starting point: tests
 * take a copy, change a field or two, pass it through TcStringEncoder::Encode and hand the text to
 * TcStringReader::Read. Bits the encoder would not produce are written by hand with
 * SegmentBitWriter. A read result's model is used only after Ok(), while the encoder signals
 * failure with an empty string and an error text. IdSet, which holds the vendor ids, gets its own
 * bounds test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/Tcf/IdSet.h"
#include "Platform/Tcf/SegmentBits.h"
#include "Platform/Tcf/TcStringEncoder.h"
#include "Platform/Tcf/TcStringReader.h"

using namespace Platform::Tcf;

namespace {

// Returns a new model by value, so a test can alter its copy without affecting another. Several
// tests compare against literals from here, so changing a value means changing those expectations
// too.
TcModel SampleModel() {
    TcModel model;
    CoreSegment& core = model.core;
    core.created = 16'725'312'000; // 2023-01-01 in deciseconds
    // Ends in 5 tenths of a second on purpose: a codec that rounded to whole seconds would fail
    // the round trip.
    core.lastUpdated = 17'040'672'005;
    core.cmpId = 5;
    core.cmpVersion = 3;
    core.consentScreen = 2;
    core.consentLanguage = "DE";
    core.vendorListVersion = 150;
    core.tcfPolicyVersion = 4;
    core.isServiceSpecific = true;
    core.specialFeatureOptIns = {1, 2};
    core.purposesConsent = {1, 2, 3, 4, 7, 9, 10};
    core.purposesLITransparency = {2, 7, 8, 9, 10};
    core.publisherCountryCode = "TR";
    // Mixes the runs 1..3 and 755..757 with the lone id 10, so range encoding has to produce both
    // entries with two bounds and entries with one id. The gap up to 755 makes the bit field long.
    core.vendorConsents = {1, 2, 3, 10, 755, 756, 757};
    // Vendor 42 has legitimate interest only.
    core.vendorLegitimateInterests = {10, 42, 755};
    return model;
}

TEST(TcStringTest, AStringOfAConsentPlatformReadsAsItsFieldsSay) {
    const auto result = TcStringReader::Read(
        "CLcVDxRMWfGmWAVAHCENAXCkAKDAADnAABRgA5mdfCKZuYJez-NQm0TBMYA4oCAAGQYIAAAAAAEAIAEgAA.argAC0gAAAAAAAAAAAA");
    ASSERT_TRUE(result.Ok()) << result.error;
    const CoreSegment& core = result.model->core;
    EXPECT_EQ(core.version, 2);
    // Times are held in deciseconds; dividing by 10 drops the tenths and leaves Unix seconds.
    EXPECT_EQ(core.created / 10, 1228644257);
    EXPECT_EQ(core.lastUpdated / 10, 1326215413);
    EXPECT_EQ(core.cmpId, 21);
    EXPECT_EQ(core.cmpVersion, 7);
    EXPECT_EQ(core.consentScreen, 2);
    EXPECT_EQ(core.consentLanguage, "EN");
    EXPECT_EQ(core.vendorListVersion, 23);
    for (const int purpose : {1, 3, 9, 10}) {
        EXPECT_TRUE(core.purposesConsent.Contains(purpose)) << purpose;
    }
    EXPECT_TRUE(result.model->publisher.has_value());
}

TEST(TcStringTest, EncodedStringsReadBackFieldByField) {
    TcModel withSegments = SampleModel();
    // The first restriction joins a run, 755..757, with the single id 900; the second holds one
    // vendor only.
    withSegments.core.publisherRestrictions = {
        {2, RestrictionType::RequireConsent, IdSet{755, 756, 757, 900}},
        {7, RestrictionType::NotAllowed, IdSet{1}},
    };
    withSegments.disclosedVendors = IdSet{1, 2, 3, 10, 42, 755, 756, 757};
    withSegments.publisher = PublisherSegment{{1, 2}, {3}, 3, {1, 3}, {2}};
    TcModel manyVendors = SampleModel();
    // Absorbs the sample's ids into one unbroken run, 1..3000: a single entry as a range, but 3000
    // bits as a bit field.
    manyVendors.core.vendorConsents.AddRange(1, 3000);
    // An empty set has no largest id to size the section by, so this covers the zero-vendor case
    // in each encoding.
    manyVendors.core.vendorLegitimateInterests = {};

    // Three models times three encodings give nine round trips. The literals below hold for all
    // three, because the variants change only vendors, restrictions and the optional segments.
    for (const TcModel& model : {SampleModel(), withSegments, manyVendors}) {
        for (const auto encoding : {VendorEncoding::BitField, VendorEncoding::Range, VendorEncoding::Shortest}) {
            SCOPED_TRACE(static_cast<int>(encoding));
            std::string error;
            const std::string text = TcStringEncoder::Encode(model, encoding, error);
            ASSERT_FALSE(text.empty()) << error;
            const auto read = TcStringReader::Read(text);
            ASSERT_TRUE(read.Ok()) << read.error;
            const CoreSegment& core = read.model->core;
            EXPECT_EQ(core.created, model.core.created);
            EXPECT_EQ(core.lastUpdated, model.core.lastUpdated);
            EXPECT_EQ(core.cmpId, 5);
            EXPECT_EQ(core.cmpVersion, 3);
            EXPECT_EQ(core.consentScreen, 2);
            EXPECT_EQ(core.consentLanguage, "DE");
            EXPECT_EQ(core.vendorListVersion, 150);
            EXPECT_EQ(core.tcfPolicyVersion, 4);
            EXPECT_TRUE(core.isServiceSpecific);
            EXPECT_FALSE(core.useNonStandardTexts);
            EXPECT_EQ(core.specialFeatureOptIns.Ids(), (std::vector<int>{1, 2}));
            EXPECT_EQ(core.purposesConsent.Ids(), (std::vector<int>{1, 2, 3, 4, 7, 9, 10}));
            EXPECT_EQ(core.purposesLITransparency.Ids(), (std::vector<int>{2, 7, 8, 9, 10}));
            EXPECT_EQ(core.publisherCountryCode, "TR");
            EXPECT_EQ(core.vendorConsents, model.core.vendorConsents);
            EXPECT_EQ(core.vendorLegitimateInterests, model.core.vendorLegitimateInterests);
            // Compares the whole model, which also covers restrictions, disclosed vendors and the
            // publisher segment; the field checks above exist to name the culprit when this fails.
            EXPECT_EQ(*read.model, model);
        }
    }

    // Vendor 42 is in one vendor set and not the other, so a reader that swapped or merged the two
    // sections would be caught here.
    const auto read = TcStringReader::Read(TcStringEncoder::Encode(SampleModel()));
    ASSERT_TRUE(read.Ok());
    EXPECT_FALSE(read.model->core.vendorConsents.Contains(42));
    EXPECT_TRUE(read.model->core.vendorLegitimateInterests.Contains(42));
}

TEST(TcStringTest, TheEncodingChoiceChangesTheStringNotTheContent) {
    const std::string bitField = TcStringEncoder::Encode(SampleModel(), VendorEncoding::BitField);
    const std::string range = TcStringEncoder::Encode(SampleModel(), VendorEncoding::Range);
    EXPECT_NE(bitField, range);
    EXPECT_LT(range.size(), bitField.size()) << "757 vendor bits take more room than four ranges";
    // With no encoding named, the encoder picks the shorter form, which for this model is the
    // range one.
    EXPECT_EQ(TcStringEncoder::Encode(SampleModel()), range);
}

TEST(TcStringTest, UnreadableStringsAreRefusedWithAReason) {
    const std::string good = TcStringEncoder::Encode(SampleModel(), VendorEncoding::Range);
    TcModel versionOne = SampleModel();
    // The encoder has to write this version without complaint: if it refused, the text would be
    // empty and the case would meet the wrong reason.
    versionOne.core.version = 1;
    const std::string& core = good;
    struct Case {
        std::string text;
        std::string reason;
    };
    // Positions count from 0. For the 10-character cut, 10 * 6 = 60 bits are present; Version (6)
    // and Created (36) use 42, leaving 18 of the 36 that LastUpdated needs. "hello world" is
    // refused for its space and not for its version, so characters are checked before fields are
    // read.
    const std::vector<Case> cases = {
        {"", "The consent string is empty"},
        {"CO+FyGBOvFyGB", "Segment 1: Character '+' at position 2 is not base64url"},
        {std::string("CO\x01", 3), "Segment 1: Byte 0x01 at position 2 is not base64url"},
        {good.substr(0, 10), "The string ends inside LastUpdated: 36 bits needed at bit 42, 18 left"},
        {good.substr(0, good.size() / 2), "The string ends inside"},
        {TcStringEncoder::Encode(versionOne), "Version 1 is not supported (only version 2 is)"},
        {core + "..IAAA", "Segment 2 is empty"},
        {core + ".", "Segment 2 is empty"},
        {core + "." + core, "Segment 2: a second core segment"},
        {"hello world", "Segment 1: Character ' ' at position 5 is not base64url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = TcStringReader::Read(c.text);
        EXPECT_FALSE(result.Ok());
        // rfind with position 0 matches only at the start, making this a prefix test; the
        // half-length cut can therefore leave open which field it ends in.
        EXPECT_EQ(result.error.rfind(c.reason, 0), 0u) << result.error;
    }
}

TEST(TcStringTest, VendorRangesOutsideTheirSectionAreRefused) {
    const std::string core = TcStringEncoder::Encode(SampleModel());
    // Builds a segment with exactly one range entry, 65 bits in all, without the encoder, which
    // takes a set of ids and so cannot express reversed or out-of-bounds limits.
    auto disclosed = [](int maxVendorId, int first, int last) {
        SegmentBitWriter out;
        out.Write(1, 3);            // DisclosedVendors
        out.Write(maxVendorId, 16); // MaxVendorId
        out.WriteBool(true);        // IsRangeEncoding
        out.Write(1, 12);           // NumEntries
        out.WriteBool(true);        // IsARange
        out.Write(first, 16);
        out.Write(last, 16);
        return out.ToBase64Url();
    };
    // The last id may equal MaxVendorId: 3..9 under a maximum of 9 is accepted, and both ends are
    // included.
    const auto fits = TcStringReader::Read(core + "." + disclosed(9, 3, 9));
    ASSERT_TRUE(fits.Ok()) << fits.error;
    EXPECT_EQ(fits.model->disclosedVendors->Ids(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));

    // One case for each broken rule: last above the maximum, first above last, and first below 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {disclosed(5, 3, 9), "DisclosedVendors has an entry 3..9 outside 1..5"},
        {disclosed(9, 7, 3), "DisclosedVendors has an entry 7..3 outside 1..9"},
        {disclosed(9, 0, 3), "DisclosedVendors has an entry 0..3 outside 1..9"},
    };
    for (const auto& [segment, reason] : cases) {
        const auto result = TcStringReader::Read(core + "." + segment);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error, reason);
    }
}

TEST(TcStringTest, LettersBeyondZAreRefused) {
    SegmentBitWriter out;
    out.Write(2, 6);  // Version
    out.Write(0, 36); // Created
    out.Write(0, 36); // LastUpdated
    out.Write(0, 12); // CmpId
    out.Write(0, 12); // CmpVersion
    out.Write(0, 6);  // ConsentScreen
    out.Write(4, 6);  // 'E'
    // Letters are stored as A = 0 to Z = 25, so 26 is the smallest value that must be refused.
    out.Write(26, 6); // one past 'Z'
    // Gives the reader more bits after the letters, so the refusal comes from the letter value and
    // not from the string ending.
    out.Write(0, 64);
    const auto result = TcStringReader::Read(out.ToBase64Url());
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.error, "ConsentLanguage is not two letters (letter value 26)");
}

TEST(TcStringTest, GarbageNeverReadsAsAModel) {
    // A fixed pseudo-random walk over the alphabet and beyond: every string is refused or read,
    // and none takes the reader outside its bits (the fuzz target explores further).
    std::uint32_t state = 12345;
    std::size_t refused = 0;
    for (int i = 0; i < 500; ++i) {
        std::string text;
        // Gives 1 to 80 characters, never an empty string; the first round has 12345 % 80 = 25, so
        // 26 characters.
        const int length = 1 + static_cast<int>(state % 80);
        for (int c = 0; c < length; ++c) {
            state = state * 1664525u + 1013904223u;
            // Uses the top byte because the low bits of such a generator repeat quickly. The
            // result lies in 32..126, printable ASCII, which includes characters outside
            // base64url.
            text.push_back(static_cast<char>(32 + (state >> 24) % 95));
        }
        const auto result = TcStringReader::Read(text);
        // Exactly one must hold: the read succeeded, or there is an error text. A silent refusal
        // and a success with an error both fail.
        EXPECT_NE(result.Ok(), !result.error.empty());
        refused += result.Ok() ? 0 : 1;
    }
    EXPECT_GT(refused, 400u);
}

TEST(TcStringTest, TheEncoderRefusesFieldsThatDoNotFit) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(TcModel&);
        std::string error;
    };
    // Each value is just past a limit or of the wrong form: 12 bits end at 4095, and purpose id 25
    // is one beyond 24 bits. IdSet itself accepts 25, so the encoder has to check the width.
    const std::vector<Case> cases = {
        {[](TcModel& m) { m.core.consentLanguage = "english"; }, "ConsentLanguage \"english\" is not two letters A..Z"},
        {[](TcModel& m) { m.core.cmpId = 4096; }, "CmpId = 4096 does not fit in 12 bits"},
        {[](TcModel& m) { m.core.purposesConsent.Add(25); }, "PurposesConsent holds id 25 beyond its 24 bits"},
    };
    for (const auto& c : cases) {
        TcModel model = SampleModel();
        c.change(model);
        std::string error;
        EXPECT_EQ(TcStringEncoder::Encode(model, VendorEncoding::Shortest, error), "");
        EXPECT_EQ(error, c.error);
    }
}

TEST(TcStringTest, TheModelDumpsAsJsonByFieldName) {
    const auto json = ToJson(SampleModel());
    EXPECT_EQ(json["CmpId"], 5);
    EXPECT_EQ(json["ConsentLanguage"], "DE");
    EXPECT_EQ(json["VendorLegitimateInterests"], nlohmann::json({10, 42, 755}));
    // An unset optional segment leaves its key out altogether.
    EXPECT_FALSE(json.contains("PublisherTC"));
}

TEST(IdSetTest, RangesAcrossWordsAndBounds) {
    IdSet set;
    EXPECT_TRUE(set.AddRange(60, 130));
    EXPECT_TRUE(set.AddRange(100, 200));
    // The ranges overlap on 100..130, and shared ids count once: 60..200 holds 141 ids.
    EXPECT_EQ(set.Count(), 141u);
    EXPECT_EQ(set.Largest(), 200);
    EXPECT_TRUE(set.Contains(64));
    EXPECT_FALSE(set.Contains(59));
    // Ids start at 1, a range may not run backwards, and MaxId itself is the last id accepted.
    EXPECT_FALSE(set.AddRange(0, 3));
    EXPECT_FALSE(set.AddRange(9, 8));
    EXPECT_FALSE(set.Add(IdSet::MaxId + 1));
    EXPECT_FALSE(set.Contains(-1));
    EXPECT_TRUE(set.Add(IdSet::MaxId));
    EXPECT_EQ(set.Largest(), IdSet::MaxId);
    // 0 can stand for an empty set because it is not a valid id.
    EXPECT_EQ(IdSet().Largest(), 0);
}

} // namespace
