/*
 * Registers the two scenes under their build indices, each with a function that sets up its
 * objects; the start-up one puts GameInitializeManager on a new object before the game adds its
 * own.
 */
#include "Foundation/Startup/BuildScenes.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Startup/GameInitializeManager.h"
#include "Game/Startup/GameScenes.h"

namespace QuillmereGames {

void BuildScenes::Register() {
    Engine::SceneManager::Register(StartupSceneIndex, std::string(StartupSceneName), [] {
        Engine::Object* object = Engine::Object::Create(std::string(StartupObjectName));
        object->AddComponent<GameInitializeManager>();
        Kestrine::GameScenes::SetUpStartupScene();
    });
    Engine::SceneManager::Register(GameSceneIndex, std::string(GameSceneName),
                                   [] { Kestrine::GameScenes::SetUpGameScene(); });
}

} // namespace QuillmereGames
