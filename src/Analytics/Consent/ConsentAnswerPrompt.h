#pragma once
// The game's stand-in consent prompt until the full prompt views are built: a canvas with a
// question, an accept and a decline button. A tap records the player's answer (Yes or No) and
// dismisses the prompt; only the first tap counts. Its template is the prototype at PrototypePath,
// registered before the first scene.

#include <string_view>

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

    /// Registers the template at PrototypePath (again after a reset).
    static void RegisterPrototype();

    /// Finds the two buttons among the prompt's children and listens to them.
    void Initialize() override;

    Engine::Button* AcceptButton() const { return acceptButton_.Get(); }
    Engine::Button* DeclineButton() const { return declineButton_.Get(); }
    /// True once a button was tapped.
    bool Answered() const { return answered_; }

private:
    void OnAnswer(bool accepted);

    Engine::Handle<Engine::Button> acceptButton_;
    Engine::Handle<Engine::Button> declineButton_;
    bool answered_ = false;
};

} // namespace QuillmereGames::DataUsageConsentModule
