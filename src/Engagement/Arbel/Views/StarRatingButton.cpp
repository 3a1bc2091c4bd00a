/*
 * Passes a star's click on to its prompt and shows or hides its fill image. The star decides
 * nothing itself: the prompt's Toggle picks which stars are filled and calls back into Filled.
 */
#include "Engagement/Arbel/Views/StarRatingButton.h"

#include "Engagement/Arbel/Views/StarredRatingPrompt.h"

namespace QuillmereGames::ArbelModule::Views {

void StarRatingButton::Filled(bool value) {
    if (Engine::Image* image = fill.Get()) {
        image->SetEnabled(value);
    }
}

bool StarRatingButton::Filled() const {
    // A star without a fill image counts as not filled.
    const Engine::Image* image = fill.Get();
    return image != nullptr && image->Enabled();
}

void StarRatingButton::OnEnable() {
    // The test for 0 keeps a second enable from subscribing twice, which would toggle twice per
    // tap.
    if (Engine::Button* target = button.Get(); target != nullptr && subscription_ == 0) {
        subscription_ = target->onClick.Subscribe([this] { OnClick(); }, GetLifetime());
    }
}

void StarRatingButton::OnDisable() {
    if (subscription_ == 0) {
        return;
    }
    if (Engine::Button* target = button.Get()) {
        target->onClick.Unsubscribe(subscription_);
    }
    subscription_ = 0;
}

void StarRatingButton::OnClick() {
    if (StarredRatingPrompt* owner = prompt.Get()) {
        owner->Toggle(this);
    }
}

} // namespace QuillmereGames::ArbelModule::Views
