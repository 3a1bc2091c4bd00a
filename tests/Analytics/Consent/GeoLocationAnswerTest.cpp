/*
 * Checks how ReadGeoLocationAnswer turns the body of a geolocation reply into an area, depending
 * on which lookup method was asked. The first test covers bodies that can be read, the second the
 * full record kept from a Unity lookup, and the third bodies that can't be read. A result carries
 * either an area with an empty error or an error without an area, and the tests check both sides
 * of that rule. The function is called directly with literal bodies, so no network or engine setup
 * is needed.
 */
#include "Analytics/Consent/GeoLocationAnswer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace QuillmereGames::DataUsageConsentModule;

namespace {

TEST(GeoLocationAnswerTest, RecordsMapToTheirArea) {
    struct Case {
        GeoLocationDetectionURL method;
        std::string body;
        Area area;
    };
    // A readable record without a known marker means Safe, not an error: for Google a missing flag
    // counts as false, for Unity a missing, empty or unlisted identifier does the same.
    // Identifiers are compared without regard to case, so "cCpA" still gives California.
    const std::vector<Case> cases = {
        {GeoLocationDetectionURL::Google, R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea},
        {GeoLocationDetectionURL::Google, R"({"is_request_in_eea_or_unknown":false})", Area::Safe},
        {GeoLocationDetectionURL::Google, "{}", Area::Safe},
        {GeoLocationDetectionURL::Google, R"({"other":1,"is_request_in_eea_or_unknown":true})",
         Area::EuropeEconomicArea},
        {GeoLocationDetectionURL::Unity, R"({"identifier":"gdpr"})", Area::EuropeEconomicArea},
        {GeoLocationDetectionURL::Unity, R"({"identifier":"GDPR"})", Area::EuropeEconomicArea},
        {GeoLocationDetectionURL::Unity, R"({"identifier":"CCPA"})", Area::California},
        {GeoLocationDetectionURL::Unity, R"({"identifier":"cCpA"})", Area::California},
        {GeoLocationDetectionURL::Unity, R"({"identifier":""})", Area::Safe},
        {GeoLocationDetectionURL::Unity, R"({"identifier":"LGPD"})", Area::Safe},
        {GeoLocationDetectionURL::Unity, R"({"country":"BR","region":"SP"})", Area::Safe},
        // Any method value but Unity is asked and read as Google.
        {static_cast<GeoLocationDetectionURL>(7), R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = ReadGeoLocationAnswer(c.method, c.body);
        // Must be an assertion, since the next line dereferences the area. The reader's message is
        // printed if it is missing.
        ASSERT_TRUE(answer.area.has_value()) << answer.error;
        EXPECT_EQ(*answer.area, c.area);
        EXPECT_TRUE(answer.error.empty());
    }
}

TEST(GeoLocationAnswerTest, AUserLookupIsReadWhole) {
    const auto answer = ReadGeoLocationAnswer(
        GeoLocationDetectionURL::Unity, R"({"identifier":"GDPR","country":"DE","region":"BE","ageGateLimit":16})");
    ASSERT_TRUE(answer.unityInfo.has_value());
    EXPECT_EQ(answer.unityInfo->identifier, "GDPR");
    EXPECT_EQ(answer.unityInfo->country, "DE");
    EXPECT_EQ(answer.unityInfo->region, "BE");
    EXPECT_EQ(answer.unityInfo->ageGateLimit, 16);
    // Only the record of the method that was asked is filled in; a Unity reply leaves the Google
    // one unset.
    EXPECT_FALSE(answer.eeaInfo.has_value());
}

TEST(GeoLocationAnswerTest, ABodyThatIsNotTheRecordGivesTheReadersMessage) {
    struct Case {
        GeoLocationDetectionURL method;
        std::string body;
        std::string error;
    };
    // Messages are compared in full, so a change in the JSON library's wording shows up here. The
    // last body tests the depth limit: {"identifier": takes 14 columns and opens level 1, the next
    // 63 brackets reach level 64, and the 64th, at column 14 + 64 = 78, is one too deep. Note that
    // an empty body is an error, whereas the empty object {} in the first test is Safe.
    const std::vector<Case> cases = {
        {GeoLocationDetectionURL::Google, "<html>",
         "[json.exception.parse_error.101] parse error at line 1, column 1: syntax error while parsing value - "
         "invalid literal; last read: '<'"},
        {GeoLocationDetectionURL::Google, "",
         "[json.exception.parse_error.101] parse error at line 1, column 1: "
         "syntax error while parsing value - unexpected end of input; expected "
         "'[', '{', or a literal"},
        {GeoLocationDetectionURL::Google, "[true]",
         "[json.exception.type_error.302] type must be object, but is array"},
        {GeoLocationDetectionURL::Google, R"({"is_request_in_eea_or_unknown":"yes"})",
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {GeoLocationDetectionURL::Unity, R"({"identifier":3})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {GeoLocationDetectionURL::Unity, R"({"identifier":)" + std::string(64, '[') + std::string(64, ']') + "}",
         "[json.exception.parse_error.101] parse error at line 1, column 78: syntax error while parsing value - "
         "nesting deeper than 64 arrays and objects"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto answer = ReadGeoLocationAnswer(c.method, c.body);
        EXPECT_FALSE(answer.area.has_value());
        EXPECT_EQ(answer.error, c.error);
    }
}

} // namespace
