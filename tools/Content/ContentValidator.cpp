/*
 * Checks a ContentSet against a scope and returns the faults in the order they are found. Records
 * are read first, then species and settings are checked, and levels are grouped by terrain object
 * so that each ground and walkable mesh is built once for all its levels. The steps of Run feed
 * each other through members: CheckSettings stores the magazine that CheckLevel compares with, the
 * grouping loops mark the terrains that CheckTerrains looks up, and the level checks mark the
 * species that the last loop looks up. Placement checks run against real engine objects, which
 * TerrainWorld creates and destroys.
 */
#include "Content/ContentValidator.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "Content/ContentGenerator.h"
#include "Content/DesignTable.h"
#include "Engine/Core/Object.h"
#include "Engine/Json/JsonReader.h"
#include "Engine/Json/RecordFields.h"
#include "Engine/Math/Math.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Prototypes/ObjectTree.h"
#include "Engine/Terrain/Terrain.h"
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

// The scope comes from the design tables and not from the set, so a record that the set lacks is
// still asked for and gets reported.
ValidationScope ValidationScope::Full() {
    ValidationScope scope;
    for (const auto& s : Species()) {
        scope.species.push_back(s.name);
    }
    scope.terrainCount = static_cast<int>(Terrains().size());
    for (const auto& s : SafariTerrains()) {
        scope.safariTerrains.push_back(s.name);
    }
    for (int r = 1; r <= LevelRecordCount; ++r) {
        scope.levelRecords.push_back(r);
    }
    scope.safariLevels = static_cast<int>(SafariLevels().size());
    return scope;
}

// The object and the space before it appear only when there is one. A fault on a missing weapon
// record reads "(no file): Weapons/sniper/default magazine: " and then the message.
std::string Describe(const ContentFault& f) {
    return fmt::format("{}: {}{}{} {}: {}", f.file.empty() ? "(no file)" : f.file, f.record,
                       f.object.empty() ? "" : " ", f.object, f.field, f.message);
}

namespace {

/// The game's settings for the walkable mesh: agents half a metre wide that climb 0.5 m steps.
Engine::NavMeshBuildSettings MeshSettings() {
    Engine::NavMeshBuildSettings s;
    s.agentRadius = 0.5f;
    s.agentHeight = 2.0f;
    s.agentClimb = 0.5f;
    s.agentSlope = 40.0f;
    s.cellSize = 0.5f;
    s.cellHeight = 0.2f;
    s.tileSize = 128;
    return s;
}

// One tolerance in metres for three tests: how far OnMesh searches, how much height it lets a
// point differ by, and how far from its goal a path may end in Reachable.
constexpr float OnMeshDistance = 1.0f;
// Lives that one organ shot is counted as taking; CheckAnimal divides by it, rounding up.
constexpr int OrganShotPower = 3;

// Anything but an array of three becomes the zero vector. An element that is not a number throws
// instead, and Run turns that into a fault.
glm::vec3 ReadVec(const json& v) {
    if (!v.is_array() || v.size() != 3) {
        return glm::vec3(0.0f);
    }
    return glm::vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

glm::vec3 Turn(glm::vec3 v, float yawDegrees) { return Engine::Math::Euler(0.0f, yawDegrees, 0.0f) * v; }

/// The objects of a tree record (read through the engine's checked data form) by path from its root
/// ("Animals/Deer 1"; "" is the root), with world placements: trees turn about y only.
struct TreeIndex {
    struct Entry {
        // Borrowed from the indexed tree, so the tree must outlive its index.
        const Engine::TreeObject* object = nullptr;
        glm::vec3 position{0.0f};
        float yaw = 0;
    };
    std::map<std::string, Entry> objects;

    const Entry* Find(const std::string& path) const {
        const auto it = objects.find(path);
        return it == objects.end() ? nullptr : &it->second;
    }
};

// Adds up placements from the root down, which needs each parent visited before its children. With
// a parent at (10, 0, 5) turned 180 degrees, a child offset of (0, 0, 2) lands at (10, 0, 3), and
// the child's yaw is 180 plus its own.
TreeIndex IndexTree(const Engine::ObjectTree& tree) {
    TreeIndex index;
    tree.ForEach([&index](const std::string& path, const Engine::TreeObject& object) {
        const auto parentEnd = path.rfind('/');
        // The parent's path is all before the last slash: "Animals/Deer 1" gives "Animals", and
        // "Animals", having no slash, gives "", the root. The root itself has no parent and starts
        // from the origin.
        const TreeIndex::Entry* parent = path.empty() ? nullptr : index.Find(parentEnd == std::string::npos ? "" : path.substr(0, parentEnd));
        const glm::vec3 parentPosition = parent != nullptr ? parent->position : glm::vec3(0.0f);
        const float parentYaw = parent != nullptr ? parent->yaw : 0.0f;
        index.objects[path] = TreeIndex::Entry{&object, parentPosition + Turn(object.position, parentYaw),
                                               parentYaw + object.rotation.y};
    });
    return index;
}

// A component that has no fields is passed over, so callers see it as absent. The result belongs
// to the tree object.
const json* Component(const Engine::TreeObject& object, const std::string& type) {
    for (const auto& c : object.components) {
        if (c.type == type && c.fields) {
            return c.fields.get();
        }
    }
    return nullptr;
}

// The order of the types decides when an object carries more than one of them. When none is found,
// the name behind the last argument is left as it was.
const json* AnyComponent(const Engine::TreeObject& object, std::initializer_list<const char*> types,
                         std::string* which = nullptr) {
    for (const char* type : types) {
        if (const json* f = Component(object, type)) {
            if (which != nullptr) {
                *which = type;
            }
            return f;
        }
    }
    return nullptr;
}

// A reference is an object whose "object" member is a path string; any other value gives an empty
// string instead of an exception.
std::string RefPath(const json& value) {
    return value.is_object() && value.contains("object") && value["object"].is_string() ? value["object"].get<std::string>()
                                                                                       : std::string();
}

/// A terrain in the validator's scene: its ground for ray casts and its walkable mesh.
class TerrainWorld {
public:
    // Built from the terrain's tree alone, so objects of a level neither block sight nor shape the
    // mesh. Required fields are read with at(), which throws when one is missing; Run reports that
    // on the terrain.
    TerrainWorld(const Engine::ObjectTree& tree, const ContentSet& set) {
        const TreeIndex index = IndexTree(tree);
        std::vector<const Engine::Collider*> obstacles;
        for (const auto& [path, entry] : index.objects) {
            const Engine::TreeObject& node = *entry.object;
            const json* t = Component(node, "Terrain");
            // The heights live in a record of their own, looked up in the set being checked. When
            // it is not there, no terrain is made and Usable stays false.
            const json* data = t != nullptr && t->contains("data") && (*t)["data"].is_object()
                                   ? set.Resource((*t)["data"].value("path", ""))
                                   : nullptr;
            if (data != nullptr) {
                auto heights = Engine::TerrainData::Create(data->at("resolution"), data->at("sizeX"), data->at("sizeZ"),
                                                           data->at("heights").get<std::vector<float>>());
                Engine::Object* object = Make(path, entry.position);
                terrain_ = object->AddComponent<Engine::Terrain>(heights);
                object->AddComponent<Engine::TerrainCollider>();
            }
            // Triggers are left out because they stop neither an agent nor a sight line; only
            // solid colliders become obstacles.
            if (const json* box = Component(node, "BoxCollider"); box && !box->value("isTrigger", false)) {
                Engine::Object* object = Make(path, entry.position, entry.yaw);
                auto* collider = object->AddComponent<Engine::BoxCollider>();
                collider->SetSize(ReadVec(box->at("size")));
                collider->SetCenter(ReadVec(box->at("center")));
                obstacles.push_back(collider);
            }
            if (const json* capsule = Component(node, "CapsuleCollider"); capsule && !capsule->value("isTrigger", false)) {
                Engine::Object* object = Make(path, entry.position, entry.yaw);
                auto* collider = object->AddComponent<Engine::CapsuleCollider>();
                collider->SetRadius(capsule->at("radius"));
                collider->SetHeight(capsule->at("height"));
                collider->SetCenter(ReadVec(capsule->at("center")));
                collider->SetAxis(capsule->value("direction", 1));
                obstacles.push_back(collider);
            }
        }
        // The mesh waits until the loop is done, because objects come in path order and a collider
        // may come before or after the ground.
        if (terrain_ != nullptr) {
            mesh_ = Engine::NavMesh::Build(*terrain_, obstacles, MeshSettings());
        }
    }
    // Ray casts see whatever stands in the engine's scene, so these objects must go before the
    // next terrain is built, or its levels would be tested against this one's colliders as well.
    ~TerrainWorld() {
        for (auto* object : objects_) {
            Engine::Object::DestroyImmediate(object);
        }
    }
    // A copy would hold the same object pointers and destroy them a second time.
    TerrainWorld(const TerrainWorld&) = delete;
    TerrainWorld& operator=(const TerrainWorld&) = delete;

    bool Usable() const { return mesh_ != nullptr; }
    // Needs a terrain, as the mesh queries below need a mesh; Run asks Usable first, and a mesh
    // exists only where a terrain was found.
    float GroundAt(float x, float z) const { return terrain_->SampleHeight(x, z); }

    // Finding mesh nearby is not enough: the height gap must also be under the tolerance, so a
    // point exactly 1 m above its nearest mesh point fails.
    bool OnMesh(glm::vec3 p) const {
        const auto hit = mesh_->SamplePosition(p, OnMeshDistance);
        return hit.hit && std::abs(hit.position.y - p.y) < OnMeshDistance;
    }
    // Asks for a complete path whose last corner is near the goal, measured on x and z only. For a
    // goal at (10, 0, 10), an end at (10.6, 0, 10.7) is about 0.92 m off and passes.
    bool Reachable(glm::vec3 from, glm::vec3 to) const {
        const auto path = mesh_->CalculatePath(from, to);
        if (path.status != Engine::NavMeshPathStatus::PathComplete || path.corners.empty()) {
            return false;
        }
        const glm::vec3 end = path.corners.back();
        return glm::length(glm::vec2(end.x - to.x, end.z - to.z)) < OnMeshDistance;
    }
    /// Nothing solid between the two points.
    bool Sees(glm::vec3 eye, glm::vec3 target) const {
        const glm::vec3 d = target - eye;
        const float distance = glm::length(d);
        // Points this close count as seen; the division below would otherwise be by almost
        // nothing.
        if (distance < 0.01f) {
            return true;
        }
        // The ray stops 0.3 m short of the target, so a surface right at the aimed point does not
        // count as in the way: for a target 50 m off it runs 49.7 m.
        return !Engine::Physics::Raycast(eye, d / distance, distance - 0.3f, Engine::LayerMask::Everything(),
                                         Engine::QueryTriggers::Ignore)
                    .has_value();
    }

private:
    // Each object made is also noted for the destructor. The tree's root has an empty path, hence
    // the substitute name.
    Engine::Object* Make(const std::string& name, glm::vec3 position, float yaw = 0) {
        Engine::Object* object = Engine::Object::Create(name.empty() ? "Terrain" : name);
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(Engine::Math::Euler(0.0f, yaw, 0.0f));
        objects_.push_back(object);
        return object;
    }

    std::vector<Engine::Object*> objects_;
    Engine::Terrain* terrain_ = nullptr;
    std::shared_ptr<Engine::NavMesh> mesh_;
};

class Validator {
public:
    Validator(const ContentSet& set, const ValidationScope& scope) : set_(set), scope_(scope) {}

    std::vector<ContentFault> Run() {
        CheckRecordsRead();
        CheckSpecies();
        CheckSettings();
        // Keyed by the terrain object's address, so records that share one object share one built
        // world. The record pointers lead into the set, which must not change during the run.
        std::map<std::string, std::vector<std::pair<std::string, const json*>>> levelsByTerrain;
        std::set<std::uint64_t> ids;
        for (const int r : scope_.levelRecords) {
            const std::string address = LevelRecordAddress(r);
            const json* record = set_.Address(address);
            const auto level = Read<Kestrine::LevelDataSO>(address, true);
            if (record == nullptr) {
                Fault(address, true, "", "LevelId", "level record missing");
                continue;
            }
            if (!level) {
                continue;
            }
            const std::uint64_t id = level->LevelId;
            // The fault lands on the later of the two records, and that record goes on to the
            // other checks.
            if (!ids.insert(id).second) {
                Fault(address, true, "", "LevelId", fmt::format("LevelId {} used by another record", id));
            }
            // Ten records in a row share a terrain, and a number divisible by ten stays with the
            // nine before it: 1 to 10 give terrain 1, 11 to 20 give terrain 2. With five terrains,
            // 51 starts again at 1. A count of zero is caught first, as the remainder would divide
            // by it.
            const int terrain = scope_.terrainCount > 0 ? (r / 10 - (r % 10 == 0 ? 1 : 0)) % scope_.terrainCount + 1 : 0;
            usedTerrains_.insert(TerrainRecordPath(terrain));
            // Empty when the terrain record is missing or does not read; such levels gather under
            // the empty key and are skipped below.
            const std::string terrainAddress = TerrainAddress(TerrainRecordPath(terrain));
            levelsByTerrain[terrainAddress].push_back({address, record});
        }
        for (int i = 1; i <= scope_.safariLevels; ++i) {
            const std::string path = "SafariLevelDatas/SafariLevel " + std::to_string(i);
            const json* record = set_.Resource(path);
            if (record == nullptr) {
                Fault(path, false, "", "SAVENAME", "safari level record missing");
                continue;
            }
            const auto level = Read<Kestrine::SafariLevelDataSO>(path, false);
            if (!level) {
                continue;
            }
            const std::string terrainPath = SafariTerrainRecordPath(level->targetTerrainName);
            if (set_.Resource(terrainPath) == nullptr) {
                Fault(path, false, "", "targetTerrainName", "no safari terrain " + terrainPath);
                continue;
            }
            usedTerrains_.insert(terrainPath);
            levelsByTerrain[TerrainAddress(terrainPath)].push_back({path, record});
        }
        // Must follow both level loops, which mark the terrains in use. It also reports terrain
        // trees that do not read, which is why the loop below reads them again quietly.
        CheckTerrains();
        for (const auto& [terrainAddress, levels] : levelsByTerrain) {
            const auto tree = terrainAddress.empty() || set_.Address(terrainAddress) == nullptr
                                  ? std::nullopt
                                  : ReadTreeQuietly(terrainAddress);
            if (!tree) {
                continue; // reported with the terrain record
            }
            // Lives for one pass of the loop, so there is never more than one terrain in the
            // scene.
            std::unique_ptr<TerrainWorld> built;
            try {
                built = std::make_unique<TerrainWorld>(*tree, set_);
            } catch (const nlohmann::json::exception& error) {
                Fault(terrainAddress, true, "Ground", "Terrain.data", error.what());
                continue;
            }
            const TerrainWorld& world = *built;
            // Without a mesh no placement can be judged, so the terrain gets one fault and its
            // levels are not checked.
            if (!world.Usable()) {
                Fault(terrainAddress, true, "Ground", "Terrain.data", "no walkable mesh could be built");
                continue;
            }
            for (const auto& [key, record] : levels) {
                // Game components have no readers yet: a field of the wrong kind shows here.
                try {
                    CheckLevel(key, *record, world);
                } catch (const nlohmann::json::exception& error) {
                    Fault(key, !record->contains("SAVENAME"), "", "LevelManager", error.what());
                }
            }
        }
        // Has to come last, since species are marked while levels are checked. A level that
        // stopped early marks fewer, so its own fault can bring others here with it.
        for (const auto& species : scope_.species) {
            if (usedSpecies_.count(species) == 0) {
                Fault(StatsPath(species), false, "", "animalName", "species " + species + " is used by no level");
            }
        }
        // Moves the list out of the member, so a Validator serves for one run.
        return std::move(faults_);
    }

private:
    // The flag must name the map the record belongs to, because the file is looked up there. A
    // missing record has no file, and Describe then prints a placeholder.
    void Fault(const std::string& record, bool byAddress, const std::string& object, const std::string& field,
               const std::string& message) {
        faults_.push_back(ContentFault{set_.FileOf(record, byAddress), record, object, field, message});
    }

    std::string TerrainAddress(const std::string& recordPath) {
        const auto record = Read<Kestrine::TerrainDataSO>(recordPath, false);
        return record ? record->Prefab.address : std::string();
    }

    /// The record at `key` through the game's reader; a record that does not read is a fault on the
    /// field the reader names.
    template <class T>
    std::optional<T> Read(const std::string& key, bool byAddress) {
        const json* value = byAddress ? set_.Address(key) : set_.Resource(key);
        // Absence is not reported here; the caller decides whether the record was required.
        if (value == nullptr) {
            return std::nullopt;
        }
        try {
            T record;
            from_json(*value, record);
            return record;
        } catch (const Engine::RecordError& error) {
            // The same record is read at several stages, first in CheckRecordsRead and again by
            // later checks, so its key is remembered and the fault is listed once.
            if (reported_.insert(key).second) {
                Fault(key, byAddress, "", error.Field(), error.Problem());
            }
        }
        return std::nullopt;
    }

    /// A sound plays its clip for the clip record's length; without one it ends as it starts.
    void CheckAudioClips() {
        for (const auto& key : set_.ResourcesUnder("AudioDatas/")) {
            const auto sound = Read<Kestrine::AudioData>(key, false);
            // Records that do not read were reported by the pass just before this one.
            if (!sound) {
                continue;
            }
            const json* clip = set_.Resource(sound->audio.path);
            if (clip == nullptr || !clip->is_object() || !clip->contains("length") || !(*clip)["length"].is_number()) {
                Fault(key, false, "", "audio", "names no clip record with a length: " + sound->audio.path);
            }
        }
    }

    template <class T>
    void ReadAll(const std::string& prefix, bool byAddress) {
        // The values are dropped, as reading them is the check. It covers whatever the set holds
        // under the prefix, in scope or not.
        for (const auto& key : byAddress ? set_.AddressesUnder(prefix) : set_.ResourcesUnder(prefix)) {
            Read<T>(key, byAddress);
        }
    }

    void CheckRecordsRead() {
        ReadAll<Kestrine::AnimalStatsSO>("AnimalStats/", false);
        ReadAll<Kestrine::AnimalDataSO>("AnimalData/", false);
        ReadAll<Kestrine::AudioData>("AudioDatas/", false);
        CheckAudioClips();
        ReadAll<Kestrine::FatalShootPanelData>("FatalShootPanelDatas/", false);
        ReadAll<Kestrine::JumpData>("JumpDatas/", false);
        ReadAll<Kestrine::LevelDataSO>("LevelDatas/", true);
        ReadAll<Kestrine::TerrainDataSO>("TerrainDatas/", false);
        ReadAll<Kestrine::SafariTerrainDataSO>("SafariTerrainDatas/", false);
        ReadAll<Kestrine::SafariLevelDataSO>("SafariLevelDatas/", false);
        const auto settings = Read<Kestrine::GeneralSettingsSO>("GeneralSettings", false);
        // Read stays silent about a missing asset, so it is reported here. One that is there but
        // does not read gets this fault beside the one naming its field.
        if (!settings) {
            Fault("GeneralSettings", false, "", "playerSuccessRates", "the tuning asset is missing or does not read");
            return;
        }
        // The two tables are JSON text inside the asset, read as the game reads them.
        bool defaultCategory = false;
        try {
            for (const auto& entry : Engine::JsonReader::Parse(settings->playerSuccessRates)) {
                defaultCategory = defaultCategory || entry.get<Kestrine::PlayerSuccessRateClass>().PlayerCategory ==
                                                         settings->defaultDifficultyIndex;
            }
            // Only the conversion matters: an entry of the wrong shape throws, and the handler
            // below reports it.
            for (const auto& entry : Engine::JsonReader::Parse(settings->levelMultiplybarDatas)) {
                (void)entry.get<Kestrine::LevelMultiplybarData>();
            }
        } catch (const std::exception& error) {
            Fault("GeneralSettings", false, "", "playerSuccessRates", error.what());
            return;
        }
        if (!defaultCategory) {
            Fault("GeneralSettings", false, "", "defaultDifficultyIndex", "no difficulty category has this number");
        }
    }

    void CheckSpecies() {
        for (const auto& name : scope_.species) {
            const std::string stats = StatsPath(name);
            if (const auto s = Read<Kestrine::AnimalStatsSO>(stats, false)) {
                // Equal radii are a fault too: 20 and 20 fails, 21 and 20 passes.
                if (!(s->moveRadius > s->safeRadius)) {
                    Fault(stats, false, "", "moveRadius", "moveRadius must be above safeRadius (no flee point exists)");
                }
            } else if (set_.Resource(stats) == nullptr) {
                // An empty result has two causes, and only the missing record is reported here;
                // Read has already named the field of one that does not read.
                Fault(stats, false, "", "animalName", "species stats missing");
            }
            const std::string data = SpeciesDataPath(name);
            const auto d = Read<Kestrine::AnimalDataSO>(data, false);
            if (set_.Resource(data) == nullptr) {
                Fault(data, false, "", "AnimalName", "species record missing");
            } else if (d && set_.Address(d->trophy.animalObject.path) == nullptr) {
                Fault(data, false, "", "trophy.animalObject", "trophy model does not resolve");
            }
            CheckModel(name);
        }
    }

    /// The tree at `address` in the engine's checked data form; a tree that does not read is a fault
    /// on the object and field the reader names.
    std::optional<Engine::ObjectTree> ReadTree(const std::string& address) {
        const json* value = set_.Address(address);
        if (value == nullptr) {
            return std::nullopt;
        }
        try {
            return Engine::ObjectTree::Read(*value, address);
        } catch (const Engine::TreeError& error) {
            // When the error names a component, it is put before the field, as in
            // "BoxCollider.size". Unlike Read, this keeps no memory of what it reported, so a
            // second call on the same bad tree repeats the fault.
            Fault(address, true, error.Object(),
                  error.Component().empty() ? error.Field() : error.Component() + "." + error.Field(), error.Problem());
        }
        return std::nullopt;
    }

    // Dereferences the lookup directly, so the caller must have made sure that the address exists.
    std::optional<Engine::ObjectTree> ReadTreeQuietly(const std::string& address) const {
        try {
            return Engine::ObjectTree::Read(*set_.Address(address), address);
        } catch (const Engine::TreeError&) {
            return std::nullopt;
        }
    }

    void CheckModel(const std::string& name) {
        const std::string address = ModelAddress(name);
        if (set_.Address(address) == nullptr) {
            Fault(address, true, "", "name", "model missing");
            return;
        }
        const auto model = ReadTree(address);
        if (!model) {
            return;
        }
        // The sound is found by the name of the model's root object, which need not be the species
        // name used for the address.
        const std::string soundName = model->Root().name;
        if (set_.Resource(SoundPath("Animal", soundName)) == nullptr) {
            Fault(address, true, "", "name", "no sound " + SoundPath("Animal", soundName) + " for the model");
        }
        const TreeIndex index = IndexTree(*model);
        bool agent = false;
        for (const auto& [path, entry] : index.objects) {
            agent = agent || Component(*entry.object, "NavMeshAgent") != nullptr;
            // The trigger's own name picks its panel: an organ named "Heart" needs
            // "FatalShootPanelDatas/Heart".
            if (const json* organ = Component(*entry.object, "FatalShoot")) {
                const std::string panel = "FatalShootPanelDatas/" + organ->value("name", "");
                if (set_.Resource(panel) == nullptr) {
                    Fault(address, true, path, "FatalShoot.name", "no panel " + panel);
                }
                if (entry.object->layer != "Organ") {
                    Fault(address, true, path, "layer", "organ triggers belong on layer \"Organ\"");
                }
            }
            CheckReferences(address, path, *entry.object);
        }
        // One agent anywhere in the tree is enough; it need not sit on the root.
        if (!agent) {
            Fault(address, true, "", "NavMeshAgent", "the model has no navigation agent");
        }
    }

    /// Record and address references of the components of `object` (object references were checked
    /// when the tree was read).
    void CheckReferences(const std::string& record, const std::string& path, const Engine::TreeObject& object) {
        for (const auto& c : object.components) {
            for (const auto& ref : c.references) {
                // Each kind of reference is looked up in its own map, so a resource path that
                // exists only as an address still counts as missing. Faults are filed by address,
                // so the record passed in must be one.
                const bool missing = (ref.kind == Engine::TreeReference::Kind::ResourcePath && set_.Resource(ref.target) == nullptr) ||
                                     (ref.kind == Engine::TreeReference::Kind::Address && set_.Address(ref.target) == nullptr);
                if (missing) {
                    Fault(record, true, path, c.type + "." + ref.field, "no record " + ref.target);
                }
            }
        }
    }

    void CheckSettings() {
        // The weapon records are the armory's; only the magazine matters here.
        const json* skin = set_.Resource("Weapons/sniper/default");
        // Kept for the shot count in CheckLevel. At 0 or below that comparison is switched off, so
        // a bad magazine gives one fault here and not another for each level.
        magazine_ = skin != nullptr ? skin->value("magazine", 0) : 0;
        if (magazine_ <= 0) {
            Fault("Weapons/sniper/default", false, "", "magazine", "the default skin's magazine must be above 0");
        }
        for (const char* label : {"Brain", "Heart", "Lung", "Default"}) {
            const std::string path = std::string("FatalShootPanelDatas/") + label;
            if (set_.Resource(path) == nullptr) {
                Fault(path, false, "", "text", "fatal-shot panel missing");
            }
        }
    }

    void CheckTerrains() {
        std::vector<std::string> records;
        for (int n = 1; n <= scope_.terrainCount; ++n) {
            records.push_back(TerrainRecordPath(n));
        }
        for (const auto& s : scope_.safariTerrains) {
            records.push_back(SafariTerrainRecordPath(s));
        }
        for (const auto& path : records) {
            if (set_.Resource(path) == nullptr) {
                Fault(path, false, "", "Prefab", "terrain record missing");
                continue;
            }
            // Normal and safari terrains are both read as TerrainDataSO here; CheckRecordsRead has
            // already read the safari ones as their own type.
            const auto record = Read<Kestrine::TerrainDataSO>(path, false);
            if (!record) {
                continue;
            }
            if (usedTerrains_.count(path) == 0) {
                Fault(path, false, "", "Prefab", "terrain used by no level");
            }
            const std::string address = record->Prefab.address;
            if (set_.Address(address) == nullptr) {
                Fault(path, false, "", "Prefab", "terrain object " + address + " does not resolve");
                continue;
            }
            const auto tree = ReadTree(address);
            if (!tree) {
                continue;
            }
            for (const auto& [field, target] : {std::pair<const char*, std::string>{"skybox", record->skybox.path},
                                                {"audioData", record->audioData.path}}) {
                if (set_.Resource(target) == nullptr) {
                    Fault(path, false, "", field, "does not resolve: " + target);
                }
            }
            const TreeIndex index = IndexTree(*tree);
            bool ground = false;
            for (const auto& [objectPath, entry] : index.objects) {
                ground = ground || Component(*entry.object, "Terrain") != nullptr;
                CheckReferences(address, objectPath, *entry.object);
            }
            if (!ground) {
                Fault(address, true, "", "Terrain", "terrain object without a heightfield");
            }
        }
    }

    // What ReadAnimal finds out about one listed object. Null fields mean it is no animal, and the
    // caller skips it. The pointers lead into the level's tree and index, so it must not outlive
    // them.
    struct AnimalInfo {
        std::string path;
        const TreeIndex::Entry* entry = nullptr;
        const json* fields = nullptr;
        std::string type;
        std::string species;
        float bodyHeight = 1;
    };

    AnimalInfo ReadAnimal(const std::string& address, const std::string& path, const TreeIndex& index) {
        AnimalInfo info;
        info.path = path;
        info.entry = index.Find(path);
        if (info.entry == nullptr) {
            return info;
        }
        info.fields = AnyComponent(*info.entry->object, {"NonAggressiveAnimal", "AggressiveAnimal", "BossAnimal"}, &info.type);
        if (info.fields == nullptr) {
            Fault(address, true, path, "animalMoves", "the station lists an object that is no animal");
            return info;
        }
        // The default is a null value, and value() throws on anything but an object, so the kind
        // is tested before the path is taken.
        const json stats = info.fields->value("animalStats", json());
        const std::string statsPath = stats.is_object() ? stats.value("path", "") : "";
        const auto record = set_.Resource(statsPath) != nullptr ? Read<Kestrine::AnimalStatsSO>(statsPath, false)
                                                                 : std::nullopt;
        if (!record) {
            Fault(address, true, path, "animalStats", "no species record " + statsPath);
            return info;
        }
        // The species name comes from the record's animalName and not from the path, so this is
        // the name that has to match the scope's list.
        info.species = std::string(Engine::NameOf(record->animalName));
        usedSpecies_.insert(info.species);
        if (set_.Resource(SpeciesDataPath(info.species)) == nullptr) {
            Fault(address, true, path, "animalStats", "no species record " + SpeciesDataPath(info.species));
        }
        // The model is the object the animal drives; its name is the species' model and sound name.
        const TreeIndex::Entry* model = index.Find(RefPath(info.fields->value("animalGameObject", json())));
        if (model == nullptr || set_.Address(ModelAddress(model->object->name)) == nullptr) {
            Fault(address, true, path, "animalGameObject", "the animal's model does not resolve");
        } else {
            if (set_.Resource(SoundPath("Animal", model->object->name)) == nullptr) {
                Fault(address, true, path, "animalGameObject", "no sound for the model " + model->object->name);
            }
            // The height of the model's box, from which CheckAnimal works out where to aim;
            // without a box it stays at 1.
            if (const json* box = Component(*model->object, "BoxCollider")) {
                info.bodyHeight = ReadVec(box->value("size", json())).y;
            }
        }
        return info;
    }

    void CheckLevel(const std::string& key, const json& record, const TerrainWorld& world) {
        // This one field tells the two kinds apart, and with it the reader, the map the record is
        // in and the address of the level object.
        const bool safari = record.contains("SAVENAME");
        Kestrine::SafariLevelDataSO level;
        if (safari) {
            const auto read = Read<Kestrine::SafariLevelDataSO>(key, false);
            if (!read) {
                return;
            }
            level = *read;
        } else {
            const auto read = Read<Kestrine::LevelDataSO>(key, true);
            if (!read) {
                return;
            }
            // Fills only the part that the safari type shares with normal levels, so the checks
            // below can use one variable for both kinds.
            static_cast<Kestrine::LevelDataSO&>(level) = *read;
        }
        const std::string address =
            safari ? "SafariLevel/SafariLevel_" + level.SAVENAME : LevelObjectAddress(level.LevelId);
        // The record's number is the end of its key: "LevelDatas/Level 20" gives 20. It is not the
        // LevelId, which finds the level object. Safari levels get 0, which the boss rule relies
        // on.
        const int number = safari ? 0 : std::stoi(key.substr(key.rfind(' ') + 1));
        if (set_.Address(address) == nullptr) {
            Fault(key, !safari, "", "LevelId", "no level object " + address);
            return;
        }
        const auto tree = ReadTree(address);
        if (!tree) {
            return;
        }
        const TreeIndex index = IndexTree(*tree);
        for (const auto& [path, entry] : index.objects) {
            CheckReferences(address, path, *entry.object);
        }
        const json* manager = Component(tree->Root(), "LevelManager");
        if (manager == nullptr) {
            Fault(address, true, "", "LevelManager", "the level object has no level manager");
            return;
        }
        if (manager->value("isSaveTheGirlLevel", false) != level.isSaveTheGirlLevel) {
            Fault(address, true, "", "isSaveTheGirlLevel", "the record's and the level object's rescue flags differ");
        }
        const json stations = manager->value("stationDatas", json::array());
        if (safari && (!manager->value("isJeepLevel", false) || stations.size() != 2)) {
            Fault(address, true, "", "isJeepLevel", "a safari level is a jeep level with a spawn station and one jeep station");
        }
        if (stations.size() < 2) {
            Fault(address, true, "", "stationDatas", "a level needs a spawn station and at least one more");
            return;
        }
        int shots = 0;
        glm::vec3 previous(0.0f);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const std::string field = "stationDatas[" + std::to_string(i) + "]";
            const TreeIndex::Entry* target = index.Find(RefPath(stations[i].value("target", json())));
            if (target == nullptr) {
                continue; // reported as a dangling reference
            }
            const glm::vec3 at = target->position;
            if (!world.OnMesh(at)) {
                Fault(address, true, RefPath(stations[i]["target"]), field + ".target", "station off the walkable mesh");
            } else if (i > 0 && !world.Reachable(previous, at)) {
                Fault(address, true, RefPath(stations[i]["target"]), field + ".target",
                      "station not reachable from the one before");
            }
            // Moves on even when this station was at fault, so the next one is measured from here
            // and not from an earlier station.
            previous = at;
            // The spawn station is checked for its place only; animals are asked for from the
            // second entry on.
            if (i == 0) {
                continue;
            }
            const json moves = stations[i].value("animalMoves", json::array());
            if (moves.empty()) {
                Fault(address, true, RefPath(stations[i]["target"]), field + ".animalMoves", "a station without animals");
                continue;
            }
            // CheckAnimal sets this when it meets a main target and never clears it. It starts
            // afresh at each station, but only the last station must have one.
            bool main = false;
            for (std::size_t j = 0; j < moves.size(); ++j) {
                const std::string movesField = field + ".animalMoves[" + std::to_string(j) + "]";
                AnimalInfo animal = ReadAnimal(address, RefPath(moves[j]), index);
                if (animal.fields == nullptr) {
                    continue;
                }
                shots += CheckAnimal(address, number, animal, at, world, movesField, main, index);
            }
            if (i + 1 == stations.size() && !main) {
                Fault(address, true, RefPath(stations[i]["target"]), field + ".animalMoves", "the last station has no main target");
            }
        }
        // Runners belong to no station's list, so they are found by going through all objects of
        // the level.
        for (const auto& [path, entry] : index.objects) {
            if (const json* runner = Component(*entry.object, "RunAnimal")) {
                const auto* targetEntry = index.Find(RefPath(runner->value("target", json())));
                if (!world.OnMesh(entry.position)) {
                    Fault(address, true, path, "position", "runner off the walkable mesh");
                } else if (targetEntry != nullptr && !world.Reachable(entry.position, targetEntry->position)) {
                    Fault(address, true, path, "target", "runner target not reachable");
                }
            }
        }
        // Adds up the whole level, since shots counts across its stations. A magazine of 15 allows
        // 12 organ shots; 13 would need 16 and is a fault. Safari levels are exempt.
        if (!safari && magazine_ > 0 && magazine_ < shots + 3) {
            Fault("Weapons/sniper/default", false, "", "magazine",
                  fmt::format("{} needs {} shots aimed at organs plus 3, the magazine holds {}", key, shots, magazine_));
        }
    }

    /// Checks one animal of a station; returns the shots a player aiming at organs needs for it.
    int CheckAnimal(const std::string& address, int number, const AnimalInfo& a, glm::vec3 station,
                    const TerrainWorld& world, const std::string& field, bool& main, const TreeIndex& index) {
        const glm::vec3 at = a.entry->position;
        const json& f = *a.fields;
        // Either the component type or the flag makes an animal a boss.
        const bool boss = a.type == "BossAnimal" || f.value("isBossAnimal", false);
        // The test for 0 stands apart because 0 also divides by ten, and safari levels must not
        // pass. Record 20 may hold a boss, record 25 may not.
        if (boss && (number == 0 || number % 10 != 0)) {
            Fault(address, true, a.path, "isBossAnimal", "bosses belong only to records divisible by 10");
        }
        // Reachability is tried only for a point on the mesh, so one misplaced animal does not
        // give two faults for the same cause.
        if (!world.OnMesh(at)) {
            Fault(address, true, a.path, "position", "animal off the walkable mesh");
        } else if (!world.Reachable(station, at)) {
            Fault(address, true, a.path, "position", "animal not reachable from its station");
        }
        // Points the animal walks or runs to: on the mesh and reachable from where it stands.
        auto checkPoint = [&](const std::string& pointField, const json& ref) {
            const TreeIndex::Entry* point = index.Find(RefPath(ref));
            if (point == nullptr) {
                return; // dangling: reported with the references
            }
            if (!world.OnMesh(point->position)) {
                Fault(address, true, a.path, pointField, "point " + RefPath(ref) + " off the walkable mesh");
            } else if (!world.Reachable(at, point->position)) {
                Fault(address, true, a.path, pointField, "point " + RefPath(ref) + " not reachable from the animal");
            }
        };
        if (boss) {
            checkPoint("targetPoint", f.value("targetPoint", json()));
        }
        const json path = f.value("_targetMovePoints", json::array());
        for (std::size_t i = 0; i < path.size(); ++i) {
            checkPoint("_targetMovePoints[" + std::to_string(i) + "]", path[i]);
        }
        if (const json* rare = Component(*a.entry->object, "RareAnimal")) {
            checkPoint("RareAnimal.hardLevelGoToTarget", rare->value("hardLevelGoToTarget", json()));
            checkPoint("RareAnimal.easyLevelGoToTarget", rare->value("easyLevelGoToTarget", json()));
        }
        // Strikes are measured to the target's x and z at height 0: the ground there must be near 0.
        glm::vec3 strike(0.0f);
        bool strikes = false;
        // An attack on the player comes before any prey, and the player is taken to stand at the
        // station.
        if (f.value("isCharacterAttack", false)) {
            strike = station;
            strikes = true;
        } else if (const TreeIndex::Entry* prey = index.Find(RefPath(f.value("targetAnimal", json())))) {
            strike = prey->position;
            strikes = true;
        }
        // Applies in both directions: ground at 1.4 or -1.4 is a fault, ground at -0.8 passes.
        if (strikes && std::abs(world.GroundAt(strike.x, strike.z)) > 1.0f) {
            Fault(address, true, a.path, f.value("isCharacterAttack", false) ? "isCharacterAttack" : "targetAnimal",
                  "the ground where the predator strikes is more than 1 m from height 0");
        }
        int shots = 0;
        // 1 is AnimalRole::Main, and an animal without the field counts as main. The other roles
        // cost no shots and need not be seen from the station.
        if (f.value("animalType", 1) == 1) {
            main = true;
            // Whole-number division rounded up: 1 life takes (1 + 2) / 3 = 1 shot, 4 lives take 2
            // and 7 take 3. A boss is given one more, so 7 lives take 4.
            shots = (f.value("lifeCount", 1) + OrganShotPower - 1) / OrganShotPower + (boss ? 1 : 0);
            const glm::vec3 eye = station + glm::vec3(0.0f, StationEyeHeight, 0.0f);
            // Aims at 60 percent of the body height above the animal's position: a 1.5 m body is
            // aimed at 0.9 m up. Only the terrain's solid objects can hide it.
            if (!world.Sees(eye, at + glm::vec3(0.0f, a.bodyHeight * 0.6f, 0.0f))) {
                Fault(address, true, a.path, field, "main target not seen from its station's eye point");
            }
        }
        return shots;
    }

    // Both are held by reference and must outlive the validator.
    const ContentSet& set_;
    const ValidationScope& scope_;
    std::vector<ContentFault> faults_;
    std::set<std::string> usedSpecies_;
    // Record paths, not object addresses, as CheckTerrains looks them up by path.
    std::set<std::string> usedTerrains_;
    // Keys of records whose read fault is already listed, resource paths and addresses together.
    std::set<std::string> reported_;
    int magazine_ = 0;
};

} // namespace

std::vector<ContentFault> ValidateContent(const ContentSet& set, const ValidationScope& scope) {
    Kestrine::GameLayers::Register(); // trees name the game's layers
    return Validator(set, scope).Run();
}

} // namespace ContentTools
