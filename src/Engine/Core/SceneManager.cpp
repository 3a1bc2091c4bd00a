/*
 * Keeps the registered scene definitions, the loaded scenes and the queued scene operations in one
 * shared state, and resolves Scene handles against it. The public load and unload calls only check
 * a request and queue it; ProcessSceneOperations later carries it out in a fixed order: immediate
 * loads, unloads, then background loads. LoadSceneNow and UnloadNow do the real work and raise the
 * events. The start scene is created lazily, when a query or a new object needs an active scene
 * and none is loaded.
 */
#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/SafeCall.h"
#include "Engine/Core/World.h"
#include "Engine/Device/DeviceLog.h"

namespace Engine {

namespace {

constexpr const char* kStartSceneName = "Untitled";
constexpr const char* kKeepSceneName = "DontDestroyOnLoad";

struct Definition {
    std::string name;
    std::function<void()> setup;
    int loadFrames = SceneManager::DefaultLoadFrames;
};

// The handle, not the build index, identifies a loaded scene: loading index 2 additively twice
// gives two records with different handles.
struct Record {
    int handle;
    int buildIndex;
    std::string name;
};

// One queued load. LoadScene leaves `operation` null, and its queue is drained without reading the
// operation or the frame counts. `loadFrames` is copied when the load is requested, whereas name
// and setup are looked up on activation, so registering the index again in between changes what is
// loaded but not how long it takes.
struct PendingLoad {
    std::shared_ptr<AsyncOperation> operation;
    int buildIndex;
    LoadSceneMode mode;
    int loadFrames;
    int framesDone;
};

struct PendingUnload {
    std::shared_ptr<AsyncOperation> operation;
    int handle;
};

struct SceneState {
    std::map<int, Definition> definitions;
    std::vector<Record> loaded; // in load order, the keep-across-loads scene not among them
    // 0 until a scene becomes active. Between UnloadNow and the following SetActive it can name a
    // scene that no longer has a record, so check it with FindRecord before relying on it.
    int activeHandle = 0;
    int keepHandle = 0;
    // Starts at 1 because 0 means no scene. ResetScenes leaves it alone, so a Scene kept from
    // before a reset cannot match a newer one.
    int nextHandle = 1;
    std::vector<PendingLoad> immediate;
    std::deque<PendingLoad> background;
    std::vector<PendingUnload> unloads;
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    Event<Scene, Scene> activeSceneChanged;
};

// Allocated once and never deleted, so code running during static destruction can still use it.
SceneState& State() {
    static auto* state = new SceneState();
    return *state;
}

// The pointer goes into the `loaded` vector: do not keep it across anything that loads or unloads
// a scene. The keep-across-loads scene has no record and gives null here.
const Record* FindRecord(int handle) {
    auto& state = State();
    for (const auto& record : state.loaded) {
        if (record.handle == handle) {
            return &record;
        }
    }
    return nullptr;
}

// Repairs the active scene in three steps: keep it if it is still loaded, else take the oldest
// loaded scene, else create the untitled one with build index -1. It writes activeHandle directly,
// so activeSceneChanged is not raised.
void EnsureStartScene() {
    auto& state = State();
    if (state.activeHandle != 0 && FindRecord(state.activeHandle) != nullptr) {
        return;
    }
    if (!state.loaded.empty()) {
        state.activeHandle = state.loaded.front().handle;
        return;
    }
    const int handle = state.nextHandle++;
    state.loaded.push_back(Record{handle, -1, kStartSceneName});
    state.activeHandle = handle;
}

// The registered scene of `buildIndex`; null, with the error logged, when there is none.
const Definition* FindDefinition(int buildIndex) {
    auto& definitions = State().definitions;
    auto found = definitions.find(buildIndex);
    if (found == definitions.end()) {
        DeviceLog::Error(
            fmt::format("Scene {} cannot be loaded: no scene is registered under that build index.", buildIndex));
        return nullptr;
    }
    return &found->second;
}

void RemoveRecord(int handle) {
    auto& loaded = State().loaded;
    std::erase_if(loaded, [&](const Record& record) { return record.handle == handle; });
}

// The handle is stored before the event is raised, so handlers that ask for the active scene get
// the new one. After a single load, `previous` is already unloaded when handlers receive it.
void SetActive(int handle) {
    auto& state = State();
    if (state.activeHandle == handle) {
        return;
    }
    const Scene previous = SceneAccess::Make(state.activeHandle);
    state.activeHandle = handle;
    state.activeSceneChanged.Raise(previous, SceneAccess::Make(handle));
}

// The objects go first, while the scene still has its record. By the time sceneUnloaded is raised
// the record is gone, so handlers can compare the handle but read an empty name and build index
// -1. The active scene is left to the caller.
void UnloadNow(int handle) {
    CoreAccess::DestroySceneObjects(handle);
    RemoveRecord(handle);
    State().sceneUnloaded.Raise(SceneAccess::Make(handle));
}

} // namespace

bool Scene::IsLoaded() const {
    if (handle_ == 0) {
        return false;
    }
    return handle_ == State().keepHandle || FindRecord(handle_) != nullptr;
}

int Scene::BuildIndex() const {
    const auto* record = FindRecord(handle_);
    return record != nullptr ? record->buildIndex : -1;
}

std::string Scene::Name() const {
    if (handle_ != 0 && handle_ == State().keepHandle) {
        return kKeepSceneName;
    }
    const auto* record = FindRecord(handle_);
    return record != nullptr ? record->name : std::string();
}

std::vector<Object*> Scene::GetRootObjects() const {
    std::vector<Object*> roots;
    if (handle_ == 0) {
        return roots;
    }
    // Scans every object slot, including empty ones, so the cost grows with all objects and not
    // with the size of this scene.
    for (std::size_t slot = 0; slot < Object::ObjectSlotCount(); ++slot) {
        Object* object = Object::ObjectAt(slot);
        if (object != nullptr && object->Parent() == nullptr && !object->IsPendingDestroy() &&
            CoreAccess::RootSceneOf(*object) == handle_) {
            roots.push_back(object);
        }
    }
    return roots;
}

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> setup, int loadFrames) {
    // A negative frame count becomes 0. Scenes already loaded from a replaced definition keep
    // their name, because the record holds its own copy.
    State().definitions[buildIndex] = Definition{std::move(name), std::move(setup), std::max(loadFrames, 0)};
}

bool SceneManager::IsRegistered(int buildIndex) {
    return State().definitions.count(buildIndex) > 0;
}

int SceneManager::SceneCountInBuildSettings() {
    return static_cast<int>(State().definitions.size());
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (FindDefinition(buildIndex) == nullptr) {
        return;
    }
    // The check above reports a bad index at the call; LoadSceneNow looks the index up again,
    // since registrations can change before the load point.
    State().immediate.push_back(PendingLoad{nullptr, buildIndex, mode, 0, 0});
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The map is ordered by build index, so when two scenes share a name the lowest index is
    // loaded.
    for (const auto& [index, definition] : State().definitions) {
        if (definition.name == name) {
            LoadScene(index, mode);
            return;
        }
    }
    DeviceLog::Error(fmt::format("Scene '{}' cannot be loaded: no scene is registered under that name.", name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Definition* definition = FindDefinition(buildIndex);
    if (definition == nullptr) {
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    State().background.push_back(PendingLoad{operation, buildIndex, mode, definition->loadFrames, 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    auto& state = State();
    // This also refuses the keep-across-loads scene, which has no record.
    if (FindRecord(scene.Handle()) == nullptr) {
        DeviceLog::Error("Scene cannot be unloaded: it is not loaded.");
        return nullptr;
    }
    // Counts the scenes that would stay once this unload and those already queued are done. With A
    // and B loaded and A queued, a request for B counts 0 and is refused. A second request for A
    // counts 1 (B) and is queued; at the load point it finds A gone and simply completes.
    std::size_t remaining = 0;
    for (const auto& record : state.loaded) {
        const bool pending = std::any_of(state.unloads.begin(), state.unloads.end(),
                                         [&](const PendingUnload& unload) { return unload.handle == record.handle; });
        remaining += (record.handle != scene.Handle() && !pending) ? 1 : 0;
    }
    if (remaining == 0) {
        DeviceLog::Error(fmt::format("Scene '{}' cannot be unloaded: it is the only scene loaded.", scene.Name()));
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    state.unloads.push_back(PendingUnload{operation, scene.Handle()});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    const Scene scene = GetSceneByBuildIndex(buildIndex);
    if (!scene.IsValid()) {
        DeviceLog::Error(fmt::format("Scene {} cannot be unloaded: it is not loaded.", buildIndex));
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

Scene SceneManager::GetActiveScene() {
    EnsureStartScene();
    return SceneAccess::Make(State().activeHandle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    if (FindRecord(scene.Handle()) == nullptr) {
        return false;
    }
    SetActive(scene.Handle());
    return true;
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Load order decides between several copies of one index: the oldest wins. Index -1 finds the
    // untitled start scene while it is loaded.
    for (const auto& record : State().loaded) {
        if (record.buildIndex == buildIndex) {
            return SceneAccess::Make(record.handle);
        }
    }
    return {};
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& record : State().loaded) {
        if (record.name == name) {
            return SceneAccess::Make(record.handle);
        }
    }
    return {};
}

int SceneManager::SceneCount() {
    EnsureStartScene();
    return static_cast<int>(State().loaded.size());
}

Scene SceneManager::GetSceneAt(int index) {
    EnsureStartScene();
    const auto& loaded = State().loaded;
    if (index < 0 || static_cast<std::size_t>(index) >= loaded.size()) {
        return {};
    }
    return SceneAccess::Make(loaded[static_cast<std::size_t>(index)].handle);
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() {
    return State().sceneLoaded;
}
Event<Scene>& SceneManager::SceneUnloaded() {
    return State().sceneUnloaded;
}
Event<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    return State().activeSceneChanged;
}

namespace Detail {

// While a setup runs, the scene being loaded takes precedence over the active one, so an additive
// scene receives its own objects without becoming active.
int SceneForNewObjects() {
    const int loading = GetWorld().sceneForNewObjects;
    if (loading != 0) {
        return loading;
    }
    EnsureStartScene();
    return State().activeHandle;
}

// Created on first use from the same counter as ordinary scenes, so its handle never equals one of
// theirs.
int DontDestroyOnLoadScene() {
    auto& state = State();
    if (state.keepHandle == 0) {
        state.keepHandle = state.nextHandle++;
    }
    return state.keepHandle;
}

Scene LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    auto& state = State();
    const Definition* found = FindDefinition(buildIndex);
    if (found == nullptr) {
        return {};
    }
    // Copied: the setup may register scenes again.
    const Definition definition = *found;
    // The handles are copied first because UnloadNow erases from `loaded`, which would invalidate
    // a loop running over it.
    if (mode == LoadSceneMode::Single) {
        std::vector<int> previous;
        for (const auto& record : state.loaded) {
            previous.push_back(record.handle);
        }
        for (int handle : previous) {
            UnloadNow(handle);
        }
    }
    const int handle = state.nextHandle++;
    state.loaded.push_back(Record{handle, buildIndex, definition.name});
    auto& world = GetWorld();
    // Saved and restored rather than set to 0, so a load made from inside another scene's setup
    // hands the target back to the outer scene.
    const int outer = world.sceneForNewObjects;
    world.sceneForNewObjects = handle;
    if (definition.setup) {
        // A setup that throws is logged and the load goes on: the target is still restored, and
        // the scene stays loaded with whatever was created before the throw.
        SafeCall(definition.setup);
    }
    world.sceneForNewObjects = outer;
    // An additive load takes over only when the active handle has no record, as on a first load
    // with nothing active.
    if (mode == LoadSceneMode::Single || FindRecord(state.activeHandle) == nullptr) {
        SetActive(handle);
    }
    const Scene scene = SceneAccess::Make(handle);
    state.sceneLoaded.Raise(scene, mode);
    return scene;
}

void ProcessSceneOperations() {
    auto& state = State();
    if (state.immediate.empty() && state.unloads.empty() && state.background.empty()) {
        return;
    }
    // Taken out before running, so a LoadScene call made by a setup or handler goes into the
    // emptied queue and waits for the next load point.
    auto immediate = std::move(state.immediate);
    state.immediate.clear();
    for (const auto& load : immediate) {
        LoadSceneNow(load.buildIndex, load.mode);
    }

    auto unloads = std::move(state.unloads);
    state.unloads.clear();
    for (auto& unload : unloads) {
        // Checked again because an immediate single load may have removed the scene already, and
        // the last loaded scene must stay. The operation completes either way, so nobody waits on
        // it forever.
        if (FindRecord(unload.handle) != nullptr && state.loaded.size() > 1) {
            UnloadNow(unload.handle);
            if (state.activeHandle == unload.handle) {
                SetActive(state.loaded.front().handle);
            }
        }
        unload.operation->Complete();
    }

    // Every queued load advances, not just the head, so loads held up behind it can be ready when
    // their turn comes. With 3 load frames the progress reads 0.3, 0.6, then 0.9.
    for (auto& load : state.background) {
        if (load.framesDone < load.loadFrames) {
            ++load.framesDone;
        }
        // Zero load frames are handled apart to avoid dividing by zero.
        const float progress = load.loadFrames == 0
                                   ? SceneManager::ActivationProgress
                                   : SceneManager::ActivationProgress * static_cast<float>(load.framesDone) /
                                         static_cast<float>(load.loadFrames);
        load.operation->SetProgress(load.framesDone >= load.loadFrames ? SceneManager::ActivationProgress : progress);
    }
    // At most one activation per call; a head that is not allowed to activate holds back all loads
    // behind it.
    if (!state.background.empty()) {
        auto& head = state.background.front();
        if (head.framesDone >= head.loadFrames && head.operation->allowSceneActivation) {
            // Moved out and popped before loading, since the setup may change this queue.
            // Completing last means callbacks run after the setup and sceneLoaded.
            PendingLoad load = std::move(head);
            state.background.pop_front();
            LoadSceneNow(load.buildIndex, load.mode);
            load.operation->Complete();
        }
    }
}

// Forgets everything without raising events, destroying objects or completing queued operations.
void ResetScenes() {
    auto& state = State();
    state.definitions.clear();
    state.loaded.clear();
    state.activeHandle = 0;
    state.keepHandle = 0;
    state.immediate.clear();
    state.background.clear();
    state.unloads.clear();
    state.sceneLoaded.Clear();
    state.sceneUnloaded.Clear();
    state.activeSceneChanged.Clear();
}

} // namespace Detail

} // namespace Engine
