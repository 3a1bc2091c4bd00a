#pragma once
// A level that is a scene of the build, loaded additively with activation held back until the load
// has reached 0.9, and unloaded with every object in it. Progress is reported every 0.1 seconds of
// game time while the load or unload runs; a load that has finished at its first check reports
// none.

#include "Engine/Core/Event.h"
#include "Foundation/Levels/LevelBase.h"

namespace QuillmereGames {

class SceneLevelBase : public LevelBase {
public:
    static constexpr float ActivationProgress = 0.9f;
    static constexpr double ProgressIntervalSeconds = 0.1;

    SceneLevelBase() = default;
    SceneLevelBase(int sceneIndex, bool setAsActiveScene)
        : _sceneIndex(sceneIndex), _setAsActiveScene(setAsActiveScene) {}

    void Load(Callback onLoaded, Callback onLoading) override;
    void Unload(Callback unLoaded, Callback unLoading) override;

    /// Load and unload progress, 0 to 1. Cleared by the process reset.
    static Engine::Event<float>& LevelLoadingProgress();
    static Engine::Event<float>& LevelUnloadingProgress();

    /// The scene's build index.
    int _sceneIndex = 0;
    bool _setAsActiveScene = false;
};

} // namespace QuillmereGames
