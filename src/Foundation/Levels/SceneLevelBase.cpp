/*
 * Loads and unloads a build scene through two routines that poll an engine operation every 0.1
 * seconds. Load and Unload pass the callbacks to the base class, then start a routine that does
 * the rest. While the operation runs, progress goes to events shared by all scene levels, so the
 * value alone doesn't tell a listener which level it concerns. Once it is done, the routine calls
 * the level's Loaded or UnLoaded.
 */
#include "Foundation/Levels/SceneLevelBase.h"

#include <memory>
#include <utility>

#include "Engine/Core/ProcessState.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Runtime/CoroutineExtensions.h"

namespace QuillmereGames {

namespace {

struct ProgressEvents {
    Engine::Event<float> loading;
    Engine::Event<float> unloading;
};

ProgressEvents& Events() {
    // Allocated once and not deleted, so the events stay usable while other statics are destroyed
    // at exit.
    static auto* events = new ProgressEvents();
    static const bool registered = [] {
        Engine::ProcessState::Register("SceneLevelBase progress", [] {
            events->loading.Clear();
            events->unloading.Clear();
        });
        return true;
    }();
    (void)registered;
    return *events;
}

// The routines hold the level weakly: a level dropped while its scene loads calls nobody back.
Engine::Routine LoadRoutine(std::weak_ptr<LevelBase> weak, int sceneIndex, bool setAsActiveScene) {
    const auto operation = Engine::SceneManager::LoadSceneAsync(sceneIndex, Engine::LoadSceneMode::Additive);
    if (!operation) {
        // The scene manager has written why; there is nothing to wait for.
        co_return;
    }
    operation->allowSceneActivation = false;
    while (true) {
        if (operation->IsDone()) {
            if (setAsActiveScene) {
                // Comes before Loaded, so the callback runs after the switch to the new scene.
                Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByBuildIndex(sceneIndex));
            }
            const auto level = weak.lock();
            if (level && level->Loaded) {
                level->Loaded();
            }
            co_return;
        }
        Events().loading.Raise(operation->Progress());
        // Progress of 0.45 is only reported; at 0.9 it is reported first, then activation is
        // allowed, and the next pass after the wait looks for completion.
        if (operation->Progress() >= SceneLevelBase::ActivationProgress) {
            operation->allowSceneActivation = true;
        }
        co_await Engine::WaitSeconds{SceneLevelBase::ProgressIntervalSeconds};
    }
}

Engine::Routine UnloadRoutine(std::weak_ptr<LevelBase> weak, int sceneIndex) {
    const auto operation = Engine::SceneManager::UnloadSceneAsync(sceneIndex);
    if (!operation) {
        co_return;
    }
    while (true) {
        if (operation->IsDone()) {
            const auto level = weak.lock();
            if (level && level->UnLoaded) {
                level->UnLoaded();
            }
            co_return;
        }
        Events().unloading.Raise(operation->Progress());
        co_await Engine::WaitSeconds{SceneLevelBase::ProgressIntervalSeconds};
    }
}

} // namespace

Engine::Event<float>& SceneLevelBase::LevelLoadingProgress() {
    return Events().loading;
}

Engine::Event<float>& SceneLevelBase::LevelUnloadingProgress() {
    return Events().unloading;
}

void SceneLevelBase::Load(Callback onLoaded, Callback onLoading) {
    LevelBase::Load(std::move(onLoaded), std::move(onLoading));
    // The level must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer and
    // the routine ends without calling Loaded.
    Coroutines::Extensions::Start(LoadRoutine(weak_from_this(), _sceneIndex, _setAsActiveScene));
}

void SceneLevelBase::Unload(Callback unLoaded, Callback unLoading) {
    LevelBase::Unload(std::move(unLoaded), std::move(unLoading));
    Coroutines::Extensions::Start(UnloadRoutine(weak_from_this(), _sceneIndex));
}

} // namespace QuillmereGames
