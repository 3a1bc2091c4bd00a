/*
 * Builds the two rating prompts in code, a starred one and a simple one, and registers each
 * builder under its path. Both builders prepare the root, add the view and its localized texts,
 * and let BuildCommon create the panel, labels, buttons and animator; the starred one then adds a
 * row of stars. All prompts share one animator controller, whose closing clip raises the event
 * that RatingPromptBase waits for before it delivers an answer.
 */
#include "Engagement/Arbel/Views/RatingPromptTemplates.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Engagement/Arbel/Views/SimpleRatingPrompt.h"
#include "Engagement/Arbel/Views/StarRatingButton.h"
#include "Engagement/Arbel/Views/StarredRatingPrompt.h"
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

namespace QuillmereGames::ArbelModule::Views {

namespace {

using Keys = RatingPromptTemplates::TextKeys;

// The controller is made on the first call and shared by every prompt afterwards. It is handed out
// as const because a change would reach all of them.
std::shared_ptr<const Engine::AnimatorController> PromptAnimations() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("RatingPrompt");
        made->AddTrigger(std::string(RatingPromptBase::CloseTrigger));
        made->AddState("Open", Engine::AnimationClip::Make("Open", 1.0f, true));
        auto close = Engine::AnimationClip::Make("Close", RatingPromptTemplates::CloseSeconds);
        // Placed at the clip's full length, so the answer is delivered when the closing ends.
        // Without this event an answered prompt would never report back, because InitiateClose
        // only sets the trigger when there is an animator.
        close->AddEvent(RatingPromptTemplates::CloseSeconds, std::string(RatingPromptBase::ClosedEvent));
        made->AddState("Close", close);
        // Uses the same trigger constant as RatingPromptBase::InitiateClose; the prompt rests in
        // "Open" until that trigger is set.
        made->AddTransition("Open", "Close")
            .When(Engine::AnimatorConditionMode::If, std::string(RatingPromptBase::CloseTrigger));
        made->Layer(0).defaultState = "Open";
        return std::shared_ptr<const Engine::AnimatorController>(std::move(made));
    }();
    return controller;
}

Engine::RichLabel* Text(const std::string& name, Engine::Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        float size) {
    auto* label = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax)->AddComponent<Engine::RichLabel>();
    label->fontSize = size;
    label->color = Engine::Color::Black();
    // Labels must not catch taps: a button's caption covers the whole button and would otherwise
    // lie between the finger and the button.
    label->raycastTarget = false;
    return label;
}

/// A button with a caption; the caption's key goes into `texts`.
Engine::Button* CaptionedButton(const std::string& name, Engine::Object* parent, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, std::string_view key, Localization::LocalizedView& texts) {
    Engine::Object* object = Engine::CreateAnchoredUIObject(name, parent, anchorMin, anchorMax);
    object->AddComponent<Engine::Image>()->sprite = "ButtonBackground";
    auto* button = object->AddComponent<Engine::Button>();
    auto* caption = Text("Caption", object, {0.0f, 0.0f}, {1.0f, 1.0f}, 34.0f);
    // Replaces the black that Text sets for labels on the white panel.
    caption->color = Engine::Color::White();
    texts.localizedTexts.emplace_back(std::string(key), Engine::Handle<Engine::RichLabel>(caption));
    return button;
}

/// The parts both prompts share; returns the panel.
Engine::Object* BuildCommon(Engine::Object& root, SimpleRatingPrompt& view, Localization::LocalizedView& texts,
                            std::string_view messageKey) {
    view.CreateBgLock();
    view.ValidateBackgroundLock();
    Engine::Object* content = view.ContentRoot.Get();
    Engine::RectTransform::Of(content)->Stretch();

    // The anchors are fractions of the parent: the panel takes 0.92 - 0.08 = 0.84 of the content's
    // width and 0.75 - 0.25 = 0.5 of its height.
    Engine::Object* panel = Engine::CreateAnchoredUIObject("Panel", content, {0.08f, 0.25f}, {0.92f, 0.75f});
    panel->AddComponent<Engine::Image>()->color = Engine::Color::White();

    auto* title = Text("Title", panel, {0.05f, 0.82f}, {0.95f, 0.97f}, 52.0f);
    texts.localizedTexts.emplace_back(std::string(Keys::Title), Engine::Handle<Engine::RichLabel>(title));
    auto* message = Text("Message", panel, {0.05f, 0.64f}, {0.95f, 0.82f}, 34.0f);
    texts.localizedTexts.emplace_back(std::string(messageKey), Engine::Handle<Engine::RichLabel>(message));

    // The rate button ends at 0.36 and the message begins at 0.64, which leaves the band between
    // them free for the starred prompt's row. The two lower buttons share one line, with a gap of
    // 0.52 - 0.48 = 0.04.
    view.rateButton = CaptionedButton("RateButton", panel, {0.2f, 0.24f}, {0.8f, 0.36f}, Keys::Rate, texts);
    view.askLaterButton =
        CaptionedButton("AskLaterButton", panel, {0.05f, 0.05f}, {0.48f, 0.17f}, Keys::AskLater, texts);
    view.dontAskMeAgainButton =
        CaptionedButton("DontAskMeAgainButton", panel, {0.52f, 0.05f}, {0.95f, 0.17f}, Keys::DontAskAgain, texts);

    auto* animator = root.AddComponent<Engine::Animator>();
    // Real time keeps the closing animation running while game time is paused; if it stood still,
    // its end event and with it the answer would not come.
    animator->updateMode = Engine::TimeKind::Real;
    animator->SetController(PromptAnimations());
    // RatingPromptBase reads this handle to listen for the closing event and to start the
    // animation. Left empty, the prompt would close and answer at once.
    view.animator = Engine::Handle<Engine::Animator>(animator);
    return panel;
}

// Adds a RectTransform only when the root has none, then stretches it and gives the prompt a
// canvas with its own sorting order. Runs before the view and its children are added.
void PrepareRoot(Engine::Object& root) {
    if (Engine::RectTransform::Of(&root) == nullptr) {
        root.AddComponent<Engine::RectTransform>();
    }
    Engine::RectTransform::Of(&root)->Stretch();
    root.AddComponent<Engine::Canvas>()->SetSortingOrder(RatingPromptTemplates::SortingOrder);
}

void BuildStarred(Engine::Object& root) {
    PrepareRoot(root);
    auto* view = RavenskCore::Extensions::AddOnTemplate<StarredRatingPrompt>(root);
    auto* texts = root.AddComponent<Localization::LocalizedView>();
    // The starred view is passed as a SimpleRatingPrompt, so the shared buttons and the animator
    // are filled in the same way for both prompts.
    Engine::Object* panel = BuildCommon(root, *view, *texts, Keys::StarsMessage);

    // The row's height from 0.4 to 0.6 fits between the rate button and the message.
    Engine::Object* row = Engine::CreateAnchoredUIObject("Stars", panel, {0.1f, 0.4f}, {0.9f, 0.6f});
    std::vector<Engine::Handle<StarRatingButton>> stars;
    // Splits the row evenly. With a count of 5 the width would be 0.2, and i = 2 would give
    // "Star3", spanning 0.4 to 0.6.
    constexpr float width = 1.0f / static_cast<float>(StarredRatingPrompt::DefaultStarCount);
    for (std::size_t i = 0; i < StarredRatingPrompt::DefaultStarCount; ++i) {
        const float left = width * static_cast<float>(i);
        Engine::Object* starObject =
            Engine::CreateAnchoredUIObject("Star" + std::to_string(i + 1), row, {left, 0.0f}, {left + width, 1.0f});
        starObject->AddComponent<Engine::Image>()->sprite = "StarEmpty";
        auto* button = starObject->AddComponent<Engine::Button>();
        auto* fill = Engine::CreateAnchoredUIObject("Fill", starObject, {0.0f, 0.0f}, {1.0f, 1.0f})
                         ->AddComponent<Engine::Image>();
        fill->sprite = "StarFilled";
        fill->raycastTarget = false;
        // The filled image lies over the empty one and starts hidden, so a new prompt shows no
        // star as chosen. It ignores taps, which leaves them to the star's button.
        fill->SetEnabled(false);
        auto* star = starObject->AddComponent<StarRatingButton>();
        // Links the star to its prompt and to its own parts; each star gets its own button and
        // fill, while the prompt is the same for the whole row.
        star->prompt = Engine::Handle<StarredRatingPrompt>(view);
        star->button = Engine::Handle<Engine::Button>(button);
        star->fill = Engine::Handle<Engine::Image>(fill);
        stars.emplace_back(star);
    }
    // The order is left to right: index 0 holds "Star1".
    view->starButtons = std::move(stars);
}

void BuildSimple(Engine::Object& root) {
    PrepareRoot(root);
    auto* view = RavenskCore::Extensions::AddOnTemplate<SimpleRatingPrompt>(root);
    auto* texts = root.AddComponent<Localization::LocalizedView>();
    // The same parts as the starred prompt, with another message and no row of stars.
    BuildCommon(root, *view, *texts, Keys::Message);
}

} // namespace

// A biased request looks its template up by path, so promptPrefab in the configuration must equal
// one of these two paths to get one of these prompts. The type given here matches the view its
// builder adds to the root.
void RatingPromptTemplates::Register() {
    Engine::Prototypes::Register<StarredRatingPrompt>(std::string(StarredPath), BuildStarred);
    Engine::Prototypes::Register<SimpleRatingPrompt>(std::string(SimplePath), BuildSimple);
}

} // namespace QuillmereGames::ArbelModule::Views
