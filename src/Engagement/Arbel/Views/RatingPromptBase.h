#pragma once
// The base of the game's rating prompts: a view of the screen framework on the prompt template's
// root. AskForRating opens it and keeps the answer callback; an answer (OnWantToRate,
// OnDontWantToRate, OnDontAskMeAgain) is stored, the handlers are disconnected and the animator's
// "close" trigger starts the closing animation, whose end (the clip event "OnClosed") delivers the
// stored answer. The prompt answers exactly once: later answers, and a second end, change nothing.
// A template without an animator delivers the answer at once, so that the caller always hears back.
// Main thread only.

#include <functional>
#include <string_view>

#include "Engagement/Arbel/Views/UserResponse.h"
#include "Engagement/AuthoringIssue.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Handle.h"
#include "UI/Framework/BaseView.h"

namespace QuillmereGames::ArbelModule::Views {

class RatingPromptBase : public RavenskCore::BaseView<> {
public:
    using AnswerCallback = std::function<void(UserResponse)>;

    /// The animator trigger that starts the closing animation.
    static constexpr std::string_view CloseTrigger = "close";
    /// The clip event the closing animation calls at its end.
    static constexpr std::string_view ClosedEvent = "OnClosed";

    Engine::Handle<Engine::Animator> animator;

    /// The template's authoring check; the base reports a missing animator.
    virtual Engagement::AuthoringIssues Validate() const;
    /// Opens the prompt; `callback` hears the answer once.
    virtual void AskForRating(AnswerCallback callback);
    virtual void OnWantToRate();
    virtual void OnDontWantToRate();
    virtual void OnDontAskMeAgain();
    /// The end of the closing animation: hands the stored answer to the callback.
    void OnClosed();

    /// An answer was chosen (the prompt is closing or closed).
    bool Answered() const { return answered_; }
    UserResponse Response() const { return userResponse; }

protected:
    void Awake() override;
    void InitiateOpen() override;
    void InitiateClose() override;
    void InitiateReset() override;
    void AddHandlers() override {}
    void RemoveHandlers() override {}

    /// Stores `response` and starts closing; nothing once an answer was chosen.
    void Answer(UserResponse response);

    AnswerCallback userCallback;
    UserResponse userResponse = UserResponse::WontRate;

private:
    bool answered_ = false;
    bool delivered_ = false;
};

} // namespace QuillmereGames::ArbelModule::Views
