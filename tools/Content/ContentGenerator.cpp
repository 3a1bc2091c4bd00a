#include "Content/ContentGenerator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/trigonometric.hpp>

#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Terrain/TerrainData.h"
#include "Game/Animals/AnimalDataSO.h"
#include "Game/Animals/AnimalStatsSO.h"
#include "Game/Audio/AudioData.h"
#include "Game/Interface/FatalShootPanelData.h"
#include "Game/Interface/GeneralSettingsSO.h"
#include "Game/Interface/LevelMultiplybarData.h"
#include "Game/Levels/JumpData.h"
#include "Game/Levels/LevelDataSO.h"
#include "Game/Levels/SafariTerrainDataSO.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Safari/SafariLevelDataSO.h"
#include "Game/Shot/PlayerSuccessRateClass.h"
#include "Game/Startup/GameLayers.h"

namespace ContentTools {

using nlohmann::json;

namespace {

// ---- chance and numbers -------------------------------------------------------------------------

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

/// A number in [0, 1) fixed by the seed and the keys.
double Chance(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
    const std::uint64_t h = Mix(Mix(Mix(seed ^ a) ^ b) ^ c);
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

/// -1..1 from the same keys.
double Signed(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0, std::uint64_t c = 0) {
    return Chance(seed, a, b, c) * 2.0 - 1.0;
}

/// Centimetres: every written length and angle is rounded so that its text is short and the same
/// wherever the arithmetic ran.
double R(double value) {
    const double rounded = std::round(value * 100.0) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded; // no "-0.0"
}

json Vec(glm::vec3 v) { return json::array({R(v.x), R(v.y), R(v.z)}); }

/// Smooth value noise in -1..1 on a unit lattice.
double Noise(std::uint64_t seed, std::uint64_t salt, double x, double z) {
    const double fx = std::floor(x);
    const double fz = std::floor(z);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iz = static_cast<std::int64_t>(fz);
    auto corner = [&](std::int64_t cx, std::int64_t cz) {
        return Signed(seed, salt, static_cast<std::uint64_t>(cx), static_cast<std::uint64_t>(cz));
    };
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = smooth(x - fx);
    const double tz = smooth(z - fz);
    const double a = corner(ix, iz) + (corner(ix + 1, iz) - corner(ix, iz)) * tx;
    const double b = corner(ix, iz + 1) + (corner(ix + 1, iz + 1) - corner(ix, iz + 1)) * tx;
    return a + (b - a) * tz;
}

// ---- object trees -------------------------------------------------------------------------------

json Ref(const std::string& path) { return json{{"object", path}}; }
json RecordRef(const std::string& path) { return json{{"path", path}}; }

json Node(const std::string& name, glm::vec3 position = glm::vec3(0.0f), float heading = 0) {
    return json{{"name", name},
                {"tag", "Untagged"},
                {"layer", "Default"},
                {"active", true},
                {"position", Vec(position)},
                {"rotation", Vec(glm::vec3(0.0f, heading, 0.0f))},
                {"scale", json::array({1.0, 1.0, 1.0})},
                {"components", json::array()},
                {"children", json::array()}};
}

json& Add(json& node, const std::string& type, json fields = json::object()) {
    node["components"].push_back(json{{"type", type}, {"fields", std::move(fields)}});
    return node["components"].back()["fields"];
}

json& Child(json& node, json child) {
    node["children"].push_back(std::move(child));
    return node["children"].back();
}

std::string FileName(std::string key) {
    key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
    return key + ".json";
}

/// Trees are written through the engine's tree record: read and checked as the game reads them, then
/// written in its form.
void PutTree(ContentSet& set, const std::string& address, const json& tree) {
    Kestrine::GameLayers::Register(); // trees name the game's layers
    set.PutAddress(address, FileName(address), Engine::ObjectTree::Read(tree, address).ToJson());
}

const char* const kOrgans[] = {"Brain", "Heart", "Lung"};

} // namespace

// ---- paths --------------------------------------------------------------------------------------

std::string LevelRecordAddress(int record) { return "LevelDatas/Level " + std::to_string(record); }
std::string LevelObjectAddress(std::uint64_t levelId) { return "Level/Level " + std::to_string(levelId); }
std::string TerrainRecordPath(int number) { return "TerrainDatas/Terrain " + std::to_string(number); }
std::string SafariTerrainRecordPath(const std::string& name) { return "SafariTerrainDatas/SafariTerrain " + name; }
std::string TerrainObjectAddress(int number, const std::string& safari) {
    return safari.empty() ? "Terrains/Terrain " + std::to_string(number) : "SafariTerrains/SafariTerrain " + safari;
}
std::string StatsPath(const std::string& species) { return "AnimalStats/" + species; }
std::string SpeciesDataPath(const std::string& species) { return "AnimalData/AnimalData_" + species; }
std::string ModelAddress(const std::string& species) { return "Animals/" + species; }
std::string SoundPath(const std::string& type, const std::string& name) { return "AudioDatas/" + type + "/" + name; }

// ---- species ------------------------------------------------------------------------------------

namespace {

json AudioRecord(const std::string& type, int typeNumber, const std::string& name, bool loop, double volume,
                 double spatialBlend) {
    Kestrine::AudioData record;
    record.audio.path = "Audio/" + type + "/" + name;
    record.audioType = static_cast<Kestrine::AudioType>(typeNumber);
    record.destroyWhenEnd = !loop;
    record.isLoop = loop;
    record.volume = static_cast<float>(volume);
    record.spatialBlend = static_cast<float>(spatialBlend);
    return record;
}

int AudioTypeNumber(const std::string& type) {
    const char* const names[] = {"General", "Animal", "Environment", "LevelObject", "UI"};
    for (int i = 0; i < 5; ++i) {
        if (type == names[i]) {
            return i;
        }
    }
    return 0;
}

/// Seconds of a clip: what the audio manager's sweep and fades work with, as nothing is heard.
double ClipLength(const std::string& type, const std::string& name, bool loop) {
    if (loop) {
        return 60.0;
    }
    if (type == "UI") {
        return name == "YouWin" ? 2.0 : 0.3;
    }
    if (type == "Animal") {
        return 1.5;
    }
    if (name == "SlowMotion" || name == "Hawk") {
        return 2.5;
    }
    return name == "BulletHit" ? 0.4 : 1.2;
}

void PutSound(ContentSet& set, const std::string& type, const std::string& name, bool loop, double volume,
              double spatialBlend) {
    const auto path = SoundPath(type, name);
    auto record = AudioRecord(type, AudioTypeNumber(type), name, loop, volume, spatialBlend);
    const std::string clip = record["audio"].get<std::string>();
    set.PutResource(path, FileName(path), std::move(record));
    set.PutResource(clip, FileName(clip), json{{"length", ClipLength(type, name, loop)}});
}

/// The model of a species; `at` is the model's path inside the tree that holds it ("" when the model
/// is its own record), which references of the model start from.
json AnimalModel(const SpeciesDesign& s, const std::string& at = "") {
    const auto inside = [&at](const std::string& path) { return Ref(at.empty() ? path : path.empty() ? at : at + "/" + path); };
    const double width = std::max(0.3, s.bodyLength * 0.4);
    json root = Node(s.name);
    root["layer"] = "Animal";
    Add(root, "NavMeshAgent",
        {{"speed", R(s.walkSpeed)},
         {"angularSpeed", 240.0},
         {"acceleration", 8.0},
         // No stopping distance: an animal takes a leg as walked once 0.1 m or less remains.
         {"stoppingDistance", 0.0}});
    // Kinematic, so that the model's colliders meet the triggers of the level (traps, the player).
    Add(root, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
    Add(root, "BoxCollider",
        {{"size", Vec(glm::vec3(width, s.bodyHeight, s.bodyLength))},
         {"center", Vec(glm::vec3(0.0f, s.bodyHeight / 2, 0.0f))},
         {"isTrigger", false}});
    // Clip indices are the animator's states; events at the frames the game listens to.
    struct Clip {
        const char* name;
        double length;
        const char* event;
        double at;
    };
    const Clip clips[] = {{"Idle", 2.0, "", 0},      {"Walk", 1.2, "", 0},    {"Run", 0.7, "", 0},
                          {"HuntedWalk", 1.4, "", 0}, {"Death", 1.6, "OnDeath", 1.2},
                          {"Hit", 0.6, "OnHitEnd", 0.5}, {"Attack", 1.0, "OnAttack", 0.45},
                          {"Special", 2.4, "", 0}};
    // The clips' order is their index in the animator.
    json list = json::array();
    for (int i = 0; i < 8; ++i) {
        json events = json::array();
        if (clips[i].event[0] != '\0') {
            events.push_back({{"time", clips[i].at}, {"functionName", clips[i].event}});
        }
        list.push_back({{"name", clips[i].name}, {"length", clips[i].length}, {"loop", i < 4}, {"events", events}});
    }
    Add(root, "AnimationPlayer", {{"clips", list}});
    // No idle2 or eat clip: idles draw among the configured indices only.
    Add(root, "AnimalAnimationController",
        {{"animationPlayer", inside("")},
         {"idleAnimIndex", 0},
         {"walkAnimIndex", 1},
         {"runAnimIndex", 2},
         {"huntedWalkAnimIndex", 3},
         {"deathAnimIndex", 4},
         {"hitAnimIndex", 5},
         {"attackAnimIndex", 6}});

    Child(root, Node("Root", glm::vec3(0.0f, s.bodyHeight * 0.6f, 0.0f)));
    json& organs = Child(root, Node("Organs"));
    json xRayOrgans = json::array();
    for (int i = 0; i < 3; ++i) {
        const double radius = R(std::max(0.08, s.bodyHeight * (i == 0 ? 0.08 : 0.12)));
        const glm::vec3 at = i == 0 ? glm::vec3(0.0f, s.bodyHeight * 0.9f, s.bodyLength * 0.5f)
                                    : glm::vec3(0.0f, s.bodyHeight * 0.55f, s.bodyLength * (i == 1 ? 0.22f : 0.08f));
        json organ = Node(kOrgans[i], at);
        organ["layer"] = "Organ";
        Add(organ, "SphereCollider", {{"radius", radius}, {"center", Vec(glm::vec3(0.0f))}, {"isTrigger", true}});
        Add(organ, "FatalShoot", {{"name", kOrgans[i]}});
        // The x-ray turns this point towards the bullet camera and moves it onto the organ's sphere.
        const std::string organPath = "Organs/" + std::string(kOrgans[i]);
        Add(organ, "xRayObject", {{"radius", radius}, {"xRayPoints", inside(organPath + "/XRayPoint")}});
        Child(organ, Node("XRayPoint"));
        Child(organs, std::move(organ));
        xRayOrgans.push_back({{"xRayObject", inside(organPath)}, {"maxDistance", R(radius * 2.5)}});
    }
    json& xRay = Child(root, Node("XRay"));
    xRay["active"] = false;
    Add(xRay, "xRay", {{"objectTrack", inside("XRay")}, {"xRayObjects", xRayOrgans}});
    // The health bar: child 0 the bar with its two fills, child 1 the marker arrow.
    json& bar = Child(root, Node("HealthBar", glm::vec3(0.0f, s.bodyHeight + 0.6f, 0.0f)));
    Add(bar, "CanvasGroup", {{"alpha", 1.0}});
    json& fills = Child(bar, Node("Bar"));
    json back = Node("BackFill");
    Add(back, "Image", {{"color", json::array({1.0, 1.0, 1.0, 1.0})}, {"raycastTarget", false}});
    Child(fills, std::move(back));
    json front = Node("FrontFill");
    Add(front, "Image", {{"color", json::array({0.86, 0.12, 0.12, 1.0})}, {"raycastTarget", false}});
    Child(fills, std::move(front));
    json marker = Node("Marker");
    Add(marker, "Image", {{"sprite", "Sprites/Interface/MarkerArrow"}, {"raycastTarget", false}});
    Child(bar, std::move(marker));
    Add(bar, "AnimalHealthbar",
        {{"backFillImage", inside("HealthBar/Bar/BackFill")},
         {"frontFillImage", inside("HealthBar/Bar/FrontFill")},
         {"canvasGroup", inside("HealthBar")}});
    return root;
}

} // namespace

void AddSpecies(ContentSet& set, const SpeciesDesign& s) {
    Kestrine::AnimalStatsSO stats;
    stats.animalName = static_cast<Kestrine::AnimalName>(s.animalName);
    stats.canMoveBeginStation = s.role != Role::Rare;
    stats.walkSpeed = s.walkSpeed;
    stats.runSpeed = s.runSpeed;
    stats.moveRadius = s.moveRadius;
    stats.safeRadius = s.safeRadius;
    set.PutResource(StatsPath(s.name), FileName(StatsPath(s.name)), stats);

    const int tierScale = 1 + s.cardType;
    Kestrine::AnimalDataSO data;
    data.AnimalName = stats.animalName;
    data.AnimalImage.path = "Sprites/Animals/" + s.name;
    data.AnimalBorderlessImage.path = "Sprites/Animals/" + s.name + "_Borderless";
    data.animalAlpha.path = "Sprites/Animals/" + s.name + "_Alpha";
    data.trophy.levelIndex = s.trophyLevel;
    data.trophy.cardType = static_cast<Kestrine::CardType>(s.cardType);
    data.trophy.animalObject.path = ModelAddress(s.name);
    data.trophy.bronzeCoinReward = 100 * tierScale;
    data.trophy.silverCoinReward = 250 * tierScale;
    data.trophy.goldCoinReward = 500 * tierScale;
    data.trophy.spawnRotation = glm::vec3(0.0f, 150.0f, 0.0f);
    data.trophy.spawnScale = glm::vec3(static_cast<float>(R(std::min(1.0f, 2.0f / s.bodyLength))));
    set.PutResource(SpeciesDataPath(s.name), FileName(SpeciesDataPath(s.name)), data);
    PutTree(set, ModelAddress(s.name), AnimalModel(s));
    PutSound(set, "Animal", s.name, false, 0.9, 1.0);
}

void AddSounds(ContentSet& set) {
    for (const auto& sound : FixedSounds()) {
        PutSound(set, sound.type, sound.name, sound.type == "Environment", sound.type == "UI" ? 0.8 : 1.0, 0.0);
    }
}

// ---- terrains -----------------------------------------------------------------------------------

std::vector<float> TerrainHeights(float hillHeight, bool safari, std::uint64_t seed) {
    using G = TerrainGeometry;
    const float sizeX = safari ? G::SafariSizeX : G::SizeX;
    const float sizeZ = safari ? G::SafariSizeZ : G::SizeZ;
    const float originX = safari ? G::SafariOriginX : G::OriginX;
    const float originZ = safari ? G::SafariOriginZ : G::OriginZ;
    const float half = safari ? 40.0f : G::CorridorHalfWidth;
    std::vector<float> heights;
    heights.reserve(static_cast<std::size_t>(G::Resolution) * G::Resolution);
    for (int iz = 0; iz < G::Resolution; ++iz) {
        for (int ix = 0; ix < G::Resolution; ++ix) {
            const double x = originX + ix * static_cast<double>(sizeX) / (G::Resolution - 1);
            const double z = originZ + iz * static_cast<double>(sizeZ) / (G::Resolution - 1);
            // Inside the corridor the ground stays within 0.6 m of height 0, where predators strike
            // and where every station and animal stands.
            double h = 0.4 * Noise(seed, 1, x / 18, z / 18) + 0.15 * Noise(seed, 2, x / 6, z / 6);
            const double beyond = std::abs(x) - half;
            if (beyond > 0) {
                h += std::min(static_cast<double>(hillHeight), beyond * 0.4) * (0.8 + 0.2 * Noise(seed, 3, x / 30, z / 30));
            }
            heights.push_back(static_cast<float>(R(h)));
        }
    }
    return heights;
}

void AddTerrain(ContentSet& set, int number, const std::string& safari, const TerrainDesign& design,
                const std::vector<float>& heights, std::uint64_t seed) {
    using G = TerrainGeometry;
    const bool isSafari = !safari.empty();
    const std::string theme = isSafari ? "Safari" + safari : design.theme;
    const std::string recordPath = isSafari ? SafariTerrainRecordPath(safari) : TerrainRecordPath(number);
    const std::string objectAddress = TerrainObjectAddress(number, safari);
    const std::string skyPath = "Skies/Sky_" + theme;
    const std::string ambience = "Ambience_" + theme;
    const float sizeX = isSafari ? G::SafariSizeX : G::SizeX;
    const float sizeZ = isSafari ? G::SafariSizeZ : G::SizeZ;
    const glm::vec3 origin(isSafari ? G::SafariOriginX : G::OriginX, 0.0f, isSafari ? G::SafariOriginZ : G::OriginZ);
    const std::uint64_t salt = isSafari ? 1000 + static_cast<std::uint64_t>(safari.size()) * 31 + safari[0]
                                        : static_cast<std::uint64_t>(number);

    Kestrine::TerrainDataSO terrainRecord;
    terrainRecord.Prefab.address = objectAddress;
    terrainRecord.skybox.path = skyPath;
    terrainRecord.audioData.path = SoundPath("Environment", ambience);
    if (isSafari) {
        Kestrine::SafariTerrainDataSO safariRecord;
        static_cast<Kestrine::TerrainDataSO&>(safariRecord) = terrainRecord;
        set.PutResource(recordPath, FileName(recordPath), safariRecord);
    } else {
        set.PutResource(recordPath, FileName(recordPath), terrainRecord);
    }
    set.PutResource(skyPath, FileName(skyPath),
                    json{{"shader", "Skybox/Procedural"},
                         {"skyTint", Vec(glm::vec3(0.45f + 0.3f * static_cast<float>(Chance(seed, salt, 1)), 0.55f,
                                                   0.7f + 0.2f * static_cast<float>(Chance(seed, salt, 2))))},
                         {"exposure", R(1.0 + 0.3 * Chance(seed, salt, 3))},
                         {"atmosphereThickness", R(0.8 + 0.4 * Chance(seed, salt, 4))}});
    PutSound(set, "Environment", ambience, true, 0.6, 0.0);

    json root = Node(isSafari ? "SafariTerrain " + safari : "Terrain " + std::to_string(number));
    root["layer"] = "Terrain";
    json& ground = Child(root, Node("Ground", origin));
    ground["layer"] = "Terrain";
    json samples = json::array();
    for (const float h : heights) {
        samples.push_back(static_cast<double>(h));
    }
    // The heightfield is a record of its own, which the terrain and its collider share.
    const std::string heightfield = "Heightfields/" + std::string(isSafari ? "SafariTerrain " + safari : "Terrain " + std::to_string(number));
    set.PutResource(heightfield, FileName(heightfield),
                    json{{"resolution", G::Resolution}, {"sizeX", sizeX}, {"sizeZ", sizeZ}, {"heights", samples}});
    Add(ground, "Terrain", {{"data", RecordRef(heightfield)}});
    Add(ground, "TerrainCollider");

    const auto data = Engine::TerrainData::Create(G::Resolution, sizeX, sizeZ, heights);
    auto groundAt = [&](float x, float z) { return data->Interpolate(x - origin.x, z - origin.z); };
    // Scenery stands beyond the corridor, on the slopes, where it blocks no line of sight.
    auto sceneryPoint = [&](std::uint64_t kind, int i) {
        const float side = Chance(seed, salt, kind, static_cast<std::uint64_t>(i) * 2) < 0.5 ? -1.0f : 1.0f;
        const float x = side * (56.0f + 60.0f * static_cast<float>(Chance(seed, salt, kind, i * 2 + 1)));
        const float z = origin.z + 10.0f + (sizeZ - 20.0f) * static_cast<float>(Chance(seed, salt, kind + 7, i));
        return glm::vec3(x * (isSafari ? 0.62f : 1.0f), 0.0f, z);
    };
    json& obstacles = Child(root, Node("Obstacles"));
    for (int i = 0; i < design.rockCount; ++i) {
        glm::vec3 at = sceneryPoint(10, i);
        at.y = groundAt(at.x, at.z);
        const float size = 1.5f + 3.5f * static_cast<float>(Chance(seed, salt, 11, i));
        json rock = Node("Rock " + std::to_string(i + 1), at, static_cast<float>(R(360 * Chance(seed, salt, 12, i))));
        Add(rock, "BoxCollider",
            {{"size", Vec(glm::vec3(size, size * 0.7f, size))}, {"center", Vec(glm::vec3(0.0f, size * 0.35f, 0.0f))},
             {"isTrigger", false}});
        Child(obstacles, std::move(rock));
    }
    json& trees = Child(root, Node("Trees"));
    for (int i = 0; i < design.treeCount; ++i) {
        glm::vec3 at = sceneryPoint(20, i);
        at.y = groundAt(at.x, at.z);
        const float height = 6.0f + 6.0f * static_cast<float>(Chance(seed, salt, 21, i));
        json tree = Node("Tree " + std::to_string(i + 1), at);
        tree["tag"] = "Tree";
        Add(tree, "CapsuleCollider",
            {{"radius", 0.4}, {"height", R(height)}, {"center", Vec(glm::vec3(0.0f, height / 2, 0.0f))},
             {"direction", 1}, {"isTrigger", false}});
        Add(tree, "Rigidbody", {{"isKinematic", true}, {"useGravity", false}});
        Child(trees, std::move(tree));
    }
    const glm::vec3 lakeAt(isSafari ? -60.0f : -90.0f, 0.0f, origin.z + sizeZ * 0.45f);
    json& lake = Child(root, Node("Lake", glm::vec3(lakeAt.x, groundAt(lakeAt.x, lakeAt.z), lakeAt.z)));
    lake["tag"] = "Lake";
    Add(lake, "BoxCollider", {{"size", Vec(glm::vec3(24, 1, 30))}, {"center", Vec(glm::vec3(0.0f))}, {"isTrigger", true}});
    json& sky = Child(root, Node("Sky"));
    Add(sky, "Renderer", {{"materials", json::array({skyPath})}});
    // The ambience plays through the audio manager from the record's `audioData`; the scene keeps a
    // looping source of the same clip for the terrain's own sound.
    json& sound = Child(root, Node("Ambience"));
    Add(sound, "AudioSource", {{"clip", {{"name", ambience}, {"length", 60.0}}}, {"loop", true}, {"volume", 0.6}});
    // Copied onto the main camera when the terrain is in place.
    json& post = Child(root, Node("PostProcessing"));
    Add(post, "PostProcessing",
        {{"bools", {{"Bloom", true}, {"Vignette", true}}},
         {"floats",
          {{"BloomAmount", R(0.6 + 0.4 * Chance(seed, salt, 30))},
           {"BloomThreshold", 0.8},
           {"Contrast", R(0.05 * Signed(seed, salt, 31))},
           {"Saturation", R(0.1 * Signed(seed, salt, 32))},
           {"VignetteAmount", R(0.2 + 0.2 * Chance(seed, salt, 33))}}}});
    PutTree(set, objectAddress, root);
}

// ---- levels -------------------------------------------------------------------------------------

namespace {

int AnimalNameNumber(const std::string& species) {
    if (species == "All") {
        return 26;
    }
    const auto* s = FindSpecies(species);
    return s != nullptr ? s->animalName : 26;
}

json MissionRecord(const MissionPlan& m) {
    return json{{"isKillMission", m.isKillMission},
                {"targetKillCount", m.targetKillCount},
                {"isBoss", m.isBoss},
                {"protectYourself", m.protectYourself},
                {"protectAnimal", false},
                {"trapMission", false},
                {"saveTheGirl", m.saveTheGirl},
                {"targetAnimalName", AnimalNameNumber(m.targetAnimalName)}};
}

std::string AnimalObjectName(const AnimalPlan& a, int index) { return a.species + " " + std::to_string(index); }

} // namespace

void AddLevel(ContentSet& set, const LevelPlan& plan) {
    const bool safari = !plan.saveName.empty();
    const std::string objectAddress =
        safari ? "SafariLevel/SafariLevel_" + plan.saveName : LevelObjectAddress(plan.levelId);
    json root = Node(safari ? "SafariLevel_" + plan.saveName : "Level " + std::to_string(plan.levelId));
    // The three groups are attached last: a reference into the root's children would not survive
    // the root growing.
    json stations = Node("Stations");
    json animals = Node("Animals");
    json points = Node("Points");
    json extras = json::array();
    json stationDatas = json::array();
    std::string mainTarget;
    bool hasBoss = false;
    int animalIndex = 0;
    int pointIndex = 0;
    std::vector<std::string> names;
    auto point = [&](const std::string& kind, glm::vec3 at) {
        const std::string name = kind + " " + std::to_string(++pointIndex);
        Child(points, Node(name, at));
        return "Points/" + name;
    };
    for (std::size_t i = 0; i < plan.stations.size(); ++i) {
        const auto& station = plan.stations[i];
        const std::string stationName = "Station " + std::to_string(i);
        Child(stations, Node(stationName, station.position, station.heading));
        json moves = json::array();
        for (const auto& a : station.animals) {
            const std::string name = AnimalObjectName(a, ++animalIndex);
            names.push_back(name);
            const auto* species = FindSpecies(a.species);
            json animal = Node(name, a.position, a.heading);
            const bool aggressive = a.boss || a.attacksPlayer || !a.prey.empty();
            const std::string type = a.boss ? "BossAnimal" : aggressive ? "AggressiveAnimal" : "NonAggressiveAnimal";
            json fields = {{"animalStats", RecordRef(StatsPath(a.species))},
                           {"lifeCount", a.lifeCount > 0 ? a.lifeCount : (species ? species->lifeCount : 1)},
                           {"isGolden", a.golden},
                           {"animalType", static_cast<int>(a.role)},
                           {"animalGameObject", Ref("Animals/" + name + "/" + a.species)},
                           {"xRay", Ref("Animals/" + name + "/" + a.species + "/XRay")},
                           {"animalRootBone", Ref("Animals/" + name + "/" + a.species + "/Root")},
                           {"canContiniusMovement", a.rare},
                           {"_targetMovePoints", json::array()},
                           {"_deathAfterCompletedPath", false},
                           {"_rareAnimal", a.rare},
                           {"haveSpecialAnimation", false},
                           {"isSaveTheGirlAnimal", a.rescueAnimal},
                           {"specialAnimationLoopCount", 0},
                           {"isBossAnimal", a.boss}};
            if (aggressive) {
                fields["isCharacterAttack"] = a.attacksPlayer;
                fields["targetAnimal"] = a.prey.empty() ? json(nullptr) : Ref("Animals/" + a.prey);
                fields["durationBeforeAttack"] = a.boss ? 0.5 : 1.5;
                fields["attackSpeed"] = species ? R(species->runSpeed) : 5.0;
                fields["attackDistance"] = 4.5;
                fields["isHitAfterAttack"] = true;
                fields["safariXOffset"] = 0.0;
            }
            if (a.boss) {
                fields["targetPoint"] = Ref(point("Boss Target", a.bossTarget));
                hasBoss = true;
            }
            if (a.rare) {
                const std::string escape = point("Escape", a.hardEscape);
                fields["_targetMovePoints"] = json::array({Ref(escape)});
                Add(animal, type, std::move(fields));
                Add(animal, "RareAnimal",
                    {{"hardLevelGoToTarget", Ref(escape)},
                     {"easyLevelGoToTarget", Ref(point("Escape", a.easyEscape))},
                     {"rareAnimalFailOfferProductId", "com.fernhollow.longshot.bullseyeoffer"}});
            } else {
                Add(animal, type, std::move(fields));
            }
            // The model is part of the level's tree: its object's name is the species' sound name.
            Child(animal, AnimalModel(*species, "Animals/" + name + "/" + a.species));
            Child(animals, std::move(animal));
            moves.push_back(Ref("Animals/" + name));
            if (a.role == AnimalRole::Main && (mainTarget.empty() || a.boss)) {
                mainTarget = a.species;
            }
        }
        json missions = json::array();
        for (const auto& m : station.missions) {
            missions.push_back(MissionRecord(m));
        }
        stationDatas.push_back({{"target", Ref("Stations/" + stationName)},
                                {"animalMoves", moves},
                                {"walkPos", 0},
                                {"aimPos", 1},
                                {"levelMissionText", missions},
                                {"completeWhenMissionsEnd", station.completeWhenMissionsEnd},
                                {"stageObjects", json::array()}});
    }
    for (std::size_t r = 0; r < plan.runners.size(); ++r) {
        const auto& runner = plan.runners[r];
        const std::string name = "Runner " + std::to_string(r + 1);
        json node = Node(name, runner.start);
        // The runner's own trigger lies across the character's way: walking into it sets the runner off.
        Add(node, "BoxCollider",
            {{"size", Vec(glm::vec3(12, 4, 4))},
             {"center", Vec(runner.trigger - runner.start + glm::vec3(0, 2, 0))},
             {"isTrigger", true}});
        Add(node, "RunAnimal",
            {{"speed", 6.0},
             {"target", Ref(point("Runner Target", runner.target))},
             {"target2", nullptr},
             {"agent", Ref("Animals/" + name + "/" + runner.species)},
             {"aac", Ref("Animals/" + name + "/" + runner.species)}});
        json model = AnimalModel(*FindSpecies(runner.species), "Animals/" + name + "/" + runner.species);
        model["rotation"] = Vec(glm::vec3(0, 90, 0));
        Child(node, std::move(model));
        Child(animals, std::move(node));
        // Hidden from the start: the character is placed inside this trigger at the first station.
        json trigger = Node(name + " Trigger", plan.stations.front().position);
        Add(trigger, "BoxCollider", {{"size", Vec(glm::vec3(4, 4, 4))}, {"center", Vec(glm::vec3(0, 2, 0))}, {"isTrigger", true}});
        Add(trigger, "OnTriggerEvents", {{"OnEnterEvents", json::array({{{"target", Ref("Animals/" + name)}, {"method", "Init"}}})},
                                         {"OnLeaveEvents", json::array()}});
        extras.push_back(std::move(trigger));
    }
    if (plan.jeep) {
        // The rig carries the jeep from the jeep station down the drive to z 1120; the run-off
        // beyond it stays on the terrain, so charging animals never leave the mesh. The jeep sits
        // a little behind its target on the rig and closes on it by itself once the level plays.
        const glm::vec3 start = plan.stations.back().position;
        json waypoints = json::array();
        for (float z = start.z; z <= 1200.0f; z += 100.0f) {
            waypoints.push_back(Vec(glm::vec3(0.0f, 0.0f, z)));
        }
        json rig = Node("Jeep Rig", start);
        Add(rig, "PathFollower", {{"points", waypoints}, {"speed", 0.0}, {"distanceTravelled", 0.0}});
        json jeep = Node("Jeep", glm::vec3(0.0f, 0.0f, -3.0f));
        Add(jeep, "JeepMove",
            {{"jeepTarget", Ref("Jeep Rig/Jeep Target")},
             {"_pathFollower", Ref("Jeep Rig")},
             {"characterParent", Ref("Jeep Rig/Jeep/Seat")},
             {"startDelay", 0.5},
             {"jeepSpeed", 4.0},
             {"accelerateTime", 1.0}});
        // The seated character aims from a crouch once the jeep has arrived.
        Add(jeep, "PlayableDirector",
            {{"duration", 1.0},
             {"signals", json::array({{{"time", 0.5}, {"name", "StartCrouchAimAnimation"}}})},
             {"playOnAwake", true}});
        Add(jeep, "JeepTimelineAnimationEvents", {{"director", Ref("Jeep Rig/Jeep")}});
        Child(jeep, Node("Seat", glm::vec3(0.0f, 1.4f, -0.4f)));
        Child(rig, std::move(jeep));
        Child(rig, Node("Jeep Target", glm::vec3(0.0f)));
        extras.push_back(std::move(rig));
        // Ground pieces that the safari controller moves on ahead of the jeep, each time the
        // character passes the refresh trigger; the finish trigger near the drive's end wins.
        const json triggerSize = Vec(glm::vec3(80.0f, 10.0f, 4.0f));
        json pieces = Node("GroundPieces");
        json list = json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Piece " + std::to_string(i + 1);
            Child(pieces, Node(name, glm::vec3(0.0f, -0.5f, 400.0f * static_cast<float>(i))));
            list.push_back(Ref("GroundPieces/" + name));
        }
        json refresh = Node("Refresh Trigger", glm::vec3(0.0f, 0.0f, 400.0f));
        Add(refresh, "BoxCollider", {{"size", triggerSize}, {"center", Vec(glm::vec3(0, 5, 0))}, {"isTrigger", true}});
        Add(refresh, "OnTriggerEvents",
            {{"OnEnterEvents", json::array({{{"target", Ref("GroundPieces")}, {"method", "GroundRefreshLoop"}}})},
             {"OnLeaveEvents", json::array()}});
        Child(pieces, std::move(refresh));
        json finish = Node("Finish Trigger", glm::vec3(0.0f, 0.0f, 1100.0f));
        Add(finish, "BoxCollider", {{"size", triggerSize}, {"center", Vec(glm::vec3(0, 5, 0))}, {"isTrigger", true}});
        Add(finish, "OnTriggerEvents",
            {{"OnEnterEvents", json::array({{{"target", Ref("GroundPieces")}, {"method", "FinishSafariLevel"}}})},
             {"OnLeaveEvents", json::array()}});
        Child(pieces, std::move(finish));
        Add(pieces, "SafariTerrainController",
            {{"triggerObject", Ref("GroundPieces/Refresh Trigger")},
             {"offset", Vec(glm::vec3(0.0f, 0.0f, 400.0f))},
             {"groundList", list}});
        extras.push_back(std::move(pieces));
    }
    json manager = {{"stationDatas", stationDatas},
                    {"isJeepLevel", plan.jeep},
                    {"isSaveTheGirlLevel", plan.rescue},
                    {"girlAnimator", nullptr},
                    {"isRagdollAnimalLevel", plan.ragdoll},
                    {"ragdollCamera", nullptr}};
    if (plan.rescue) {
        const glm::vec3 at = plan.stations.back().animals.front().position + glm::vec3(3, 0, 2);
        json girl = Node("Girl", at, 180);
        Add(girl, "AnimationPlayer", {{"clips", json::array({{{"name", "Scared"}, {"length", 2.0}, {"loop", true}},
                                                               {{"name", "Win"}, {"length", 1.5}, {"loop", false}}})}});
        extras.push_back(std::move(girl));
        manager["girlAnimator"] = Ref("Girl");
    }
    if (plan.ragdoll) {
        json camera = Node("Ragdoll Camera", plan.stations.back().position + glm::vec3(4, 3, 10), 200);
        camera["active"] = false;
        Add(camera, "VirtualCamera", {{"priority", 20}, {"fieldOfView", 40.0}});
        extras.push_back(std::move(camera));
        manager["ragdollCamera"] = Ref("Ragdoll Camera");
    }
    if (plan.cage) {
        const glm::vec3 at = plan.stations[1].animals.front().position;
        json cage = Node("Cage", at + glm::vec3(0, 3, 0));
        cage["layer"] = "Trap";
        Add(cage, "Rigidbody", {{"isKinematic", true}, {"useGravity", true}});
        Add(cage, "BoxCollider", {{"size", Vec(glm::vec3(4, 3, 4))}, {"center", Vec(glm::vec3(0))}, {"isTrigger", false}});
        Add(cage, "CageTrap", {{"rb", Ref("Cage")}, {"mr", Ref("Cage/Area")}, {"particle", nullptr}, {"outline", nullptr}});
        json& area = Child(cage, Node("Area", glm::vec3(0, -3, 0)));
        Add(area, "Renderer", {{"materials", json::array({"Materials/CageArea"})}});
        extras.push_back(std::move(cage));
    }
    if (plan.chest) {
        const glm::vec3 at = plan.stations[1].position + glm::vec3(-8, 0, 24);
        json chest = Node("Chest", at, 180);
        chest["layer"] = "Trap";
        Add(chest, "BoxCollider", {{"size", Vec(glm::vec3(1.2f, 0.8f, 0.8f))}, {"center", Vec(glm::vec3(0, 0.4f, 0))}, {"isTrigger", false}});
        Add(chest, "ChestTrigger", {{"openableChest", Ref("Chest/Lid")}});
        json& lid = Child(chest, Node("Lid", glm::vec3(0, 0.8f, 0)));
        Add(lid, "OpenableChest", {{"targetPoint", Ref("Chest/Lid")}, {"pointer", nullptr}, {"goldParticle", nullptr}, {"isOpen", false}});
        extras.push_back(std::move(chest));
    }
    if (plan.climbLink) {
        const glm::vec3 from = plan.stations[1].position + glm::vec3(0, 0, 4);
        const glm::vec3 to = plan.stations[2].position - glm::vec3(0, 0, 4);
        json link = Node("Climb Link", from);
        Add(link, "NavMeshLink", {{"startPoint", Vec(glm::vec3(0))}, {"endPoint", Vec(to - from)}, {"width", 1.0}, {"bidirectional", false}});
        Add(link, "AgentJump", {{"jumpData", RecordRef("JumpDatas/Climb")}});
        extras.push_back(std::move(link));
    }
    Add(root, "LevelManager", std::move(manager));
    Child(root, std::move(stations));
    Child(root, std::move(animals));
    Child(root, std::move(points));
    for (auto& extra : extras) {
        Child(root, std::move(extra));
    }
    PutTree(set, objectAddress, root);

    // The record.
    const auto* target = FindSpecies(mainTarget);
    Kestrine::SafariLevelDataSO record;
    record.LevelId = plan.levelId;
    record.mainTargetAnimal.path = mainTarget.empty() ? "" : SpeciesDataPath(mainTarget);
    record.bossAnimalImage.path = hasBoss ? "Sprites/Bosses/" + mainTarget : "";
    // Texts of the next-level card, as localization keys; the weight fills "MainMenu_Weight".
    record.mainMission = plan.rescue ? "MainMenu_SaveTheGirl" : hasBoss ? "MainMenu_BossLevel" : "MainMenu_HuntThemAll";
    record.mainMissionType = mainTarget.empty() ? "" : "Animal_" + mainTarget;
    record.targetAnimalGender = plan.levelId % 2 == 0 ? Kestrine::AnimalGender::Male : Kestrine::AnimalGender::Female;
    record.mainMissionWeigth =
        target ? std::to_string(static_cast<int>(target->bodyLength * target->bodyHeight * 60)) : "";
    record.isSaveTheGirlLevel = plan.rescue;
    record.overrideClamps = plan.overrideClamps;
    if (plan.overrideClamps) {
        for (std::size_t i = 1; i < plan.stations.size(); ++i) {
            record.verticalClamps.emplace_back(-12.0f, 8.0f);
            record.horizontalClamps.emplace_back(-35.0f, 35.0f);
        }
    }
    if (safari) {
        record.bgSprite.path = "Sprites/Safari/" + plan.safariTerrain;
        record.SAVENAME = plan.saveName;
        record.name = plan.saveName;
        record.envName = "Safari_Env" + plan.safariTerrain;
        record.rewardCount = plan.rewardCount;
        record.targetTerrainName = plan.safariTerrain;
        record.isHardLevel = plan.isHardLevel;
        const std::string path = "SafariLevelDatas/SafariLevel " + std::to_string(plan.record);
        set.PutResource(path, FileName(path), record);
    } else {
        set.PutAddress(LevelRecordAddress(plan.record), FileName(LevelRecordAddress(plan.record)),
                       static_cast<const Kestrine::LevelDataSO&>(record));
    }
}

// ---- plans --------------------------------------------------------------------------------------

namespace {

struct Ground {
    std::shared_ptr<const Engine::TerrainData> data;
    glm::vec3 origin{0.0f};
    float At(float x, float z) const { return data->Interpolate(x - origin.x, z - origin.z); }
};

Ground GroundOf(const ContentSet& set, const std::string& address) {
    Ground g;
    const json* tree = set.Address(address);
    const json& ground = tree->at("children").at(0);
    const json& data = *set.Resource(ground.at("components").at(0).at("fields").at("data").at("path").get<std::string>());
    g.data = Engine::TerrainData::Create(data.at("resolution"), data.at("sizeX"), data.at("sizeZ"),
                                         data.at("heights").get<std::vector<float>>());
    const auto& p = ground.at("position");
    g.origin = glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    return g;
}

glm::vec3 On(const Ground& g, float x, float z) { return glm::vec3(x, g.At(x, z), z); }

/// An animal `distance` metres ahead of a station, `angle` degrees off its line of sight.
glm::vec3 Ahead(const Ground& g, glm::vec3 station, float distance, float angle) {
    const float a = glm::radians(angle);
    return On(g, station.x + std::sin(a) * distance, station.z + std::cos(a) * distance);
}

/// A rare animal runs to its escape from the level's start, so it waits at the first station the
/// player reaches. Its escapes lie away from the track on `side` (-1 left, +1 right), far enough for
/// the walk there, the station's delay and a shot even at the fastest rare species' 7 m/s: the hard
/// one some 127 m off (18 s), the easy one of a retry some 169 m off (24 s).
void AddRareAnimal(const Ground& g, StationPlan& host, const std::string& species, float angle, float side) {
    AnimalPlan rare;
    rare.species = species;
    rare.rare = true;
    rare.position = Ahead(g, host.position, 34, angle);
    rare.hardEscape = On(g, rare.position.x + side * 55, rare.position.z + 115);
    rare.easyEscape = On(g, rare.position.x + side * 100, rare.position.z + 136);
    host.animals.push_back(rare);
    host.missions.back().targetKillCount += 1;
}

} // namespace

std::vector<LevelPlan> PlanLevels(const ContentSet& terrains, std::uint64_t seed) {
    std::vector<LevelPlan> plans;
    const auto& blocks = Terrains();
    for (int r = 1; r <= LevelRecordCount; ++r) {
        const int block = (r - 1) / 10;
        const int slot = (r - 1) % 10 + 1;
        const TerrainDesign& design = blocks[static_cast<std::size_t>(block)];
        const Ground g = GroundOf(terrains, TerrainObjectAddress(block + 1, ""));
        const std::string feature = ShowcaseOf(r);
        LevelPlan plan;
        plan.record = r;
        plan.levelId = static_cast<std::uint64_t>(r);
        plan.terrain = block + 1;
        const auto u = static_cast<std::uint64_t>(r);
        const int stationCount = feature == "tutorial" ? 1 : slot == 10 ? 3 : 2 + static_cast<int>(u % 2);
        plan.stations.push_back(StationPlan{On(g, 0, 0), 0, {}, {}, false});
        for (int i = 1; i <= stationCount; ++i) {
            const float x = static_cast<float>(R(6 * Signed(seed, u, 100, i)));
            plan.stations.push_back(StationPlan{On(g, x, 34.0f * i), 0, {}, {}, false});
        }
        int preyTurn = static_cast<int>(u * 7 + static_cast<std::uint64_t>(block));
        auto nextPrey = [&] { return design.prey[static_cast<std::size_t>(preyTurn++) % design.prey.size()]; };
        for (int i = 1; i <= stationCount; ++i) {
            StationPlan& st = plan.stations[static_cast<std::size_t>(i)];
            const int mains = feature == "tutorial" ? 1 : 1 + static_cast<int>((u + i) % 2);
            for (int j = 0; j < mains; ++j) {
                AnimalPlan a;
                a.species = feature == "tutorial" ? "Deer" : nextPrey();
                const float angle = static_cast<float>(mains == 1 ? 8 * Signed(seed, u, 200 + i) : (j == 0 ? -14 : 14));
                a.position = Ahead(g, st.position, 30.0f + 6.0f * static_cast<float>(Chance(seed, u, 300 + i, j)), angle);
                a.heading = static_cast<float>(R(360 * Chance(seed, u, 400 + i, j)));
                st.animals.push_back(a);
            }
            st.missions.push_back(MissionPlan{true, mains, false, false, false, "All"});
        }
        StationPlan& last = plan.stations.back();
        if (slot == 10) {
            // The boss stands alone at the last station and runs to its target point when first hit.
            last.animals.clear();
            AnimalPlan boss;
            boss.species = design.boss;
            boss.boss = true;
            boss.position = Ahead(g, last.position, 38, 0);
            boss.bossTarget = On(g, boss.position.x + 10, boss.position.z + 8);
            last.animals.push_back(boss);
            last.missions = {MissionPlan{true, 1, true, false, false, design.boss}};
        }
        if (feature == "piercing line") {
            // Two animals on the station's line of sight, one behind the other.
            StationPlan& st = plan.stations[1];
            st.animals.resize(1);
            AnimalPlan second = st.animals[0];
            second.position = Ahead(g, st.position, 42, 0);
            st.animals[0].position = Ahead(g, st.position, 32, 0);
            st.animals[0].heading = 90;
            second.heading = 90;
            st.animals.push_back(second);
            st.missions = {MissionPlan{true, 2, false, false, false, "All"}};
        }
        if (feature == "rare animal") {
            AddRareAnimal(g, plan.stations[1], design.rare, -20, -1.0f);
        }
        if (feature == "predator on prey" || feature == "predator on player") {
            StationPlan& st = plan.stations[2];
            AnimalPlan predator;
            predator.species = design.predators.front();
            predator.role = AnimalRole::Main;
            predator.position = Ahead(g, st.position, 40, 16);
            if (feature == "predator on prey") {
                predator.prey = AnimalObjectName(st.animals.front(), 0); // numbered below
            } else {
                predator.attacksPlayer = true;
                st.missions.push_back(MissionPlan{false, 0, false, true, false, "All"});
            }
            st.animals.push_back(predator);
            st.missions.front().targetKillCount += 1;
        }
        if (feature == "golden chicken") {
            AnimalPlan chicken;
            chicken.species = "Chicken";
            chicken.golden = true;
            chicken.position = Ahead(g, plan.stations[1].position, 26, -18);
            plan.stations[1].animals.push_back(chicken);
            plan.stations[1].missions.front().targetKillCount += 1;
        }
        if (feature == "fail animal") {
            AnimalPlan sheep;
            sheep.species = "Sheep";
            sheep.role = AnimalRole::Fail;
            // Among the targets, inside the view's turn (which only the main targets widen).
            sheep.position = Ahead(g, plan.stations[1].position, 28, 8);
            plan.stations[1].animals.push_back(sheep);
        }
        if (feature == "last station ends with its missions") {
            last.completeWhenMissionsEnd = true;
            AnimalPlan extra;
            extra.species = nextPrey();
            extra.position = Ahead(g, last.position, 44, 22);
            last.animals.push_back(extra);
            last.missions = {MissionPlan{true, static_cast<int>(last.animals.size()) - 1, false, false, false, "All"}};
        }
        if (feature == "rescue") {
            plan.rescue = true;
            last.animals.resize(1);
            last.animals[0].rescueAnimal = true;
            last.missions = {MissionPlan{false, 0, false, false, true, "All"}, MissionPlan{true, 1, false, false, false, "All"}};
        }
        if (feature == "runner") {
            const glm::vec3 at = plan.stations[1].position;
            plan.runners.push_back(RunnerPlan{design.prey.front(), On(g, at.x - 30, at.z + 20), On(g, at.x + 30, at.z + 26),
                                              On(g, at.x, at.z - 8)});
        }
        plan.ragdoll = feature == "ragdoll";
        plan.cage = feature == "cage";
        plan.chest = feature == "chest";
        plan.climbLink = feature == "climb link";
        plan.overrideClamps = feature == "override clamps";
        // Every block shows its predators in its fourth and seventh levels and its rare animal in
        // its sixth, beside whatever feature those records show.
        const bool predatorShowcase = feature == "predator on prey" || feature == "predator on player";
        if ((slot == 4 || slot == 7) && !predatorShowcase && feature != "tutorial" && !design.predators.empty()) {
            StationPlan& st = plan.stations[1];
            AnimalPlan predator;
            predator.species = design.predators[static_cast<std::size_t>(slot == 4 ? 0 : 1) % design.predators.size()];
            predator.attacksPlayer = true;
            predator.position = Ahead(g, st.position, 44, -10);
            st.animals.push_back(predator);
            st.missions.front().targetKillCount += 1;
        }
        if (slot == 6 && !design.rare.empty() && feature != "rare animal" && feature != "last station ends with its missions") {
            AddRareAnimal(g, plan.stations[1], design.rare, 18, 1.0f);
        }
        // Predators name their prey by object name: fix the numbering now that the stations are set.
        int index = 0;
        std::vector<std::string> objectNames;
        for (auto& st : plan.stations) {
            for (auto& a : st.animals) {
                objectNames.push_back(AnimalObjectName(a, ++index));
            }
        }
        index = 0;
        for (auto& st : plan.stations) {
            const int first = index;
            for (auto& a : st.animals) {
                ++index;
                if (!a.prey.empty()) {
                    a.prey = objectNames[static_cast<std::size_t>(first)];
                }
            }
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

std::vector<LevelPlan> PlanSafariLevels(const ContentSet& terrains, std::uint64_t seed) {
    std::vector<LevelPlan> plans;
    const auto& levels = SafariLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& design = levels[i];
        const Ground g = GroundOf(terrains, TerrainObjectAddress(0, design.terrain));
        LevelPlan plan;
        plan.record = static_cast<int>(i + 1);
        plan.levelId = 1000 + i + 1;
        plan.safariTerrain = design.terrain;
        plan.saveName = "Safari_Level" + std::to_string(i + 1);
        plan.jeep = true;
        // The character on the jeep takes no look limits of its own from a station (it would look
        // only along the horizon): the record gives them.
        plan.overrideClamps = true;
        plan.rewardCount = design.rewardCount;
        plan.isHardLevel = design.isHardLevel;
        // A spawn station and the jeep's station at the end of the drive: the animals charge the
        // jeep along the whole drive, which runs up to z 1200 and leaves the run-off beyond.
        plan.stations.push_back(StationPlan{On(g, 0, 0), 0, {}, {}, false});
        plan.stations.push_back(StationPlan{On(g, 0, 20), 0, {}, {}, false});
        StationPlan& jeep = plan.stations.back();
        for (std::size_t j = 0; j < design.targets.size(); ++j) {
            AnimalPlan a;
            a.species = design.targets[j];
            a.attacksPlayer = true;
            const float side = j % 2 == 0 ? -1.0f : 1.0f;
            a.position = On(g, side * static_cast<float>(12 + 8 * Chance(seed, i, j)), 120.0f + 240.0f * static_cast<float>(j));
            a.heading = side > 0 ? 270 : 90;
            jeep.animals.push_back(a);
        }
        jeep.missions.push_back(MissionPlan{true, static_cast<int>(design.targets.size()), false, false, false, "All"});
        plans.push_back(std::move(plan));
    }
    return plans;
}

// ---- settings -----------------------------------------------------------------------------------

void AddSettings(ContentSet& set) {
    const std::pair<const char*, const char*> panels[] = {
        {"Brain", "FatalShoot_Brain"}, {"Heart", "FatalShoot_Heart"}, {"Lung", "FatalShoot_Lung"}, {"Default", "FatalShoot_Default"}};
    for (const auto& [label, key] : panels) {
        const std::string path = std::string("FatalShootPanelDatas/") + label;
        Kestrine::FatalShootPanelData panel;
        panel.icon.path = std::string("Sprites/FatalShoot/") + label;
        panel.text = key;
        set.PutResource(path, FileName(path), panel);
    }

    // Difficulty: the weakest shooters (category 0, where every player starts) get the calmest
    // animals; the best get animals that flee up to four legs and wait no longer than their species.
    struct Category {
        const char* name;
        int number;
        float maxRate;
        float extraWait;
        std::vector<std::pair<int, int>> legs; // (weight %, legs)
        float breathing;
    };
    const Category categories[] = {
        {"Sharpshooter", 3, 1.4f, 0.0f, {{30, 2}, {40, 3}, {30, 4}}, 1.4f},
        {"Hunter", 2, 2.0f, 0.5f, {{50, 2}, {50, 3}}, 1.2f},
        {"Novice", 1, 3.0f, 1.0f, {{40, 1}, {60, 2}}, 1.1f},
        {"Beginner", 0, 1000.0f, 1.5f, {{60, 1}, {40, 2}}, 1.0f},
    };
    json rates = json::array();
    for (const auto& c : categories) {
        Kestrine::PlayerSuccessRateClass rate;
        rate.CategoryName = c.name;
        rate.PlayerCategory = c.number;
        rate.PlayerMaxRate = c.maxRate;
        rate.extraWaitDuration = c.extraWait;
        for (const auto& [weight, value] : c.legs) {
            Kestrine::RandomRateClass leg;
            leg.RandomRate = weight;
            leg.Value = value;
            rate.animalMoveCount.push_back(leg);
        }
        rate.breathingSettings.maxScopeBeathingDistance = c.breathing;
        rates.push_back(rate);
    }
    json bars = json::array();
    for (int level : {5, 10, 20, 50}) {
        Kestrine::LevelMultiplybarData bar;
        bar.levelIndex = level;
        bar.multiplybarName = level == 10 || level == 50 ? "boss" : "bonus";
        bars.push_back(bar);
    }
    Kestrine::GeneralSettingsSO settings;
    settings.switchToFreelookWhenNotAction = true;
    settings.defaultDifficultyIndex = 0;
    settings.playerSuccessRates = rates.dump();
    settings.levelMultiplybarDatas = bars.dump();
    settings.hawkEnabled = true;
    settings.intersPlace = "winpanel-end";
    settings.usaEnabled = true;
    settings.ukEnabled = true;
    settings.caEnabled = true;
    settings.auEnabled = true;
    set.PutResource("GeneralSettings", "GeneralSettings.json", settings);

    set.PutResource("Weapons/sniper", "Weapons/sniper.json", json{{"weaponID", "sniper"}});
    set.PutResource("Weapons/sniper/default", "Weapons/sniper/default.json",
                    json{{"skinID", "default"},
                         {"sortOrder", 0},
                         {"skinViewName", "Weapon_Default"},
                         {"weapon", "Weapons/sniper"},
                         {"damage", 1},
                         {"magazine", DefaultMagazine},
                         {"fireRate", 1.0},
                         {"buyWithRewarded", false},
                         {"rewardedCount", 1},
                         {"coinPrice", 0},
                         {"skinSprite", "Sprites/Weapons/sniper_default"},
                         {"skinSquareSprite", "Sprites/Weapons/sniper_default_square"},
                         {"materialDatas", json::array()},
                         {"isLockedForLootbox", false},
                         {"unlockLevel", 0},
                         {"hideFromStore", false},
                         {"showIfBuyed", false},
                         {"isVIPSkin", false},
                         {"isBundleSkin", false}});
    // The outfit pieces the shop's items grant ("Dresses/" + type + "/" + id); dressType is the
    // DressType number (Hat 0, Top 1, Bottom 2).
    struct Dress {
        const char* type;
        int typeNumber;
        const char* id;
        const char* viewName;
    };
    const Dress dresses[] = {{"Hat", 0, "astro", "Dress_AstroHelmet"},
                             {"Hat", 0, "helmet", "Dress_RangerHelmet"},
                             {"Top", 1, "astro", "Dress_AstroSuit"},
                             {"Top", 1, "military", "Dress_MilitaryJacket"},
                             {"Bottom", 2, "astro", "Dress_AstroTrousers"},
                             {"Bottom", 2, "military", "Dress_MilitaryTrousers"}};
    for (int i = 0; i < 6; ++i) {
        const auto& d = dresses[i];
        const std::string path = std::string("Dresses/") + d.type + "/" + d.id;
        set.PutResource(path, path + ".json",
                        json{{"dressID", d.id},
                             {"dressType", d.typeNumber},
                             {"sortOrder", i},
                             {"dressViewName", d.viewName},
                             {"coinPrice", 0}});
    }
    set.PutText("VersionCode", "VersionCode.txt", std::string(LONGSHOT_VERSION) + "\n");

    const char* const jumps[] = {"Walk", "Fly", "Jump", "Fall", "Climb", "Hurdle", "Teleport", "Diving", "Rolling"};
    for (int i = 0; i < 9; ++i) {
        const std::string path = std::string("JumpDatas/") + jumps[i];
        const bool climb = i == 4;
        Kestrine::JumpData jump;
        jump.jumpType = static_cast<Kestrine::JumpType>(i);
        jump.height = climb ? 3.0f : 2.0f;
        jump.duration = climb ? 1.2f : 0.5f;
        jump.jumpCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, climb ? 3.0f : 1.0f);
        set.PutResource(path, FileName(path), jump);
    }
}

namespace {

/// The note beside the level records: how they are made and which record shows what.
std::string LevelsNote() {
    std::string text =
        "# Level records and level objects\n\n"
        "Generated by `longshot_contentgen` (tools/Content) from its design table and fixed seed; do not edit by\n"
        "hand: change the table and run `make content`. `make content-check` fails while the files here differ\n"
        "from a fresh generation or the validator finds a fault.\n\n"
        "- `LevelDatas/Level N` (records 1 to 110, `LevelId` = N) and `Level/Level N` (the level object). Record N\n"
        "  is played on terrain (N - 1) / 10 + 1: each block of ten levels shares one terrain and its fauna.\n"
        "- Station 0 is the spawn station; the others stand 34 m apart up the play corridor along +z, where the\n"
        "  ground stays within 0.6 m of height 0 (predators strike to their target's x and z at height 0).\n"
        "  Their animals stand 26 to 44 m ahead, on the walkable mesh, in sight of the crouched eye point\n"
        "  (1.2 m above the station). Scenery (rocks, trees tagged \"Tree\", water tagged \"Lake\") stands beyond\n"
        "  the corridor on the slopes.\n"
        "- Every tenth record is a boss level: the block's boss alone at the last station, with the point it runs\n"
        "  to when first hit. Bosses appear nowhere else.\n"
        "- Each block shows its predators (going for the player) in its 4th and 7th records and its rare animal,\n"
        "  with its escape points, in its 6th.\n"
        "- The sniper's default magazine (" + std::to_string(DefaultMagazine) + ") holds, for every level, the shots of a player who\n"
        "  aims at organs (one per main target, two for a boss) plus 3.\n"
        "- Safari levels (`SafariLevelDatas/SafariLevel 1`..`10`, objects `SafariLevel/SafariLevel_Safari_LevelN`)\n"
        "  are jeep levels: a spawn station and one jeep station; the jeep drives to z 1200 and the terrain runs\n"
        "  on to z 1320, so charging animals stay on the mesh.\n\n"
        "## Showcase records\n\n"
        "| record | shows |\n|---|---|\n";
    for (const auto& s : Showcases()) {
        text += "| " + std::to_string(s.record) + " | " + s.feature + ": " + s.note + " |\n";
    }
    text += "| 10, 20, ..., 110 | a boss |\n";
    return text;
}

} // namespace

ContentSet GenerateContent(std::uint64_t seed) {
    ContentSet set;
    for (const auto& species : Species()) {
        AddSpecies(set, species);
    }
    AddSounds(set);
    const auto& blocks = Terrains();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        AddTerrain(set, number, "", blocks[i], TerrainHeights(blocks[i].hillHeight, false, seed + i), seed);
    }
    for (std::size_t i = 0; i < SafariTerrains().size(); ++i) {
        const auto& s = SafariTerrains()[i];
        TerrainDesign scenery{s.name, {}, {}, "", "", s.hillHeight, 40, 20};
        AddTerrain(set, 0, s.name, scenery, TerrainHeights(s.hillHeight, true, seed + 100 + i), seed);
    }
    for (const auto& plan : PlanLevels(set, seed)) {
        AddLevel(set, plan);
    }
    for (const auto& plan : PlanSafariLevels(set, seed)) {
        AddLevel(set, plan);
    }
    AddSettings(set);
    set.PutNote("LevelDatas/README.md", LevelsNote());
    return set;
}

} // namespace ContentTools
