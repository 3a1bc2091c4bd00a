/*
 * Checks that JsonReader gives the same values and the same syntax errors as the nlohmann parser,
 * while it refuses texts that are nested too deeply or are too long. Small builders make texts of
 * a chosen depth, and Refusal turns the outcome of TryParse into a message that the tables can
 * compare. Parse is tested beside it as the form that throws.
 */
#include "Engine/Json/JsonReader.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// With nothing inside, the innermost pair is an empty array, so a depth of 2 gives "[[]]", which
// is valid JSON.
std::string NestedArrays(std::size_t depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Each opening takes five characters, so opening number n stands in column 5 * (n - 1) + 1. The
// 65th is in column 321, the one the depth test expects.
std::string NestedObjects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += R"({"a":)";
    }
    return text + "1" + std::string(depth, '}');
}

/// The reader's message for `text`, or empty when it reads it.
std::string Refusal(const std::string& text, std::size_t maxBytes = JsonReader::DefaultMaxBytes) {
    std::string error;
    const auto value = JsonReader::TryParse(text, &error, maxBytes);
    // A value and an error must exclude each other: a refusal without a message would otherwise
    // look like a success to the callers of this helper.
    EXPECT_EQ(value.has_value(), error.empty()) << text.substr(0, 80);
    return error;
}

TEST(JsonReaderTest, ReadsWhatTheJsonReaderReads) {
    // The root may be a plain string or number, and the spaces around the 7 are allowed.
    for (const std::string text : {R"({"a": [1, 2.5, "x", true, null], "b": {}})", "[]", "\"text\"", "-0.5e3", " 7 "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JsonReader::Parse(text), nlohmann::json::parse(text));
    }
}

TEST(JsonReaderTest, RefusesNestingDeeperThanSixtyFourWhereItBegins) {
    struct Case {
        std::string text;
        std::string refusal;
    };
    const std::string tooDeep = "syntax error while parsing value - nesting deeper than 64 arrays and objects";
    // An empty refusal means the text is accepted, so 64 levels pass and the 65th opening is the
    // one reported. In the row with strings, "\\" is an escaped backslash and the quote after it
    // does close the string; a scan that took that quote for an escaped one would count the braces
    // that follow.
    const Case cases[] = {
        {NestedArrays(64), ""},
        {NestedArrays(65), "[json.exception.parse_error.101] parse error at line 1, column 65: " + tooDeep},
        {NestedObjects(64), ""},
        {NestedObjects(65), "[json.exception.parse_error.101] parse error at line 1, column 321: " + tooDeep},
        // Mixed, over lines: the 65th opening is the '{' in column 3 of the third line.
        {std::string(32, '[') + "\n" + std::string(32, '[') + "\n  {}" + std::string(64, ']'),
         "[json.exception.parse_error.101] parse error at line 3, column 3: " + tooDeep},
        // Brackets inside strings, escaped quotes among them, are text and not nesting.
        {R"([")" + std::string(100, '[') + R"(\"{{{{{{{{", "\\", ")" + std::string(100, '{') + R"("])", ""},
        // A deep text that is malformed anyway is refused for its depth first.
        {NestedArrays(100).substr(0, 150),
         "[json.exception.parse_error.101] parse error at line 1, column 65: " + tooDeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(Refusal(c.text), c.refusal);
    }
}

TEST(JsonReaderTest, AHundredThousandNestedObjectsAreRefusedWithoutRecursion) {
    // The text has 500,000 characters of openings, the 1 and 100,000 closings, 600,001 bytes in
    // all. Quoted as a string it grows to 800,003. Both stay under the default limit of 1048576
    // bytes, so it is the depth that decides here and not the length.
    const std::string text = NestedObjects(100'000);
    ASSERT_GT(text.size(), 600'000u);
    EXPECT_THROW((void)JsonReader::Parse(text), nlohmann::json::parse_error);
    // The same depth inside a string is a plain string.
    const auto value = JsonReader::Parse(nlohmann::json(text).dump());
    EXPECT_EQ(value.get_ref<const std::string&>(), text);
}

TEST(JsonReaderTest, RefusesATextLargerThanItsLimit) {
    // The text is ten bytes long: a limit of 10 accepts it and a limit of 9 does not. The limit is
    // the largest length allowed.
    const std::string text = R"(["abcdef"])";
    EXPECT_EQ(Refusal(text, text.size()), "");
    EXPECT_EQ(Refusal(text, text.size() - 1),
              "[json.exception.parse_error.101] parse error: the text is longer than 9 bytes");
    // Blanks alone would be a syntax error, so this message shows that the length is judged first.
    EXPECT_EQ(Refusal(std::string(JsonReader::DefaultMaxBytes + 1, ' ')),
              "[json.exception.parse_error.101] parse error: the text is longer than 1048576 bytes");
}

TEST(JsonReaderTest, AMalformedTextGivesTheReadersOwnError) {
    // In "[1]]" and "]" a bracket closes with nothing open, which the depth count must survive so
    // that the parser can report it.
    for (const std::string text : {"", "[1,", "{\"a\" 1}", "nul", "[1]]", "]"}) {
        SCOPED_TRACE(text);
        std::string expected;
        // The expected message is taken from the library itself and not written out here, so the
        // test holds whatever wording the library uses. A text that the library accepts does not
        // belong in the table and fails at once.
        try {
            const auto accepted = nlohmann::json::parse(text);
            ADD_FAILURE() << "read as " << accepted.dump();
        } catch (const nlohmann::json::parse_error& error) {
            expected = error.what();
        }
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Refusal(text), expected);
        EXPECT_THROW((void)JsonReader::Parse(text), nlohmann::json::parse_error);
    }
}

} // namespace
} // namespace Engine
