#pragma once
// A keyed curve: keys of (time, value, in tangent, out tangent), evaluated between neighbouring keys
// as a cubic Hermite spline. Before the first and after the last key the wrap modes decide (clamp by
// default). A key with an infinite tangent holds its value up to the next key (a step). Value type;
// any thread, no shared state.

#include <cstddef>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Two keys with flat tangents: 3s^2 - 2s^3 between them (the default curve of the editor).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    /// The curve's value at `time`; 0 for a curve without keys. Non-finite times count as 0.
    float Evaluate(float time) const;

    /// Inserts `key` in time order; returns its index, or -1 when a key at that time exists already
    /// or the key is not finite in time or value.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    /// Replaces the key at `index` (its time may change; the keys stay ordered). Returns the new
    /// index, or -1 when the index is out of range or the time collides with another key.
    int MoveKey(std::size_t index, const Keyframe& key);
    void RemoveKey(std::size_t index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    std::size_t Length() const { return keys_.size(); }

    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    bool operator==(const AnimationCurve&) const = default;

private:
    float EvaluateInside(float time) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> keys_;
};

/// JSON form: {"keys": [[time, value, inTangent, outTangent], ...], "preWrapMode": "Clamp", ...};
/// a key may also be an object with the four named members. Bad keys are skipped.
void from_json(const nlohmann::json& json, AnimationCurve& curve);
void to_json(nlohmann::json& json, const AnimationCurve& curve);

} // namespace Engine
