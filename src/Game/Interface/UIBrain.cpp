#include "Game/Interface/UIBrain.h"

#include <fmt/format.h>

#include "Engine/UI/Label.h"
#include "Game/Interface/MountScreen.h"
#include "Game/Levels/LevelManager.h"
#include "Game/Levels/LevelsBrain.h"
#include "Meta/Screens/FailController.h"
#include "Meta/Screens/LootboxController.h"
#include "Meta/Screens/WinController.h"

namespace Kestrine {

void UIBrain::Awake() {
    if (Engine::Object* helper = levelHelper.Get()) {
        helper->SetActive(false);
    }
}

void UIBrain::OnSuccessLevel() {
    LevelManager* manager = LevelsBrain::currentLevelManager.Get();
    if (manager != nullptr && manager->isJeepLevel) {
        if (auto* win = MountScreen<WinController>()) {
            _winController = Engine::Handle<WinController>(win);
            win->Open();
        }
        return;
    }
    if (auto* lootbox = MountScreen<LootboxController>()) {
        lootbox->Open();
    }
}

void UIBrain::OnFailedLevel() {
    if (auto* fail = MountScreen<FailController>()) {
        _failController = Engine::Handle<FailController>(fail);
        fail->Open();
    }
}

void UIBrain::SetDifficultyLabels(std::string_view categoryName, float successRate) {
    if (Engine::Label* level = levelHelperDiffLevel.Get()) {
        level->text = std::string(categoryName);
    }
    if (Engine::Label* rate = levelHelperDiffRate.Get()) {
        rate->text = fmt::format("{:.2f}", successRate);
    }
}

} // namespace Kestrine
