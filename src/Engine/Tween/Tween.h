#pragma once
// Handles of running tweens and sequences. A tween moves one value from where it is when the tween
// starts (after its delay) to an end value over a duration, through an ease; a sequence places
// tweens, intervals and callbacks on one timeline and plays them as one. Both are created through
// Tweens (Tweens.h), start playing on the next tween phase of the frame loop and, unless told
// otherwise, are killed when they complete. A handle is a weak reference: once its tween is killed
// (or has completed and been killed) every call on it does nothing and IsActive() reads false, so a
// handle may be kept and used long after its tween is gone. Main thread only.
//
// Defaults: ease OutQuad, one loop, no delay, game time, killed on completion.

#include <cstdint>
#include <functional>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Tween/Ease.h"

namespace Engine {

enum class LoopType {
    /// Each loop starts again from the start value.
    Restart,
    /// Every second loop plays backwards.
    Yoyo,
};

class Tween;
class Sequence;

namespace Detail {

struct TweenId {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// The operations behind the handles (TweenEngine.cpp).
struct TweenOps {
    static bool IsActive(TweenId id);
    static bool IsPlaying(TweenId id);
    static bool IsComplete(TweenId id);
    static bool IsSequence(TweenId id);
    static void SetEase(TweenId id, Ease ease, const EaseShape& shape);
    static void SetEase(TweenId id, std::function<double(double)> ease);
    static void SetDelay(TweenId id, double seconds);
    static void SetLoops(TweenId id, int loops, LoopType type);
    static void SetRealTime(TweenId id, bool realTime);
    static void SetAutoKill(TweenId id, bool autoKill);
    static void SetTarget(TweenId id, const void* target);
    static void SetLink(TweenId id, Lifetime owner);
    static void SetRelative(TweenId id, bool relative);
    static void From(TweenId id);
    static void OnStart(TweenId id, std::function<void()> callback);
    static void OnUpdate(TweenId id, std::function<void()> callback);
    static void OnStepComplete(TweenId id, std::function<void()> callback);
    static void OnComplete(TweenId id, std::function<void()> callback);
    static void OnKill(TweenId id, std::function<void()> callback);
    static void Kill(TweenId id, bool complete);
    static void Complete(TweenId id, bool withCallbacks);
    static void Pause(TweenId id);
    static void Play(TweenId id);
    static void Restart(TweenId id);
    static void Goto(TweenId id, double position, bool andPlay);
    static double Elapsed(TweenId id, bool includeLoops);
    static double Duration(TweenId id, bool includeLoops);
    static int CompletedLoops(TweenId id);
    static int Loops(TweenId id);
    static double Delay(TweenId id);

    static void Append(TweenId sequence, TweenId tween);
    static void Join(TweenId sequence, TweenId tween);
    static void Insert(TweenId sequence, double at, TweenId tween);
    static void Prepend(TweenId sequence, TweenId tween);
    static void AppendInterval(TweenId sequence, double seconds);
    static void PrependInterval(TweenId sequence, double seconds);
    static void AppendCallback(TweenId sequence, std::function<void()> callback);
    static void InsertCallback(TweenId sequence, double at, std::function<void()> callback);
};

/// Fluent controls shared by tweens and sequences; each setter returns the handle it was called on.
template <class Self>
class TweenControls {
public:
    /// False once the tween was killed (also by completing, with auto-kill on) or for an empty handle.
    bool IsActive() const { return TweenOps::IsActive(id_); }
    /// Active, not paused and not complete.
    bool IsPlaying() const { return TweenOps::IsPlaying(id_); }
    bool IsComplete() const { return TweenOps::IsComplete(id_); }

    Self& SetEase(Ease ease) {
        return Apply([&] { TweenOps::SetEase(id_, ease, EaseShape{}); });
    }
    /// `overshootOrAmplitude` is the Back family's overshoot or the Elastic family's amplitude;
    /// `period` shapes Elastic curves (0: the curve's usual period).
    Self& SetEase(Ease ease, double overshootOrAmplitude, double period = 0.0) {
        EaseShape shape;
        if (IsElasticFamily(ease)) {
            shape.amplitude = overshootOrAmplitude;
        } else {
            shape.overshoot = overshootOrAmplitude;
        }
        shape.period = period;
        return Apply([&] { TweenOps::SetEase(id_, ease, shape); });
    }
    /// Eases through a keyed curve evaluated at the normalized time.
    Self& SetEase(AnimationCurve curve) {
        return Apply([&] {
            TweenOps::SetEase(id_, [c = std::move(curve)](double t) { return c.Evaluate(static_cast<float>(t)); });
        });
    }
    Self& SetEase(std::function<double(double)> ease) {
        return Apply([&] { TweenOps::SetEase(id_, std::move(ease)); });
    }
    /// Seconds before the tween starts (the start value is read when they are over). Inside a
    /// sequence the delay moves the tween's place on the timeline.
    Self& SetDelay(double seconds) {
        return Apply([&] { TweenOps::SetDelay(id_, seconds); });
    }
    /// `loops` plays: -1 for endless, 0 or 1 for one play.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Apply([&] { TweenOps::SetLoops(id_, loops, type); });
    }
    /// Real time runs on while the game's time scale is 0; game time (the default) stops.
    Self& SetRealTime(bool realTime = true) {
        return Apply([&] { TweenOps::SetRealTime(id_, realTime); });
    }
    Self& SetTimeKind(TimeKind kind) { return SetRealTime(kind == TimeKind::Real); }
    /// With auto-kill off a completed tween stays (it can be restarted) until killed.
    Self& SetAutoKill(bool autoKill) {
        return Apply([&] { TweenOps::SetAutoKill(id_, autoKill); });
    }
    /// The object the tween animates, for Tweens::Kill(target) and Tweens::IsTweening(target).
    Self& SetTarget(const void* target) {
        return Apply([&] { TweenOps::SetTarget(id_, target); });
    }
    /// Binds the tween to an owner: once the owner's lifetime ends the tween is dropped without
    /// calling any of its callbacks or setters again.
    Self& SetLink(Lifetime owner) {
        return Apply([&] { TweenOps::SetLink(id_, owner); });
    }
    /// The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Apply([&] { TweenOps::SetRelative(id_, relative); });
    }
    /// Plays from the given end value back to the current value; the target jumps to the given
    /// value at once.
    Self& From() {
        return Apply([&] { TweenOps::From(id_); });
    }

    /// When the tween starts playing after its delay (once).
    Self& OnStart(std::function<void()> callback) {
        return Apply([&] { TweenOps::OnStart(id_, std::move(callback)); });
    }
    /// After every step in which the tween moved.
    Self& OnUpdate(std::function<void()> callback) {
        return Apply([&] { TweenOps::OnUpdate(id_, std::move(callback)); });
    }
    /// At the end of every loop.
    Self& OnStepComplete(std::function<void()> callback) {
        return Apply([&] { TweenOps::OnStepComplete(id_, std::move(callback)); });
    }
    /// When the last loop ends (never for endless loops); not when killed.
    Self& OnComplete(std::function<void()> callback) {
        return Apply([&] { TweenOps::OnComplete(id_, std::move(callback)); });
    }
    /// When the tween is killed, by Kill or by auto-kill after completing; not when its owner goes.
    Self& OnKill(std::function<void()> callback) {
        return Apply([&] { TweenOps::OnKill(id_, std::move(callback)); });
    }

    /// Stops the tween where it is; with `complete` it first jumps to its end (OnComplete runs).
    void Kill(bool complete = false) { TweenOps::Kill(id_, complete); }
    /// Jumps to the end and runs OnComplete (then auto-kill). Without `withCallbacks` nothing placed
    /// on a sequence's timeline is called on the way (inner tweens still land on their end values).
    /// Endless loops cannot complete: the call is ignored.
    void Complete(bool withCallbacks = false) { TweenOps::Complete(id_, withCallbacks); }
    void Pause() { TweenOps::Pause(id_); }
    void Play() { TweenOps::Play(id_); }
    /// Back to the start (delay included) and playing.
    void Restart() { TweenOps::Restart(id_); }
    /// Jumps to `position` seconds (loops included, delay excluded), calling what lies on the way.
    void Goto(double position, bool andPlay = false) { TweenOps::Goto(id_, position, andPlay); }

    /// Seconds played, delay excluded; with `includeLoops` false, within the current loop.
    double Elapsed(bool includeLoops = true) const { return TweenOps::Elapsed(id_, includeLoops); }
    /// One loop's length, or every loop's (infinity for endless loops).
    double Duration(bool includeLoops = true) const { return TweenOps::Duration(id_, includeLoops); }
    int CompletedLoops() const { return TweenOps::CompletedLoops(id_); }
    int Loops() const { return TweenOps::Loops(id_); }
    double Delay() const { return TweenOps::Delay(id_); }

    bool operator==(const TweenControls& other) const { return id_ == other.id_; }
    explicit operator bool() const { return IsActive(); }

    TweenId Id() const { return id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(TweenId id) : id_(id) {}

    template <class F>
    Self& Apply(F&& f) {
        f();
        return static_cast<Self&>(*this);
    }

    TweenId id_;
};

} // namespace Detail

class Tween : public Detail::TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(Detail::TweenId id) : TweenControls(id) {}
    Tween(const Sequence& sequence);
};

/// A timeline of tweens, intervals and callbacks. A tween placed on a sequence belongs to it: it no
/// longer plays by itself and its handle only reads. Tweens that already run, belong to another
/// sequence or are killed are refused (with a warning). Place everything before the sequence starts.
class Sequence : public Detail::TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(Detail::TweenId id) : TweenControls(id) {}

    /// At the end of the timeline.
    Sequence& Append(const Tween& tween) {
        return Apply([&] { Detail::TweenOps::Append(id_, tween.Id()); });
    }
    /// At the start of the last tween appended, joined or inserted (the timeline's start if none).
    Sequence& Join(const Tween& tween) {
        return Apply([&] { Detail::TweenOps::Join(id_, tween.Id()); });
    }
    /// At `at` seconds from the start; the timeline grows when the tween ends beyond it.
    Sequence& Insert(double at, const Tween& tween) {
        return Apply([&] { Detail::TweenOps::Insert(id_, at, tween.Id()); });
    }
    /// At the start, moving everything already placed later by the tween's length.
    Sequence& Prepend(const Tween& tween) {
        return Apply([&] { Detail::TweenOps::Prepend(id_, tween.Id()); });
    }
    Sequence& AppendInterval(double seconds) {
        return Apply([&] { Detail::TweenOps::AppendInterval(id_, seconds); });
    }
    Sequence& PrependInterval(double seconds) {
        return Apply([&] { Detail::TweenOps::PrependInterval(id_, seconds); });
    }
    /// Called when the timeline reaches its end as it is now.
    Sequence& AppendCallback(std::function<void()> callback) {
        return Apply([&] { Detail::TweenOps::AppendCallback(id_, std::move(callback)); });
    }
    /// Called when the timeline passes `at` seconds (in either direction in a yoyo loop).
    Sequence& InsertCallback(double at, std::function<void()> callback) {
        return Apply([&] { Detail::TweenOps::InsertCallback(id_, at, std::move(callback)); });
    }
};

inline Tween::Tween(const Sequence& sequence) : TweenControls(sequence.Id()) {}

} // namespace Engine
