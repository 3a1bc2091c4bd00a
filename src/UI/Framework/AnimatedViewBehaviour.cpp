/*
 * Reports one start and one end to a view for each entry into an animator state. OnStateEnter
 * finds the view and clears isComplete; after that, whichever of OnStateUpdate and OnStateExit
 * comes first with the animation ended or cut short goes through Complete, and the flag silences
 * the other.
 */
#include "UI/Framework/AnimatedViewBehaviour.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"

namespace QuillmereGames::RavenskCore::Detail {

namespace {

/// The first IAnimatedView from `start` up through its parents (objects being destroyed are passed).
Engine::Component* FindView(const Engine::Object* start) {
    for (const Engine::Object* at = start; at != nullptr; at = at->Parent()) {
        if (at->IsPendingDestroy()) {
            continue;
        }
        if (auto* view = at->GetComponent<IAnimatedView>()) {
            // A cast across the hierarchy: the interface is not itself a Component, and the handle
            // needs one to follow the view's lifetime.
            return dynamic_cast<Engine::Component*>(view);
        }
    }
    return nullptr;
}

} // namespace

IAnimatedView* AnimatedViewBehaviour::View() const {
    if (!attachedView.GetLifetime().IsAlive()) {
        return nullptr;
    }
    return dynamic_cast<IAnimatedView*>(attachedView.Get());
}

void AnimatedViewBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
    if (View() == nullptr) {
        attachedView = FindView(animator.GetObject());
    }
    IAnimatedView* view = View();
    if (view == nullptr) {
        // Marked complete so that update and exit stay silent for an entry that announced no
        // start.
        isComplete = true;
        return;
    }
    isComplete = false;
    Started(*view);
}

void AnimatedViewBehaviour::OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state, int) {
    if (!isComplete && state.normalizedTime >= 1.0f) {
        Complete();
    }
}

void AnimatedViewBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    if (!isComplete) {
        Complete();
    }
}

void AnimatedViewBehaviour::Complete() {
    // Set before the view is told, so that a state exit caused by its response cannot report a
    // second end.
    isComplete = true;
    if (IAnimatedView* view = View()) {
        Ended(*view);
    }
}

} // namespace QuillmereGames::RavenskCore::Detail
