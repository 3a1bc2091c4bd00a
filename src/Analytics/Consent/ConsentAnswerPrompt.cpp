/*
 * Builds a two-button consent prompt and carries the player's answer to DataUsageConsentManager. A
 * launch entry registers Build as the prototype; on the prompt built from it, Initialize
 * subscribes to the view and opens it. OnAnswer then stores the choice and closes the view, and
 * OnClosed reports the dismissal, with answered_ linking the two.
 */
#include "Analytics/Consent/ConsentAnswerPrompt.h"

#include <string>

#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Framework/Extensions.h"

namespace QuillmereGames::DataUsageConsentModule {

namespace {

// The registration is a side effect of initialising this constant; its value is not read, hence
// the attribute.
[[maybe_unused]] const bool prototypeEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, "ConsentAnswerPrompt.RegisterPrototype",
                             [] { ConsentAnswerPrompt::RegisterPrototype(); });

Engine::Label* AddLabel(Engine::Object* parent, std::string_view name, std::string_view text) {
    auto* label = Engine::CreateUIObject(std::string(name), parent)->AddComponent<Engine::Label>();
    label->text = std::string(text);
    return label;
}

// The name is both the object's name and the caption the player sees, so changing AcceptName or
// DeclineName changes the visible text.
Engine::Button* AddButton(Engine::Object* parent, std::string_view name) {
    Engine::Object* object = Engine::CreateUIObject(std::string(name), parent);
    object->AddComponent<Engine::Image>();
    AddLabel(object, "Caption", name);
    return object->AddComponent<Engine::Button>();
}

// The view and the prompt must both sit on the root, because Initialize looks for the view on the
// prompt's own object. The question and buttons go under the view's content root.
void Build(Engine::Object& root) {
    // A root that already has a RectTransform keeps it.
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(ConsentAnswerPrompt::SortingOrder);
    auto* view = RavenskCore::Extensions::AddOnTemplate<ConsentAnswerView>(root);
    Engine::Object* content = view->ContentRoot.Get();
    Engine::RectTransform::Of(content)->Stretch();
    // The prompt covers the game: touches do not reach what is behind it.
    RavenskCore::Extensions::SetOverlayFillPanel(*content->AddComponent<Engine::Image>());
    view->questionText = AddLabel(content, "Question", ConsentAnswerPrompt::Question);
    view->acceptButton = AddButton(content, ConsentAnswerPrompt::AcceptName);
    view->declineButton = AddButton(content, ConsentAnswerPrompt::DeclineName);
    // Hidden until the consent module opens it.
    view->ResetView();
    root.AddComponent<ConsentAnswerPrompt>();
}

} // namespace

void ConsentAnswerPrompt::RegisterPrototype() {
    Engine::Prototypes::Register<ConsentAnswerPrompt>(std::string(PrototypePath), &Build);
}

void ConsentAnswerPrompt::Initialize() {
    auto* view = GetObject()->GetComponent<ConsentAnswerView>();
    // Stored before the null check: without a view the prompt opens nothing and the button
    // accessors answer null.
    view_ = view;
    if (view == nullptr) {
        return;
    }
    // Both subscriptions come before Open, so no event raised while opening is missed.
    view->OnAnswer.Subscribe({this, &ConsentAnswerPrompt::OnAnswer});
    view->OnCloseEnd.Subscribe({this, &ConsentAnswerPrompt::OnClosed});
    view->Open();
}

Engine::Button* ConsentAnswerPrompt::AcceptButton() const {
    const auto* view = view_.Get();
    return view != nullptr ? view->acceptButton.Get() : nullptr;
}

Engine::Button* ConsentAnswerPrompt::DeclineButton() const {
    const auto* view = view_.Get();
    return view != nullptr ? view->declineButton.Get() : nullptr;
}

void ConsentAnswerPrompt::OnAnswer(const bool& accepted) {
    // The first answer wins: a tap on Decline after Accept, while the view is closing, changes
    // nothing.
    if (answered_) {
        return;
    }
    // Set before Close, because OnClosed tests it and would skip the dismissal if the view
    // finished closing inside that call.
    answered_ = true;
    DataUsageConsentManager::SetUserConsent(accepted ? UserResponse::Yes : UserResponse::No);
    if (auto* view = view_.Get()) {
        view->Close();
    } else {
        // With the view gone no close event will arrive, so the dismissal is reported here instead
        // of in OnClosed.
        NotifyPromptDismissed();
    }
}

void ConsentAnswerPrompt::OnClosed() {
    // A close without an answer is not reported as a dismissal.
    if (answered_) {
        NotifyPromptDismissed();
    }
}

} // namespace QuillmereGames::DataUsageConsentModule
