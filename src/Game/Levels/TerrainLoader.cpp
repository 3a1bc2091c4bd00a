/*
 * Keeps one terrain instance matched to the current level. A check stores the caller's callbacks,
 * loads the record and, when another terrain is needed, releases the old instance and starts an
 * asynchronous creation; OnCompleted then applies the post-processing, builds the navigation mesh
 * and answers the caller. The state is static, so a single callback pair can wait at a time and a
 * new check replaces it. Initialize must run before CheckTerrain, since it fills the count by
 * which terrain indices wrap.
 */
#include "Game/Levels/TerrainLoader.h"

#include <utility>
#include <vector>

#include "Engine/Assets/Assets.h"
#include "Engine/Camera/Camera.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Terrain/Terrain.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/PostProcessing.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Game/Levels/LevelLoadingController.h"
#include "Game/Levels/LevelsBrain.h"
#include "Game/Levels/SafariTerrainDataSO.h"
#include "Game/Levels/TerrainDataSO.h"
#include "Game/Startup/StaticReadiness.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

std::shared_ptr<TerrainDataSO> TerrainLoader::CurrentTerrain;
// -1 means that no numbered terrain is in place, which makes the next CheckTerrain create one.
std::int32_t TerrainLoader::_currentIndex = -1;
Engine::ObjectHandle TerrainLoader::_currentTerrainObject;
Engine::InstanceHandle TerrainLoader::opHandle;
std::string TerrainLoader::_loadedTerrainRef;
bool TerrainLoader::isSafariTerrain = false;
std::function<void()> TerrainLoader::onTerrainReady;
std::function<void()> TerrainLoader::onTerrainFailed;
std::int32_t TerrainLoader::TotalTerrainCount = 0;
QuillmereGames::Utilities::GameEvent<> TerrainLoader::OnTerrainLoaded;

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// source files initialise their statics.
StaticReadiness& Ready() {
    static StaticReadiness readiness;
    return readiness;
}

// Callbacks still waiting are dropped without being called.
void Reset() {
    TerrainLoader::CurrentTerrain.reset();
    TerrainLoader::_currentIndex = -1;
    TerrainLoader::_currentTerrainObject = {};
    TerrainLoader::opHandle = {};
    TerrainLoader::_loadedTerrainRef.clear();
    TerrainLoader::isSafariTerrain = false;
    TerrainLoader::onTerrainReady = nullptr;
    TerrainLoader::onTerrainFailed = nullptr;
    TerrainLoader::TotalTerrainCount = 0;
    TerrainLoader::OnTerrainLoaded.Clear();
    Ready().Reset();
}

const bool registered = [] {
    Engine::ProcessState::Register("Kestrine::TerrainLoader", &Reset);
    return true;
}();

bool Pending() {
    return TerrainLoader::opHandle.IsValid() && !TerrainLoader::opHandle.IsDone();
}

} // namespace

bool TerrainLoader::IsInitialized() {
    return Ready().IsInitialized();
}

TerrainLoader::InitializationResult TerrainLoader::InitializeResult() {
    return Ready().Current();
}

void TerrainLoader::Initialize() {
    if (Ready().IsInitialized()) {
        return;
    }
    TotalTerrainCount = GetTerrainCount();
    // Completed after the count is stored, so code waiting for readiness finds TotalTerrainCount
    // filled.
    Ready().Complete(InitializationResult::Initialized);
}

void TerrainLoader::WhenReady(ReadyCallback whenReady) {
    Ready().WhenReady(std::move(whenReady));
}

std::int32_t TerrainLoader::GetTerrainCount() {
    return static_cast<std::int32_t>(Engine::Assets::ResourcePathsUnder(TerrainDataFolder).size());
}

std::int32_t TerrainLoader::TerrainIndex(std::int64_t levelNumber, std::int32_t terrainCount) {
    // Multiples of ten close a block instead of opening the next: level 10 gives 1 - 1 = 0, like
    // levels 1 to 9, and level 11 gives 1.
    const std::int64_t block = levelNumber / 10 - (levelNumber % 10 == 0 ? 1 : 0);
    // Without a count the block is returned unwrapped, which also avoids a remainder by zero.
    if (terrainCount <= 0) {
        return static_cast<std::int32_t>(block);
    }
    const std::int64_t index = block % terrainCount;
    // The remainder keeps the sign of the block, so a negative one is shifted into range. With 5
    // terrains, level 60 is block 5 and gives 0, while level 0 is block -1 and gives 4.
    return static_cast<std::int32_t>(index < 0 ? index + terrainCount : index);
}

std::shared_ptr<TerrainDataSO> TerrainLoader::GetTerrainData(std::int32_t index) {
    // Record names count from 1 while indices count from 0, so index 0 loads "TerrainDatas/Terrain
    // 1".
    const std::string path = std::string(TerrainDataPrefix) + std::to_string(index + 1);
    auto record = Engine::Assets::Load<TerrainDataSO>(path);
    if (!record) {
        Engine::DeviceLog::Error("[TerrainLoader] " + path + " doesn't exist.");
    }
    return record;
}

std::shared_ptr<TerrainDataSO> TerrainLoader::GetSafariTerrainData(const std::string& name) {
    const std::string path = std::string(SafariTerrainDataPrefix) + name;
    // Loaded as the safari type but held as its base, so CreateTerrain handles both kinds alike.
    std::shared_ptr<TerrainDataSO> record = Engine::Assets::Load<SafariTerrainDataSO>(path);
    if (!record) {
        Engine::DeviceLog::Error("[TerrainLoader] " + path + " doesn't exist.");
    }
    return record;
}

void TerrainLoader::ReleaseCurrentTerrain() {
    // A creation still under way belongs to the terrain being replaced.
    if (Pending()) {
        opHandle.Release();
    }
    // The address is set only when a creation succeeds, so an empty one means there is no finished
    // instance to release.
    if (!_loadedTerrainRef.empty()) {
        Engine::Addressables::ReleaseInstance(_currentTerrainObject.Get());
        _loadedTerrainRef.clear();
    }
    _currentTerrainObject = {};
}

void TerrainLoader::Fail() {
    // Forgetting the index makes the next CheckTerrain try the creation again, even for the same
    // level.
    _currentIndex = -1;
    onTerrainReady = nullptr;
    // Moved out and cleared before the call, so the callback can start a new check without its
    // fresh callbacks being wiped afterwards.
    auto failed = std::move(onTerrainFailed);
    onTerrainFailed = nullptr;
    if (failed) {
        failed();
    }
}

void TerrainLoader::CheckTerrain(std::function<void()> _onTerrainReady, std::function<void()> _onTerrainFailed) {
    onTerrainReady = std::move(_onTerrainReady);
    onTerrainFailed = std::move(_onTerrainFailed);
    const std::int32_t index = TerrainIndex(LevelsBrain::LevelNumber(), TotalTerrainCount);
    CurrentTerrain = GetTerrainData(index);
    // A missing record ends the check before anything is released, so the previous terrain object
    // stays in place.
    if (!CurrentTerrain) {
        Fail();
        return;
    }
    // A safari terrain never serves a numbered level, so it is released whatever index was
    // computed.
    if (isSafariTerrain) {
        ReleaseCurrentTerrain();
        isSafariTerrain = false;
        _currentIndex = -1;
    }
    if (index != _currentIndex) {
        ReleaseCurrentTerrain();
        _currentIndex = index;
        CreateTerrain(true);
        return;
    }
    if (Pending()) {
        return; // the creation under way is this terrain's: its end answers the new callback
    }
    auto ready = std::move(onTerrainReady);
    // Both callbacks are cleared before either the event or the callback runs, so a check started
    // from there keeps its own pair.
    onTerrainReady = nullptr;
    onTerrainFailed = nullptr;
    OnTerrainLoaded.Raise();
    if (ready) {
        ready();
    }
}

void TerrainLoader::CheckSafariTerrain(std::function<void()> _onTerrainReady, const std::string& terrainName,
                                       std::function<void()> _onTerrainFailed) {
    onTerrainReady = std::move(_onTerrainReady);
    onTerrainFailed = std::move(_onTerrainFailed);
    isSafariTerrain = true;
    // Safari terrains go by name, so no index may stay behind that a later CheckTerrain could
    // match.
    _currentIndex = -1;
    // Released before the record is looked up, so a missing safari record leaves no terrain in
    // place.
    ReleaseCurrentTerrain();
    CurrentTerrain = GetSafariTerrainData(terrainName);
    if (!CurrentTerrain) {
        Fail();
        return;
    }
    CreateTerrain(false);
}

// Needs CurrentTerrain set and the previous terrain released, as both callers ensure. The flag is
// true for numbered terrains only, whose progress goes to the loading screen if one is found.
void TerrainLoader::CreateTerrain(bool handToLoadingScreen) {
    opHandle = Engine::Addressables::InstantiateAsync(CurrentTerrain->Prefab.address);
    // Attached after opHandle is stored, because OnCompleted compares the finished handle with it.
    opHandle.OnCompleted(&TerrainLoader::OnCompleted);
    if (handToLoadingScreen) {
        if (auto* registry = QuillmereGames::RavenskCore::Ravensk::Instance()) {
            if (auto* loading = registry->FindFirst<LevelLoadingController>()) {
                loading->SetOperation(opHandle);
            }
        }
    }
    // The sky changes as soon as creation starts, without waiting for the terrain object.
    Engine::RenderSettings::SetSkybox(Engine::Material::Make(CurrentTerrain->skybox.path));
}

void TerrainLoader::ActivateWalkableGround(const Engine::Object& terrain) {
    // The ground the character and the animals walk: the terrain's heightfield round its rocks and
    // trees, made before the level's agents are placed on it.
    const Engine::Terrain* ground = terrain.GetComponentInChildren<Engine::Terrain>(true);
    if (ground == nullptr) {
        // Clears the active mesh, so agents do not keep walking on the ground of the previous
        // terrain.
        Engine::NavMesh::SetActive(nullptr);
        return;
    }
    std::vector<const Engine::Collider*> obstacles;
    for (const Engine::Collider* collider : terrain.GetComponentsInChildren<Engine::Collider>(true)) {
        obstacles.push_back(collider);
    }
    Engine::NavMesh::SetActive(Engine::NavMesh::Build(*ground, obstacles));
}

void TerrainLoader::OnCompleted(const Engine::InstanceHandle& handle) {
    // Only the latest creation may touch the shared state; an older one would otherwise replace
    // the newer terrain and use up its callbacks.
    if (!(handle == opHandle)) {
        handle.Release(); // overtaken by a newer terrain
        return;
    }
    if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        Engine::DeviceLog::Error("[TerrainLoader] Terrain object " + handle.Address() +
                                 " cannot be created: " + handle.Error());
        Fail();
        return;
    }
    // From here ReleaseCurrentTerrain treats the instance as loaded and will release it.
    _loadedTerrainRef = handle.Address();
    Engine::Object* terrain = handle.Result();
    _currentTerrainObject = Engine::ObjectHandle(terrain);
    // The camera renders with the terrain's post-processing; the terrain's own copy goes.
    if (auto* settings = terrain->GetComponentInChildren<Engine::PostProcessing>(true)) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            auto* target = camera->GetObject()->GetComponent<Engine::PostProcessing>();
            // A camera without post-processing gets the component first, so the copy has somewhere
            // to go.
            if (target == nullptr) {
                target = camera->GetObject()->AddComponent<Engine::PostProcessing>();
            }
            target->CopyFrom(*settings);
        }
        Engine::Object::Destroy(settings);
    }
    ActivateWalkableGround(*terrain);
    // The callback is taken only after the navigation mesh is active, so the caller can place
    // agents at once. The fields are cleared first because the callback may begin another check.
    auto ready = std::move(onTerrainReady);
    onTerrainReady = nullptr;
    onTerrainFailed = nullptr;
    if (ready) {
        ready();
    }
    OnTerrainLoaded.Raise();
}

} // namespace Kestrine
