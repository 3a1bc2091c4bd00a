#include "Game/Interface/GameplayUIController.h"

#include <string>

#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"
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
            root.AddComponent<GameplayUIController>();
            Engine::Object::Create(std::string(InLevelArchivementsManager::ClassName), &root)
                ->AddComponent<InLevelArchivementsManager>();
        },
        false);
}

} // namespace Kestrine
