/*
 * Checks that JSON values are written as one fixed text, with sorted keys, shortest exact numbers
 * and a newline at the end, and that this text gives the same value back. Fixed examples pin the
 * layout and the digits, and seeded random bit patterns go through CanonicalJson and back through
 * JsonReader. Values that JSON has no form for must be refused with an exception.
 */
#include "Engine/Json/CanonicalJson.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

TEST(CanonicalJsonTest, WritesSortedIndentedTextWithATrailingNewline) {
    // The keys are given out of order. They sort by their bytes, so "Z" comes before "a". Empty
    // arrays and objects stay on one line even at a nested level.
    const Json value =
        Json::parse(R"({"b": [1, 2.5, "x\n\"y\"", true, null, [], {}], "a": {"z": -3, "y": false}, "Z": 0.1})");
    EXPECT_EQ(CanonicalJson::Write(value), "{\n"
                                           "  \"Z\": 0.1,\n"
                                           "  \"a\": {\n"
                                           "    \"y\": false,\n"
                                           "    \"z\": -3\n"
                                           "  },\n"
                                           "  \"b\": [\n"
                                           "    1,\n"
                                           "    2.5,\n"
                                           "    \"x\\n\\\"y\\\"\",\n"
                                           "    true,\n"
                                           "    null,\n"
                                           "    [],\n"
                                           "    {}\n"
                                           "  ]\n"
                                           "}\n");
}

TEST(CanonicalJsonTest, WritesFloatsInTheirShortestExactDigits) {
    struct Case {
        double value;
        const char* text;
    };
    // A whole number keeps its ".0", so that it reads back as a float and not as an integer, and
    // negative zero keeps its sign. The float 0.3F widened to a double shows the digits of that
    // double; FloatValue, tested below, is the way to get "0.3".
    const Case cases[] = {
        {1.0, "1.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-07"},
        {100.25, "100.25"},
        {static_cast<double>(0.3F), "0.30000001192092896"},
        {123456789.0, "123456789.0"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CanonicalJson::Number(c.value), c.text);
        EXPECT_EQ(CanonicalJson::Write(Json(c.value)), std::string(c.text) + "\n");
    }
    // Integers must not pass through a double on the way: 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, and the unsigned value below is beyond the signed 64-bit range.
    EXPECT_EQ(CanonicalJson::Write(Json(std::int64_t{-9007199254740993})), "-9007199254740993\n");
    EXPECT_EQ(CanonicalJson::Write(Json(std::uint64_t{18446744073709551615U})), "18446744073709551615\n");
}

TEST(CanonicalJsonTest, AFloatGoesInWithItsOwnShortestDigitsAndReadsBackAsTheSameFloat) {
    std::mt19937 bits(1230);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, unlike random numbers from a range, reach tiny, subnormal and huge values
        // too. The cast is needed because the generator's result type may be wider than 32 bits,
        // and bit_cast demands equal sizes.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = CanonicalJson::Write(Json(CanonicalJson::FloatValue(value)));
        // Comparing the bits also tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(JsonReader::Parse(text).get<float>()),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
    EXPECT_EQ(CanonicalJson::Write(Json(CanonicalJson::FloatValue(0.3F))), "0.3\n");
    // This literal rounds to the smallest subnormal float, about 1.4e-45, for which a single digit
    // is enough to find it again.
    EXPECT_EQ(CanonicalJson::Write(Json(CanonicalJson::FloatValue(1e-45F))), "1e-45\n");
    EXPECT_THROW(CanonicalJson::FloatValue(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST(CanonicalJsonTest, EveryDoubleReadsBackExactlyAndWritesTheSameBytesAgain) {
    std::mt19937_64 bits(20261230);
    for (int i = 0; i < 20000; ++i) {
        double value = std::bit_cast<double>(bits());
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = CanonicalJson::Write(Json{{"v", value}});
        const Json read = JsonReader::Parse(text);
        // A whole value written without a point or an exponent would come back as an integer and
        // fail here.
        ASSERT_TRUE(read.at("v").is_number_float()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read.at("v").get<double>()), std::bit_cast<std::uint64_t>(value))
            << text;
        // Writing what was read must give the same bytes, or a file would change each time it is
        // loaded and saved.
        ASSERT_EQ(CanonicalJson::Write(read), text);
    }
}

TEST(CanonicalJsonTest, RefusesWhatJsonCannotHold) {
    // Not-a-number and the infinities have no JSON form, and one of them sits below a key to show
    // that nested values are checked too. The two byte strings are not valid UTF-8, one as a value
    // and one as a key: "\xc3" begins a two-byte character that never ends.
    for (const Json& value : {Json(std::nan("")), Json(std::numeric_limits<double>::infinity()),
                              Json{{"a", {-std::numeric_limits<double>::infinity()}}}, Json("\xff\xfe"),
                              Json{{"\xc3", 1}}, Json::binary({1, 2})}) {
        EXPECT_THROW(CanonicalJson::Write(value), std::invalid_argument);
    }
}

} // namespace
} // namespace Engine
