#pragma once
// Scenes by build index. A scene is registered with a name and a setup function that creates its
// objects; loading runs the setup with new objects going to the loading scene. A single load
// destroys the objects of every loaded scene except those kept with DontDestroyOnLoad and makes
// the new scene the active one; an additive load keeps them. Loads happen at a set point of the
// frame (after the dispatcher, before the start phase): LoadScene at the next such point,
// LoadSceneAsync over a few frames (progress 0 to 0.9, then held at 0.9 while
// allowSceneActivation is false, then activation: the setup runs, SceneLoaded is raised, then the
// operation completes: progress 1, IsDone, completion callbacks). Background loads activate one at
// a time, in request order. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Scene.h"

namespace Engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    static constexpr int DefaultLoadFrames = 3;
    static constexpr float ActivationProgress = 0.9f;

    /// Registers (or replaces) the scene of `buildIndex`. A background load takes `loadFrames`
    /// frames to reach 0.9 (0: the first frame). Registrations are cleared by the test reset.
    static void Register(int buildIndex, std::string name, std::function<void()> setup,
                         int loadFrames = DefaultLoadFrames);
    static bool IsRegistered(int buildIndex);
    static int SceneCountInBuildSettings();

    /// Loads at the next load point; an unregistered index logs an error and loads nothing.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// A background load; null (with an error logged) when the index is not registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads a loaded scene and destroys its objects at the next load point; null (error logged)
    /// when the scene is not loaded or is the only scene left.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    static Scene GetActiveScene();
    /// Makes a loaded scene the active one (new objects go there); false when it is not loaded.
    static bool SetActiveScene(Scene scene);
    /// The first loaded scene with this build index or name; an invalid Scene when none is.
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneByName(std::string_view name);
    /// Loaded scenes, the keep-across-loads scene left out.
    static int SceneCount();
    static Scene GetSceneAt(int index);

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    /// (previous active scene, new active scene)
    static Event<Scene, Scene>& ActiveSceneChanged();
};

namespace Detail {
/// Scene that new objects go to.
int SceneForNewObjects();
int DontDestroyOnLoadScene();
/// Loads a scene now (the boot path and the load point); an invalid Scene when not registered.
Scene LoadSceneNow(int buildIndex, LoadSceneMode mode);
/// The frame's load point.
void ProcessSceneOperations();
void ResetScenes();
} // namespace Detail

} // namespace Engine
