#pragma once
// The scenes of the build. The application opens the start-up scene (build index 0), whose one
// object carries the start-up chain (GameInitializeManager); the chain loads the game scene
// (build index 1 unless configured otherwise) in the background and activates it once start-up
// has ended. The game's own objects join both scenes' setup (Kestrine::GameScenes): the loading
// screen in the start-up scene, the game's start-up and interface root in the game scene.

#include <string_view>

#include "Engine/Core/SceneManager.h"

namespace QuillmereGames {

class BuildScenes {
public:
    static constexpr int StartupSceneIndex = 0;
    static constexpr int GameSceneIndex = 1;
    static constexpr std::string_view StartupSceneName = "Startup";
    static constexpr std::string_view GameSceneName = "Game";
    /// The object of the start-up scene that carries the start-up chain.
    static constexpr std::string_view StartupObjectName = "GameInitializeManager";

    /// Registers both scenes with the engine (again after a process reset). Main thread.
    static void Register();

    /// True when `buildIndex` names a registered scene that can be the game scene: any but the
    /// start-up scene. Inline, so that reading a configuration does not link the start-up chain.
    static bool IsGameScene(int buildIndex) {
        return buildIndex != StartupSceneIndex && Engine::SceneManager::IsRegistered(buildIndex);
    }
};

} // namespace QuillmereGames
