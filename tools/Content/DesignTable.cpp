/*
 * Holds the game's content design as read-only tables: species, terrains, safari terrains and
 * levels, showcase records and sounds. Each table is built on the first call of its accessor and
 * handed out by const reference, so callers share one copy and nothing changes after that. The
 * tables are joined by plain strings: terrain and safari rows name species by the exact text used
 * in the species table, and safari levels name their terrain the same way. The compiler can't
 * check these links, so a rename has to be made in each table that uses the name. Two lookups
 * search by linear scan, one by species name and one by record number.
 */
#include "Content/DesignTable.h"

#include <algorithm>

namespace ContentTools {

namespace {

// Turns one table row into a `SpeciesDesign`. Six floats follow each other, then three ints, so
// two swapped values still compile; check a new row against the parameter order. The Bear row
// reads: walk 2.5, run 6, move radius 8, safe radius 4, length 2.2, height 1.4, then life 3,
// trophy level 10, card 3.
SpeciesDesign Make(std::string name, int number, Role role, float walk, float run, float move, float safe,
                   float length, float height, int life, int trophyLevel, int card) {
    // Fields are assigned one by one, so a field added to the struct also needs a parameter and a
    // line here; otherwise each species keeps whatever the struct's own default is.
    SpeciesDesign s;
    s.name = std::move(name);
    s.animalName = number;
    s.role = role;
    s.walkSpeed = walk;
    s.runSpeed = run;
    s.moveRadius = move;
    s.safeRadius = safe;
    s.bodyLength = length;
    s.bodyHeight = height;
    s.lifeCount = life;
    s.trophyLevel = trophyLevel;
    s.cardType = card;
    return s;
}

} // namespace

// A row's position is not its `animalName`. The two agree up to BlackBear (25), but 26 is skipped,
// so Snake with number 27 sits at index 26 and later rows are one off too. Search by name or
// number instead of indexing. In each row the run speed is at least twice the walk speed and the
// safe radius at most half the move radius. Rare rows repeat the body size of their plain species,
// so a size change belongs in both.
const std::vector<SpeciesDesign>& Species() {
    // Numbers are the `AnimalName` values (26 is `All`, no species). Flee radii grow with the
    // animal's speed so that a fleeing animal stays in sight of the station; predators strike from
    // a charge and need no wide flee circle. Trophy levels follow the block that brings the species.
    static const std::vector<SpeciesDesign> table = {
        Make("Bear", 0, Role::Predator, 2.5f, 6, 8, 4, 2.2f, 1.4f, 3, 10, 3),
        Make("Boar", 1, Role::Prey, 3, 6, 8, 3, 1.4f, 0.9f, 1, 1, 1),
        Make("Chicken", 2, Role::Prey, 1.5f, 3, 5, 2, 0.4f, 0.4f, 1, 21, 0),
        Make("Comodo", 3, Role::Predator, 2, 4.5f, 6, 3, 2.4f, 0.6f, 2, 71, 2),
        Make("Crocodile", 4, Role::Predator, 1.5f, 4, 6, 3, 3.5f, 0.6f, 2, 51, 2),
        Make("Deer", 5, Role::Prey, 3, 7, 10, 4, 1.8f, 1.3f, 1, 0, 1),
        Make("Elephant", 6, Role::Prey, 2, 4, 8, 4, 5, 3.2f, 3, 81, 3),
        Make("Fox", 7, Role::Prey, 3, 7, 8, 3, 1, 0.6f, 1, 2, 0),
        Make("Giraffe", 8, Role::Prey, 2.5f, 6, 10, 4, 2.5f, 4.5f, 2, 11, 2),
        Make("Goat", 9, Role::Prey, 2.5f, 5, 7, 3, 1.3f, 0.9f, 1, 21, 0),
        Make("Hippo", 10, Role::Predator, 2, 5, 7, 3, 3.5f, 1.6f, 3, 51, 3),
        Make("Hyena", 11, Role::Predator, 3, 7, 8, 3, 1.4f, 0.9f, 1, 11, 1),
        Make("IndianElephant", 12, Role::Prey, 2, 4, 8, 4, 4.5f, 2.8f, 3, 31, 3),
        Make("Leopard", 13, Role::Predator, 3, 8, 9, 4, 1.8f, 0.8f, 2, 61, 2),
        Make("Lion", 14, Role::Predator, 2.5f, 7, 9, 4, 2.3f, 1.2f, 3, 11, 3),
        Make("Lioness", 15, Role::Predator, 3, 7.5f, 9, 4, 2, 1.1f, 2, 11, 2),
        Make("Moose", 16, Role::Prey, 2.5f, 6, 9, 4, 2.8f, 2, 2, 41, 2),
        Make("Rabbit", 17, Role::Prey, 2, 6, 6, 2, 0.5f, 0.4f, 1, 0, 0),
        Make("Rhino", 18, Role::Predator, 2, 5.5f, 8, 4, 3.8f, 1.8f, 3, 61, 3),
        Make("Sheep", 19, Role::Prey, 2, 4, 6, 2.5f, 1.3f, 0.9f, 1, 21, 0),
        Make("Tiger", 20, Role::Predator, 3, 8, 9, 4, 2.6f, 1.1f, 3, 31, 3),
        Make("Warthog", 21, Role::Prey, 3, 6, 7, 3, 1.3f, 0.8f, 1, 11, 1),
        Make("Wolf", 22, Role::Predator, 3, 8, 8, 3, 1.5f, 0.9f, 1, 1, 1),
        Make("Zebra", 23, Role::Prey, 3, 7, 10, 4, 2.2f, 1.4f, 1, 11, 1),
        Make("Wildbeast", 24, Role::Prey, 3, 7, 10, 4, 2.2f, 1.4f, 1, 11, 1),
        Make("BlackBear", 25, Role::Predator, 2.5f, 6, 8, 4, 1.9f, 1.1f, 3, 21, 3),
        Make("Snake", 27, Role::Predator, 1, 3, 5, 2, 2, 0.3f, 1, 31, 1),
        Make("Ostrich", 28, Role::Prey, 3, 9, 10, 4, 1.6f, 2.4f, 1, 101, 1),
        Make("Panther", 29, Role::Predator, 3, 8, 9, 4, 1.9f, 0.8f, 2, 31, 2),
        Make("Dilophosaurus", 30, Role::Dino, 3, 7, 9, 4, 4, 2, 2, 0, 2),
        Make("Mammoth", 31, Role::Dino, 2, 4.5f, 8, 4, 5.5f, 3.8f, 3, 0, 3),
        Make("Pteranodon", 32, Role::Dino, 3, 8, 10, 4, 3, 1.6f, 1, 0, 2),
        Make("Rex", 33, Role::Dino, 3, 7, 9, 4, 10, 4.5f, 5, 0, 3),
        Make("SaberTooth", 34, Role::Dino, 3, 8, 9, 4, 2.4f, 1.2f, 2, 0, 2),
        Make("Stegosaurus", 35, Role::Dino, 2, 4, 8, 4, 7, 3.5f, 3, 0, 3),
        Make("Triceratops", 36, Role::Dino, 2, 5, 8, 4, 7.5f, 3, 3, 0, 3),
        Make("Velociraptor", 37, Role::Dino, 4, 9, 9, 4, 2, 1, 1, 0, 1),
        Make("CrocodileRare", 38, Role::Rare, 2, 6, 6, 3, 3.5f, 0.6f, 1, 51, 3),
        Make("DeerRare", 39, Role::Rare, 3, 7, 10, 4, 1.8f, 1.3f, 1, 0, 3),
        Make("IndianElephantRare", 40, Role::Rare, 2, 5, 8, 4, 4.5f, 2.8f, 1, 31, 3),
        Make("GiraffeRare", 41, Role::Rare, 3, 6, 10, 4, 2.5f, 4.5f, 1, 11, 3),
        Make("LionRare", 42, Role::Rare, 3, 7, 9, 4, 2.3f, 1.2f, 1, 91, 3),
    };
    return table;
}

// Returns null for an unknown name, so check the result before use. The comparison is exact and
// case-sensitive: "deer" does not find "Deer".
const SpeciesDesign* FindSpecies(const std::string& name) {
    // Must stay a reference: with a copy of the vector, the pointer returned below would dangle as
    // soon as the function ends.
    const auto& all = Species();
    const auto it = std::find_if(all.begin(), all.end(), [&](const SpeciesDesign& s) { return s.name == name; });
    // The pointer goes straight into the static table, which is const and never reallocates, so
    // callers may keep it but must not delete it.
    return it == all.end() ? nullptr : &*it;
}

// Row order carries meaning. Counting from 0, row i matches trophy level 10 * i + 1 in the species
// table: River is row 5 and its Crocodile and Hippo have 51, Outback is row 10 and its Ostrich has
// 101. Moving or inserting a row breaks this match unless the species' trophy levels move too.
const std::vector<TerrainDesign>& Terrains() {
    // The first list in a row holds only `Prey` species and the second only `Predator` ones. The
    // single name after them may be either: Plains has the Elephant, which is prey.
    static const std::vector<TerrainDesign> table = {
        {"Forest", {"Deer", "Boar", "Fox", "Rabbit"}, {"Wolf"}, "Bear", "DeerRare", 18, 60, 14},
        {"Savanna", {"Zebra", "Wildbeast", "Warthog", "Giraffe"}, {"Lioness", "Hyena"}, "Lion", "GiraffeRare", 12, 24, 20},
        {"Farmland", {"Sheep", "Goat", "Chicken", "Boar"}, {"Wolf"}, "BlackBear", "", 10, 30, 10},
        {"Jungle", {"IndianElephant", "Deer", "Boar"}, {"Panther", "Snake"}, "Tiger", "IndianElephantRare", 22, 80, 12},
        {"Tundra", {"Moose", "Deer", "Fox"}, {"Wolf"}, "Bear", "", 26, 20, 24},
        {"River", {"Zebra", "Wildbeast", "Deer"}, {"Crocodile", "Hippo"}, "Hippo", "CrocodileRare", 14, 40, 12},
        {"Highlands", {"Goat", "Sheep", "Deer"}, {"Leopard"}, "Rhino", "", 30, 24, 30},
        {"Island", {"Boar", "Chicken", "Goat"}, {"Comodo"}, "Comodo", "", 16, 50, 16},
        {"Plains", {"Elephant", "Wildbeast", "Zebra"}, {"Rhino", "Hyena"}, "Elephant", "", 10, 20, 18},
        {"Taiga", {"Moose", "Deer", "Rabbit"}, {"BlackBear", "Wolf"}, "Tiger", "LionRare", 24, 70, 16},
        {"Outback", {"Ostrich", "Warthog", "Goat"}, {"Hyena", "Lioness"}, "Lion", "", 12, 16, 26},
    };
    return table;
}

// Kept apart from `Terrains()` because "Jungle" occurs in both with different animals, so a name
// alone doesn't tell which table is meant. The species here all have the role `Dino`, and each
// dino appears in at least one row.
const std::vector<SafariTerrainDesign>& SafariTerrains() {
    static const std::vector<SafariTerrainDesign> table = {
        {"Jungle", {"Velociraptor", "Dilophosaurus", "Stegosaurus"}, 24},
        {"Volcano", {"Triceratops", "Rex", "Pteranodon"}, 30},
        {"Swamp", {"Stegosaurus", "Dilophosaurus", "Mammoth"}, 12},
        {"Canyon", {"SaberTooth", "Mammoth", "Velociraptor"}, 34},
    };
    return table;
}

// Index 0 is level 1, so level 6 is index 5, the first Canyon row. A level's animals all come from
// its terrain's list in `SafariTerrains()`; keep that when changing either table. The animal list
// may repeat a name, as level 1 does with two Velociraptors, so it must not be treated as a set.
const std::vector<SafariLevelDesign>& SafariLevels() {
    // In the order of the "Safari_Level1".."10" names: Raptor ridge, Tar pits, Fern valley, Volcano
    // rim, Swamp crossing, Bone canyon, Misty lagoon, Jungle road, Ash plains, Rex territory.
    static const std::vector<SafariLevelDesign> table = {
        {"Jungle", {"Velociraptor", "Velociraptor", "Dilophosaurus"}, 500, false},
        {"Swamp", {"Mammoth", "Stegosaurus"}, 500, false},
        {"Jungle", {"Stegosaurus", "Dilophosaurus", "Velociraptor"}, 600, false},
        {"Volcano", {"Triceratops", "Pteranodon", "Triceratops"}, 700, false},
        {"Swamp", {"Dilophosaurus", "Stegosaurus", "Mammoth"}, 700, false},
        {"Canyon", {"SaberTooth", "Mammoth", "SaberTooth"}, 800, true},
        {"Swamp", {"Mammoth", "Dilophosaurus", "Stegosaurus", "Dilophosaurus"}, 800, false},
        {"Jungle", {"Velociraptor", "Stegosaurus", "Velociraptor", "Dilophosaurus"}, 900, false},
        {"Canyon", {"Velociraptor", "SaberTooth", "Mammoth"}, 900, true},
        {"Volcano", {"Pteranodon", "Triceratops", "Rex"}, 1500, true},
    };
    return table;
}

// Sparse and keyed by the record number in each row, not by index. The numbers are unique and
// ascending; uniqueness matters because `ShowcaseOf` stops at its first match, so a second row for
// the same record would never be found there.
const std::vector<ShowcaseDesign>& Showcases() {
    static const std::vector<ShowcaseDesign> table = {
        {1, "tutorial", "one station with one deer"},
        {3, "piercing line", "two animals on one line of sight from station 1"},
        {5, "hawk unlocked", "the first level with the hawk button (locked before level 5); a plain target"},
        {7, "override clamps", "`overrideClamps` with look limits for every station"},
        {8, "rare animal", "a rare deer at the first station, with its hard and easy escape points"},
        {12, "predator on prey", "a lioness at station 2 whose `targetAnimal` is the station's first animal"},
        {14, "cage", "a cage trap (layer \"Trap\") over station 1's animal"},
        {16, "chest", "a chest trigger with its openable chest near station 1"},
        {17, "predator on player", "a lioness at station 2 with `isCharacterAttack` and a protect-yourself mission"},
        {18, "runner", "a runner crossing the corridor when the player walks into its trigger"},
        {23, "golden chicken", "a chicken with `isGolden` at station 1"},
        {25, "fail animal", "a sheep of type `FailAnimal` beside station 1's targets"},
        {27, "last station ends with its missions", "the last station has `completeWhenMissionsEnd`"},
        {34, "rescue", "`isSaveTheGirlLevel` in record and object, the girl's animator and a save-the-girl mission"},
        {36, "climb link", "a navigation link with an `AgentJump` of the climb jump record between stations 1 and 2"},
        {44, "ragdoll", "`isRagdollAnimalLevel` with its ragdoll camera"},
    };
    return table;
}

// Scans the showcase rows for the record and returns a copy of its feature text.
std::string ShowcaseOf(int record) {
    for (const auto& s : Showcases()) {
        if (s.record == record) {
            return s.feature;
        }
    }
    // Most records have no showcase, so an empty result is a normal answer and not an error:
    // record 8 has a row, record 9 ends up here.
    return {};
}

// Each entry is a pair of strings, the first being "General", "Environment" or "UI". Several pairs
// share a source line, so count the braces and not the lines: there are twelve.
const std::vector<SoundDesign>& FixedSounds() {
    static const std::vector<SoundDesign> table = {
        {"General", "RifleShot"},   {"General", "SlowMotion"},         {"General", "BulletHit"},
        {"General", "Hawk"},        {"Environment", "MainMenuAmbiance"}, {"UI", "ButtonClick"},
        {"UI", "CoinStart"},        {"UI", "CoinTick"},                {"UI", "CalculatePoint"},
        {"UI", "LootboxProgressTick"}, {"UI", "ProgressHit"},          {"UI", "YouWin"},
    };
    return table;
}

} // namespace ContentTools
