/*
 * Checks the content generator from its raw bytes up to live engine objects. Byte-level tests
 * share one cached generation and look at repeatability, canonical form and round trips through
 * the game's record types. Lookup tests generate a ContentSet of their own, because they need its
 * addresses and resources rather than its files. The comparison test writes small sets into
 * temporary folders, and the last test instantiates terrain trees in the engine runtime.
 */
#include "Content/ContentGenerator.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Content/ContentSet.h"
#include "Engine/Json/CanonicalJson.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Terrain/TerrainData.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Audio/AudioData.h"
#include "Game/Interface/FatalShootPanelData.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Levels/JumpData.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/SafariTerrainDataSO.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

using namespace ContentTools;

namespace {

// Generated once per process and then shared, since the loops below only read it.
const std::map<std::string, std::string>& Generated() {
    static const auto files = GenerateContent().Files();
    return files;
}

const nlohmann::json& Tree(const ContentSet& set, const std::string& address) {
    const nlohmann::json* tree = set.Address(address);
    // EXPECT rather than ASSERT, because ASSERT macros can only be used in functions that return
    // void. A missing tree is reported and an empty object returned in its place.
    EXPECT_NE(tree, nullptr) << address;
    static const nlohmann::json empty = nlohmann::json::object();
    return tree != nullptr ? *tree : empty;
}

/// Every object of a tree that carries a component of `type`.
int CountComponents(const nlohmann::json& node, const std::string& type) {
    // Counts matching components, the root's included, then adds the counts of the children;
    // absent arrays read as empty, which ends the recursion at the leaves.
    int count = 0;
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        count += c.value("type", "") == type ? 1 : 0;
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        count += CountComponents(child, type);
    }
    return count;
}

} // namespace

TEST(ContentGeneratorTest, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers) {
    // Compares a second, independent run with the cached one, file names and contents together, so
    // state carried over from one run to the next would show.
    EXPECT_EQ(GenerateContent().Files(), Generated());
    const auto other = GenerateContent(GeneratorSeed + 1).Files();
    // One terrain file stands for the content that depends on the seed.
    EXPECT_NE(other.at("Terrains/Terrain1.json"), Generated().at("Terrains/Terrain1.json"));
    // Records that take no chance do not change with the seed.
    EXPECT_EQ(other.at("GeneralSettings.json"), Generated().at("GeneralSettings.json"));
}

TEST(ContentGeneratorTest, EveryFileIsCanonicalJsonTheReaderAccepts) {
    for (const auto& [file, bytes] : Generated()) {
        // The length is tested first: for a four-character name, size() - 5 would wrap to a huge
        // position and compare would throw.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) {
            continue;
        }
        SCOPED_TRACE(file);
        // Addresses may contain spaces, file names may not: "LevelDatas/Level 110" is stored as
        // "LevelDatas/Level110.json".
        EXPECT_EQ(file.find(' '), std::string::npos);
        const auto value = Engine::JsonReader::TryParse(bytes);
        ASSERT_TRUE(value.has_value());
        // Writing the parsed value again must give the same bytes, so key order, number format and
        // whitespace are all covered.
        EXPECT_EQ(Engine::CanonicalJson::Write(*value), bytes);
    }
}

template <class T>
std::string ThroughTheRecord(const std::string& bytes) {
    // Goes from JSON to the typed record and back. A field the record does not know is lost on the
    // way, and one the file lacks may be added, so either shows as a difference in the bytes.
    const T record = Engine::JsonReader::Parse(bytes).get<T>();
    return Engine::CanonicalJson::Write(nlohmann::json(record));
}

TEST(ContentGeneratorTest, EveryGeneratedRecordReadsAndWritesBackTheSameBytes) {
    struct Kind {
        const char* folder;
        // A plain function pointer lets one table hold instantiations for unrelated record types.
        std::string (*roundTrip)(const std::string&);
    };
    const Kind kinds[] = {
        {"AnimalStats/", &ThroughTheRecord<Kestrine::AnimalStatsSO>},
        {"AnimalData/", &ThroughTheRecord<Kestrine::AnimalDataSO>},
        {"AudioDatas/", &ThroughTheRecord<Kestrine::AudioData>},
        {"FatalShootPanelDatas/", &ThroughTheRecord<Kestrine::FatalShootPanelData>},
        {"JumpDatas/", &ThroughTheRecord<Kestrine::JumpData>},
        {"LevelDatas/", &ThroughTheRecord<Kestrine::LevelDataSO>},
        {"TerrainDatas/", &ThroughTheRecord<Kestrine::TerrainDataSO>},
        {"SafariTerrainDatas/", &ThroughTheRecord<Kestrine::SafariTerrainDataSO>},
        {"SafariLevelDatas/", &ThroughTheRecord<Kestrine::SafariLevelDataSO>},
        {"GeneralSettings.json", &ThroughTheRecord<Kestrine::GeneralSettingsSO>},
    };
    for (const auto& kind : kinds) {
        int count = 0;
        for (const auto& [file, bytes] : Generated()) {
            // rfind with position 0 tests for a prefix, so "TerrainDatas/" does not match files
            // under "SafariTerrainDatas/". The last table entry is a full file name, which matches
            // as its own prefix.
            if (file.rfind(kind.folder, 0) == 0 && file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0) {
                SCOPED_TRACE(file);
                EXPECT_EQ(kind.roundTrip(bytes), bytes);
                ++count;
            }
        }
        // Without this, a renamed folder would match no file and its record type would pass
        // untested.
        EXPECT_GT(count, 0) << kind.folder;
    }
}

TEST(ContentGeneratorTest, TheManifestNamesEveryRecordTheGameLoads) {
    const auto set = GenerateContent();
    for (int r = 1; r <= LevelRecordCount; ++r) {
        // ASSERT, because the next line dereferences the same pointer.
        ASSERT_NE(set.Address(LevelRecordAddress(r)), nullptr) << r;
        // The id inside each record must equal the number its address is made from, counting from
        // 1.
        EXPECT_EQ((*set.Address(LevelRecordAddress(r)))["LevelId"], r);
        EXPECT_NE(set.Address(LevelObjectAddress(static_cast<std::uint64_t>(r))), nullptr) << r;
    }
    // The counts are compared with the generator's own lists, so adding a terrain or a safari
    // level needs no change here.
    EXPECT_EQ(set.ResourcesUnder("TerrainDatas/").size(), Terrains().size());
    EXPECT_EQ(set.ResourcesUnder("SafariTerrainDatas/").size(), SafariTerrains().size());
    EXPECT_EQ(set.ResourcesUnder("SafariLevelDatas/").size(), SafariLevels().size());
    for (const auto& s : Species()) {
        EXPECT_NE(set.Resource(SpeciesDataPath(s.name)), nullptr) << s.name;
        EXPECT_NE(set.Resource(SoundPath("Animal", s.name)), nullptr) << s.name;
    }
    for (const char* label : {"Brain", "Heart", "Lung", "Default"}) {
        EXPECT_NE(set.Resource(std::string("FatalShootPanelDatas/") + label), nullptr);
    }
    const auto* safari = set.Resource("SafariLevelDatas/SafariLevel 1");
    ASSERT_NE(safari, nullptr);
    EXPECT_EQ((*safari)["SAVENAME"], "Safari_Level1");
    EXPECT_EQ((*safari)["envName"], "Safari_EnvJungle");
    EXPECT_NE(set.Address("SafariLevel/SafariLevel_Safari_Level1"), nullptr);
    // The manifest maps addresses and resource paths to files; two-digit names show that the space
    // is dropped from the file name only.
    const auto manifest = set.Manifest();
    EXPECT_EQ(manifest["addresses"]["LevelDatas/Level 110"], "LevelDatas/Level110.json");
    EXPECT_EQ(manifest["resources"]["TerrainDatas/Terrain 11"], "TerrainDatas/Terrain11.json");
}

TEST(ContentGeneratorTest, ShowcaseRecordsCarryTheirFeature) {
    const auto set = GenerateContent();
    // Returns a copy of the station list held by the first component of the level's root object,
    // so that component must come first.
    const auto stations = [&](int r) {
        return Tree(set, LevelObjectAddress(static_cast<std::uint64_t>(r)))["components"][0]["fields"]["stationDatas"];
    };
    // The tutorial: a spawn station and one station with one deer.
    ASSERT_EQ(stations(1).size(), 2u);
    // Index 0 is the spawn station, so the deer belongs to index 1.
    EXPECT_EQ(stations(1)[1]["animalMoves"].size(), 1u);
    EXPECT_EQ(stations(1)[1]["animalMoves"][0]["object"], "Animals/Deer 1");
    for (int r = 1; r <= LevelRecordCount; ++r) {
        // Records 10, 20, 30 and so on must have exactly one boss, and the others none: record 9
        // expects 0, record 10 expects 1.
        EXPECT_EQ(CountComponents(Tree(set, LevelObjectAddress(static_cast<std::uint64_t>(r))), "BossAnimal"), r % 10 == 0 ? 1 : 0)
            << r;
    }
    struct Case {
        int record;
        const char* component;
    };
    // Each pair names a record and a component that must occur exactly once in its whole tree, at
    // whatever depth.
    for (const auto& c : {Case{8, "RareAnimal"}, Case{14, "CageTrap"}, Case{16, "ChestTrigger"}, Case{18, "RunAnimal"},
                          Case{36, "AgentJump"}}) {
        EXPECT_EQ(CountComponents(Tree(set, LevelObjectAddress(static_cast<std::uint64_t>(c.record))), c.component), 1)
            << c.record << " " << c.component;
    }
    EXPECT_TRUE((*set.Address(LevelRecordAddress(34)))["isSaveTheGirlLevel"].get<bool>());
    EXPECT_TRUE((*set.Address(LevelRecordAddress(7)))["overrideClamps"].get<bool>());
    // The flag is expected on the last station, however many the level has.
    EXPECT_TRUE(stations(27).back()["completeWhenMissionsEnd"].get<bool>());
}

TEST(ContentGeneratorTest, ComparingNamesEveryFileThatDiffers) {
    Testing::TempFolder committed;
    Testing::TempFolder fresh;
    ContentSet set;
    set.PutResource("Skies/Sky_A", "Skies/Sky_A.json", nlohmann::json{{"exposure", 1.0}});
    set.PutResource("Skies/Sky_B", "Skies/Sky_B.json", nlohmann::json{{"exposure", 2.0}});
    set.WriteTo(committed.Path());
    set.WriteTo(fresh.Path());
    // Two writes of one set must compare as equal first, so that the differences found later come
    // from the edits below.
    EXPECT_TRUE(CompareGenerated(committed.Path(), fresh.Path()).empty());

    // One changed byte in a committed file, one file the generator no longer writes, one it now writes.
    std::ofstream(committed.Path() / "Skies/Sky_A.json", std::ios::app) << " ";
    // A file found only in the committed folder is reported as "not written", one found only in
    // the fresh folder as "missing".
    std::ofstream(committed.Path() / "Skies/Sky_Old.json") << "{}\n";
    std::ofstream(fresh.Path() / "Skies/Sky_New.json") << "{}\n";
    const auto differences = CompareGenerated(committed.Path(), fresh.Path());
    ASSERT_EQ(differences.size(), 3u);
    // The entry has to begin with the path relative to the folder, not with the temporary folder's
    // own path.
    EXPECT_EQ(differences[0].rfind("Skies/Sky_", 0), 0u);
    // Joined into one text so that the checks do not depend on the order in which the differences
    // are listed.
    std::string all;
    for (const auto& d : differences) {
        all += d + "\n";
    }
    EXPECT_NE(all.find("Skies/Sky_A.json: differs"), std::string::npos) << all;
    EXPECT_NE(all.find("Skies/Sky_New.json: missing"), std::string::npos) << all;
    EXPECT_NE(all.find("Skies/Sky_Old.json: not written"), std::string::npos) << all;
}

// This test creates live objects, so it takes the fixture that resets the runtime before and
// after; the tests above handle plain data.
class ContentTreeTest : public RuntimeFixture {};

TEST_F(ContentTreeTest, TerrainObjectsBuildThroughTheEngineReadersWithTheirHeightfields) {
    // Terrain trees hold engine components only: the game creates them as they are.
    const auto set = GenerateContent();
    // The records are put in before a tree is instantiated, so that lookups by path can already
    // find them.
    for (const auto& [path, record] : set.Resources()) {
        Engine::Assets::Put(path, record.value);
    }
    // Covers both ways of forming the address: by number with an empty name, and by name with
    // number 0.
    for (const std::string& address : {TerrainObjectAddress(1, ""), TerrainObjectAddress(0, "Canyon")}) {
        SCOPED_TRACE(address);
        Engine::Prototypes::Register(address, std::make_shared<const Engine::ObjectTree>(
                                                  Engine::ObjectTree::Read(*set.Address(address), address)));
        // Goes through registration and instantiation, so reading the tree and creating its
        // components are both exercised.
        Engine::Object* root = Engine::Prototypes::Instantiate(address);
        ASSERT_NE(root, nullptr);
        const auto* ground = root->GetComponentInChildren<Engine::Terrain>();
        ASSERT_NE(ground, nullptr);
        ASSERT_NE(ground->Data(), nullptr);
        EXPECT_EQ(ground->Data()->Resolution(), TerrainGeometry::Resolution);
        // The play corridor stays within 1 m of height 0.
        EXPECT_LT(std::abs(ground->SampleHeight(0, 60)), 1.0f);
        // Removes the tree at once, so the second address is built without the first terrain still
        // present.
        Engine::Object::DestroyImmediate(root);
    }
}
