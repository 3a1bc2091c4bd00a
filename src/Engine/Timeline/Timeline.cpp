#include "Engine/Timeline/Timeline.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Timeline::Timeline(double duration) : duration_(std::isfinite(duration) && duration > 0.0 ? duration : 0.0) {}

Timeline& Timeline::AddSignal(double time, std::string name) {
    const double at = std::isfinite(time) ? std::clamp(time, 0.0, duration_) : 0.0;
    const auto where = std::upper_bound(signals_.begin(), signals_.end(), at,
                                        [](double t, const TimelineSignal& signal) { return t < signal.time; });
    signals_.insert(where, TimelineSignal{at, std::move(name)});
    return *this;
}

} // namespace Engine
