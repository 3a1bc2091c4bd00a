#pragma once
// The common steps of OpenBehaviour and CloseBehaviour, animator-state behaviours placed on a
// view's open and close states. On entering the state the behaviour finds the view it serves (the
// first IAnimatedView on the animator's object or one of its parents, found once and kept) and
// tells it the animation started; once the state's first pass has ended, or when the state is left
// before that, it tells it the animation ended. Each entry into the state therefore gives exactly
// one start and one end, also for a looping state. Without a view nothing is told. Main thread only.

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "UI/Framework/IAnimatedView.h"

namespace QuillmereGames::RavenskCore::Detail {

class AnimatedViewBehaviour : public Engine::StateMachineBehaviour {
public:
    /// The view served (an IAnimatedView component); empty until found, or once it has gone.
    Engine::Handle<Engine::Component> attachedView;
    bool isComplete = false;

    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;

protected:
    virtual void Started(IAnimatedView& view) = 0;
    virtual void Ended(IAnimatedView& view) = 0;

private:
    IAnimatedView* View() const;
    void Complete();
};

} // namespace QuillmereGames::RavenskCore::Detail
