/*
 * Builds the default consent prompt in code and runs it: a greeting, a paragraph with links and
 * one OK button. A prototype registered before scene load creates the objects and wires them into
 * the view's fields; Initialize then fills in the greeting and subscribes to the button. A click
 * on OK stores Yes and sets the animator's bool, the closing clip raises an event at its end, and
 * that event leads to OnClose, which reports the dismissal. Link taps go a separate way and leave
 * the stored answer alone.
 */
#include "Analytics/Consent/DetailedConsentView.h"

#include <memory>
#include <string>

#include "Analytics/Consent/DataConsentLocalizedView.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Privacy/PrivacyPolicy.h"
#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Foundation/Modules/Format.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

// The prompt is drawn over everything else of the start-up scene.
constexpr int PromptSortingOrder = 1000;

// Exists for the side effect of its initializer: nothing reads the value, but initializing it
// queues the registration for the launch phase.
[[maybe_unused]] const bool prototypeEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "DetailedConsentView.RegisterPrototype",
                             [] { DetailedConsentView::RegisterPrototype(); });

/// Open until "close" is set, then the closing clip, whose last frame tells the prompt it closed.
std::shared_ptr<const Engine::AnimatorController> PromptAnimator() {
    auto controller = std::make_shared<Engine::AnimatorController>("DetailedConsentView");
    controller->AddBool(std::string(DetailedConsentView::close));
    controller->AddState("Open", Engine::AnimationClip::Make("Open", 1.0f, true));
    auto closing = Engine::AnimationClip::Make("Close", DetailedConsentView::CloseSeconds);
    // The event sits at the clip's full length, so the dismissal is reported when the closing has
    // played out, not at the click.
    closing->AddEvent(DetailedConsentView::CloseSeconds, std::string(DetailedConsentView::ClosedEvent));
    controller->AddState("Close", closing);
    controller->AddTransition("Open", "Close")
        .When(Engine::AnimatorConditionMode::If, std::string(DetailedConsentView::close));
    controller->Layer(0).defaultState = "Open";
    return controller;
}

/// A child placed by anchors (fractions of the prompt) with a margin inside them.
Engine::Object* Place(Engine::Object& root, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
    Engine::Object* object = Engine::CreateUIObject(name, &root);
    auto* rect = Engine::RectTransform::Of(object);
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    // Offsets count from the anchors, so the upper pair is negative to pull inwards. In a root
    // 1000 units wide, OkButton's anchors 0.2 and 0.8 give 200 to 800, and the margin leaves 216
    // to 784.
    rect->SetOffsetMin({16.0f, 8.0f});
    rect->SetOffsetMax({-16.0f, -8.0f});
    return object;
}

} // namespace

void DetailedConsentView::RegisterPrototype() {
    Engine::Prototypes::Register<DetailedConsentView>(std::string(PrototypePath), [](Engine::Object& root) {
        auto* rootRect = Engine::RectTransform::Of(&root);
        // A root may come without a RectTransform; the lines below need one.
        if (rootRect == nullptr) {
            rootRect = root.AddComponent<Engine::RectTransform>();
        }
        rootRect->Stretch();
        root.AddComponent<Engine::Canvas>()->SetSortingOrder(PromptSortingOrder);

        auto* greeting = Place(root, "ThanksForDownloading", {0.0f, 0.8f}, {1.0f, 1.0f})->AddComponent<Engine::Label>();
        greeting->fontSize = 48;
        auto* paragraph = Place(root, "ConsentText", {0.0f, 0.3f}, {1.0f, 0.8f})->AddComponent<Engine::RichLabel>();
        paragraph->fontSize = 32.0f;
        Engine::Object* buttonObject = Place(root, "OkButton", {0.2f, 0.05f}, {0.8f, 0.25f});
        buttonObject->AddComponent<Engine::Image>();
        auto* button = buttonObject->AddComponent<Engine::Button>();
        Engine::Object* captionObject = Engine::CreateUIObject("Caption", buttonObject);
        Engine::RectTransform::Of(captionObject)->Stretch();
        auto* caption = captionObject->AddComponent<Engine::Label>();
        // The caption covers the whole button, so it is left out of raycasts to let pointer hits
        // land on the button's own image.
        caption->raycastTarget = false;

        auto* animator = root.AddComponent<Engine::Animator>();
        // Real time keeps a paused or slowed game clock from holding up the closing clip, and the
        // dismissal with it.
        animator->updateMode = Engine::TimeKind::Real;
        animator->SetController(PromptAnimator());

        auto* texts = root.AddComponent<DataConsentLocalizedView>();
        texts->dataStore = Engine::Assets::Load<Localization::BaseDataStore>(DataConsentLocalizedView::DataStorePath);
        texts->ThanksForDownloadingText = greeting;
        texts->DataConsentCheckText = paragraph;
        texts->ConfirmAndPlayText = caption;

        auto* view = root.AddComponent<DetailedConsentView>();
        view->popupAnimator = animator;
        view->thanksForDownloadingText = greeting;
        view->consentText = paragraph;
        view->okButton = button;
        // The handler holds a handle instead of the raw pointer, so an event that arrives after
        // the view is gone finds null and does nothing.
        animator->AddEventHandler(
            std::string(ClosedEvent),
            [prompt = Engine::Handle<DetailedConsentView>(view)](const Engine::AnimationEvent&) {
                if (auto* target = prompt.Get()) {
                    target->OnClose();
                }
            },
            view->GetLifetime());
    });
}

// Formats the text the label holds at this moment, so the localized greeting must already be in
// place; text set later keeps its placeholders.
void DetailedConsentView::Initialize() {
    if (auto* greeting = thanksForDownloadingText.Get()) {
        // The greeting comes from translators: only its numbered placeholders are filled, and a
        // text they cannot fill stays as written.
        greeting->text = Utilities::Format(greeting->text, Engine::Device::ProductName());
    }
    if (auto* button = okButton.Get()) {
        // Dropping an earlier subscription first means a repeated Initialize leaves one click
        // handler, not two.
        DisposeConsentPage();
        okSubscription_ = button->onClick.Subscribe([this] { OnOkClick(); }, GetLifetime());
    }
}

// The answer is stored before the closing starts, so it is already saved when the dismissal is
// reported. A second click during the closing clip just writes the same Yes again.
void DetailedConsentView::OnOkClick() {
    DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
    if (auto* animator = popupAnimator.Get()) {
        animator->SetBool(close, true);
    }
}

void DetailedConsentView::OnClose() {
    NotifyPromptDismissed();
}

void DetailedConsentView::OnPointerClick(Engine::PointerEventData& pointer) {
    const Engine::RichLabel* label = consentText.Get();
    if (label == nullptr) {
        return;
    }
    // A negative index means the tap hit no link; returning on it also keeps the cast below from
    // wrapping to a huge value.
    const int index = label->FindIntersectingLink(pointer.position);
    if (index < 0) {
        return;
    }
    const auto links = label->Links();
    if (static_cast<std::size_t>(index) >= links.size()) {
        return;
    }
    // This refers into links, which therefore has to stay in scope while id is used. An id that
    // matches neither constant is ignored.
    const std::string& id = links[static_cast<std::size_t>(index)].id;
    if (id == DataConsentLocalizedView::PrivacyLinkId) {
        OpenPrivacyPolicy();
    } else if (id == DataConsentLocalizedView::TermsLinkId) {
        OpenTermsAndConditions();
    }
}

void DetailedConsentView::OpenPrivacyPolicy() {
    PrivacyPolicyPopup::PrivacyPolicy::DisplayPrivacyPolicy();
}

void DetailedConsentView::OpenTermsAndConditions() {
    PrivacyPolicyPopup::PrivacyPolicy::DisplayTermsAndConditions();
}

// Zero in okSubscription_ means not subscribed, which makes repeated calls harmless. The id is
// cleared even when the button no longer exists.
void DetailedConsentView::DisposeConsentPage() {
    if (okSubscription_ == 0) {
        return;
    }
    if (auto* button = okButton.Get()) {
        button->onClick.Unsubscribe(okSubscription_);
    }
    okSubscription_ = 0;
}

// After this the button has no handler from this view until Initialize runs again.
void DetailedConsentView::OnDisable() {
    DisposeConsentPage();
}

// Reports missing references without changing anything. The greeting rates only a warning because
// the prompt can still be answered and closed without it.
void DetailedConsentView::OnValidate() const {
    if (thanksForDownloadingText.Get() == nullptr) {
        Engine::DeviceLog::Warning("thanksForDownloadingText is null, is there a missing reference?");
    }
    if (consentText.Get() == nullptr) {
        Engine::DeviceLog::Error("consentText cannot be null.");
    }
    if (okButton.Get() == nullptr) {
        Engine::DeviceLog::Error("okButton; 'Confirm Button' cannot be null.");
    }
    if (popupAnimator.Get() == nullptr) {
        Engine::DeviceLog::Error("popupAnimator component is missing.");
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
