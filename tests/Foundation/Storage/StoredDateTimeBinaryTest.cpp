// The signed 64-bit binary form of a date-time and its stored text.

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// 2024-01-01 00:00 in ticks.
constexpr std::int64_t NewYear2024 = 638'396'640'000'000'000;
constexpr std::int64_t TicksPerHour = 36'000'000'000;

std::function<seconds(std::int64_t)> FixedOffset(seconds offset) {
    return [offset](std::int64_t) { return offset; };
}

TEST(StoredDateTimeBinaryTest, WritesTheFormOtherWritersOfItRead) {
    struct Case {
        StoredDateTime time;
        seconds offset;
        std::int64_t binary;
    };
    const Case cases[] = {
        // A local time is its UTC time with the top bit set: negative.
        {{NewYear2024, StoredDateTimeKind::Local}, seconds(0), -8'584'975'396'854'775'808},
        {{NewYear2024, StoredDateTimeKind::Local}, hours(3), -8'584'975'504'854'775'808},
        // UTC and unspecified times keep their ticks, the kind in the top two bits.
        {{NewYear2024, StoredDateTimeKind::Utc}, hours(3), NewYear2024 + (std::int64_t{1} << 62)},
        {{NewYear2024, StoredDateTimeKind::Unspecified}, hours(3), NewYear2024},
        // East of UTC early on the first day, the UTC time falls before tick 0 and wraps.
        {{TicksPerHour, StoredDateTimeKind::Local},
         hours(2),
         static_cast<std::int64_t>(((std::uint64_t{1} << 62) - TicksPerHour) | (std::uint64_t{1} << 63))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time.ticks);
        EXPECT_EQ(c.time.ToBinary(c.offset), c.binary);
        const auto back = StoredDateTime::FromBinary(c.binary, FixedOffset(c.offset));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.time);
    }
}

TEST(StoredDateTimeBinaryTest, ReadsOnlyValidTimes) {
    const std::int64_t localMask = std::numeric_limits<std::int64_t>::min();
    const std::int64_t cases[] = {
        StoredDateTime::MaxTicks + 1,                               // beyond 9999 (unspecified)
        (std::int64_t{1} << 62) + StoredDateTime::MaxTicks + 1,     // beyond 9999 (UTC)
        localMask | (StoredDateTime::MaxTicks + TicksPerHour * 48), // beyond 9999 (local)
        -1,                                                         // every bit set
    };
    for (const std::int64_t binary : cases) {
        SCOPED_TRACE(binary);
        EXPECT_FALSE(StoredDateTime::FromBinary(binary, FixedOffset(seconds(0))).has_value());
    }
    // An offset no time zone has is refused rather than overflowing.
    EXPECT_FALSE(StoredDateTime::FromBinary(localMask | NewYear2024, FixedOffset(hours(1'000'000))).has_value());
}

TEST(StoredDateTimeBinaryTest, StoredTextIsDecimalAndNothingElse) {
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"-8584975396854775808", -8'584'975'396'854'775'808},
        {"638396640000000000", NewYear2024},
        {"0", 0},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt}, // beyond 64 bits
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"not a date", std::nullopt},
        {std::string(21, '1'), std::nullopt},
        {std::string("12\0"
                     "3",
                     4),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoredDateTime::ParseBinaryText(c.text), c.value);
    }
}

} // namespace
} // namespace QuillmereGames
