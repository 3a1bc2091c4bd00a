#include "Game/Interface/GameplayUIController.h"

#include <string>

#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Interface/LevelMissionsBrain.h"
#include "Meta/Screens/InLevelArchivementsManager.h"

namespace Kestrine {

void GameplayUIController::Initialize() {
    // Every level load mounts a fresh one.
    SetToUnmountOnClose = true;
}

void GameplayUIController::RegisterTemplate() {
    Engine::Prototypes::Register<GameplayUIController>(
        "Ravensk/" + std::string(ClassName),
        [](Engine::Object& root) {
            if (Engine::RectTransform::Of(&root) == nullptr) {
                root.AddComponent<Engine::RectTransform>();
            }
            auto* controller = root.AddComponent<GameplayUIController>();
            controller->levelMissionsBrain = Engine::Handle<LevelMissionsBrain>(
                Engine::Object::Create("LevelMissions", &root)->AddComponent<LevelMissionsBrain>());
            Engine::Object::Create(std::string(InLevelArchivementsManager::ClassName), &root)
                ->AddComponent<InLevelArchivementsManager>();
        },
        false);
}

} // namespace Kestrine
