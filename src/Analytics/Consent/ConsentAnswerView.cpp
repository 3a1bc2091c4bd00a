/*
 * Turns taps on the two buttons into OnAnswer while the view is bound: Listen subscribes one
 * button and returns the record that Forget later needs to undo it.
 */
#include "Analytics/Consent/ConsentAnswerView.h"

namespace QuillmereGames::DataUsageConsentModule {

void ConsentAnswerView::AddHandlers() {
    // Dropping earlier subscriptions first means a repeated call cannot make one tap raise
    // OnAnswer twice.
    RemoveHandlers();
    accept_ = Listen(acceptButton, true);
    decline_ = Listen(declineButton, false);
}

void ConsentAnswerView::RemoveHandlers() {
    Forget(accept_);
    Forget(decline_);
}

ConsentAnswerView::Subscription ConsentAnswerView::Listen(const Engine::Handle<Engine::Button>& button, bool accepted) {
    Subscription subscription;
    if (Engine::Button* target = button.Get()) {
        subscription.button = target;
        subscription.id = target->onClick.Subscribe([this, accepted] { OnAnswer.Raise(accepted); }, GetLifetime());
    }
    return subscription;
}

void ConsentAnswerView::Forget(Subscription& subscription) {
    if (Engine::Button* target = subscription.button.Get()) {
        target->onClick.Unsubscribe(subscription.id);
    }
    // Clearing the record makes a second Forget a no-op.
    subscription = Subscription{};
}

} // namespace QuillmereGames::DataUsageConsentModule
