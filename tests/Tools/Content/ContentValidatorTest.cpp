/*
 * Builds a small game world in memory, breaks one thing in it and checks that ValidateContent
 * reports the break under the expected record, object and field. A World starts as design data
 * (plan, heights, species list); Validate turns that into records in `set`, lets a callback edit
 * them, and validates with a scope cut down to this world. A case can therefore break the design
 * before the records are built, or the finished records afterwards. Validate adds to `set`, so
 * each case gets a World of its own and calls it once.
 */
#include "Content/ContentValidator.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Content/ContentGenerator.h"
#include "Content/DesignTable.h"
#include "Support/RuntimeFixture.h"

using namespace ContentTools;

namespace {

using G = TerrainGeometry;

/// Raises the samples of the flat test terrain whose world x and z fall in the box to `height`.
void Raise(std::vector<float>& heights, float x0, float x1, float z0, float z1, float height) {
    // Resolution counts samples, so a side has one cell fewer: 5 samples would span 4 cells. The
    // step from the x size is used for z too, which takes the terrain to be square. Box edges are
    // inclusive, and a box that lies wholly between samples raises nothing.
    const float cell = G::SizeX / (G::Resolution - 1);
    for (int iz = 0; iz < G::Resolution; ++iz) {
        for (int ix = 0; ix < G::Resolution; ++ix) {
            const float x = G::OriginX + ix * cell;
            const float z = G::OriginZ + iz * cell;
            if (x >= x0 && x <= x1 && z >= z0 && z <= z1) {
                heights[static_cast<std::size_t>(iz * G::Resolution + ix)] = height;
            }
        }
    }
}

/// A small world that validates clean: one flat terrain without scenery, the deer and the wolf, and
/// one level: a spawn station, a station with a deer and a wolf that goes for the player, a last
/// station with a deer. Each case breaks one thing.
struct World {
    ContentSet set;
    LevelPlan plan;
    // One height per sample, row after row along x; Raise indexes it as iz * Resolution + ix, so
    // the size has to stay Resolution squared.
    std::vector<float> heights = std::vector<float>(static_cast<std::size_t>(G::Resolution) * G::Resolution, 0.0f);
    std::vector<std::string> species = {"Deer", "Wolf"};

    World() {
        plan.record = 1;
        plan.levelId = 1;
        // Has to match the number under which Validate adds its terrain, which is 1.
        plan.terrain = 1;
        AnimalPlan deer;
        deer.species = "Deer";
        AnimalPlan wolf;
        wolf.species = "Wolf";
        wolf.attacksPlayer = true;
        plan.stations.push_back(StationPlan{{0, 0, 0}, 0, {}, {}, false});
        deer.position = {0, 0, 62};
        wolf.position = {12, 0, 70};
        plan.stations.push_back(StationPlan{{0, 0, 30}, 0, {deer, wolf}, {MissionPlan{}}, false});
        // The station above holds copies, so moving `deer` here leaves the first one at z 62.
        deer.position = {4, 0, 100};
        plan.stations.push_back(StationPlan{{0, 0, 60}, 0, {deer}, {MissionPlan{}}, false});
    }

    /// Builds the records from the plan, the heights and the species, lets `breakIt` change them, and
    /// validates just this world.
    std::vector<ContentFault> Validate(const std::function<void(ContentSet&)>& breakIt = {}) {
        for (const auto& name : species) {
            // The result of FindSpecies is dereferenced unchecked, so names in `species` must
            // exist in the design table.
            AddSpecies(set, *FindSpecies(name));
        }
        AddSounds(set);
        AddSettings(set);
        TerrainDesign design = Terrains().front();
        design.treeCount = 0;
        design.rockCount = 0;
        AddTerrain(set, 1, "", design, heights, GeneratorSeed);
        AddLevel(set, plan);
        // An empty std::function tests false, so the default argument validates the records as
        // built.
        if (breakIt) {
            breakIt(set);
        }
        ValidationScope scope;
        scope.species = species;
        scope.terrainCount = 1;
        // Read from the plan at this point, so a case that renumbers its level, such as the boss
        // on record 10, is still the one validated.
        scope.levelRecords = {plan.record};
        return ValidateContent(set, scope);
    }
};

class ContentValidatorTest : public RuntimeFixture {};

// True when some fault matches all three names exactly and also names a file. Other faults may be
// present, because one break can have several consequences.
bool Has(const std::vector<ContentFault>& faults, const std::string& record, const std::string& object,
         const std::string& field) {
    return std::any_of(faults.begin(), faults.end(), [&](const ContentFault& f) {
        return f.record == record && f.object == object && f.field == field && !f.file.empty();
    });
}

std::string All(const std::vector<ContentFault>& faults) {
    std::string text;
    for (const auto& f : faults) {
        text += Describe(f) + "\n";
    }
    return text;
}

} // namespace

// The baseline for the cases below: were the unbroken world to have faults, a case could pass
// without its own break being noticed.
TEST_F(ContentValidatorTest, TheSmallWorldValidatesClean) {
    World world;
    const auto faults = world.Validate();
    EXPECT_TRUE(faults.empty()) << All(faults);
}

TEST_F(ContentValidatorTest, EachBrokenFixtureIsNamedByRecordAndField) {
    struct Case {
        const char* name;
        std::function<void(World&)> before; // on the plan, the heights or the species list
        std::function<void(ContentSet&)> after; // on the built records, just before validating
        const char* record;
        const char* object;
        const char* field;
    };
    // `none` and `keep` fill the half of a case that has nothing to change.
    const auto none = [](ContentSet&) {};
    const auto keep = [](World&) {};
    // Animal numbers run through the whole level: the last station's deer follows a deer and a
    // wolf, so it is "Animals/Deer 3". In the hill case the raised strip at z 44 to 48 stands
    // between station 1 at z 30 and its deer at z 62.
    const Case cases[] = {
        {"station without animals", [](World& w) { w.plan.stations[1].animals.clear(); }, none, "Level/Level 1",
         "Stations/Station 1", "stationDatas[1].animalMoves"},
        {"missing species record", keep, [](ContentSet& s) { s.Remove("AnimalStats/Deer", false); }, "Level/Level 1",
         "Animals/Deer 1", "animalStats"},
        {"model without its sound", keep, [](ContentSet& s) { s.Remove("AudioDatas/Animal/Deer", false); },
         "Animals/Deer", "", "name"},
        {"magazine 0", keep, [](ContentSet& s) { (*s.MutableResource("Weapons/sniper/default"))["magazine"] = 0; },
         "Weapons/sniper/default", "", "magazine"},
        {"magazine too small", keep,
         [](ContentSet& s) { (*s.MutableResource("Weapons/sniper/default"))["magazine"] = 5; },
         "Weapons/sniper/default", "", "magazine"},
        {"animal off the mesh", [](World& w) { w.plan.stations[2].animals[0].position = {4, 0, 300}; }, none,
         "Level/Level 1", "Animals/Deer 3", "position"},
        {"unreachable station",
         [](World& w) {
             // The box reaches 8 units to each side of the station at z 60, which then stands on
             // top at height 8, cut off by the steep edges.
             Raise(w.heights, -8, 8, 52, 68, 8);
             w.plan.stations[2].position = {0, 8, 60};
         },
         none, "Level/Level 1", "Stations/Station 2", "stationDatas[2].target"},
        {"unreachable boss target",
         [](World& w) {
             // A boss on another record is a fault of its own, as the next case shows, so the
             // level becomes number 10 to leave the target as the break. The deer at x 4 stays on
             // flat ground outside the raised box.
             w.plan.record = 10;
             w.plan.levelId = 10;
             auto& boss = w.plan.stations[2].animals[0];
             boss.boss = true;
             boss.bossTarget = {40, 8, 100};
             Raise(w.heights, 32, 48, 92, 108, 8);
         },
         none, "Level/Level 10", "Animals/Deer 3", "targetPoint"},
        {"boss off a tenth record",
         [](World& w) {
             w.plan.stations[2].animals[0].boss = true;
             // This target lies on flat ground near the deer, so the level number is what is wrong
             // here.
             w.plan.stations[2].animals[0].bossTarget = {10, 0, 104};
         },
         none, "Level/Level 1", "Animals/Deer 3", "isBossAnimal"},
        {"moveRadius not above safeRadius", keep,
         [](ContentSet& s) { (*s.MutableResource("AnimalStats/Deer"))["moveRadius"] = 3.0; }, "AnimalStats/Deer", "",
         "moveRadius"},
        {"target behind a hill", [](World& w) { Raise(w.heights, -6, 6, 44, 48, 6); }, none, "Level/Level 1",
         "Animals/Deer 1", "stationDatas[1].animalMoves[0]"},
        {"unused species", [](World& w) { w.species.push_back("Fox"); }, none, "AnimalStats/Fox", "", "animalName"},
        {"rescue flags disagree", keep,
         [](ContentSet& s) { (*s.MutableAddress("LevelDatas/Level 1"))["isSaveTheGirlLevel"] = true; },
         "Level/Level 1", "", "isSaveTheGirlLevel"},
        {"record that does not read", keep,
         [](ContentSet& s) { (*s.MutableResource("AnimalStats/Deer"))["walkSpeed"] = "fast"; }, "AnimalStats/Deer", "",
         "walkSpeed"},
        {"dangling object reference", keep,
         [](ContentSet& s) {
             // Points the first animal of station 1 at an object name that nothing in the level
             // has. The expected fault has no object, and its field starts with the component's
             // name.
             auto& stations = (*s.MutableAddress("Level/Level 1"))["components"][0]["fields"]["stationDatas"];
             stations[1]["animalMoves"][0] = {{"object", "Animals/Nobody"}};
         },
         "Level/Level 1", "", "LevelManager.stationDatas[1].animalMoves[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        c.before(world);
        const auto faults = world.Validate(c.after);
        EXPECT_TRUE(Has(faults, c.record, c.object, c.field)) << All(faults);
    }
}
