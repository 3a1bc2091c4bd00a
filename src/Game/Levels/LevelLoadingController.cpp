/*
 * Fills the loading screen's text once on initialisation and then copies the progress of the
 * current operation into the bar on each update. RegisterTemplate builds the objects that the
 * other methods reach through fillImage and tipText, and SetOperation supplies the handle that
 * Update polls.
 */
#include "Game/Levels/LevelLoadingController.h"

#include <string>

#include "Engine/Core/Random.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Localization/ILocalizeService.h"
#include "UI/Localization/Polyglen.h"

namespace Kestrine {

using QuillmereGames::Localization::Polyglen;

void LevelLoadingController::Initialize() {
    std::string title;
    std::string tip;
    auto* polyglen = Polyglen::Instance();
    auto* service = polyglen != nullptr ? polyglen->MainService() : nullptr;
    if (service != nullptr) {
        service->TryGet(TitleKey, title);
        if (!tips.empty()) {
            // The draw is used directly as an index, so it relies on Range leaving out its upper
            // bound: three tips give 0, 1 or 2. The empty check above keeps the range from being
            // empty.
            const int drawn = Engine::Random::Range(0, static_cast<int>(tips.size()));
            service->TryGet(tips[static_cast<std::size_t>(drawn)], tip);
        }
    }
    if (Engine::Label* label = tipText.Get()) {
        label->text = title + ": " + tip;
        label->font = Polyglen::SpecialFont();
    }
}

void LevelLoadingController::Open() {
    Controller<>::Open();
    GetObject()->SetActive(true);
}

void LevelLoadingController::SetOperation(Engine::InstanceHandle handle) {
    _opHandle = std::move(handle);
}

void LevelLoadingController::Update() {
    // Until SetOperation hands over a valid handle, the bar keeps the amount it has, which is 0
    // from the template.
    if (_opHandle.IsValid()) {
        if (Engine::Image* fill = fillImage.Get()) {
            fill->SetFillAmount(_opHandle.PercentComplete());
        }
    }
}

void LevelLoadingController::RegisterTemplate() {
    Engine::Prototypes::Register<LevelLoadingController>(
        "Ravensk/" + std::string(ClassName),
        [](Engine::Object& root) {
            // Added only when the root has none, so an existing rect transform is kept.
            if (Engine::RectTransform::Of(&root) == nullptr) {
                root.AddComponent<Engine::RectTransform>();
            }
            auto* controller = root.AddComponent<LevelLoadingController>();
            auto* fill = Engine::CreateUIObject("Fill", &root)->AddComponent<Engine::Image>();
            fill->type = Engine::Image::Type::Filled;
            fill->fillMethod = Engine::Image::FillMethod::Horizontal;
            fill->SetFillAmount(0.0f);
            // The handles are wired here because Initialize and Update find the label and the
            // image only through them.
            controller->fillImage = Engine::Handle<Engine::Image>(fill);
            controller->tipText =
                Engine::Handle<Engine::Label>(Engine::CreateUIObject("Tip", &root)->AddComponent<Engine::Label>());
        },
        false);
}

} // namespace Kestrine
