#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, length_) : 0.0f;
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float time, const AnimationEvent& e) { return time < e.time; });
    events_.insert(at, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddCurve(AnimationCurve curve, std::function<void(Animator&, float)> apply) {
    curves_.push_back(CurveBinding{std::move(curve), std::move(apply)});
    return *this;
}

} // namespace Engine
