/*
 * Pins down how dotted version text is parsed, printed back and ordered. Both tests walk a table
 * through DottedVersion::Parse: the first compares the outcome with the expected normal form, the
 * second checks the order of two parsed values.
 */
#include "Foundation/Startup/DottedVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace QuillmereGames {
namespace {

TEST(DottedVersionTest, ParsesTwoToFourDecimalComponentsAndNormalises) {
    struct Case {
        const char* text;
        std::optional<std::string> normalised;
    };
    const Case cases[] = {
        {"1.2", "1.2"},
        {"1.2.0", "1.2.0"},
        {"1.2.3.4", "1.2.3.4"},
        {"01.02.003", "1.2.3"},
        {"0.0", "0.0"},
        {"2147483647.0", "2147483647.0"},
        {"1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {".1.2", std::nullopt},
        {"1.-2", std::nullopt},
        {"1.2a", std::nullopt},
        {" 1.2", std::nullopt},
        {"2147483648.0", std::nullopt},
        {"1.2-beta", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = DottedVersion::Parse(c.text);
        // The presence check stops the test before *c.normalised could be read from an empty
        // optional.
        ASSERT_EQ(parsed.has_value(), c.normalised.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->ToString(), *c.normalised) << c.text;
        }
    }
}

TEST(DottedVersionTest, ComparesFromTheLeftWithMissingComponentsBelowPresentOnes) {
    struct Case {
        const char* lower;
        const char* higher;
    };
    // Components compare as numbers and the first difference decides: 1.2.3 is below 1.10 because
    // 2 < 10, although a text comparison would put it above.
    const Case cases[] = {
        {"1.2", "1.2.0"},  {"1.2.0", "1.3.0"}, {"1.9.9", "2.0"},     {"1.2.0", "1.2.0.0"},
        {"1.2.3", "1.10"}, {"0.9.0", "1.0.0"}, {"1.2.0.9", "1.2.1"},
    };
    for (const auto& c : cases) {
        const auto lower = DottedVersion::Parse(c.lower);
        const auto higher = DottedVersion::Parse(c.higher);
        ASSERT_TRUE(lower && higher);
        EXPECT_LT(*lower, *higher) << c.lower << " < " << c.higher;
        EXPECT_FALSE(*higher < *lower);
    }
    EXPECT_EQ(*DottedVersion::Parse("1.02.3"), *DottedVersion::Parse("1.2.3"));
}

} // namespace
} // namespace QuillmereGames
