#pragma once
// The content generator: from the design table and a seed, every generated record of the hunt, as a
// ContentSet (records, files, manifest). The same seed gives the same bytes on every run and machine:
// chances come from a counter hash, never from the C++ distributions, and every number written is
// rounded to centimetres or hundredths.
//
// The builders below make one piece each (a species, a terrain, a level from its plan); the generator
// puts them together and tests use them for small sets.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "Content/ContentSet.h"
#include "Content/DesignTable.h"

namespace ContentTools {

/// `AnimalType` values.
enum class AnimalRole { Passive = 0, Main = 1, Fail = 2 };

struct AnimalPlan {
    std::string species;
    glm::vec3 position{0.0f};
    float heading = 180; // degrees about y; 180 faces the station (down z)
    AnimalRole role = AnimalRole::Main;
    bool boss = false;
    glm::vec3 bossTarget{0.0f};
    bool attacksPlayer = false;
    std::string prey;      // object name (under "Animals") of the prey a predator strikes
    bool rare = false;
    glm::vec3 hardEscape{0.0f};
    glm::vec3 easyEscape{0.0f};
    bool golden = false;
    bool rescueAnimal = false;
    int lifeCount = 0;     // 0: the species'
};

struct MissionPlan {
    bool isKillMission = true;
    int targetKillCount = 1;
    bool isBoss = false;
    bool protectYourself = false;
    bool saveTheGirl = false;
    std::string targetAnimalName = "All";
};

struct StationPlan {
    glm::vec3 position{0.0f};
    float heading = 0; // degrees about y; 0 looks along +z
    std::vector<AnimalPlan> animals;
    std::vector<MissionPlan> missions;
    bool completeWhenMissionsEnd = false;
};

struct RunnerPlan {
    std::string species;
    glm::vec3 start{0.0f};
    glm::vec3 target{0.0f};
    glm::vec3 trigger{0.0f};
};

struct LevelPlan {
    int record = 0;               // 1..110; safari levels: their index
    std::uint64_t levelId = 0;
    int terrain = 0;              // 1-based normal terrain
    std::string safariTerrain;    // a safari level's terrain name
    std::string saveName;         // a safari level's `SAVENAME`
    std::vector<StationPlan> stations; // entry 0: the spawn station
    bool rescue = false;
    bool ragdoll = false;
    bool jeep = false;
    bool overrideClamps = false;
    bool cage = false;
    bool chest = false;
    bool climbLink = false;
    std::vector<RunnerPlan> runners;
    int rewardCount = 0;
    bool isHardLevel = false;
};

/// The generated content of the whole hunt.
ContentSet GenerateContent(std::uint64_t seed = GeneratorSeed);

/// The plans of the 110 level records and of the safari levels (terrains must be added first: the
/// plans stand on their heightfields).
std::vector<LevelPlan> PlanLevels(const ContentSet& terrains, std::uint64_t seed);
std::vector<LevelPlan> PlanSafariLevels(const ContentSet& terrains, std::uint64_t seed);

// Builders.
void AddSpecies(ContentSet& set, const SpeciesDesign& species);
void AddSounds(ContentSet& set);
/// A terrain record and its object, with a heightfield of `heights` (Resolution squared, row by row
/// along z) and the design's scenery; `safari` names a safari terrain instead of number `number`.
void AddTerrain(ContentSet& set, int number, const std::string& safari, const TerrainDesign& design,
                const std::vector<float>& heights, std::uint64_t seed);
/// The heights of a terrain of the design (the flat corridor along z and the slopes beyond it).
std::vector<float> TerrainHeights(float hillHeight, bool safari, std::uint64_t seed);
void AddLevel(ContentSet& set, const LevelPlan& plan);
/// The remaining fixed records: fatal-shot panels, general settings, weapon, version, jump records.
void AddSettings(ContentSet& set);

/// Resource paths and addresses of generated records.
std::string LevelRecordAddress(int record);
std::string LevelObjectAddress(std::uint64_t levelId);
std::string TerrainRecordPath(int number);
std::string SafariTerrainRecordPath(const std::string& name);
std::string TerrainObjectAddress(int number, const std::string& safari);
std::string StatsPath(const std::string& species);
std::string SpeciesDataPath(const std::string& species);
std::string ModelAddress(const std::string& species);
std::string SoundPath(const std::string& type, const std::string& name);

/// Sniper magazine of the "default" skin.
inline constexpr int DefaultMagazine = 15;

} // namespace ContentTools
