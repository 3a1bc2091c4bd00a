/*
 * Checks the writer by assembling each expected stream by hand with RecordBytes and comparing it
 * byte for byte with what BinaryRecordWriter::Write gives for a StoredMap. The layout tests then
 * pass the same hand-made bytes to BinaryRecordReader::Read and expect the original map, so both
 * directions are held to one layout. Further tests take depth and value count up to their limits,
 * and a table of refusals lists maps that Write must reject, each with its error. Both fixtures
 * register the sample record classes before each test.
 */
#include "Foundation/Storage/BinaryRecordWriter.h"

#include "Foundation/Storage/BinaryRecordFormat.h"
#include "Foundation/Storage/BinaryRecordReader.h"
#include "Foundation/Storage/RecordBytes.h"
#include "Foundation/Storage/RecordFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace QuillmereGames;
using StorageFixtures::RecordBytes;

// SetUp runs before every test of the suite, so RegisterAll is called many times in one process
// and has to tolerate that.
class BinaryRecordWriterTest : public ::testing::Test {
protected:
    void SetUp() override { StorageFixtures::RegisterAll(); }
};

/// Nested arrays of any values, `levels` deep, the innermost empty.
StoredValue NestedArrays(int levels) {
    // This array is already the first level, so the loop starts at 1: NestedArrays(3) wraps twice,
    // and NestedArrays(1) returns the empty array unchanged.
    StoredValue value = StoredArray(DeclaredType::Object(), {});
    for (int i = 1; i < levels; ++i) {
        value = StoredArray(DeclaredType::Object(), {value});
    }
    return value;
}

TEST_F(BinaryRecordWriterTest, PrimitivesAndStringsAreLaidOutAsTheFormatDescribes) {
    const StoredMap map{
        {"AdjustID", "abc"}, {"Level", std::uint64_t{7}},  {"Missing", nullptr},
        {"On", true},        {"Span", StoredTimeSpan{-1}}, {"When", StoredDateTime{1, StoredDateTimeKind::Utc}},
    };

    RecordBytes expected;
    // The root map has id 1 and points to its keys in array 2 and its values in array 3. Both
    // arrays follow in that order, and entry n of one belongs to entry n of the other.
    expected.Header(1).MapClass(1, 2, 3);
    // Strings take the next free id in the order they are written: the six keys get 4 to 9, so the
    // value "abc" gets 10.
    expected.StringArray(2, 6)
        .String(4, "AdjustID")
        .String(5, "Level")
        .String(6, "Missing")
        .String(7, "On")
        .String(8, "Span")
        .String(9, "When");
    expected.ObjectArray(3, 6).String(10, "abc");
    // An object array declares no element type, so each primitive in it carries the 0x08 tag and
    // its own type code before the value.
    expected.Bytes({0x08, 16}).Int64(7);                                        // UInt64
    expected.Null();                                                            // ObjectNull
    expected.Bytes({0x08, 1, 0x01});                                            // Boolean true
    expected.Bytes({0x08, 12}).Int64(-1);                                       // TimeSpan ticks
    // The eight bytes are little-endian, so the last one holds the top bits: 0x40 sets bit 62,
    // which is kind 1 above the 62 bits of ticks.
    expected.Bytes({0x08, 13, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}); // ticks 1, kind UTC in the top bits
    expected.End();

    const auto written = BinaryRecordWriter::Write(map);
    ASSERT_TRUE(written.Ok()) << written.Message();
    EXPECT_EQ(written.Value(), expected.Get());

    const auto read = BinaryRecordReader::Read(expected.Get());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), map);
}

TEST_F(BinaryRecordWriterTest, RecordsComeAfterTheirLibraryAndAreDescribedOnce) {
    using StorageFixtures::InventoryPayload;
    const StoredMap map{{"inventory", ToStoredValue(InventoryPayload{{{"astrobot", 2}, {"helmet", 0}}})}};

    RecordBytes expected;
    expected.Header(1).MapClass(1, 2, 3);
    expected.StringArray(2, 1).String(4, "inventory");
    // A string sits inside the array, but a record is only referred to here by id 5 and written
    // after the array ends.
    expected.ObjectArray(3, 1).Ref(5);
    expected.Library(6, "Longshot.StorageTests");
    // ClassWithMembersAndTypes: one member "items", a class-typed array of entries.
    expected.Byte(0x05).Int32(5).Text("StorageTests.InventoryPayload").Int32(1).Text("items");
    // The first 6 is the library of the member's array type and closes the member description; the
    // second is the library of InventoryPayload itself.
    expected.Byte(0x04).Text("StorageTests.InventoryEntry[]").Int32(6).Int32(6);
    expected.Ref(7);
    // BinaryArray: single, rank 1, two elements of class InventoryEntry.
    expected.Byte(0x07).Int32(7).Byte(0x00).Int32(1).Int32(2).Byte(0x04).Text("StorageTests.InventoryEntry").Int32(6);
    // The two entries get ids 8 and 9 here, before they are written, which is why their strings
    // start at 10.
    expected.Ref(8).Ref(9);
    // The first entry describes the class: a string member and an Int32 member.
    expected.Byte(0x05).Int32(8).Text("StorageTests.InventoryEntry").Int32(2).Text("itemId").Text("quantity");
    // The kinds of both members come first, 0x01 for string and 0x00 for primitive. Then comes the
    // detail that only the primitive needs, 0x08 for Int32, and last the library id.
    expected.Bytes({0x01, 0x00, 0x08}).Int32(6);
    // The quantity has no 0x08 tag and type code before it, because the class description already
    // declares it Int32.
    expected.String(10, "astrobot").Int32(2);
    // The second refers to the first's description (ClassWithId).
    expected.Byte(0x01).Int32(9).Int32(8);
    expected.String(11, "helmet").Int32(0);
    expected.End();

    const auto written = BinaryRecordWriter::Write(map);
    ASSERT_TRUE(written.Ok()) << written.Message();
    EXPECT_EQ(written.Value(), expected.Get());

    const auto read = BinaryRecordReader::Read(expected.Get());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), map);
}

TEST_F(BinaryRecordWriterTest, NullRunsPrimitiveArraysAndNestedMapsAreLaidOutAsTheFormatDescribes) {
    std::vector<StoredValue> gaps(2);
    gaps.emplace_back(std::int32_t{5});
    // The array is now two nulls, the number 5 and 300 nulls, 303 items in all. The first run has
    // a length that fits in one byte and the second does not, so both forms of null run are
    // needed.
    gaps.resize(303);
    const StoredMap map{
        {"ConsentMap", ToStoredValue(std::map<std::string, bool>{{"Jy6PlrM3", true}})},
        {"Gaps", StoredArray(DeclaredType::Object(), gaps)},
        {"Levels", ToStoredValue(std::vector<std::int32_t>{1, 2})},
    };

    RecordBytes expected;
    expected.Header(1).MapClass(1, 2, 3);
    expected.StringArray(2, 3).String(4, "ConsentMap").String(5, "Gaps").String(6, "Levels");
    expected.ObjectArray(3, 3).Ref(7).Ref(8).Ref(9);
    // Objects are written in the order their ids were given out: map 7 reserves 10 and 11 for its
    // own arrays, but 8 and 9 were promised earlier and come first.
    expected.Byte(0x01).Int32(7).Int32(1).Ref(10).Ref(11);           // a second map: ClassWithId of the root
    expected.ObjectArray(8, 303).Bytes({0x0D, 2}).PrimitiveInt32(5); // ObjectNullMultiple256
    expected.Byte(0x0E).Int32(300);                                  // ObjectNullMultiple
    expected.Byte(0x0F).Int32(9).Int32(2).Byte(8).Int32(1).Int32(2); // ArraySinglePrimitive of Int32
    expected.StringArray(10, 1).String(12, "Jy6PlrM3");
    expected.ObjectArray(11, 1).Bytes({0x08, 1, 0x01});
    expected.End();

    const auto written = BinaryRecordWriter::Write(map);
    ASSERT_TRUE(written.Ok()) << written.Message();
    EXPECT_EQ(written.Value(), expected.Get());

    const auto read = BinaryRecordReader::Read(expected.Get());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), map);
}

TEST_F(BinaryRecordWriterTest, EqualMapsGiveEqualBytes) {
    // The same two entries go in as b, a here and as a, b below; the bytes may depend only on the
    // contents, not on the order of insertion.
    StoredMap first{{"b", 1}, {"a", "x"}};
    StoredMap second;
    second.emplace("a", "x");
    second.emplace("b", 1);
    EXPECT_EQ(BinaryRecordWriter::Write(first).Value(), BinaryRecordWriter::Write(second).Value());
}

// MaxDepth - 1 arrays inside the root map make exactly MaxDepth levels. The TooDeep refusal below
// nests one array more.
TEST_F(BinaryRecordWriterTest, ContainersDownToTheDepthLimitAreWritten) {
    // The root map is the first level.
    const StoredMap deepest{{"deep", NestedArrays(BinaryRecordFormat::MaxDepth - 1)}};
    const auto written = BinaryRecordWriter::Write(deepest);
    ASSERT_TRUE(written.Ok()) << written.Message();
    const auto read = BinaryRecordReader::Read(written.Value());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), deepest);
}

TEST_F(BinaryRecordWriterTest, RefusesMoreValuesThanTheReaderTakes) {
    // The map's own two members, its key and its value, and the array's items.
    const std::size_t items = BinaryRecordFormat::MaxValues - 4;
    StoredMap map{{"a", StoredArray(DeclaredType::Object(), std::vector<StoredValue>(items))}};
    const auto written = BinaryRecordWriter::Write(map);
    ASSERT_TRUE(written.Ok()) << written.Message();
    EXPECT_TRUE(BinaryRecordReader::Read(written.Value()).Ok());
    map["a"] = StoredArray(DeclaredType::Object(), std::vector<StoredValue>(items + 1));
    EXPECT_EQ(BinaryRecordWriter::Write(map).Error(), BinaryRecordError::TooManyValues);
}

// GoogleTest builds the parameter list before any SetUp runs, so this cannot count on RegisterAll
// having been called.
const RecordClass& EntryClass() {
    return RecordClassOf<StorageFixtures::InventoryEntry>();
}

// One map that Write must refuse, with the error expected. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct Refusal {
    const char* name;
    StoredMap map;
    BinaryRecordError error;
};

// GoogleTest finds this through the namespace of Refusal; without it, a failing case would be
// printed as raw bytes.
void PrintTo(const Refusal& value, std::ostream* out) {
    *out << value.name;
}

class BinaryRecordWriterRefusalTest : public ::testing::TestWithParam<Refusal> {
protected:
    void SetUp() override { StorageFixtures::RegisterAll(); }
};

// A refusal must leave nothing half written: the value is empty, and no offset is reported.
TEST_P(BinaryRecordWriterRefusalTest, RefusesWhatCouldNotBeReadBack) {
    const auto written = BinaryRecordWriter::Write(GetParam().map);
    EXPECT_FALSE(written.Ok());
    EXPECT_EQ(written.Error(), GetParam().error) << written.Message();
    EXPECT_TRUE(written.Value().empty());
    EXPECT_FALSE(written.Offset().has_value());
}

// C3 28 is a two-byte lead without its continuation byte, and ED A0 80 encodes a surrogate; UTF-8
// allows neither. TooDeep has MaxDepth arrays plus the root, one level over. Kind 3 would fit in
// the two kind bits but is still refused. InventoryEntry needs a string and an Int32, so one
// member is too few and an Int64 is not narrowed. A primitive array stores bare values, with no
// place to mark a null.
INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryRecordWriterRefusalTest,
    ::testing::Values(
        Refusal{"KeyNotUtf8", {{"\xC3\x28", 1}}, BinaryRecordError::InvalidUtf8},
        Refusal{"StringNotUtf8", {{"k", "\xED\xA0\x80"}}, BinaryRecordError::InvalidUtf8},
        Refusal{"TooDeep", {{"deep", NestedArrays(BinaryRecordFormat::MaxDepth)}}, BinaryRecordError::NestingTooDeep},
        Refusal{"DateTimeBeyondMax",
                {{"t", StoredDateTime{StoredDateTime::MaxTicks + 1, StoredDateTimeKind::Utc}}},
                BinaryRecordError::InvalidValue},
        Refusal{"DateTimeNegative",
                {{"t", StoredDateTime{-1, StoredDateTimeKind::Local}}},
                BinaryRecordError::InvalidValue},
        Refusal{"DateTimeBadKind",
                {{"t", StoredDateTime{0, static_cast<StoredDateTimeKind>(3)}}},
                BinaryRecordError::InvalidValue},
        Refusal{"RecordMissingMember",
                {{"r", StoredRecord(EntryClass(), {StoredValue("id")})}},
                BinaryRecordError::InvalidRecord},
        Refusal{"RecordMemberOfOtherKind",
                {{"r", StoredRecord(EntryClass(), {StoredValue("id"), StoredValue(std::int64_t{1})})}},
                BinaryRecordError::InvalidRecord},
        Refusal{"RecordStringMemberHoldsNumber",
                {{"r", StoredRecord(EntryClass(), {StoredValue(1), StoredValue(1)})}},
                BinaryRecordError::InvalidRecord},
        Refusal{"PrimitiveArrayHoldsString",
                {{"a", StoredArray(DeclaredType::Primitive(ValueKind::Int32), {StoredValue("x")})}},
                BinaryRecordError::TypeMismatch},
        Refusal{"PrimitiveArrayHoldsNull",
                {{"a", StoredArray(DeclaredType::Primitive(ValueKind::Int32), {StoredValue()})}},
                BinaryRecordError::TypeMismatch},
        Refusal{"StringArrayHoldsNumber",
                {{"a", StoredArray(DeclaredType::String(), {StoredValue(1)})}},
                BinaryRecordError::TypeMismatch},
        Refusal{"RecordArrayHoldsString",
                {{"a", StoredArray(DeclaredType::Record(EntryClass()), {StoredValue("x")})}},
                BinaryRecordError::TypeMismatch}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace
