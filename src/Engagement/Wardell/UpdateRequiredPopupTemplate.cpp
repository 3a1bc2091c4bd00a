/*
 * Builds the update popup's object tree in code and registers that builder as a prototype. Build
 * lays out the canvas, overlay, panel, labels and buttons, and stores handles to the buttons and
 * animator in the popup component. The labels are also listed with one LocalizedView on the root,
 * which pairs them with their text keys. The animator controller is created on first use and
 * shared by the popups built here.
 */
#include "Engagement/Wardell/UpdateRequiredPopupTemplate.h"

#include <memory>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "Engagement/Wardell/UpdateRequiredPopup.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "UI/Framework/Extensions.h"
#include "UI/Localization/LocalizedView.h"

namespace QuillmereGames::WardellModule {

namespace {

using Keys = UpdateRequiredPopupTemplate::TextKeys;

// Returned as a pointer to const because the popups share this one controller; changing it for one
// would change it for the others.
std::shared_ptr<const Engine::AnimatorController> PopupAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("UpdateRequiredPopup");
        made->AddTrigger(std::string(UpdateRequiredPopup::CloseTrigger));
        made->AddState("Open", Engine::AnimationClip::Make("Open", 1.0f, true));
        // The clip takes its length from CloseDelaySeconds, so changing that constant moves both
        // the animation and the wait in CloseRoutine.
        made->AddState(
            "Close", Engine::AnimationClip::Make("Close", static_cast<float>(UpdateRequiredPopup::CloseDelaySeconds)));
        // The trigger name comes from the same constant that OnSkipVersionButton sets; a different
        // name here would leave the popup in "Open" while it closes.
        made->AddTransition("Open", "Close")
            .When(Engine::AnimatorConditionMode::If, std::string(UpdateRequiredPopup::CloseTrigger));
        made->Layer(0).defaultState = "Open";
        return std::shared_ptr<const Engine::AnimatorController>(std::move(made));
    }();
    return controller;
}

// Creates a black label and adds it to the localized texts under its key. The returned pointer
// lets a caller adjust the look afterwards.
Engine::RichLabel* Text(const std::string& name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        float size, std::string_view key, Localization::LocalizedView& texts) {
    auto* label = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax)->AddComponent<Engine::RichLabel>();
    label->fontSize = size;
    label->color = Engine::Color::Black();
    // Keeps the label out of touch hits, so a caption that covers its button does not take the
    // press.
    label->raycastTarget = false;
    texts.localizedTexts.emplace_back(std::string(key), Engine::Handle<Engine::RichLabel>(label));
    return label;
}

Engine::Handle<Engine::Button> CaptionedButton(const std::string& name, Engine::Object* parent, glm::vec2 anchorMin,
                                               glm::vec2 anchorMax, std::string_view key,
                                               Localization::LocalizedView& texts) {
    Engine::Object* object = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax);
    object->AddComponent<Engine::Image>()->sprite = "ButtonBackground";
    auto* button = object->AddComponent<Engine::Button>();
    // The caption fills the whole button, and its colour is changed from the black that Text sets
    // to white.
    Text("Caption", object, {0.0f, 0.0f}, {1.0f, 1.0f}, 36.0f, key, texts)->color = Engine::Color::White();
    return Engine::Handle<Engine::Button>(button);
}

void Build(Engine::Object& root) {
    // A root that already has a RectTransform keeps it, so a second one is not added.
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    Engine::RectTransform::Of(&root)->Stretch();
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(UpdateRequiredPopupTemplate::SortingOrder);

    auto* blocker =
        Engine::CreateAnchoredUIObject("BgOverlay", &root, {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<Engine::Image>();
    RavenskCore::Extensions::SetOverlayFillPanel(*blocker);
    // The anchors are fractions of the parent: 0.08 to 0.92 gives 84% of the width, and 0.3 to 0.7
    // gives 40% of the height.
    Engine::Object* panel = Engine::CreateAnchoredUIObject("Panel", &root, {0.08f, 0.3f}, {0.92f, 0.7f});
    panel->AddComponent<Engine::Image>()->color = Engine::Color::White();

    auto* texts = root.AddComponent<Localization::LocalizedView>();
    Text("Title", panel, {0.05f, 0.78f}, {0.95f, 0.95f}, 52.0f, Keys::Title, *texts);
    Text("Message", panel, {0.05f, 0.4f}, {0.95f, 0.78f}, 34.0f, Keys::Message, *texts);

    auto* popup = root.AddComponent<UpdateRequiredPopup>();
    // The forced button spans 0.2 to 0.8 and overlaps the soft pair at 0.05 to 0.48 and 0.52 to
    // 0.95, so the two sets must not be visible together; OnEnable shows one or the other. These
    // handles must be set before the popup is enabled, since Show and Connect pass over empty
    // ones.
    popup->updateButton = CaptionedButton("UpdateButton", panel, {0.2f, 0.08f}, {0.8f, 0.3f}, Keys::Update, *texts);
    popup->updateSoftButton =
        CaptionedButton("UpdateSoftButton", panel, {0.52f, 0.08f}, {0.95f, 0.3f}, Keys::Update, *texts);
    popup->skipVersionButton =
        CaptionedButton("SkipVersionButton", panel, {0.05f, 0.08f}, {0.48f, 0.3f}, Keys::Skip, *texts);

    auto* animator = root.AddComponent<Engine::Animator>();
    animator->updateMode = Engine::TimeKind::Real;
    animator->SetController(PopupAnimations());
    popup->animator = Engine::Handle<Engine::Animator>(animator);
}

} // namespace

void UpdateRequiredPopupTemplate::Register() {
    // The module instantiates the popup by the path in its configuration, so popupPrefab has to
    // match Path to reach this builder.
    Engine::Prototypes::Register<UpdateRequiredPopup>(std::string(Path), Build);
}

} // namespace QuillmereGames::WardellModule
