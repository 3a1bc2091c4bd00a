/*
 * Stores a clip's events and curves and works out which events a playback step passes. AddEvent
 * keeps the list sorted, and VisitEvents relies on that to report events in time order.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// At most this many loops of a clip have their events fired in one step; a longer step skips the
// events of the loops before.
constexpr int kMaxEventLoopsPerStep = 16;
} // namespace

// A negative, zero or non-finite length becomes 0, and VisitEvents then treats the clip as
// non-looping.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    event.time = std::isfinite(event.time) ? std::clamp(event.time, 0.0f, length_) : 0.0f;
    // upper_bound places a new event after those with the same time, so ties fire in the order
    // they were added.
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

namespace Engine {

bool AnimationClip::VisitEvents(float from, float to, bool includeFrom,
                                const std::function<bool(const AnimationEvent&)>& visit) const {
    if (events_.empty()) {
        return true;
    }
    // The start is excluded and the end included, so an event on the boundary of two consecutive
    // steps fires once.
    auto due = [&](float at) { return (from < at && at <= to) || (includeFrom && at == from); };
    if (!loop_ || !(length_ > 0.0f)) {
        for (std::size_t i = 0; i < events_.size(); ++i) {
            if (due(events_[i].time) && !visit(events_[i])) {
                return false;
            }
        }
        return true;
    }
    // Loop numbers covered by the step. With length 2, a step from 1.5 to 4.5 covers loops 0 to 2;
    // an event at 1 falls at 1, 3 and 5, and only 3 is due.
    const double first = std::floor(static_cast<double>(from) / length_);
    const double last = std::floor(static_cast<double>(to) / length_);
    // If last is 100, start is at least 85, which leaves 16 loops.
    const double start = std::max(first, last - kMaxEventLoopsPerStep + 1);
    for (double k = start; k <= last; k += 1.0) {
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const float at = static_cast<float>(k * length_ + events_[i].time);
            if (due(at) && !visit(events_[i])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace Engine
