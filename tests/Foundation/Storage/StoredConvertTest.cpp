/*
 * Checks the conversion between C++ values and StoredValue. ToStoredValue gives a value one exact
 * ValueKind, and FromStoredValue returns an optional that is empty when the stored kind or content
 * does not fit the requested type. The record types come from RecordFixtures.h and convert here
 * without a call to RegisterAll. A last test takes StoredDateTime to the system clock and back.
 */
#include "Foundation/Storage/StoredConvert.h"

#include "Foundation/Storage/RecordFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace QuillmereGames;
using StorageFixtures::InventoryEntry;
using StorageFixtures::InventoryPayload;
using StorageFixtures::Parser;

// Checks the kind as well as the value, since a wrong kind used in both directions would still
// round-trip. A failed ASSERT leaves only this helper, so the caller's remaining checks still run.
template <typename T>
void ExpectRoundTrip(const T& value, ValueKind kind) {
    const StoredValue stored = ToStoredValue(value);
    EXPECT_EQ(stored.Kind(), kind);
    const std::optional<T> back = FromStoredValue<T>(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, value);
}

TEST(StoredConvertTest, EveryValueTypeConvertsBothWays) {
    ExpectRoundTrip(true, ValueKind::Boolean);
    ExpectRoundTrip(std::int32_t{-3}, ValueKind::Int32);
    // 2^40 does not fit in 32 bits, so a narrowing on the way would show; the next value likewise
    // exceeds the signed 64-bit range.
    ExpectRoundTrip(std::int64_t{1} << 40, ValueKind::Int64);
    ExpectRoundTrip(std::numeric_limits<std::uint64_t>::max(), ValueKind::UInt64);
    ExpectRoundTrip(1.25f, ValueKind::Single);
    ExpectRoundTrip(-2.5, ValueKind::Double);
    ExpectRoundTrip(StoredDateTime{99, StoredDateTimeKind::Local}, ValueKind::DateTime);
    ExpectRoundTrip(StoredTimeSpan{-99}, ValueKind::TimeSpan);
    ExpectRoundTrip(std::string("text"), ValueKind::String);
    ExpectRoundTrip(std::vector<std::string>{"a", "b"}, ValueKind::Array);
    ExpectRoundTrip(std::map<std::string, bool>{{"a", true}}, ValueKind::Map);
    ExpectRoundTrip(InventoryPayload{{{"a", 1}}}, ValueKind::Record);
    ExpectRoundTrip(Parser::JSON, ValueKind::Record);
    // An optional is stored as its content, without a wrapper of its own: 4 becomes a plain Int32
    // and an empty one becomes Null.
    ExpectRoundTrip(std::optional<std::int32_t>{4}, ValueKind::Int32);
    ExpectRoundTrip(std::optional<std::int32_t>{}, ValueKind::Null);
}

TEST(StoredConvertTest, KindsMustMatchExactly) {
    // No widening takes place, even though the number 1 would fit the wider type.
    EXPECT_FALSE(FromStoredValue<std::int64_t>(StoredValue(std::int32_t{1})).has_value());
    EXPECT_FALSE(FromStoredValue<std::int32_t>(StoredValue(std::uint64_t{1})).has_value());
    EXPECT_FALSE(FromStoredValue<double>(StoredValue(1.0f)).has_value());
    EXPECT_FALSE(FromStoredValue<std::string>(StoredValue(1)).has_value());
    EXPECT_FALSE(FromStoredValue<InventoryPayload>(ToStoredValue(InventoryEntry{"a", 1})).has_value());
    EXPECT_FALSE(FromStoredValue<std::vector<std::int32_t>>(ToStoredValue(std::vector<std::string>{"a"})).has_value());
    // The extra parentheses keep the macro from splitting its argument at the comma in the
    // template arguments.
    EXPECT_FALSE((FromStoredValue<std::map<std::string, bool>>(StoredMap{{"a", 1}})).has_value());
}

TEST(StoredConvertTest, NullReadsAsEmptyOnlyWhereATypeCanBeEmpty) {
    const StoredValue null;
    EXPECT_EQ(FromStoredValue<std::string>(null), std::string());
    EXPECT_EQ(FromStoredValue<std::vector<std::int32_t>>(null), std::vector<std::int32_t>());
    EXPECT_EQ(FromStoredValue<InventoryPayload>(null), InventoryPayload());
    // The outer optional says the conversion worked and the inner one is the value read.
    // std::in_place builds a filled outer optional around an empty inner one; a plain empty
    // optional would mean failure.
    EXPECT_EQ(FromStoredValue<std::optional<double>>(null), std::optional<std::optional<double>>(std::in_place));
    EXPECT_FALSE(FromStoredValue<bool>(null).has_value());
    EXPECT_FALSE(FromStoredValue<std::int32_t>(null).has_value());
    EXPECT_FALSE(FromStoredValue<Parser>(null).has_value());
}

TEST(StoredConvertTest, ArraysConvertItemByItemWhateverTheirElementType) {
    const StoredValue objects = StoredArray(DeclaredType::Object(), {StoredValue(1), StoredValue(2)});
    EXPECT_EQ(FromStoredValue<std::vector<std::int32_t>>(objects), (std::vector<std::int32_t>{1, 2}));
    // One item of the wrong kind refuses the whole array; no partial list comes back.
    const StoredValue mixed = StoredArray(DeclaredType::Object(), {StoredValue(1), StoredValue("2")});
    EXPECT_FALSE(FromStoredValue<std::vector<std::int32_t>>(mixed).has_value());
}

TEST(StoredConvertTest, ValuesCompareByContentAndFloatsByBits) {
    // With == a NaN would differ from itself and 0.0 would equal -0.0; comparing bits reverses
    // both.
    EXPECT_EQ(StoredValue(std::numeric_limits<double>::quiet_NaN()),
              StoredValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_NE(StoredValue(0.0), StoredValue(-0.0));
    EXPECT_NE(StoredValue(1), StoredValue(std::int64_t{1}));
    EXPECT_EQ(ToStoredValue(std::vector<std::int32_t>{1}), ToStoredValue(std::vector<std::int32_t>{1}));
    // The items hold the same number, but the arrays were made from different element types.
    EXPECT_NE(ToStoredValue(std::vector<std::int32_t>{1}), ToStoredValue(std::vector<std::int64_t>{1}));
    EXPECT_EQ(StoredValue(StoredMap{{"a", 1}}), StoredValue(StoredMap{{"a", 1}}));
    EXPECT_NE(StoredValue(StoredMap{{"a", 1}}), StoredValue(StoredMap{{"a", 2}}));
}

TEST(StoredConvertTest, ARecordOffersItsMembersByName) {
    const StoredValue stored = ToStoredValue(InventoryEntry{"helmet", 3});
    const StoredRecord* record = stored.TryGet<StoredRecord>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record->Member("itemId"), StoredValue("helmet"));
    EXPECT_EQ(*record->Member("quantity"), StoredValue(3));
    EXPECT_EQ(record->Member("missing"), nullptr);
}

} // namespace

namespace {

TEST(StoredDateTimeTest, AUtcTimeGoesToTicksAndBackAndTimesBeyondTheClockReadAsNone) {
    using namespace std::chrono;
    const auto unixEpoch = system_clock::time_point{};
    // A tick is 100 nanoseconds, counted from the start of year 1: 719,162 days of 864,000,000,000
    // ticks each lead up to 1970.
    EXPECT_EQ(StoredDateTime::FromUtc(unixEpoch), (StoredDateTime{621'355'968'000'000'000, StoredDateTimeKind::Utc}));
    // The fraction is exactly 12,345,678 ticks, so it survives the round trip; the 99 extra
    // nanoseconds added below are less than one tick and are dropped.
    const auto noon = sys_days{May / 1 / 2026} + hours(12) + nanoseconds(1'234'567'800);
    EXPECT_EQ(StoredDateTime::FromUtc(noon).ToSystemTime(), noon);
    EXPECT_EQ(StoredDateTime::FromUtc(noon + nanoseconds(99)).ToSystemTime(), noon) << "to the tick";
    // Lies before the system clock's epoch, so its count is negative there while its ticks stay
    // positive.
    const auto before1970 = sys_days{July / 20 / 1969} + hours(20);
    EXPECT_EQ(StoredDateTime::FromUtc(before1970).ToSystemTime(), before1970);

    // A 64-bit clock counting nanoseconds reaches about 292 years either side of 1970, so neither
    // year 1 nor the end of 9999 fits; -1 lies below the first tick.
    for (const StoredDateTime beyond : {StoredDateTime{0, StoredDateTimeKind::Utc},
                                        StoredDateTime{StoredDateTime::MaxTicks, StoredDateTimeKind::Utc},
                                        StoredDateTime{-1, StoredDateTimeKind::Utc}}) {
        EXPECT_EQ(beyond.ToSystemTime(), std::nullopt) << beyond.ticks;
    }
}

} // namespace
