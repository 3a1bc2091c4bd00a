#include "Game/Startup/GameScenes.h"

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "Game/Interface/UIBrain.h"
#include "Game/Startup/AppVersionText.h"
#include "Game/Startup/GameInitializer.h"
#include "Game/Startup/InternetManager.h"
#include "Game/Startup/LoadingScreenBar.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

namespace {

/// A full-screen canvas drawn above the screens mounted under the interface root.
Engine::Object* Canvas(std::string_view name, Engine::Object* parent, int sortingOrder) {
    Engine::Object* object = Engine::CreateUIObject(std::string(name), parent);
    Engine::RectTransform::Of(object)->Stretch();
    object->AddComponent<Engine::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

/// A horizontal bar filled from the left, empty at first.
Engine::Image* Bar(Engine::Object* parent) {
    Engine::Object* object =
        Engine::CreateAnchoredUIObject("Fill", parent, glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.12f));
    auto* image = object->AddComponent<Engine::Image>();
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    image->SetFillAmount(0.0f);
    return image;
}

/// Covers the screen so that nothing behind it takes a touch.
void Backdrop(Engine::Object* parent) {
    Engine::Object* object = Engine::CreateUIObject("Background", parent);
    Engine::RectTransform::Of(object)->Stretch();
    object->AddComponent<Engine::Image>()->color = Engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

constexpr int CoverSortingOrder = 100;

} // namespace

void GameScenes::SetUpStartupScene() {
    Engine::Object* screen = Canvas(LoadingScreenName, nullptr, CoverSortingOrder);
    Backdrop(screen);
    Engine::Image* fill = Bar(screen);
    Engine::Object* version =
        Engine::CreateAnchoredUIObject("Version", screen, glm::vec2(0.8f, 0.0f), glm::vec2(1.0f, 0.05f));
    auto* label = version->AddComponent<Engine::Label>();
    version->AddComponent<AppVersionText>()->text = label;
    // The bar subscribes when it wakes; it needs its image by then.
    screen->SetActive(false);
    screen->AddComponent<LoadingScreenBar>()->fillImage = fill;
    screen->SetActive(true);
}

void GameScenes::SetUpGameScene() {
    Engine::Object* root = Canvas(UIRootName, nullptr, 0);
    root->SetTag(std::string(QuillmereGames::RavenskCore::Ravensk::UIRootTag));

    // The in-level interface with its diagnostics panel (hidden), whose two texts the difficulty
    // writes; made inactive so that it finds its panel as it wakes.
    Engine::Object* interface = Engine::CreateUIObject(std::string(UIBrainName), root);
    interface->SetActive(false);
    Engine::Object* helper = Engine::CreateUIObject("LevelHelper", interface);
    auto* brain = interface->AddComponent<UIBrain>();
    brain->levelHelper = helper;
    brain->levelHelperDiffLevel = Engine::CreateUIObject("DiffLevel", helper)->AddComponent<Engine::Label>();
    brain->levelHelperDiffRate = Engine::CreateUIObject("DiffRate", helper)->AddComponent<Engine::Label>();
    interface->SetActive(true);

    // Made inactive so that the start-up, which runs as it wakes, finds its cover and bar.
    Engine::Object* initializer = Engine::Object::Create(std::string(GameInitializerName));
    initializer->SetActive(false);
    Engine::Object* cover = Canvas(LoadingCoverName, initializer, CoverSortingOrder);
    cover->SetActive(false);
    Backdrop(cover);
    Engine::Image* fill = Bar(cover);
    initializer->AddComponent<GameInitializer>()->fillImage = fill;
    initializer->SetActive(true);

    Engine::Object::Create(std::string(InternetManagerName))->AddComponent<InternetManager>();
}

} // namespace Kestrine
