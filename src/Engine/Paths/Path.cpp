/*
 * Stores a running distance beside each kept point, so a lookup by distance is a binary search and
 * then work within one segment. The two arrays grow together and share their indices.
 * PointAtDistance and DirectionAtDistance rule out a path without length before they call
 * SegmentAt, which needs a segment longer than zero.
 */
#include "Engine/Paths/Path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace Engine {

Path::Path(std::vector<glm::vec3> points) {
    for (const glm::vec3& point : points) {
        if (std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)) {
            // Pushed before the point itself, because points_.back() must still be the previous
            // one here.
            cumulative_.push_back(points_.empty() ? 0.0f : cumulative_.back() + glm::distance(points_.back(), point));
            points_.push_back(point);
        }
    }
}

std::size_t Path::SegmentAt(float& distance) const {
    distance = std::isfinite(distance) ? std::clamp(distance, 0.0f, Length()) : 0.0f;
    // The last point at or before the distance starts a segment with length, except at the very
    // end, where the last segment with length is taken.
    auto segment = static_cast<std::size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), distance) -
                                            cumulative_.begin()) -
                   1;
    // With distances 0, 3, 3, 7, a distance of 3 gives index 2, past the repeated point; 7 gives
    // index 3, where no segment starts, and steps back to 2. An empty segment would make the
    // callers divide by zero.
    while (segment > 0 && (segment + 1 >= points_.size() || !(cumulative_[segment + 1] > cumulative_[segment]))) {
        --segment;
    }
    return segment;
}

glm::vec3 Path::PointAtDistance(float distance) const {
    if (points_.empty()) {
        return glm::vec3(0.0f);
    }
    if (!(Length() > 0.0f)) {
        return points_.front();
    }
    const std::size_t segment = SegmentAt(distance);
    const float span = cumulative_[segment + 1] - cumulative_[segment];
    const float t = std::clamp((distance - cumulative_[segment]) / span, 0.0f, 1.0f);
    return points_[segment] + (points_[segment + 1] - points_[segment]) * t;
}

glm::vec3 Path::DirectionAtDistance(float distance) const {
    if (!(Length() > 0.0f)) {
        return glm::vec3(0.0f, 0.0f, 1.0f);
    }
    const std::size_t segment = SegmentAt(distance);
    return glm::normalize(points_[segment + 1] - points_[segment]);
}

} // namespace Engine
