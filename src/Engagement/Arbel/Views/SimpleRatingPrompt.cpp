/*
 * Connects the three buttons' clicks to the virtual answer operations and disconnects them again.
 * Each button has its own subscription id, where 0 stands for not connected. Connecting and
 * disconnecting both test that id, so repeating either one changes nothing.
 */
#include "Engagement/Arbel/Views/SimpleRatingPrompt.h"

namespace QuillmereGames::ArbelModule::Views {

namespace {

// Takes the id by reference, so the caller's field returns to 0 even when the button no longer
// exists; AddHandlers could not connect that button again otherwise.
void Disconnect(const Engine::Handle<Engine::Button>& button, std::uint64_t& subscription) {
    if (subscription == 0) {
        return;
    }
    if (Engine::Button* target = button.Get()) {
        target->onClick.Unsubscribe(subscription);
    }
    subscription = 0;
}

} // namespace

Engagement::AuthoringIssues SimpleRatingPrompt::Validate() const {
    Engagement::AuthoringIssues issues = RatingPromptBase::Validate();
    const auto missing = [&issues](const Engine::Handle<Engine::Button>& button, const char* message) {
        if (button.Get() == nullptr) {
            issues.push_back({Engagement::AuthoringIssue::Severity::Error, message});
        }
    };
    missing(rateButton, "rateButton cannot be null.");
    missing(askLaterButton, "askLaterButton cannot be null.");
    missing(dontAskMeAgainButton, "dontAskMeAgainButton cannot be null.");
    return issues;
}

void SimpleRatingPrompt::AddHandlers() {
    if (Engine::Button* button = rateButton.Get(); button != nullptr && rateSubscription_ == 0) {
        // The call is virtual, so in StarredRatingPrompt this same connection reaches its
        // override, which looks at the chosen stars before it answers.
        rateSubscription_ = button->onClick.Subscribe([this] { OnWantToRate(); }, GetLifetime());
    }
    if (Engine::Button* button = askLaterButton.Get(); button != nullptr && askLaterSubscription_ == 0) {
        askLaterSubscription_ = button->onClick.Subscribe([this] { OnDontWantToRate(); }, GetLifetime());
    }
    if (Engine::Button* button = dontAskMeAgainButton.Get(); button != nullptr && dontAskSubscription_ == 0) {
        dontAskSubscription_ = button->onClick.Subscribe([this] { OnDontAskMeAgain(); }, GetLifetime());
    }
}

void SimpleRatingPrompt::RemoveHandlers() {
    Disconnect(rateButton, rateSubscription_);
    Disconnect(askLaterButton, askLaterSubscription_);
    Disconnect(dontAskMeAgainButton, dontAskSubscription_);
}

} // namespace QuillmereGames::ArbelModule::Views
