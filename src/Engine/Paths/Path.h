#pragma once
// A path through world points, walked along straight segments: its length, and the point and the
// direction of travel at a distance from its start (distances are clamped into [0, length]).
// Repeated points add nothing. Value type.

#include <vector>

#include <glm/ext/vector_float3.hpp>

namespace Engine {

class Path {
public:
    Path() = default;
    /// Non-finite points are dropped.
    explicit Path(std::vector<glm::vec3> points);

    const std::vector<glm::vec3>& Points() const { return points_; }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    /// The first point for a path of one point; the origin for an empty one.
    glm::vec3 PointAtDistance(float distance) const;
    /// The unit direction of the segment at `distance` (at a corner, the segment that starts
    /// there; at the end, the last one); forward (0, 0, 1) for a path without length.
    glm::vec3 DirectionAtDistance(float distance) const;

private:
    /// The segment (index of its start point) that holds `distance`, and the distance clamped.
    std::size_t SegmentAt(float& distance) const;

    std::vector<glm::vec3> points_;
    std::vector<float> cumulative_; // distance from the start at each point
};

} // namespace Engine
