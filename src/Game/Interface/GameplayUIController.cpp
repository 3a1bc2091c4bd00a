#include "Game/Interface/GameplayUIController.h"

#include <string>

#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/RectTransform.h"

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
        },
        false);
}

} // namespace Kestrine
