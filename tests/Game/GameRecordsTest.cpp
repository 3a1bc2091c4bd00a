/*
 * Takes game records through their JSON form and back, checking the text, the values and the
 * errors. TextOf and ReadText are the two directions. The typed tests run once for each type in
 * RecordTypes, setting a populated record from TestRecords::Full against a default-constructed
 * one, so a type joining that list needs a builder, equality, a default constructor and both JSON
 * functions. The plain tests pin exact text and the field path that Engine::RecordError carries.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Json/CanonicalJson.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Json/RecordFields.h"
#include "Support/GameRecords.h"

namespace Kestrine {
namespace {

using Json = nlohmann::json;

// The unqualified to_json call is resolved by argument-dependent lookup, so each record type
// brings its own overload.
template <class T>
std::string TextOf(const T& record) {
    Json json;
    to_json(json, record);
    return Engine::CanonicalJson::Write(json);
}

// The record is default-constructed before it is read, which is why a field absent from the text
// ends up with its default value.
template <class T>
T ReadText(const std::string& text) {
    T record;
    from_json(Engine::JsonReader::Parse(text), record);
    return record;
}

template <class T>
class GameRecordTest : public ::testing::Test {};

using RecordTypes =
    ::testing::Types<LevelDataSO, JumpData, StationData, TerrainDataSO, SafariTerrainDataSO, AnimalStatsSO, Trophy,
                     AnimalDataSO, RandomRateClass, BreathingSettings, PlayerSuccessRateClass, AudioData,
                     FatalShootPanelData, LevelMultiplybarData, GeneralSettingsSO, SafariLevelDataSO>;
TYPED_TEST_SUITE(GameRecordTest, RecordTypes);

TYPED_TEST(GameRecordTest, ReadsAndWritesBackTheSameBytes) {
    for (const TypeParam& record : {TestRecords::Full<TypeParam>(), TypeParam{}}) {
        const std::string text = TextOf(record);
        const auto read = ReadText<TypeParam>(text);
        EXPECT_EQ(read, record) << text;
        EXPECT_EQ(TextOf(read), text);
    }
}

TYPED_TEST(GameRecordTest, WritesEveryFieldAndReadsAMissingOneAsANewRecordHasIt) {
    Json full;
    to_json(full, TestRecords::Full<TypeParam>());
    Json fresh;
    to_json(fresh, TypeParam{});
    // Equal sizes together with the contains check in the loop show that both records write the
    // same set of names.
    ASSERT_EQ(full.size(), fresh.size());
    for (const auto& [name, value] : fresh.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(full.contains(name));
        // If a populated field equalled its default, erasing it below would prove nothing, since a
        // kept value and a defaulted one would look alike. The two terrain types are exempt from
        // this demand.
        if (!std::is_same_v<TypeParam, SafariTerrainDataSO> && !std::is_same_v<TypeParam, TerrainDataSO>) {
            EXPECT_NE(full[name], value) << "the builder leaves this field at its default";
        }
        // One field is erased at a time from a fresh copy, so the others stay present and a wrong
        // result points at the traced name.
        Json without = full;
        without.erase(name);
        TypeParam read;
        from_json(without, read);
        Json back;
        to_json(back, read);
        EXPECT_EQ(back[name], value);
    }
    EXPECT_EQ(ReadText<TypeParam>("{}"), TypeParam{});
}

TYPED_TEST(GameRecordTest, RefusesAFieldItDoesNotHaveByName) {
    Json json;
    to_json(json, TestRecords::Full<TypeParam>());
    // The record is otherwise complete, which leaves the extra name as the one reason to refuse
    // it.
    json["colour"] = 1;
    TypeParam read;
    try {
        from_json(json, read);
        FAIL() << "read a record with an unknown field";
    } catch (const Engine::RecordError& error) {
        EXPECT_EQ(error.Field(), "colour");
    }
}

TEST(GameRecordsTest, WritesTheSystemsFieldNamesAndValueNames) {
    EXPECT_EQ(TextOf(TestRecords::Full<AudioData>()), R"({
  "audio": "Audio/Lion_Roar",
  "audioType": "Animal",
  "destroyWhenEnd": false,
  "isLoop": true,
  "pitch": 1.1,
  "priority": 64,
  "reverbZoneMix": 0.0,
  "spatialBlend": 1.0,
  "stereoPan": -0.5,
  "volume": 0.8
}
)");
    // The 7 is an integer in the input but comes back as 7.0, and 0.3 keeps its short form
    // although it is held as a float.
    const auto stats = ReadText<AnimalStatsSO>(R"({"animalName": "CrocodileRare", "waitDuration": [0.3, 7]})");
    EXPECT_EQ(stats.animalName, AnimalName::CrocodileRare);
    EXPECT_EQ(stats.waitDuration.x, 0.3f);
    EXPECT_NE(TextOf(stats).find("\"waitDuration\": [\n    0.3,\n    7.0\n  ]"), std::string::npos) << TextOf(stats);
}

TEST(GameRecordsTest, NamesTheFieldOfABadValueInsideNestedRecords) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Dots join nested names and a bracketed index marks an array element. A vector of the wrong
    // length is charged to the whole field, while one unusable number in a full-length vector gets
    // its index. 3000000000 is past the 32-bit maximum of 2147483647, and 1e300 is past the float
    // range of about 3.4e38.
    const Case cases[] = {
        {R"({"trophy": {"cardType": "Platinum"}})", "trophy.cardType"},
        {R"({"trophy": {"bronzeKillMission": 2.5}})", "trophy.bronzeKillMission"},
        {R"({"trophy": {"spawnScale": [1, 1]}})", "trophy.spawnScale"},
        {R"({"AnimalName": "Dodo"})", "AnimalName"},
        {R"({"trophy": []})", "trophy"},
        {R"({"trophy": {"levelIndex": 3000000000}})", "trophy.levelIndex"},
        {R"({"trophy": {"spawnPosition": [0, 1e300, 0]}})", "trophy.spawnPosition[1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The inner catch checks the path and rethrows, so EXPECT_THROW still sees the exception;
        // input that is accepted fails there too.
        EXPECT_THROW(
            {
                try {
                    ReadText<AnimalDataSO>(c.text);
                } catch (const Engine::RecordError& error) {
                    EXPECT_EQ(error.Field(), c.field) << error.what();
                    throw;
                }
            },
            Engine::RecordError);
    }
    // Faults inside a curve's keys are reported against the key list as a whole, without an index.
    // The first row repeats the leading number 0 in two keys.
    for (const auto& [text, field] :
         {std::pair{R"({"jumpCurve": {"keys": [[0, 0], [0, 1]]}})", "jumpCurve.keys"},
          std::pair{R"({"jumpCurve": {"keys": [[0, "a"]]}})", "jumpCurve.keys"},
          std::pair{R"({"jumpCurve": {"postWrapMode": "Mirror"}})", "jumpCurve.postWrapMode"},
          std::pair{R"({"jumpCurve": {"tangents": []}})", "jumpCurve.tangents"}}) {
        try {
            ReadText<JumpData>(text);
            ADD_FAILURE() << text;
        } catch (const Engine::RecordError& error) {
            EXPECT_EQ(error.Field(), field) << error.what();
        }
    }
    try {
        // The first element is valid, so the index in the path must be 1, counted from zero.
        ReadText<PlayerSuccessRateClass>(R"({"animalMoveCount": [{"RandomRate": 50}, {"Value": "two"}]})");
        FAIL();
    } catch (const Engine::RecordError& error) {
        EXPECT_EQ(error.Field(), "animalMoveCount[1].Value");
        EXPECT_STREQ(error.what(), "animalMoveCount[1].Value: expected an integer, found a string");
    }
}

} // namespace
} // namespace Kestrine
