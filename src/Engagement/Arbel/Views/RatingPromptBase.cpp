/*
 * Carries one answer from a button to whoever asked, by way of the closing animation. Answer
 * stores the choice and closes the view; OnClosed then delivers it, called by the clip's end event
 * or directly by InitiateClose. Two flags keep the order: nothing is delivered before an answer,
 * and nothing twice.
 */
#include "Engagement/Arbel/Views/RatingPromptBase.h"

#include <string>
#include <utility>

#include "Engine/Core/SafeCall.h"

namespace QuillmereGames::ArbelModule::Views {

void RatingPromptBase::Awake() {
    BaseView::Awake();
    // The animator has to be assigned by now, or nobody listens for the closing event. The handler
    // captures this, so it is bound to the view's lifetime.
    if (Engine::Animator* clips = animator.Get()) {
        clips->AddEventHandler(
            std::string(ClosedEvent), [this](const Engine::AnimationEvent&) { OnClosed(); }, GetLifetime());
    }
}

Engagement::AuthoringIssues RatingPromptBase::Validate() const {
    Engagement::AuthoringIssues issues;
    if (animator.Get() == nullptr) {
        issues.push_back({Engagement::AuthoringIssue::Severity::Error, "Animator component is missing."});
    }
    return issues;
}

void RatingPromptBase::AskForRating(AnswerCallback callback) {
    userCallback = std::move(callback);
    Open();
}

void RatingPromptBase::OnWantToRate() {
    Answer(UserResponse::WillRate);
}

void RatingPromptBase::OnDontWantToRate() {
    Answer(UserResponse::WontRate);
}

void RatingPromptBase::OnDontAskMeAgain() {
    Answer(UserResponse::DontAskMeAgain);
}

void RatingPromptBase::Answer(UserResponse response) {
    if (answered_) {
        return;
    }
    answered_ = true;
    userResponse = response;
    Close();
}

void RatingPromptBase::OnClosed() {
    if (!answered_ || delivered_) {
        return;
    }
    delivered_ = true;
    // Finishes the close while the prompt surely still exists, since the callback below may
    // destroy it.
    OnCloseComplete();
    // Whoever asked decides what happens next (it usually destroys the prompt); what it throws
    // stays with that call.
    if (AnswerCallback callback = std::move(userCallback)) {
        // The callback was moved into a local, so destroying the prompt from inside it does not
        // destroy the function that is running.
        Engine::SafeCall([&callback, this] { callback(userResponse); });
    }
}

void RatingPromptBase::InitiateOpen() {
    OnOpenBegin.Raise();
    ContentEnabled(true);
    BgLock(true);
    OnOpenComplete();
}

void RatingPromptBase::InitiateClose() {
    OnCloseBegin.Raise();
    if (Engine::Animator* clips = animator.Get()) {
        clips->SetTrigger(CloseTrigger);
        // The clip's event calls OnClosed later; falling through would deliver the answer before
        // the animation has played.
        return;
    }
    OnClosed();
}

void RatingPromptBase::InitiateReset() {
    ContentEnabled(false);
    BgLock(false);
}

} // namespace QuillmereGames::ArbelModule::Views
