/*
 * Registers two builders with the engine's prototype registry and assembles their object trees in
 * code. BuildScene calls BuildWinScreen for the screen it puts in the canvas, so that screen and
 * the standalone template share one structure. Each builder adds the components first, then stores
 * the children it creates in the fields of the view or the manager. DemoWinController and
 * DemoUIManager later reach their labels, buttons and sub-views through those fields alone, so a
 * child left unassigned here stays unused by them.
 */
#include "UI/Demo/DemoPrototypes.h"

#include <string>

#include "Engine/Core/Launch.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Demo/DemoUIManager.h"
#include "UI/Framework/Extensions.h"
#include "UI/Framework/StandaloneCurveScaleView.h"

namespace QuillmereGames::RavenskCore::Demo {

namespace {

// The constant exists for its initializer, which enters the callback in the launch list during
// static initialization. The prototypes themselves are registered only when the BeforeSceneLoad
// phase runs the callback.
[[maybe_unused]] const bool launchEntry = Engine::Launch::Register(
    Engine::LaunchPhase::BeforeSceneLoad, std::string(DemoPrototypes::LaunchEntryName), [] { DemoPrototypes::Register(); });

Engine::Label* AddLabel(Engine::Object* parent, const std::string& name, const std::string& text) {
    Engine::Object* object = Engine::CreateUIObject(name, parent);
    auto* label = object->AddComponent<Engine::Label>();
    label->text = text;
    return label;
}

Engine::Button* AddButton(Engine::Object* parent, const std::string& name) {
    Engine::Object* object = Engine::CreateUIObject(name, parent);
    object->AddComponent<Engine::Image>();
    return object->AddComponent<Engine::Button>();
}

} // namespace

void DemoPrototypes::Register() {
    // The type argument names the component the builder puts on the root: a DemoWinController
    // here, a DemoUIManager for the scene. Keep each pair in step.
    Engine::Prototypes::Register<DemoWinController>(std::string(WinScreen), &DemoPrototypes::BuildWinScreen);
    Engine::Prototypes::Register<DemoUIManager>(std::string(Scene), &DemoPrototypes::BuildScene);
}

void DemoPrototypes::BuildWinScreen(Engine::Object& root) {
    // The root may come bare or with a RectTransform already on it; one is added only when it is
    // missing.
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    auto* controller = root.AddComponent<DemoWinController>();
    auto* view = Extensions::AddOnTemplate<DemoWinView>(root);
    controller->view = view;

    // The content object comes from the view that AddOnTemplate returned and is used without a
    // null check, so the template step has to stay ahead of this.
    Engine::Object* content = view->ContentRoot.Get();
    Engine::RectTransform::Of(content)->Stretch();
    // Both texts are placeholders: DemoWinController::LevelUpdated replaces "Level" with, say,
    // "Level 24", and GoldUpdated replaces "0" with the model's gold.
    view->TitleText = AddLabel(content, "Title", "Level");
    view->CurrentGoldText = AddLabel(content, "Gold", "0");
    view->_closeButton = AddButton(content, "CloseButton");

    Engine::Object* stars = Engine::CreateUIObject("Stars", content);
    auto* badge = Extensions::AddOnTemplate<StandaloneCurveScaleView>(*stars);
    badge->duration = 0.3f;
    // The icon hangs under the badge's own content root, not directly under "Stars".
    Engine::CreateUIObject("Icon", badge->ContentRoot.Get())->AddComponent<Engine::Image>();
    // The controller resets, opens and closes just the views in this list; without this entry the
    // badge would not follow the screen.
    view->subviews.emplace_back(badge);
}

void DemoPrototypes::BuildScene(Engine::Object& root) {
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    auto* manager = root.AddComponent<DemoUIManager>();

    Engine::Object* canvas = Engine::CreateUIObject("Canvas", &root);
    canvas->SetTag(std::string(Ravensk::UIRootTag));
    canvas->AddComponent<Engine::Canvas>();
    manager->defaultRoot = canvas;

    Engine::Object* current = Engine::CreateUIObject("DemoWinController", canvas);
    BuildWinScreen(*current);
    // BuildWinScreen has just added the controller to this object, so the lookup must come after
    // it.
    manager->_currentWin = current->GetComponent<DemoWinController>();

    Engine::Object* buttons = Engine::CreateUIObject("Buttons", canvas);
    // DemoUIManager::Awake wires the button handles that are set by the time it runs and skips
    // empty ones.
    manager->_mountNewButton = AddButton(buttons, "MountNew");
    manager->_unmountNewButton = AddButton(buttons, "UnmountNew");
    manager->_openNewButton = AddButton(buttons, "OpenNew");
    manager->_closeNewButton = AddButton(buttons, "CloseNew");

    // A container of its own lets UnmountCurrent hide these three buttons with one
    // SetActive(false) while the four for the mounted copy stay visible.
    Engine::Object* operations = Engine::CreateUIObject("CurrentOperations", buttons);
    manager->_currentCtrlOperationsContainer = operations;
    manager->_unmountCurrentButton = AddButton(operations, "UnmountCurrent");
    manager->_openCurrentButton = AddButton(operations, "OpenCurrent");
    manager->_closeCurrentButton = AddButton(operations, "CloseCurrent");
}

} // namespace QuillmereGames::RavenskCore::Demo
