#pragma once
// The design table of the hunt's generated content: the species with their tuning, the terrain
// blocks with their fauna, the safari terrains and levels, and the showcase records that carry one
// feature each. The generator turns it, with a fixed seed, into the records under content/; the
// validator reads the lists to know what must be used. Changing a value here changes content bytes,
// which `make content-check` reports until `make content` is run.

#include <cstdint>
#include <string>
#include <vector>

namespace ContentTools {

/// The seed of every chance the generator takes (placement jitter, heights, scenery).
inline constexpr std::uint64_t GeneratorSeed = 0x4C6F6E6773686F74ull;

/// Number of level records; level numbers cycle through them.
inline constexpr int LevelRecordCount = 110;

enum class Role { Prey, Predator, Dino, Rare };

struct SpeciesDesign {
    std::string name;      // the `AnimalName` value name (also the model's object and sound name)
    int animalName = 0;    // its number
    Role role = Role::Prey;
    float walkSpeed = 3;
    float runSpeed = 5;
    float moveRadius = 6;
    float safeRadius = 3;
    float bodyLength = 1.6f; // collider size along z
    float bodyHeight = 1.2f; // shoulder height
    int lifeCount = 1;
    int trophyLevel = 0;     // `Trophy.levelIndex`
    int cardType = 1;        // `CardType`
};

struct TerrainDesign {
    std::string theme;                 // "Forest": names the sky, the ambience and the scenery
    std::vector<std::string> prey;     // main targets, in turn
    std::vector<std::string> predators;
    std::string boss;                  // the boss of the block's tenth level
    std::string rare;                  // the block's rare animal, or empty
    float hillHeight = 20;             // height the slopes beyond the play corridor reach
    int treeCount = 40;
    int rockCount = 16;
};

struct SafariTerrainDesign {
    std::string name;                  // "Jungle": "SafariTerrain Jungle", key "Safari_Env" + name
    std::vector<std::string> fauna;
    float hillHeight = 25;
};

struct SafariLevelDesign {
    std::string terrain;               // a safari terrain's name
    std::vector<std::string> targets;  // animals along the drive
    int rewardCount = 500;
    bool isHardLevel = false;
};

/// A record that shows one feature of the hunt; listed beside the data in LevelDatas/README.md.
struct ShowcaseDesign {
    int record = 0;
    std::string feature;
    std::string note; // what the record holds, for the note beside the data
};

const std::vector<SpeciesDesign>& Species();
const SpeciesDesign* FindSpecies(const std::string& name);
/// The eleven terrain blocks: block b holds levels 10b + 1 to 10b + 10.
const std::vector<TerrainDesign>& Terrains();
const std::vector<SafariTerrainDesign>& SafariTerrains();
const std::vector<SafariLevelDesign>& SafariLevels();
const std::vector<ShowcaseDesign>& Showcases();
/// The showcase feature of a record, or empty.
std::string ShowcaseOf(int record);

/// The sound names requested in code, by `AudioType` name ("General", "UI", ...).
struct SoundDesign {
    std::string type;
    std::string name;
};
const std::vector<SoundDesign>& FixedSounds();

/// Terrain geometry shared by the generator and the validator's test builders.
struct TerrainGeometry {
    static constexpr int Resolution = 129;
    static constexpr float SizeX = 256;
    static constexpr float SizeZ = 256;
    static constexpr float OriginX = -128;
    static constexpr float OriginZ = -40;
    /// Half width of the flat play corridor along z through x = 0.
    static constexpr float CorridorHalfWidth = 48;
    /// Safari terrains run from the start to beyond the run-off at z 1300.
    static constexpr float SafariSizeX = 160;
    static constexpr float SafariSizeZ = 1360;
    static constexpr float SafariOriginX = -80;
    static constexpr float SafariOriginZ = -40;
};

/// Eye height of the character above its station's ground, crouched (the aim pose of every station).
inline constexpr float StationEyeHeight = 1.2f;

} // namespace ContentTools
