#pragma once
// The interpolated views: a per-frame routine moves an open amount between 0 (hidden) and 1 (shown)
// over `duration` seconds of game time, and the branch applies it (LerpFadeView: the alpha of
// colour elements; LerpScaleView: the scale of the content root) through the leaf's Evaluate. Both
// blockers are on for the whole of each transition, so these views lock input while they animate.
//
// Open: blockers on, content on, OnOpenBegin, then the routine runs from the amount reached so far
// up to 1; at 1 the blockers go off, the content is on and OnOpenEnd is raised. Close: blockers on,
// OnCloseBegin, the routine runs down to 0; then blockers off, content off, OnCloseEnd. A close
// halfway through an opening therefore runs back from where the opening was and takes that
// fraction of `duration`. Each step applies the amount of the step before (the first step shows the
// starting amount), then moves by the frame's game time, so nothing moves while game time stops.
//
// Rules callers rely on:
// - One routine per view: a new open, close or reset stops the one under way.
// - A view whose object is not active in the hierarchy completes inside the call (amount 1 or 0),
//   and a view deactivated during a transition snaps to its end and completes, so the blockers are
//   never left on. A reset that cuts a transition short switches the blockers off too.
// - A duration of zero or less completes at the first step.
// - `useScheduler` false: the routine runs on the view's own routines and steps at the end of each
//   frame. True: it runs on the process-wide routine host (Coroutines::Extensions), steps once per
//   frame after Update, is held in openHandle / closeHandle and is stopped by handle (also when the
//   view is destroyed); it never calls into a view that has gone.
// Main thread only.

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "UI/Framework/BaseView.h"

namespace QuillmereGames::RavenskCore {

namespace Detail {

/// The open amount `t` seconds into a transition of `duration`; a duration that is not above zero
/// (or not finite) ends the transition at once: 1 when opening, 0 when closing.
inline float LerpAmount(double t, float duration, bool opening) {
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        return opening ? 1.0f : 0.0f;
    }
    const double amount = t / duration;
    return std::isfinite(amount) ? static_cast<float>(amount) : (opening ? 1.0f : 0.0f);
}

} // namespace Detail

template <class TModel = void>
class LerpView : public BaseView<TModel> {
public:
    /// Seconds of a full transition from 0 to 1 or back.
    float duration = 0.5f;
    /// Runs the routines on the process-wide routine host instead of the view's own.
    bool useScheduler = false;

    float Duration() const { return duration; }
    /// The open amount last applied.
    float CurrentOpenAmount() const { return currentOpenAmount; }

    /// Shapes the open amount into what the branch applies.
    virtual float Evaluate(float lerp) = 0;

protected:
    /// Applies the open amount `lerp` and records it in currentOpenAmount.
    virtual void SetOpen(float lerp) = 0;
    virtual void SetClose(float lerp) { SetOpen(1.0f - lerp); }

    void InitiateOpen() override {
        this->InputLock(true);
        this->BgLock(true);
        this->ContentEnabled(true);
        this->OnOpenBegin.Raise();
        Begin(true);
    }

    void InitiateClose() override {
        this->InputLock(true);
        this->BgLock(true);
        this->OnCloseBegin.Raise();
        Begin(false);
    }

    void InitiateReset() override {
        const bool interrupted = StopTransitions();
        SetOpen(0.0f);
        if (interrupted) {
            this->InputLock(false);
            this->BgLock(false);
        }
    }

    void OnDisable() override {
        if (transition_ == Transition::None) {
            return;
        }
        const Engine::Object* object = this->GetObject();
        const bool going = this->IsPendingDestroy() || object == nullptr || object->IsPendingDestroy();
        if (!going && object->ActiveInHierarchy()) {
            return; // only the component was switched off: its routine runs on
        }
        const bool opening = transition_ == Transition::Opening;
        StopTransitions();
        if (!going) {
            Settle(opening, true);
        }
    }

    void OnDestroy() override { StopTransitions(); }

    float currentOpenAmount = 0.0f;
    /// The routines under way, when they run on the scheduler (or on the view's own routines).
    Engine::RoutineHandle openHandle;
    Engine::RoutineHandle closeHandle;

private:
    enum class Transition { None, Opening, Closing };

    bool InState(bool opening) const { return opening ? this->IsOpening() : this->IsClosing(); }

    void Begin(bool opening) {
        StopTransitions();
        // A listener of the begin event may have given the opposite command already.
        if (!InState(opening)) {
            return;
        }
        const Engine::Object* object = this->GetObject();
        if (object == nullptr || !object->ActiveInHierarchy() || object->IsPendingDestroy() ||
            this->IsPendingDestroy()) {
            Settle(opening, false);
            return;
        }
        transition_ = opening ? Transition::Opening : Transition::Closing;
        const bool scheduler = useScheduler;
        Engine::RoutineHandle& handle = opening ? openHandle : closeHandle;
        (opening ? openOnScheduler_ : closeOnScheduler_) = scheduler;
        handle = scheduler ? Coroutines::Extensions::Start(Run(opening, true)) : this->StartRoutine(Run(opening, false));
        if (!handle.IsRunning() && transition_ != Transition::None && InState(opening)) {
            // No routine could start (the routine host is gone): the view must not stay locked.
            transition_ = Transition::None;
            Settle(opening, false);
        }
    }

    Engine::Routine Run(bool opening, bool scheduler) {
        const Engine::Lifetime owner = this->GetLifetime();
        float lerp = currentOpenAmount;
        double t = static_cast<double>(currentOpenAmount) * duration;
        for (;;) {
            if (scheduler) {
                co_await Engine::NextFrame{};
            } else {
                co_await Engine::EndOfFrame{};
            }
            if (!owner.IsAlive()) {
                co_return;
            }
            SetOpen(lerp);
            const double delta = Engine::Time::DeltaTime();
            t += opening ? delta : -delta;
            lerp = Detail::LerpAmount(t, duration, opening);
            if (!InState(opening)) {
                co_return;
            }
            if (opening ? lerp >= 1.0f : !(lerp > 0.0f)) {
                break;
            }
        }
        transition_ = Transition::None;
        Settle(opening, false);
    }

    /// The end of a transition: blockers off, content as the end look has it, amount 1 or 0, then
    /// the completion. After a deactivation the view's own object is not switched back on.
    void Settle(bool opening, bool afterDeactivation) {
        this->InputLock(false);
        this->BgLock(false);
        const bool contentIsOwnObject = this->ContentRoot.Get() == this->GetObject();
        if (!(afterDeactivation && opening && contentIsOwnObject)) {
            this->ContentEnabled(opening);
        }
        SetOpen(opening ? 1.0f : 0.0f);
        if (opening) {
            this->OnOpenComplete();
        } else {
            this->OnCloseComplete();
        }
    }

    /// Stops both routines; true when a transition was under way.
    bool StopTransitions() {
        const bool wasRunning = transition_ != Transition::None;
        transition_ = Transition::None;
        Stop(openHandle, openOnScheduler_);
        Stop(closeHandle, closeOnScheduler_);
        return wasRunning;
    }

    void Stop(Engine::RoutineHandle& handle, bool onScheduler) {
        if (handle.IsRunning()) {
            if (onScheduler) {
                Coroutines::Extensions::Stop(handle);
            } else {
                this->StopRoutine(handle);
            }
        }
        handle = {};
    }

    Transition transition_ = Transition::None;
    bool openOnScheduler_ = false;
    bool closeOnScheduler_ = false;
};

} // namespace QuillmereGames::RavenskCore
