/*
 * Keeps keys in strictly ascending time order and turns a time into a value. Constructors,
 * factories, MoveKey and the JSON reader all insert through AddKey, which guards that order.
 * Evaluate first brings a time outside the keys back into their range through WrapTime, then
 * EvaluateInside finds the segment by binary search and blends its two ends. Both searches rely on
 * the order, so code that touches keys_ directly must keep it.
 */
#include "Engine/Animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

// Tangents are left unchecked because an infinite one is legal: it marks a step, which
// EvaluateInside handles.
bool Finite(const Keyframe& key) {
    return std::isfinite(key.time) && std::isfinite(key.value);
}

// The match is exact and case-sensitive; any other text gives Clamp.
WrapMode WrapFromName(const std::string& name) {
    if (name == "Loop") {
        return WrapMode::Loop;
    }
    if (name == "PingPong") {
        return WrapMode::PingPong;
    }
    return WrapMode::Clamp;
}

// The names must stay the ones WrapFromName reads, or a saved mode comes back as Clamp.
const char* WrapName(WrapMode mode) {
    switch (mode) {
    case WrapMode::Loop:
        return "Loop";
    case WrapMode::PingPong:
        return "PingPong";
    case WrapMode::Clamp:
        break;
    }
    return "Clamp";
}

} // namespace

// The input may come in any order. Keys that AddKey refuses are dropped silently, so of two keys
// at one time the first wins and the curve can be shorter than the list.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const auto& key : keys) {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // Equal times would divide by zero. The slope then is 0 and AddKey refuses the second key,
    // which leaves a constant valueStart.
    const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
    return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return AnimationCurve({Keyframe{timeStart, value, 0.0f, 0.0f}, Keyframe{timeEnd, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!Finite(key)) {
        return -1;
    }
    // Finds the first key not earlier than the new one, which is both the insertion point and the
    // only place a key of equal time can be. With keys at 1, 2 and 3, time 2.5 gets index 2, while
    // time 2 is refused.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

// The old key is taken out before the new one is added, so a change of value at an unchanged time
// does not collide with itself.
int AnimationCurve::MoveKey(std::size_t index, const Keyframe& key) {
    if (index >= keys_.size() || !Finite(key)) {
        return -1;
    }
    const Keyframe old = keys_[index];
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    const int placed = AddKey(key);
    if (placed < 0) {
        // A refused AddKey leaves the list as it was after the erase, so the old index is still
        // the right place to put the key back.
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(index), old);
    }
    return placed;
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < keys_.size()) {
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Needs at least one key and a finite time outside the key range; Evaluate sees to both.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float span = last - first;
    if (span <= 0.0f) {
        return first;
    }
    const WrapMode mode = time < first ? preWrapMode : postWrapMode;
    if (mode == WrapMode::Clamp) {
        return std::clamp(time, first, last);
    }
    // With keys from 1 to 3 the span is 2. Loop at time 6 gives fmod(5, 2) = 1, so 2. PingPong has
    // a period of two spans, there and back.
    float offset = std::fmod(time - first, mode == WrapMode::Loop ? span : span * 2.0f);
    // fmod keeps the sign of its first argument, so times before the first key need one period
    // added. Loop at time 0 with keys from 1 to 3 gives -1, then 1, so time 2.
    if (offset < 0.0f) {
        offset += mode == WrapMode::Loop ? span : span * 2.0f;
    }
    // The second half of the period runs backwards: with keys from 1 to 3, time 4.5 has offset
    // 3.5, mirrored to 0.5, so 1.5.
    if (mode == WrapMode::PingPong && offset > span) {
        offset = span * 2.0f - offset;
    }
    return first + offset;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (keys_.size() == 1) {
        return keys_.front().value;
    }
    // Must come before the range test: NaN would pass both comparisons as false, and fmod of an
    // infinity is NaN. The substituted 0 is still wrapped when it lies outside the keys.
    if (!std::isfinite(time)) {
        time = 0.0f;
    }
    // Both comparisons are strict, so under Loop the last key's own time still gives the last
    // value and is not folded onto the first key.
    if (time < keys_.front().time || time > keys_.back().time) {
        time = WrapTime(time);
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // First key whose time is above `time`: the segment ends there.
    auto upper =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Keeps upper - 1 valid below.
    if (upper == keys_.begin()) {
        return keys_.front().value;
    }
    // The usual way out for a time exactly on the last key, which is also where Clamp puts later
    // times.
    if (upper == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& a = *(upper - 1);
    const Keyframe& b = *upper;
    const double span = static_cast<double>(b.time) - a.time;
    if (span <= 0.0) {
        return a.value;
    }
    // Either tangent next to the segment can make it a step. The value of a holds until the time
    // of b is reached, since from there upper_bound makes b the start of the next segment.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    // s runs from 0 at a to 1 at b. For flat keys (0, 0) and (2, 10), time 0.5 gives s = 0.25 and
    // a weight of 3 * 0.0625 - 2 * 0.015625 = 0.15625 for b, so 1.5625.
    const double s = (static_cast<double>(time) - a.time) / span;
    const double s2 = s * s;
    const double s3 = s2 * s;
    // Tangents are slopes per unit of time; the Hermite form needs them per unit of s, hence the
    // factor span.
    const double m0 = a.outTangent * span;
    const double m1 = b.inTangent * span;
    const double value = (2.0 * s3 - 3.0 * s2 + 1.0) * a.value + (s3 - 2.0 * s2 + s) * m0 +
                         (-2.0 * s3 + 3.0 * s2) * b.value + (s3 - s2) * m1;
    return static_cast<float>(value);
}

void from_json(const nlohmann::json& json, AnimationCurve& curve) {
    // Resetting first means no old key or wrap mode survives, whatever the input holds.
    curve = AnimationCurve();
    if (!json.is_object()) {
        return;
    }
    if (auto keys = json.find("keys"); keys != json.end() && keys->is_array()) {
        for (const auto& entry : *keys) {
            Keyframe key;
            // The short forms are allowed: [1, 5] has flat tangents and [1, 5, 2] sets only the in
            // tangent. One non-number drops the whole entry.
            if (entry.is_array() && entry.size() >= 2 && entry.size() <= 4) {
                bool numbers = std::all_of(entry.begin(), entry.end(), [](const auto& v) { return v.is_number(); });
                if (!numbers) {
                    continue;
                }
                key.time = entry[0].get<float>();
                key.value = entry[1].get<float>();
                key.inTangent = entry.size() > 2 ? entry[2].get<float>() : 0.0f;
                key.outTangent = entry.size() > 3 ? entry[3].get<float>() : 0.0f;
            } else if (entry.is_object()) {
                // Writes only when it finds a number, so a missing or mistyped tangent keeps the
                // Keyframe default of 0, while time and value are required.
                auto number = [&entry](const char* name, float& out) {
                    auto it = entry.find(name);
                    if (it != entry.end() && it->is_number()) {
                        out = it->get<float>();
                        return true;
                    }
                    return false;
                };
                if (!number("time", key.time) || !number("value", key.value)) {
                    continue;
                }
                number("inTangent", key.inTangent);
                number("outTangent", key.outTangent);
            } else {
                continue;
            }
            // The result is ignored: of entries with the same time the first stays.
            curve.AddKey(key);
        }
    }
    if (auto pre = json.find("preWrapMode"); pre != json.end() && pre->is_string()) {
        curve.preWrapMode = WrapFromName(pre->get<std::string>());
    }
    if (auto post = json.find("postWrapMode"); post != json.end() && post->is_string()) {
        curve.postWrapMode = WrapFromName(post->get<std::string>());
    }
}

void to_json(nlohmann::json& json, const AnimationCurve& curve) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& key : curve.Keys()) {
        // Four numbers in braces build a JSON array, in the order from_json reads by position.
        keys.push_back({key.time, key.value, key.inTangent, key.outTangent});
    }
    json = {{"keys", std::move(keys)},
            {"preWrapMode", WrapName(curve.preWrapMode)},
            {"postWrapMode", WrapName(curve.postWrapMode)}};
}

} // namespace Engine
