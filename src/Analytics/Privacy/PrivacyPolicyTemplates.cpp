/*
 * Builds the two popup templates in code and registers them under their prototype paths. Both go
 * through Build, which differs only by the Layout it is given and connects the label, markdown
 * body, button and animator to the handles of PrivacyPolicyView. ShowPopup later instantiates one
 * by the path in the configuration, so that path has to match a registered one for a popup to
 * appear. A single animator controller serves both templates.
 */
#include "Analytics/Privacy/PrivacyPolicyTemplates.h"

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Analytics/Privacy/PrivacyPolicyView.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/MarkdownLabel.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RichLabel.h"
#include "UI/Framework/Extensions.h"

namespace QuillmereGames::PrivacyPolicyPopup {

namespace {

// The panel corners are anchors, fractions of the content area: 0.2 to 0.8 across gives a panel
// 60% as wide as the content.
struct Layout {
    glm::vec2 panelMin;
    glm::vec2 panelMax;
    float titleSize;
    float bodySize;
};

// Built on the first call and shared from then on, which is why it is handed out as const.
std::shared_ptr<const Engine::AnimatorController> PopupAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("PrivacyPolicyView");
        made->AddTrigger(std::string(PrivacyPolicyView::CloseTrigger));
        auto open = Engine::AnimationClip::Make("Open", PrivacyPolicyTemplates::OpenSeconds);
        // The event sits at the very end of the clip, so the view hears of the opening only when
        // it is complete; the closing clip does the same.
        open->AddEvent(PrivacyPolicyTemplates::OpenSeconds, std::string(PrivacyPolicyView::OpenedEvent));
        auto close = Engine::AnimationClip::Make("Close", PrivacyPolicyTemplates::CloseSeconds);
        close->AddEvent(PrivacyPolicyTemplates::CloseSeconds, std::string(PrivacyPolicyView::ClosedEvent));
        made->AddState("Open", open);
        made->AddState("Close", close);
        // Starting from any state lets the close trigger take effect while the opening is still
        // playing.
        made->AddAnyStateTransition("Close").When(Engine::AnimatorConditionMode::If,
                                                  std::string(PrivacyPolicyView::CloseTrigger));
        return std::shared_ptr<const Engine::AnimatorController>(std::move(made));
    }();
    return controller;
}

void Build(Engine::Object& root, const Layout& layout) {
    // The root may already have a RectTransform, so one is added only when it is missing.
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(PrivacyPolicyTemplates::SortingOrder);
    // The view comes before the panel because its ContentRoot is the panel's parent.
    auto* view = RavenskCore::Extensions::AddOnTemplate<PrivacyPolicyView>(root);
    view->CreateBgLock();
    view->ValidateBackgroundLock();
    Engine::Object* content = view->ContentRoot.Get();
    Engine::RectTransform::Of(content)->Stretch();

    Engine::Object* panel = Engine::CreateAnchoredUIObject("Panel", content, layout.panelMin, layout.panelMax);
    panel->AddComponent<Engine::Image>()->color = Engine::Color::White();

    // Title and close button share one strip of the panel without overlapping: the title ends at
    // 0.85 across and the button begins at 0.87. The body stops at 0.88 in height, just short of
    // their 0.9.
    Engine::Object* titleObject = Engine::CreateAnchoredUIObject("Title", panel, {0.05f, 0.9f}, {0.85f, 0.98f});
    auto* title = titleObject->AddComponent<Engine::Label>();
    title->fontSize = static_cast<int>(layout.titleSize);
    title->color = Engine::Color::Black();
    view->title = Engine::Handle<Engine::Label>(title);

    Engine::Object* body = Engine::CreateAnchoredUIObject("Body", panel, {0.05f, 0.03f}, {0.95f, 0.88f});
    auto* text = body->AddComponent<Engine::RichLabel>();
    text->fontSize = layout.bodySize;
    text->color = Engine::Color::Black();
    // The view gets the markdown component, while font size and colour are set on the RichLabel of
    // the same object.
    view->markdownRenderer = Engine::Handle<Engine::MarkdownLabel>(body->AddComponent<Engine::MarkdownLabel>());

    Engine::Object* close = Engine::CreateAnchoredUIObject("CloseButton", panel, {0.87f, 0.9f}, {0.97f, 0.98f});
    close->AddComponent<Engine::Image>()->sprite = "CloseIcon";
    view->closeButton = Engine::Handle<Engine::Button>(close->AddComponent<Engine::Button>());

    auto* animator = root.AddComponent<Engine::Animator>();
    animator->updateMode = Engine::TimeKind::Real;
    animator->SetController(PopupAnimations());
    view->animator = Engine::Handle<Engine::Animator>(animator);
}

} // namespace

// The portrait panel covers 92% of the width and 88% of the height; the wide one covers 60% and
// 90%, with smaller type, which keeps text lines from running across the whole screen.
void PrivacyPolicyTemplates::Register() {
    Engine::Prototypes::Register<PrivacyPolicyView>(std::string(PortraitPath), [](Engine::Object& root) {
        Build(root, Layout{{0.04f, 0.06f}, {0.96f, 0.94f}, 48.0f, 30.0f});
    });
    Engine::Prototypes::Register<PrivacyPolicyView>(std::string(WidePath), [](Engine::Object& root) {
        Build(root, Layout{{0.2f, 0.05f}, {0.8f, 0.95f}, 40.0f, 26.0f});
    });
}

} // namespace QuillmereGames::PrivacyPolicyPopup
