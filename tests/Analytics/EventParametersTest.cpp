/*
 * Pins down two types: a tagged event value that remembers the exact C++ type it was built from,
 * and a parameter list that maps names to such values in insertion order. The first test builds
 * values and checks their tag, text form and typed access. The second edits one list step by step,
 * so its expectations depend on the calls before them.
 */
#include "Analytics/EventParameters.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/EventValue.h"
#include "Foundation/Modules/InitializationResult.h"

namespace QuillmereGames::PellworthModule {
namespace {

TEST(EventValueTest, KeepsTheExactTypeTheCallerGave) {
    struct Case {
        EventValue value;
        EventValueType type;
        std::string text;
    };
    // Null pointers end up Absent like a default value, and a string literal has to arrive as Text
    // although the language converts a pointer to bool more readily than to std::string.
    // 3000000000 does not fit a signed 32-bit integer, so its row would print a negative number if
    // the value were stored as one.
    const std::vector<Case> cases{
        {EventValue(), EventValueType::Absent, ""},
        {EventValue(nullptr), EventValueType::Absent, ""},
        {EventValue(static_cast<const char*>(nullptr)), EventValueType::Absent, ""},
        {true, EventValueType::Boolean, "True"},
        {'x', EventValueType::Character, "x"},
        {static_cast<std::int8_t>(-8), EventValueType::Int8, "-8"},
        {static_cast<std::uint8_t>(200), EventValueType::UInt8, "200"},
        {static_cast<std::int16_t>(-16), EventValueType::Int16, "-16"},
        {static_cast<std::uint16_t>(65535), EventValueType::UInt16, "65535"},
        {7, EventValueType::Int32, "7"},
        {3000000000u, EventValueType::UInt32, "3000000000"},
        {7LL, EventValueType::Int64, "7"},
        {std::int64_t{-7}, EventValueType::Int64, "-7"},
        {std::numeric_limits<std::uint64_t>::max(), EventValueType::UInt64, "18446744073709551615"},
        {0.5f, EventValueType::Float, "0.5"},
        {0.1, EventValueType::Double, "0.1"},
        {"level", EventValueType::Text, "level"},
        {std::string("level"), EventValueType::Text, "level"},
        {InitializationResult::FailedToInitialize, EventValueType::Enumeration, "FailedToInitialize"},
        {ObjectValue{"Vector3", "(1, 2, 3)"}, EventValueType::Object, "(1, 2, 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utilities::EnumName(c.type));
        EXPECT_EQ(c.value.Type(), c.type);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    const EventValue uint32(4294967295u);
    ASSERT_NE(uint32.TryGet<std::uint32_t>(), nullptr);
    EXPECT_EQ(*uint32.TryGet<std::uint32_t>(), 4294967295u);
    EXPECT_EQ(uint32.TryGet<std::int64_t>(), nullptr) << "no widening on the way in";
    const EventValue member(InitializationResult::FailedToInitialize);
    // An enumerator is kept as its type name, its own name and its number, here 1.
    EXPECT_EQ(*member.TryGet<EnumerationValue>(), (EnumerationValue{"InitializationResult", "FailedToInitialize", 1}));
    EXPECT_NE(EventValue(7), EventValue(7LL)) << "equal numbers of different types differ";
}

TEST(EventParametersTest, KeepsTheCallersOrderAndEachNameOnce) {
    // level_index comes twice: the second value, 13, goes into the slot the first one took, so two
    // entries remain and level_index stays ahead of used_bullet_count.
    EventParameters parameters{{"level_index", "12"}, {"used_bullet_count", 3}, {"level_index", "13"}};
    std::vector<std::string> names;
    for (const auto& [name, value] : parameters) {
        names.push_back(name + "=" + value.ToString());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"level_index=13", "used_bullet_count=3"}));

    parameters.Set("a_first", 1.5);
    parameters.Set("level_index", 14);
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters.begin()->first, "level_index") << "a replaced value keeps its place";
    EXPECT_EQ(*parameters.Find("level_index"), EventValue(14));
    EXPECT_EQ((parameters.end() - 1)->first, "a_first");
    EXPECT_EQ(parameters.Find("missing"), nullptr);

    // Remove tells whether the name was there, so a second call for the same name gives false.
    EXPECT_TRUE(parameters.Remove("used_bullet_count"));
    EXPECT_FALSE(parameters.Remove("used_bullet_count"));
    EXPECT_FALSE(parameters.Contains("used_bullet_count"));
    EXPECT_EQ(parameters, (EventParameters{{"level_index", 14}, {"a_first", 1.5}}));
    EXPECT_NE(parameters, (EventParameters{{"a_first", 1.5}, {"level_index", 14}})) << "order counts";
}

} // namespace
} // namespace QuillmereGames::PellworthModule
