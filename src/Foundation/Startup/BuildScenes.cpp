#include "Foundation/Startup/BuildScenes.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneManager.h"
#include "Foundation/Startup/GameInitializeManager.h"

namespace QuillmereGames {

void BuildScenes::Register() {
    Engine::SceneManager::Register(StartupSceneIndex, std::string(StartupSceneName), [] {
        Engine::Object* object = Engine::Object::Create(std::string(StartupObjectName));
        object->AddComponent<GameInitializeManager>();
    });
    Engine::SceneManager::Register(GameSceneIndex, std::string(GameSceneName), [] {});
}

} // namespace QuillmereGames
