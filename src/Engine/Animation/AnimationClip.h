#pragma once
// An animation clip as the animator plays it: a name, a length in seconds, whether it loops, events
// at times along it that call named callbacks, and keyed curves that drive values of the animated
// object. No skeletal animation. Clips are shared (an animator controller holds them by pointer);
// main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationCurve.h"

namespace Engine {

class Animator;

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip {
public:
    /// `curve` sampled at the clip time, handed to `apply` with the animator that plays the clip.
    struct CurveBinding {
        AnimationCurve curve;
        std::function<void(Animator&, float)> apply;
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop);
    static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop = false) {
        return std::make_shared<AnimationClip>(std::move(name), length, loop);
    }

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool IsLooping() const { return loop_; }

    /// Events are kept in time order; times are clamped into [0, length].
    AnimationClip& AddEvent(AnimationEvent event);
    AnimationClip& AddEvent(float time, std::string functionName) {
        AnimationEvent event;
        event.time = time;
        event.functionName = std::move(functionName);
        return AddEvent(std::move(event));
    }
    AnimationClip& AddCurve(AnimationCurve curve, std::function<void(Animator&, float)> apply);

    const std::vector<AnimationEvent>& Events() const { return events_; }
    /// Calls `visit` for every event whose time lies in (from, to] of the playing time (and at
    /// `from` too when `includeFrom`); a looping clip's events come once per loop, for at most the
    /// last 16 loops of the step. Stops early, returning false, when `visit` returns false.
    bool VisitEvents(float from, float to, bool includeFrom,
                     const std::function<bool(const AnimationEvent&)>& visit) const;
    const std::vector<CurveBinding>& Curves() const { return curves_; }

private:
    std::string name_;
    float length_ = 0.0f;
    bool loop_ = false;
    std::vector<AnimationEvent> events_;
    std::vector<CurveBinding> curves_;
};

} // namespace Engine
