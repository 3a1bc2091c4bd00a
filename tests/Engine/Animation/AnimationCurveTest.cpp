/*
 * Checks a keyframe curve in three ways: the value it gives at a time, the order of its keys under
 * edits, and its JSON form. Between two keys the value is a cubic built from the key values and
 * their tangents; outside the keys the wrap modes first map the time back into range. Evaluation
 * relies on keys being sorted with no two at the same time, which is what the editing test
 * protects.
 */
#include "Engine/Animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

// Both tangents are zero, so the cubic reduces to 3x^2 - 2x^3. At 0.75 that is 1.6875 - 0.84375 =
// 0.84375.
AnimationCurve DefaultCurve() {
    return AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
}

AnimationCurve Wrapped(WrapMode pre, WrapMode post) {
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    curve.preWrapMode = pre;
    curve.postWrapMode = post;
    return curve;
}

TEST(AnimationCurveTest, EvaluatesAsCubicHermite) {
    const float inf = std::numeric_limits<float>::infinity();
    const CurveCase cases[] = {
        {"default curve at its middle", DefaultCurve(), 0.5f, 0.5f},
        {"default curve at a quarter (3x^2 - 2x^3)", DefaultCurve(), 0.25f, 0.15625f},
        {"default curve at three quarters", DefaultCurve(), 0.75f, 0.84375f},
        {"before the first key clamps", DefaultCurve(), -3.0f, 0.0f},
        {"after the last key clamps", DefaultCurve(), 7.0f, 1.0f},
        {"linear keys give a line", AnimationCurve::Linear(0, 2, 4, 10), 1.0f, 4.0f},
        // Span 2, tangents 1 and -1: m0 = 2, m1 = -2; at s = 0.5: 0.5*0 + 0.125*2 + 0.5*0 - 0.125*-2.
        {"tangents scale with the span", AnimationCurve({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, -1, 0}}), 1.0f, 0.5f},
        {"an infinite tangent steps", AnimationCurve({Keyframe{0, 3, 0, inf}, Keyframe{1, 8, 0, 0}}), 0.9f, 3.0f},
        {"three keys use the right segment",
         AnimationCurve({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}, Keyframe{2, 5, 0, 0}}), 1.5f, 3.0f},
        {"one key is constant", AnimationCurve({Keyframe{3, 4, 0, 0}}), -100.0f, 4.0f},
        {"no keys give 0", AnimationCurve(), 0.5f, 0.0f},
        {"loop after the end", Wrapped(WrapMode::Clamp, WrapMode::Loop), 2.5f, 0.25f},
        {"ping-pong after the end", Wrapped(WrapMode::Clamp, WrapMode::PingPong), 2.5f, 0.75f},
        {"loop before the start", Wrapped(WrapMode::Loop, WrapMode::Clamp), -0.5f, 0.75f},
        {"a non-finite time counts as 0", DefaultCurve(), std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-6f) << c.name;
    }
}

// AddKey and MoveKey return the index at which the key ends up, or -1 when they refuse.
TEST(AnimationCurveTest, KeysStayOrderedAndUnique) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 6.0f), -1) << "a second key at the same time is refused";
    EXPECT_EQ(curve.AddKey(std::nanf(""), 1.0f), -1);
    ASSERT_EQ(curve.Length(), 3u);
    // The keys are at 0, 0.5 and 1; moving the first to time 2 puts it last, so its index becomes
    // 2 and 0.5 is now in front.
    EXPECT_EQ(curve.MoveKey(0, Keyframe{2.0f, 20.0f, 0, 0}), 2);
    EXPECT_FLOAT_EQ(curve.Keys().front().time, 0.5f);
    EXPECT_EQ(curve.MoveKey(0, Keyframe{1.0f, 1.0f, 0, 0}), -1) << "collides with the key at 1";
    EXPECT_FLOAT_EQ(curve.Keys().front().value, 5.0f) << "a refused move leaves the key as it was";
    curve.RemoveKey(0);
    // An index out of range is ignored, so only the first removal counts and two keys remain.
    curve.RemoveKey(99);
    EXPECT_EQ(curve.Length(), 2u);
}

TEST(AnimationCurveTest, ReadsAndWritesJson) {
    // Keys may be arrays or objects and come in any order. The last two entries are malformed, one
    // by a text time and one by a missing value. The remaining two are sorted and, with zero
    // tangents, form the default curve.
    const auto json = nlohmann::json::parse(R"({
        "keys": [[1, 1, 0, 0], {"time": 0, "value": 0}, ["bad", 1], [0.5]],
        "postWrapMode": "PingPong"})");
    const auto curve = json.get<AnimationCurve>();
    ASSERT_EQ(curve.Length(), 2u) << "malformed keys are skipped";
    EXPECT_EQ(curve.postWrapMode, WrapMode::PingPong);
    EXPECT_EQ(curve.preWrapMode, WrapMode::Clamp);
    EXPECT_NEAR(curve.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_EQ(nlohmann::json(curve).get<AnimationCurve>(), curve);
}

} // namespace
} // namespace Engine
