#pragma once
// The game's stand-in consent prompt until the full prompt views are built. Its template (the
// prototype at PrototypePath, registered before the first scene) is a canvas whose root carries
// this prompt and a ConsentAnswerView with the question and an accept and a decline button.
// Initialize opens the view; the first tap records the player's answer (Yes or No), closes the view
// and, once it has closed, reports the dismissal. Main thread only.

#include <string_view>

#include "Analytics/Consent/ConsentAnswerView.h"
#include "Analytics/Consent/ConsentPromptViewBase.h"
#include "Engine/Core/Handle.h"
#include "Engine/UI/Button.h"

namespace QuillmereGames::DataUsageConsentModule {

class ConsentAnswerPrompt final : public ConsentPromptViewBase {
public:
    static constexpr std::string_view PrototypePath = "Consent/ConsentAnswerPrompt";
    static constexpr std::string_view Question =
        "May we use your data to personalise ads and content and to improve the game?";
    static constexpr std::string_view AcceptName = "Accept";
    static constexpr std::string_view DeclineName = "Decline";
    /// Drawn above the game's screens.
    static constexpr int SortingOrder = 1000;

    /// Registers the template at PrototypePath (again after a reset).
    static void RegisterPrototype();

    /// Opens the view and listens for the answer.
    void Initialize() override;

    /// The view's buttons; null when the template has none.
    Engine::Button* AcceptButton() const;
    Engine::Button* DeclineButton() const;
    ConsentAnswerView* View() const { return view_.Get(); }
    /// True once a button was tapped.
    bool Answered() const { return answered_; }

private:
    void OnAnswer(const bool& accepted);
    void OnClosed();

    Engine::Handle<ConsentAnswerView> view_;
    bool answered_ = false;
};

} // namespace QuillmereGames::DataUsageConsentModule
