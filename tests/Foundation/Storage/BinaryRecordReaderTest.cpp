/*
 * Exercises BinaryRecordReader in two ways: on messages that BinaryRecordWriter produced, which
 * must read back equal, and on messages put together byte by byte with RecordBytes, which reach
 * layouts and errors chosen by the test. Two parameterized suites carry most of the cases, one for
 * round trips and one for malformed input; the single tests between them cover references,
 * padding, truncation and the limits on depth, values and text. Each fixture registers the record
 * classes in SetUp, before a test body builds or reads anything.
 */
#include "Foundation/Storage/BinaryRecordReader.h"

#include "Foundation/Storage/BinaryRecordFormat.h"
#include "Foundation/Storage/BinaryRecordWriter.h"
#include "Foundation/Storage/RecordBytes.h"
#include "Foundation/Storage/RecordFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

namespace {

using namespace QuillmereGames;
using StorageFixtures::Everything;
using StorageFixtures::InventoryEntry;
using StorageFixtures::InventoryPayload;
using StorageFixtures::Notification;
using StorageFixtures::Parser;
using StorageFixtures::RecordBytes;

constexpr auto Utc = StoredDateTimeKind::Utc;
constexpr auto Local = StoredDateTimeKind::Local;

// The two entries leave out opposite optional parts: the first has the first time span and no
// second, the other the reverse. Empty strings also fall on different members, so a reader that
// shifts or swaps neighbouring members gives a visible difference.
std::vector<Notification> Notifications() {
    // The span of 864'000'000'000 ticks is one day: 24 times the 36'000'000'000 that the TimeSpan
    // round trip calls an hour.
    Notification daily{7,
                       "Come back",
                       "",
                       "Your rifle misses you",
                       "icon_small",
                       "",
                       true,
                       StoredDateTime{638'000'000'000'000'000, Local},
                       StoredTimeSpan{864'000'000'000},
                       std::nullopt,
                       R"({"Name":"notification_open","Parameters":{"day":1}})"};
    Notification once{8,
                      "Chest",
                      "sub",
                      "A chest is ready",
                      "",
                      "large",
                      false,
                      StoredDateTime{1, Local},
                      std::nullopt,
                      StoredTimeSpan{36'000'000'000},
                      ""};
    return {daily, once};
}

// Fills the record with values that are easily damaged on the way: the ends of the 64-bit ranges,
// a negative span, text outside ASCII, empty strings and nulls inside lists. The EveryMemberKind
// case pairs it with a default Everything, so both filled and untouched members are written.
Everything FullEverything() {
    Everything e;
    e.flag = true;
    e.int32 = -5;
    e.int64 = std::numeric_limits<std::int64_t>::min();
    // This value has no signed 64-bit counterpart, so reading it through a signed number or a
    // double would change it.
    e.uint64 = std::numeric_limits<std::uint64_t>::max();
    e.single = 0.25f;
    e.number = -1e300;
    e.when = {StoredDateTime::MaxTicks, Utc};
    e.span = {-42};
    e.text = "h\xC3\xA9llo";
    e.maybe = 12;
    e.numbers = {1, 2, 3};
    e.words = {"a", "", "c"};
    // One null stands before the number and two follow it, so a single null, a run of nulls and a
    // list that ends in nulls are all present.
    e.gaps = {std::nullopt, 1.5, std::nullopt, std::nullopt};
    // A list of mixed values: a default one, a string, a 64-bit integer small enough for 32 bits,
    // and a whole record.
    e.anything = {StoredValue(), StoredValue("x"), StoredValue(std::int64_t{9}),
                  ToStoredValue(InventoryEntry{"in", 1})};
    e.consent = {{"Jy6PlrM3", true}, {"other", false}};
    e.entry = {"helmet", 1};
    e.entries = {{"astrobot", 2}, {"coinpack1", 0}};
    e.parser = Parser::JSON;
    e.any = ToStoredValue(std::vector<std::string>{"nested"});
    return e;
}

struct RoundTrip {
    // Serves as the test's name suffix as well as its printed form, so it must be unique in the
    // suite and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // A function and not a finished map, because GoogleTest creates the parameters before any
    // SetUp runs. Called from the test body, it builds its records after RegisterAll has made
    // their classes known.
    std::function<StoredMap()> map;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Without it a failing case would be printed as raw bytes.
void PrintTo(const RoundTrip& value, std::ostream* out) {
    *out << value.name;
}

class BinaryRecordRoundTripTest : public ::testing::TestWithParam<RoundTrip> {
protected:
    void SetUp() override { StorageFixtures::RegisterAll(); }
};

// Compares whole maps, so a lost key, a changed value or an extra entry all fail. The Single and
// Double cases contain NaN, which means the test can pass only if stored values compare a NaN as
// equal to itself.
TEST_P(BinaryRecordRoundTripTest, ReadsBackWhatWasWritten) {
    const StoredMap map = GetParam().map();
    const auto written = BinaryRecordWriter::Write(map);
    ASSERT_TRUE(written.Ok()) << written.Message();
    const auto read = BinaryRecordReader::Read(written.Value());
    ASSERT_TRUE(read.Ok()) << read.Message();
    EXPECT_EQ(read.Value(), map);
}

INSTANTIATE_TEST_SUITE_P(
    ValueTypesAndRecordClasses, BinaryRecordRoundTripTest,
    ::testing::Values(
        RoundTrip{"Empty", [] { return StoredMap{}; }},
        RoundTrip{"Booleans",
                  [] {
                      return StoredMap{{"yes", true}, {"no", false}};
                  }},
        RoundTrip{"Int32",
                  [] {
                      return StoredMap{{"min", std::numeric_limits<std::int32_t>::min()},
                                       {"max", std::numeric_limits<std::int32_t>::max()},
                                       {"zero", 0}};
                  }},
        RoundTrip{"Int64",
                  [] {
                      return StoredMap{{"min", std::numeric_limits<std::int64_t>::min()},
                                       {"max", std::numeric_limits<std::int64_t>::max()}};
                  }},
        RoundTrip{"UInt64",
                  [] {
                      // The 1 is spelled as a uint64 on purpose: a bare literal would be an int
                      // and would turn the entry into an Int32 case.
                      return StoredMap{{"max", std::numeric_limits<std::uint64_t>::max()}, {"one", std::uint64_t{1}}};
                  }},
        RoundTrip{"Single",
                  [] {
                      // denorm_min is the smallest positive float; arithmetic that flushes such
                      // numbers to zero would lose it.
                      return StoredMap{{"half", 0.5f},
                                       {"negativeZero", -0.0f},
                                       {"infinity", std::numeric_limits<float>::infinity()},
                                       {"nan", std::numeric_limits<float>::quiet_NaN()},
                                       {"tiny", std::numeric_limits<float>::denorm_min()}};
                  }},
        RoundTrip{"Double",
                  [] {
                      return StoredMap{{"revenue", 0.0123},
                                       {"negativeZero", -0.0},
                                       {"nan", std::numeric_limits<double>::quiet_NaN()},
                                       {"max", std::numeric_limits<double>::max()}};
                  }},
        RoundTrip{"DateTime",
                  [] {
                      // Covers each of the three kinds, with tick counts at both ends of the
                      // range. MaxTicks is the last accepted count; the malformed case
                      // DateTimeBeyondMax uses the next one.
                      return StoredMap{{"unspecified", StoredDateTime{0, StoredDateTimeKind::Unspecified}},
                                       {"utc", StoredDateTime{638'400'000'000'000'000, Utc}},
                                       {"local", StoredDateTime{StoredDateTime::MaxTicks, Local}}};
                  }},
        RoundTrip{"TimeSpan",
                  [] {
                      // The minimum shows that a span may use the full signed 64-bit range, unlike
                      // a date, whose ticks share their 64 bits with the kind.
                      return StoredMap{{"min", StoredTimeSpan{std::numeric_limits<std::int64_t>::min()}},
                                       {"hour", StoredTimeSpan{36'000'000'000}}};
                  }},
        RoundTrip{"String",
                  [] {
                      // Lengths are stored seven bits to a byte, so one byte reaches 127 and two
                      // reach 16'383. Thus 200 takes two bytes (C8 01) and 20'000 takes three (A0
                      // 9C 01). The first entry has both an empty key and an empty value, and the
                      // last a key that is not ASCII.
                      return StoredMap{{"", ""},
                                       {"unicode", "\xC3\xBC \xF0\x9F\xA6\x8C \xE2\x82\xAC"},
                                       {"twoByteLength", std::string(200, 'a')},
                                       {"threeByteLength", std::string(20'000, 'b')},
                                       {"\xE2\x82\xAC key", "v"}};
                  }},
        RoundTrip{"Null",
                  [] {
                      // In key order the values are null, null, 1, null: a run of two, then a
                      // single null after something else.
                      return StoredMap{{"a", nullptr}, {"b", nullptr}, {"c", 1}, {"d", nullptr}};
                  }},
        RoundTrip{"PrimitiveArrays",
                  [] {
                      // The bool list goes through std::vector<bool>, whose elements are packed
                      // bits and not real bool objects. The empty list has no element to tell its
                      // type from, so the element type itself must survive.
                      return StoredMap{
                          {"bool", ToStoredValue(std::vector<bool>{true, false, true})},
                          {"int32", ToStoredValue(std::vector<std::int32_t>{-1, 0, 1})},
                          {"int64", ToStoredValue(std::vector<std::int64_t>{-1})},
                          {"uint64", ToStoredValue(std::vector<std::uint64_t>{1, 2})},
                          {"single", ToStoredValue(std::vector<float>{1.5f})},
                          {"double", ToStoredValue(std::vector<double>{2.5, -3})},
                          {"dateTime", ToStoredValue(std::vector<StoredDateTime>{{5, Utc}, {6, Local}})},
                          {"timeSpan", ToStoredValue(std::vector<StoredTimeSpan>{{-7}})},
                          {"empty", ToStoredValue(std::vector<std::int32_t>{})},
                      };
                  }},
        RoundTrip{"StringArrays",
                  [] {
                      // The empty string in the first list and the nulls in the second must stay
                      // distinct. The nulls come singly at the start and as a pair at the end.
                      return StoredMap{
                          {"words", ToStoredValue(std::vector<std::string>{"a", "", "b"})},
                          {"gaps", ToStoredValue(std::vector<std::optional<std::string>>{std::nullopt, "x",
                                                                                         std::nullopt, std::nullopt})},
                      };
                  }},
        RoundTrip{"ObjectArrays",
                  [] {
                      std::vector<StoredValue> items{1,
                                                     "two",
                                                     std::uint64_t{3},
                                                     nullptr,
                                                     ToStoredValue(std::vector<std::int32_t>{4}),
                                                     StoredMap{{"five", 5}},
                                                     ToStoredValue(InventoryEntry{"six", 6})};
                      // Adds 400 default-constructed values after the seven listed ones, more than
                      // the 255 a single byte can count. The true appended next is element 407,
                      // counted from zero, and shows whether reading continues at the right place
                      // after the long stretch.
                      items.resize(items.size() + 400);
                      items.emplace_back(true);
                      return StoredMap{{"mixed", StoredArray(DeclaredType::Object(), items)}};
                  }},
        RoundTrip{"RecordArrayWithNulls",
                  [] {
                      // The array is declared as holding InventoryEntry records, and two
                      // neighbouring nulls stand between two real ones. The second record also
                      // repeats a class that the first has already introduced.
                      return StoredMap{{"entries", StoredArray(DeclaredType::Record(RecordClassOf<InventoryEntry>()),
                                                               {ToStoredValue(InventoryEntry{"a", 1}), nullptr, nullptr,
                                                                ToStoredValue(InventoryEntry{"b", 2})})}};
                  }},
        RoundTrip{"NestedMaps",
                  [] {
                      // An empty map below another map must come back as an empty map, not as a
                      // null or a missing key.
                      return StoredMap{{"outer", StoredMap{{"inner", StoredMap{{"leaf", 1}}}, {"empty", StoredMap{}}}}};
                  }},
        RoundTrip{"PlayerData",
                  [] {
                      return StoredMap{{"Level", std::uint64_t{1}}, {"AppVersion", "1.2.0"}, {"FirstSession", false}};
                  }},
        RoundTrip{"AdCounters",
                  [] {
                      return StoredMap{{"FirstSession", true},
                                       {"CumulativeRevenue", 0.0375},
                                       {"BannerImpressionCount", 12},
                                       {"InterstitialAdNextShowTime", StoredDateTime{638'400'000'000'000'000, Utc}},
                                       {"AppOpenAdNextShowTime", StoredDateTime{638'400'000'100'000'000, Utc}}};
                  }},
        RoundTrip{"RemoteConfigurationCache",
                  [] {
                      // The cast comes before the shift because 1 << 40 would overflow a 32-bit
                      // int. The entry mixes float, double, int and text that merely looks like a
                      // JSON array and has to remain a string.
                      return StoredMap{{"___version___", "1.0.0"},          {"hawkEnabled", true},
                                       {"defaultDifficultyIndex", 2},       {"bigNumber", std::int64_t{1} << 40},
                                       {"switchFreelookDelay", 0.75f},      {"ratio", 0.5},
                                       {"playerSuccessRates", "[0.5,0.7]"}, {"parser", ToStoredValue(Parser::JSON)}};
                  }},
        RoundTrip{"Consent",
                  [] {
                      return StoredMap{{"ConsentMap", ToStoredValue(std::map<std::string, bool>{
                                                          {"Jy6PlrM3", true}, {"H1Vl5NidjWX", false}})},
                                       {"TcString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA"}};
                  }},
        RoundTrip{"AdjustID",
                  [] {
                      return StoredMap{{"AdjustID", "6f1c2d0e9a8b7c6d5e4f3a2b1c0d9e8f"}};
                  }},
        RoundTrip{"InventoryPayload",
                  [] {
                      return StoredMap{
                          {"inventory",
                           ToStoredValue(InventoryPayload{
                               {{"astrobot", 1}, {"com.fernhollow.longshot.noads", 1}, {"coinpack2", 0}}})}};
                  }},
        RoundTrip{"EmptyInventoryPayload",
                  [] {
                      // A record whose list has no entries, the counterpart of the case above with
                      // three.
                      return StoredMap{{"inventory", ToStoredValue(InventoryPayload{})}};
                  }},
        RoundTrip{"ScheduledNotifications",
                  [] {
                      return StoredMap{{"ScheduledNotifications", ToStoredValue(Notifications())}};
                  }},
        RoundTrip{
            "EveryMemberKind",
            [] {
                return StoredMap{{"full", ToStoredValue(FullEverything())}, {"default", ToStoredValue(Everything{})}};
            }},
        RoundTrip{"SharedValueInTwoPlaces",
                  [] {
                      // Both keys hold the same value, so the map must read back equal whether its
                      // records are written once and referred to or written twice.
                      const StoredValue shared = ToStoredValue(Notifications());
                      return StoredMap{{"a", shared}, {"b", shared}};
                  }}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

class BinaryRecordReaderTest : public ::testing::Test {
protected:
    void SetUp() override { StorageFixtures::RegisterAll(); }
};

// Goes one step past the round trips: the stored values are converted back to the C++ types they
// came from and compared there, so FromStoredValue is tested on what the reader produces and not
// only on what ToStoredValue made.
TEST_F(BinaryRecordReaderTest, RecordsReadBackAsTheOwnersTypes) {
    const InventoryPayload payload{{{"astrobot", 3}, {"helmet", 0}}};
    const std::map<std::string, bool> consent{{"Jy6PlrM3", true}};
    const StoredMap map{{"inventory", ToStoredValue(payload)},
                        {"ScheduledNotifications", ToStoredValue(Notifications())},
                        {"ConsentMap", ToStoredValue(consent)},
                        {"full", ToStoredValue(FullEverything())}};

    const auto read = BinaryRecordReader::Read(BinaryRecordWriter::Write(map).Value());
    ASSERT_TRUE(read.Ok()) << read.Message();
    const StoredMap& stored = read.Value();
    EXPECT_EQ(FromStoredValue<InventoryPayload>(stored.at("inventory")), payload);
    EXPECT_EQ(FromStoredValue<std::vector<Notification>>(stored.at("ScheduledNotifications")), Notifications());
    // The extra parentheses are needed: the comma in std::map<std::string, bool> would otherwise
    // split the macro's arguments.
    EXPECT_EQ((FromStoredValue<std::map<std::string, bool>>(stored.at("ConsentMap"))), consent);
    EXPECT_EQ(FromStoredValue<Everything>(stored.at("full")), FullEverything());
}

// Zero bytes after the message end must neither cause an error nor add entries. Only zeros are
// tried here, so the test says nothing about other bytes in that place.
TEST_F(BinaryRecordReaderTest, IgnoresTheZeroPaddingAfterTheMessageEnd) {
    const StoredMap map{{"Level", std::uint64_t{4}}, {"inventory", ToStoredValue(InventoryPayload{{{"a", 1}}})}};
    const std::vector<std::uint8_t> message = BinaryRecordWriter::Write(map).Value();
    for (std::size_t padding : {1, 7, 31, 32, 1000}) {
        // Each round starts from a new copy of the message, so the paddings do not add up.
        std::vector<std::uint8_t> padded = message;
        padded.resize(message.size() + padding, 0);
        const auto read = BinaryRecordReader::Read(padded);
        ASSERT_TRUE(read.Ok()) << padding << ": " << read.Message();
        EXPECT_EQ(read.Value(), map);
    }
}

TEST_F(BinaryRecordReaderTest, EveryCutOfAValidMessageIsRefused) {
    // The entries bring records, lists, optional members, a null and plain text into one message,
    // so the cuts fall inside many different kinds of record.
    const StoredMap map{{"inventory", ToStoredValue(InventoryPayload{{{"astrobot", 1}, {"helmet", 2}}})},
                        {"notes", ToStoredValue(Notifications())},
                        {"n", nullptr},
                        {"s", "text"}};
    const std::vector<std::uint8_t> message = BinaryRecordWriter::Write(map).Value();
    // Runs from no bytes at all to one byte short of the whole. The full length is left out
    // because that message is valid.
    for (std::size_t length = 0; length < message.size(); ++length) {
        // The bytes after the cut are still in memory behind the span. A reader that ran past its
        // end would find the valid remainder, succeed, and so fail this test.
        const auto read = BinaryRecordReader::Read(std::span(message.data(), length));
        ASSERT_FALSE(read.Ok()) << "cut at " << length;
        EXPECT_TRUE(read.Value().empty());
    }
}

// Builds a message in which references point both backwards and forwards, so the reader cannot
// resolve each one at the moment it meets it.
TEST_F(BinaryRecordReaderTest, ResolvesReferencesToObjectsBeforeAndAfterThem) {
    RecordBytes bytes;
    // Map 1 takes its keys from array 2 and its values from array 3; keys and values are matched
    // by position.
    bytes.Header(1).MapClass(1, 2, 3);
    bytes.StringArray(2, 3).String(4, "first").String(5, "second").String(6, "third");
    // "first" names its own key string (defined earlier); "second" an array defined later;
    // "third" an array nested in place.
    bytes.ObjectArray(3, 3).Ref(4).Ref(7);
    // Writes array 8, with one 32-bit integer, 42, directly in the third slot of the values array.
    // An object nested in this way has an id like any other and can be referred to from elsewhere.
    bytes.Byte(0x0F).Int32(8).Int32(1).Byte(8).Int32(42);
    // Array 7 was already referred to by the second value, and its only element points back to
    // array 8. The value of "second" is therefore an array holding the array {42}, while "third"
    // is {42} itself.
    bytes.ObjectArray(7, 1).Ref(8);
    bytes.End();

    const auto read = BinaryRecordReader::Read(bytes.Get());
    ASSERT_TRUE(read.Ok()) << read.Message();
    const StoredValue inner = ToStoredValue(std::vector<std::int32_t>{42});
    const StoredMap expected{
        {"first", "first"}, {"second", StoredArray(DeclaredType::Object(), {inner})}, {"third", inner}};
    EXPECT_EQ(read.Value(), expected);
}

TEST_F(BinaryRecordReaderTest, TheFuzzSeedsAreValidMessages) {
    // The corpus is looked up next to the content folder. If the folder is missing, the iterator
    // throws and GoogleTest reports the test as failed.
    const auto seeds = std::filesystem::path(LONGSHOT_CONTENT_DIR).parent_path() / "fuzz/corpus/BinaryRecordFuzz";
    std::size_t count = 0;
    for (const auto& seed : std::filesystem::directory_iterator(seeds)) {
        std::ifstream file(seed.path(), std::ios::binary);
        // istreambuf_iterator delivers the bytes untouched; istream_iterator would skip those that
        // look like white space.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const auto read = BinaryRecordReader::Read(bytes);
        EXPECT_TRUE(read.Ok()) << seed.path().filename() << ": " << read.Message();
        ++count;
    }
    // Without a minimum, an empty folder would pass because the loop would check nothing.
    EXPECT_GE(count, 5u);
}

/// A map whose one value ("k") is an array holding an array ... `levels` arrays deep, each
/// written after the one that refers to it.
std::vector<std::uint8_t> ReferencedArrayChain(int levels) {
    RecordBytes bytes;
    // The ids 1 to 4 are used up here, and the chain starts at 10 to stay clear of them. With
    // three levels the value refers to 10, 10 to 11 and 11 to 12, which is empty.
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 1).String(4, "k").ObjectArray(3, 1).Ref(10);
    for (int i = 0; i < levels; ++i) {
        const bool last = i == levels - 1;
        // The last array has length 0 and so needs no element; every other one has exactly one,
        // the reference written below.
        bytes.ObjectArray(10 + i, last ? 0 : 1);
        if (!last) {
            bytes.Ref(11 + i);
        }
    }
    return bytes.End().Get();
}

/// The same with every array nested in place inside the one before.
std::vector<std::uint8_t> InlineArrayChain(int levels) {
    RecordBytes bytes;
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 1).String(4, "k").ObjectArray(3, 1);
    for (int i = 0; i < levels; ++i) {
        // The next array record is itself the one element the previous array is waiting for, so no
        // references are needed. The empty innermost array completes all the others at once.
        bytes.ObjectArray(10 + i, i == levels - 1 ? 0 : 1);
    }
    return bytes.End().Get();
}

TEST_F(BinaryRecordReaderTest, RefusesNestingBeyondTheLimit) {
    // The root map is the first level, so it leaves MaxDepth - 1 levels to its values.
    const int allowed = BinaryRecordFormat::MaxDepth - 1;
    // A chain of n arrays makes n + 1 levels with the map, so the first call reaches MaxDepth
    // exactly and the second exceeds it by one.
    EXPECT_TRUE(BinaryRecordReader::Read(ReferencedArrayChain(allowed)).Ok());
    EXPECT_EQ(BinaryRecordReader::Read(ReferencedArrayChain(allowed + 1)).Error(), BinaryRecordError::NestingTooDeep);
    // Far beyond the limit the answer must still be an error, not an exhausted stack. The two
    // calls reach the depth differently: here through references, below through arrays that are
    // still open when the next one starts.
    EXPECT_EQ(BinaryRecordReader::Read(ReferencedArrayChain(10'000)).Error(), BinaryRecordError::NestingTooDeep);
    EXPECT_EQ(BinaryRecordReader::Read(InlineArrayChain(10'000)).Error(), BinaryRecordError::NestingTooDeep);
}

/// Array 10, two levels high, is reached from the map directly and again from the end of a
/// chain of `chain` arrays.
std::vector<std::uint8_t> SharedBelowChain(int chain) {
    RecordBytes bytes;
    // Two keys are needed: "a" leads straight to the shared array and "b" leads to it through the
    // chain.
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 2).String(4, "a").String(5, "b").ObjectArray(3, 2);
    bytes.Ref(10).Ref(20);
    // Array 10 with the empty array 11 inside it makes up the two shared levels.
    bytes.ObjectArray(10, 1).Ref(11).ObjectArray(11, 0);
    for (int i = 0; i < chain; ++i) {
        // Only the last link refers to array 10; the others refer to the next link. With a chain
        // of 2 the path is map, 20, 21, 10, 11, which is five levels, or chain + 3.
        bytes.ObjectArray(20 + i, 1).Ref(i == chain - 1 ? 10 : 21 + i);
    }
    return bytes.End().Get();
}

TEST_F(BinaryRecordReaderTest, AnObjectReachedTwiceCountsAtItsDeepestPlace) {
    // Below the map, the chain and the shared two levels: MaxDepth - 3 fits, one more does not,
    // although the first place the shared array is met is shallow.
    const int chain = BinaryRecordFormat::MaxDepth - 3;
    const auto fits = BinaryRecordReader::Read(SharedBelowChain(chain));
    EXPECT_TRUE(fits.Ok()) << fits.Message();
    // Array 10 is met first directly below the map. A reader that kept the depth of that first
    // meeting would accept this message, so the depth must come from the longest path.
    const auto deeper = BinaryRecordReader::Read(SharedBelowChain(chain + 1));
    EXPECT_EQ(deeper.Error(), BinaryRecordError::NestingTooDeep) << deeper.Message();
}

TEST_F(BinaryRecordReaderTest, RefusesMoreValuesThanAStoreMayHold) {
    RecordBytes bytes;
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 1).String(4, "k").ObjectArray(3, 1).Ref(5);
    // The cast holds only while MaxValues fits a signed 32-bit integer, the width in which array
    // lengths and null runs are written.
    const auto count = static_cast<std::int32_t>(BinaryRecordFormat::MaxValues);
    // One run of nulls fills the whole array, so a few bytes claim MaxValues elements. The run
    // matches the array's length exactly, which keeps the length check out of the way; the values
    // limit has to refuse it.
    bytes.ObjectArray(5, count).Byte(0x0E).Int32(count).End();
    EXPECT_EQ(BinaryRecordReader::Read(bytes.Get()).Error(), BinaryRecordError::TooManyValues);
}

TEST_F(BinaryRecordReaderTest, RefusesTextMultipliedByReferences) {
    // One string of 64 KiB referred to from 1100 places would be 70 MiB of text.
    RecordBytes bytes;
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 1).String(4, "k").ObjectArray(3, 1).Ref(5);
    // All 1100 elements refer to the one string written after them. The message stays small, and
    // only the text as counted once per reference becomes large. The limit on text reports the
    // same error as the limit on the number of values.
    bytes.ObjectArray(5, 1100);
    for (int i = 0; i < 1100; ++i) {
        bytes.Ref(6);
    }
    bytes.String(6, std::string(64 * 1024, 'x')).End();
    EXPECT_EQ(BinaryRecordReader::Read(bytes.Get()).Error(), BinaryRecordError::TooManyValues);
}

// --- malformed messages ----------------------------------------------------------------------

/// A map with the one key "k" whose value record is written by `value`; `after` adds records
/// between the value array and the message end.
std::vector<std::uint8_t> OneEntry(const std::function<void(RecordBytes&)>& value,
                                   const std::function<void(RecordBytes&)>& after = nullptr) {
    RecordBytes bytes;
    // Uses the ids 1 to 4, so the cases number their own objects from 5 up; DuplicateObjectId
    // takes 4 again on purpose.
    bytes.Header(1).MapClass(1, 2, 3).StringArray(2, 1).String(4, "k").ObjectArray(3, 1);
    // The values array has one slot, so this callback must write exactly one element. Most cases
    // that need a record outside the array write Ref(5) here and define object 5 in the second
    // callback.
    value(bytes);
    // An empty std::function tests as false, which covers the default argument; calling it would
    // throw.
    if (after) {
        after(bytes);
    }
    return bytes.End().Get();
}

/// The start of a description of the registered entry class, up to its member types.
void EntryClassStart(RecordBytes& bytes, std::int32_t id) {
    // The library record comes first because the class description ends with its id, 50. The
    // caller must still add the member types, that id and the two member values, in this order.
    bytes.Library(50, StorageFixtures::Library);
    bytes.Byte(0x05).Int32(id).Text("StorageTests.InventoryEntry").Int32(2).Text("itemId").Text("quantity");
}

struct Malformed {
    const char* name;
    // Built when the test runs, for the same reason as RoundTrip::map.
    std::function<std::vector<std::uint8_t>()> bytes;
    // The exact error expected. Each case should be wrong in one respect, or arranged so that the
    // intended check comes first; otherwise another error could answer in its place.
    BinaryRecordError error;
};

void PrintTo(const Malformed& value, std::ostream* out) {
    *out << value.name;
}

class BinaryRecordMalformedTest : public ::testing::TestWithParam<Malformed> {
protected:
    void SetUp() override { StorageFixtures::RegisterAll(); }
};

// A refusal has to be complete: the right error, no partly read entries, and an offset that tells
// where reading stopped. The offset is required even for an empty message.
TEST_P(BinaryRecordMalformedTest, IsRefusedWithAnEmptyMap) {
    const auto read = BinaryRecordReader::Read(GetParam().bytes());
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(read.Error(), GetParam().error) << read.Message();
    EXPECT_TRUE(read.Value().empty());
    EXPECT_TRUE(read.Offset().has_value());
}

using B = RecordBytes;

INSTANTIATE_TEST_SUITE_P(
    Cases, BinaryRecordMalformedTest,
    ::testing::Values(
        // Framing.
        Malformed{"Empty", [] { return std::vector<std::uint8_t>{}; }, BinaryRecordError::Truncated},
        Malformed{"HeaderOnly", [] { return B().Header().Get(); }, BinaryRecordError::Truncated},
        Malformed{"NoMessageEnd",
                  [] {
                      auto b = OneEntry([](B& b) { b.Null(); });
                      // Removes the last byte of a message that is otherwise valid, so only the
                      // message end is missing.
                      b.pop_back();
                      return b;
                  },
                  BinaryRecordError::Truncated},
        Malformed{"NoHeader", [] { return B().MapClass(1, 2, 3).End().Get(); }, BinaryRecordError::InvalidHeader},
        Malformed{"OtherMajorVersion", [] { return B().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End().Get(); },
                  BinaryRecordError::InvalidHeader},
        Malformed{"RootIdZero", [] { return B().Header(0).End().Get(); }, BinaryRecordError::InvalidHeader},
        Malformed{"RootMissing", [] { return B().Header(1).End().Get(); }, BinaryRecordError::DanglingReference},
        Malformed{"RootNotAMap", [] { return B().Header(1).String(1, "root").End().Get(); },
                  BinaryRecordError::TypeMismatch},
        // Record types.
        Malformed{"MethodCallRecord", [] { return OneEntry([](B& b) { b.Byte(21); }); },
                  BinaryRecordError::UnknownRecordType},
        Malformed{"UndefinedRecordType", [] { return OneEntry([](B& b) { b.Null(); }, [](B& b) { b.Byte(0x7F); }); },
                  BinaryRecordError::UnknownRecordType},
        Malformed{"ClassWithMembersWithoutTypes",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          b.Library(50, StorageFixtures::Library);
                                          // The class is a registered one, but this kind of record
                                          // gives no member types. UnknownRecordType shows that
                                          // the refusal depends on the kind of record and not on
                                          // the class name.
                                          b.Byte(0x03).Int32(5).Text("StorageTests.InventoryEntry").Int32(0).Int32(50);
                                      });
                  },
                  BinaryRecordError::UnknownRecordType},
        Malformed{"SecondHeader", [] { return OneEntry([](B& b) { b.Null(); }, [](B& b) { b.Header(); }); },
                  BinaryRecordError::UnexpectedRecord},
        Malformed{"NullAtTopLevel", [] { return OneEntry([](B& b) { b.Null(); }, [](B& b) { b.Null(); }); },
                  BinaryRecordError::UnexpectedRecord},
        Malformed{"NullRunAsMember",
                  [] {
                      // A run of two nulls stands where the map's Keys and Values should be. The
                      // count would fit the two members, but a run may only fill array elements,
                      // so it is refused as out of place.
                      return B()
                          .Header(1)
                          .Byte(0x04)
                          .Int32(1)
                          .Text("QuillmereGames.StoredMap")
                          .Int32(2)
                          .Text("Keys")
                          .Text("Values")
                          .Bytes({0x06, 0x05, 0x0D, 0x02})
                          .End()
                          .Get();
                  },
                  BinaryRecordError::UnexpectedRecord},
        // Classes.
        Malformed{"UnknownClass",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          // The library is the registered one, which leaves the
                                          // class name as the only reason for the refusal.
                                          b.Library(50, StorageFixtures::Library);
                                          b.Byte(0x05).Int32(5).Text("StorageTests.Unknown").Int32(0).Int32(50);
                                      });
                  },
                  BinaryRecordError::UnknownClass},
        Malformed{"KnownClassOfAnotherLibrary",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          // Class name, member names and member types all match
                                          // the registered entry class; only the library's name
                                          // differs. A class is thus identified by both names
                                          // together. No member values follow, since the
                                          // description alone is refused.
                                          b.Library(50, "Elsewhere");
                                          b.Byte(0x05)
                                              .Int32(5)
                                              .Text("StorageTests.InventoryEntry")
                                              .Int32(2)
                                              .Text("itemId")
                                              .Text("quantity")
                                              .Bytes({0x01, 0x00, 0x08})
                                              .Int32(50);
                                      });
                  },
                  BinaryRecordError::UnknownClass},
        Malformed{
            "OtherSystemClass",
            [] { return B().Header(1).Byte(0x04).Int32(1).Text("System.Collections.Hashtable").Int32(0).End().Get(); },
            BinaryRecordError::UnknownClass},
        Malformed{"MemberOfAnotherType",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          EntryClassStart(b, 5);
                                          // The message agrees with itself: the last type byte is
                                          // 0x09 and the quantity is written as 64 bits. It
                                          // conflicts only with the registered class, whose
                                          // descriptions have 0x08 in that place elsewhere in this
                                          // suite.
                                          b.Bytes({0x01, 0x00, 0x09}).Int32(50).String(6, "x").Int64(1);
                                      });
                  },
                  BinaryRecordError::ClassLayoutMismatch},
        Malformed{"MemberRenamed",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          // The types and values would fit the registered class;
                                          // the second member is called "count" instead of
                                          // "quantity". Names are therefore compared as well as
                                          // types.
                                          b.Library(50, StorageFixtures::Library);
                                          b.Byte(0x05)
                                              .Int32(5)
                                              .Text("StorageTests.InventoryEntry")
                                              .Int32(2)
                                              .Text("itemId")
                                              .Text("count")
                                              .Bytes({0x01, 0x00, 0x08})
                                              .Int32(50)
                                              .String(6, "x")
                                              .Int32(1);
                                      });
                  },
                  BinaryRecordError::ClassLayoutMismatch},
        Malformed{"MemberMissing",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          // A member that the registered class has but the message
                                          // lacks is an error; it is not filled in with a default.
                                          b.Library(50, StorageFixtures::Library);
                                          b.Byte(0x05)
                                              .Int32(5)
                                              .Text("StorageTests.InventoryEntry")
                                              .Int32(1)
                                              .Text("itemId")
                                              .Byte(0x01)
                                              .Int32(50)
                                              .String(6, "x");
                                      });
                  },
                  BinaryRecordError::ClassLayoutMismatch},
        Malformed{"MapWithOtherMembers",
                  [] {
                      // Member names and count are right, but the first type byte is 0x05 where
                      // NullRunAsMember has 0x06. Objects 2 and 3 are never defined, so getting
                      // ClassLayoutMismatch and not DanglingReference shows that the layout is
                      // checked first.
                      return B()
                          .Header(1)
                          .Byte(0x04)
                          .Int32(1)
                          .Text("QuillmereGames.StoredMap")
                          .Int32(2)
                          .Text("Keys")
                          .Text("Values")
                          .Bytes({0x05, 0x05})
                          .Ref(2)
                          .Ref(3)
                          .End()
                          .Get();
                  },
                  BinaryRecordError::ClassLayoutMismatch},
        // Ids.
        Malformed{"DuplicateObjectId", [] { return OneEntry([](B& b) { b.String(4, "again"); }); },
                  BinaryRecordError::DuplicateObjectId},
        Malformed{
            "DuplicateLibraryId",
            [] { return OneEntry([](B& b) { b.Null(); }, [](B& b) { b.Library(50, "One").Library(50, "Two"); }); },
            BinaryRecordError::DuplicateLibraryId},
        Malformed{"ObjectIdZero", [] { return OneEntry([](B& b) { b.String(0, "zero"); }); },
                  BinaryRecordError::InvalidValue},
        Malformed{"DanglingMemberReference", [] { return OneEntry([](B& b) { b.Ref(99); }); },
                  BinaryRecordError::DanglingReference},
        Malformed{"DanglingClassDescription",
                  [] { return OneEntry([](B& b) { b.Ref(5); }, [](B& b) { b.Byte(0x01).Int32(5).Int32(99); }); },
                  BinaryRecordError::DanglingReference},
        Malformed{"DanglingLibrary",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          // The class description is complete and correct but
                                          // names library 99, for which there is no record. This
                                          // differs from KnownClassOfAnotherLibrary, where the
                                          // library exists under another name.
                                          b.Byte(0x05)
                                              .Int32(5)
                                              .Text("StorageTests.InventoryEntry")
                                              .Int32(2)
                                              .Text("itemId")
                                              .Text("quantity")
                                              .Bytes({0x01, 0x00, 0x08})
                                              .Int32(99);
                                      });
                  },
                  BinaryRecordError::DanglingReference},
        // Lengths.
        Malformed{"StringLongerThanTheRest",
                  [] {
                      // The prefix promises 100 bytes and three remain. The error is
                      // LengthOutOfRange, not Truncated, because the length is compared with what
                      // is left before the text is read. End is omitted, as it would only count as
                      // one more byte of text.
                      return B().Header(1).Byte(0x06).Int32(1).Byte(100).Bytes({'a', 'b', 'c'}).Get();
                  },
                  BinaryRecordError::LengthOutOfRange},
        Malformed{"PrimitiveArrayLongerThanTheRest",
                  [] { return OneEntry([](B& b) { b.Byte(0x0F).Int32(5).Int32(1000).Byte(8).Int32(1); }); },
                  BinaryRecordError::LengthOutOfRange},
        Malformed{"NegativeArrayLength", [] { return OneEntry([](B& b) { b.ObjectArray(5, -1); }); },
                  BinaryRecordError::LengthOutOfRange},
        Malformed{"MemberCountBeyondTheRest",
                  [] {
                      // One million members are announced and a single name follows. Checking the
                      // count against the remaining bytes refuses it before anything is sized by
                      // that number.
                      return B()
                          .Header(1)
                          .Byte(0x04)
                          .Int32(1)
                          .Text("QuillmereGames.StoredMap")
                          .Int32(1'000'000)
                          .Text("Keys")
                          .Get();
                  },
                  BinaryRecordError::LengthOutOfRange},
        Malformed{"NullRunBeyondTheArray",
                  [] {
                      // A run of three nulls in an array of two. It must be refused, not shortened
                      // to fit, or the reader would lose step with the records that follow.
                      return OneEntry([](B& b) { b.Ref(5); }, [](B& b) { b.ObjectArray(5, 2).Bytes({0x0D, 3}); });
                  },
                  BinaryRecordError::LengthOutOfRange},
        // Length prefixes.
        Malformed{"LengthOfSixBytes",
                  [] {
                      // Five bytes of seven bits already carry 35 bits, more than a 32-bit length
                      // needs, so a fifth byte that announces a sixth is an error.
                      return B().Header(1).Byte(0x06).Int32(1).Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).Get();
                  },
                  BinaryRecordError::MalformedLength},
        Malformed{"LengthFifthByteTooLarge",
                  [] {
                      // The fifth byte adds its value shifted by 28 bits: 8 << 28 is
                      // 2'147'483'648, one more than the largest signed 32-bit integer. The
                      // largest value allowed there is 7.
                      return B().Header(1).Byte(0x06).Int32(1).Bytes({0x80, 0x80, 0x80, 0x80, 0x08}).Get();
                  },
                  BinaryRecordError::MalformedLength},
        Malformed{"LengthNotMinimal",
                  [] { return OneEntry([](B& b) {
                           // The bytes 81 00 mean 1 + (0 << 7) = 1, which a single 01 would
                           // express. The letter that follows would complete the string, so the
                           // longer spelling is the only thing wrong.
                           b.Byte(0x06).Int32(5).Bytes({0x81, 0x00, 'a'});
                       }); },
                  BinaryRecordError::MalformedLength},
        Malformed{"LengthCutShort", [] { return B().Header(1).Byte(0x06).Int32(1).Byte(0x80).Get(); },
                  BinaryRecordError::Truncated},
        // Text.
        Malformed{"KeyNotUtf8",
                  [] {
                      // C3 opens a two-byte sequence, but 28 is not a continuation byte. The other
                      // text cases put their bytes in a value; this one shows that keys are
                      // checked too.
                      return B()
                          .Header(1)
                          .MapClass(1, 2, 3)
                          .StringArray(2, 1)
                          .String(4, "\xC3\x28")
                          .ObjectArray(3, 1)
                          .Null()
                          .End()
                          .Get();
                  },
                  BinaryRecordError::InvalidUtf8},
        Malformed{"OverlongUtf8", [] { return OneEntry([](B& b) { b.String(5, "\xC0\x80"); }); },
                  BinaryRecordError::InvalidUtf8},
        Malformed{"SurrogateInUtf8", [] { return OneEntry([](B& b) { b.String(5, "\xED\xA0\x80"); }); },
                  BinaryRecordError::InvalidUtf8},
        Malformed{"Utf8CutShort", [] { return OneEntry([](B& b) { b.String(5, "ab\xE2\x82"); }); },
                  BinaryRecordError::InvalidUtf8},
        Malformed{"BeyondUnicode", [] { return OneEntry([](B& b) { b.String(5, "\xF4\x90\x80\x80"); }); },
                  BinaryRecordError::InvalidUtf8},
        Malformed{"ClassNameNotUtf8",
                  [] {
                      // FF cannot occur in UTF-8 and is used here as the library's name, so names
                      // in descriptions are checked like any other text. The class "x" is unknown
                      // as well, but the text error is reported first.
                      return OneEntry(
                          [](B& b) { b.Ref(5); },
                          [](B& b) { b.Library(50, "\xFF").Byte(0x05).Int32(5).Text("x").Int32(0).Int32(50); });
                  },
                  BinaryRecordError::InvalidUtf8},
        // Values.
        Malformed{"BooleanTwo", [] { return OneEntry([](B& b) {
                                         // A boolean takes a whole byte, of which only 0 and 1 are
                                         // valid; 2 is refused and not taken as true.
                                         b.Bytes({0x08, 1, 2});
                                     }); },
                  BinaryRecordError::InvalidValue},
        Malformed{"DateTimeKindThree",
                  [] { return OneEntry([](B& b) {
                           // The kind sits in the top two bits of the 64. This value sets both,
                           // giving kind 3 with a tick count of zero, so only the kind can be at
                           // fault.
                           b.Bytes({0x08, 13}).Little(0xC000000000000000ull, 8);
                       }); },
                  BinaryRecordError::InvalidValue},
        Malformed{"DateTimeBeyondMax",
                  [] { return OneEntry([](B& b) {
                           // One tick above the largest count that the DateTime round trip
                           // accepts. The kind bits stay zero, so only the range is tested.
                           b.Bytes({0x08, 13}).Int64(StoredDateTime::MaxTicks + 1);
                       }); },
                  BinaryRecordError::InvalidValue},
        Malformed{"EmptyNullRun",
                  [] {
                      // A run of zero nulls fills nothing, so a reader that accepted it could take
                      // in any number of such records without getting closer to the end of the
                      // array.
                      return OneEntry([](B& b) { b.Ref(5); }, [](B& b) { b.ObjectArray(5, 2).Bytes({0x0D, 0}); });
                  },
                  BinaryRecordError::InvalidValue},
        Malformed{
            "NegativeNullRun",
            [] { return OneEntry([](B& b) { b.Ref(5); }, [](B& b) { b.ObjectArray(5, 2).Byte(0x0E).Int32(-2); }); },
            BinaryRecordError::InvalidValue},
        Malformed{"UnsupportedPrimitive", [] { return OneEntry([](B& b) {
                                                   b.Bytes({0x08, 2, 7});
                                               }); },
                  BinaryRecordError::UnsupportedType},
        Malformed{"StringAsPrimitive", [] { return OneEntry([](B& b) {
                                                // Strings have a record of their own, so the string
                                                // type is not allowed as an inline primitive value.
                                                b.Bytes({0x08, 18, 0});
                                            }); },
                  BinaryRecordError::UnsupportedType},
        Malformed{"DecimalArray", [] { return OneEntry([](B& b) { b.Byte(0x0F).Int32(5).Int32(0).Byte(5); }); },
                  BinaryRecordError::UnsupportedType},
        Malformed{"TwoDimensionalArray",
                  [] {
                      // An array of one by one element, so the refusal is about its having two
                      // dimensions and not about its size. No element follows because the
                      // description already decides the case.
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) { b.Byte(0x07).Int32(5).Byte(2).Int32(2).Int32(1).Int32(1).Byte(2); });
                  },
                  BinaryRecordError::UnsupportedType},
        // Types of places.
        Malformed{"NumberAsKey",
                  [] {
                      // The key array has the right kind and length, but its element is a number.
                      // Keys must be strings; a number is not converted.
                      return B()
                          .Header(1)
                          .MapClass(1, 2, 3)
                          .StringArray(2, 1)
                          .PrimitiveInt32(1)
                          .ObjectArray(3, 1)
                          .Null()
                          .End()
                          .Get();
                  },
                  BinaryRecordError::TypeMismatch},
        Malformed{"KeysAreAnObjectArray",
                  [] {
                      // The element is a proper string, yet the array around it is an object
                      // array. The kind of the array counts, not merely what it holds.
                      return B()
                          .Header(1)
                          .MapClass(1, 2, 3)
                          .ObjectArray(2, 1)
                          .String(4, "k")
                          .ObjectArray(3, 1)
                          .Null()
                          .End()
                          .Get();
                  },
                  BinaryRecordError::TypeMismatch},
        Malformed{"StringMemberRefersToAnArray",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          EntryClassStart(b, 5);
                                          // The class description is correct and itemId refers to
                                          // object 6, which turns out to be an array. Since object
                                          // 6 comes after the reference, the type can only be
                                          // checked once the reference is resolved.
                                          b.Bytes({0x01, 0x00, 0x08}).Int32(50).Ref(6).Int32(1).ObjectArray(6, 0);
                                      });
                  },
                  BinaryRecordError::TypeMismatch},
        Malformed{"NumberInStringMember",
                  [] {
                      return OneEntry([](B& b) { b.Ref(5); },
                                      [](B& b) {
                                          EntryClassStart(b, 5);
                                          // Here the wrong value stands in the string member
                                          // itself, so no reference has to be resolved to see the
                                          // mismatch. The quantity after it is valid.
                                          b.Bytes({0x01, 0x00, 0x08}).Int32(50).PrimitiveInt32(3).Int32(1);
                                      });
                  },
                  BinaryRecordError::TypeMismatch},
        // Structure.
        Malformed{"ArrayContainsItself",
                  [] { return OneEntry([](B& b) { b.Ref(5); }, [](B& b) { b.ObjectArray(5, 1).Ref(5); }); },
                  BinaryRecordError::CyclicReference},
        Malformed{"MapContainsItself", [] { return OneEntry([](B& b) { b.Ref(1); }); },
                  BinaryRecordError::CyclicReference},
        Malformed{"UnreferencedString",
                  [] { return OneEntry([](B& b) { b.Null(); }, [](B& b) { b.String(50, "orphan"); }); },
                  BinaryRecordError::UnreferencedObject},
        Malformed{"UnreferencedCycle",
                  [] {
                      // Arrays 50 and 51 refer to each other, so each has a reference to it, but
                      // neither can be reached from the map. What counts is being reachable from
                      // the root, and the error is UnreferencedObject rather than CyclicReference.
                      return OneEntry([](B& b) { b.Null(); },
                                      [](B& b) { b.ObjectArray(50, 1).Ref(51).ObjectArray(51, 1).Ref(50); });
                  },
                  BinaryRecordError::UnreferencedObject},
        Malformed{"DuplicateKey",
                  [] {
                      // The two keys are separate string objects with ids 4 and 5 but equal text.
                      // The duplicate therefore shows only when the map is put together, and
                      // neither entry wins over the other.
                      return B()
                          .Header(1)
                          .MapClass(1, 2, 3)
                          .StringArray(2, 2)
                          .String(4, "k")
                          .String(5, "k")
                          .ObjectArray(3, 2)
                          .Null()
                          .Null()
                          .End()
                          .Get();
                  },
                  BinaryRecordError::DuplicateKey},
        Malformed{
            "NullKey",
            [] {
                // A string array may contain nulls, as the StringArrays round trip shows, so this
                // message is refused by the rules for a map and not by those for arrays.
                return B().Header(1).MapClass(1, 2, 3).StringArray(2, 1).Null().ObjectArray(3, 1).Null().End().Get();
            },
            BinaryRecordError::InvalidMap},
        Malformed{"FewerValuesThanKeys",
                  [] {
                      // Each array is valid alone, but key "b" has no partner. Keys and values are
                      // paired by position, so their lengths must agree; the missing value is not
                      // read as null.
                      return B()
                          .Header(1)
                          .MapClass(1, 2, 3)
                          .StringArray(2, 2)
                          .String(4, "a")
                          .String(5, "b")
                          .ObjectArray(3, 1)
                          .Null()
                          .End()
                          .Get();
                  },
                  BinaryRecordError::InvalidMap},
        Malformed{"KeysShared",
                  [] { return B().Header(1).MapClass(1, 2, 2).StringArray(2, 1).String(4, "k").End().Get(); },
                  BinaryRecordError::TypeMismatch}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

} // namespace
