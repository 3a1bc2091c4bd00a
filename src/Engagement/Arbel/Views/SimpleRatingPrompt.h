#pragma once
// The three-button rating prompt: rate, ask later, and do not ask again. The buttons are
// connected while the prompt is open, each through the virtual answer operation, so that a
// subclass can change what a button means. Main thread only.

#include <cstdint>

#include "Engagement/Arbel/Views/RatingPromptBase.h"
#include "Engine/UI/Button.h"

namespace QuillmereGames::ArbelModule::Views {

class SimpleRatingPrompt : public RatingPromptBase {
public:
    Engine::Handle<Engine::Button> rateButton;
    Engine::Handle<Engine::Button> askLaterButton;
    Engine::Handle<Engine::Button> dontAskMeAgainButton;

    /// Adds missing buttons to the base's findings.
    Engagement::AuthoringIssues Validate() const override;

protected:
    void AddHandlers() override;
    void RemoveHandlers() override;

private:
    std::uint64_t rateSubscription_ = 0;
    std::uint64_t askLaterSubscription_ = 0;
    std::uint64_t dontAskSubscription_ = 0;
};

} // namespace QuillmereGames::ArbelModule::Views
