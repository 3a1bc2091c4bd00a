#pragma once
// The value side of a tween: reads the start value when the tween starts and writes the value for
// an eased progress. Internal to the tween engine; Tweens.h builds them.

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/glm.hpp>

#include "Engine/Math/Color.h"

namespace Engine::Detail {

class ITweenValue {
public:
    virtual ~ITweenValue() = default;
    /// Reads the start value (unless it was fixed); a relative tween's end becomes start + end.
    virtual void Capture(bool relative) = 0;
    /// Writes the value at eased progress `eased` (0 start, 1 end; overshoot allowed).
    virtual void Apply(double eased) = 0;
    /// For From(): the current value becomes the end, the given end the start, written at once.
    virtual void SwapToFrom() = 0;
};

template <class T>
T LerpValue(const T& from, const T& to, double t) {
    if constexpr (std::is_same_v<T, float>) {
        return static_cast<float>(from + (static_cast<double>(to) - from) * t);
    } else if constexpr (std::is_same_v<T, int>) {
        const double value = std::nearbyint(from + (static_cast<double>(to) - from) * t);
        return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    } else if constexpr (std::is_same_v<T, Color>) {
        return Color::LerpUnclamped(from, to, static_cast<float>(t));
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        // Along the shorter arc; eases that overshoot carry on past the end the same way.
        return glm::normalize(glm::slerp(from, to, static_cast<float>(t)));
    } else {
        return from + (to - from) * static_cast<float>(t);
    }
}

template <class T>
T AddValue(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Color>) {
        return Color(a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return b * a; // a relative rotation turns on from the start
    } else {
        return a + b;
    }
}

template <class T>
class TweenValue final : public ITweenValue {
public:
    TweenValue(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    /// A fixed start: the getter is never read.
    TweenValue(T start, std::function<void(T)> setter, T end)
        : setter_(std::move(setter)), start_(start), end_(end), startFixed_(true) {}

    void Capture(bool relative) override {
        if (!startFixed_ && getter_) {
            start_ = getter_();
        }
        startFixed_ = true;
        if (relative && !relativeApplied_) {
            end_ = AddValue(start_, end_);
            relativeApplied_ = true;
        }
    }
    void Apply(double eased) override {
        if (setter_) {
            setter_(LerpValue(start_, end_, eased));
        }
    }
    void SwapToFrom() override {
        const T current = getter_ ? getter_() : start_;
        start_ = end_;
        end_ = current;
        startFixed_ = true;
        relativeApplied_ = true;
        if (setter_) {
            setter_(start_);
        }
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_{};
    bool startFixed_ = false;
    bool relativeApplied_ = false;
};

/// Moves only the alpha of a colour; red, green and blue are read again at every write, so other
/// changes to them while the fade runs are kept.
class AlphaTweenValue final : public ITweenValue {
public:
    AlphaTweenValue(std::function<Color()> getter, std::function<void(Color)> setter, float end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

    void Capture(bool relative) override {
        if (!startFixed_ && getter_) {
            start_ = getter_().a;
        }
        startFixed_ = true;
        if (relative && !relativeApplied_) {
            end_ += start_;
            relativeApplied_ = true;
        }
    }
    void Apply(double eased) override { Write(LerpValue(start_, end_, eased)); }
    void SwapToFrom() override {
        const float current = getter_ ? getter_().a : start_;
        start_ = end_;
        end_ = current;
        startFixed_ = true;
        relativeApplied_ = true;
        Write(start_);
    }

private:
    void Write(float alpha) {
        if (!setter_) {
            return;
        }
        Color color = getter_ ? getter_() : Color::White();
        color.a = alpha;
        setter_(color);
    }

    std::function<Color()> getter_;
    std::function<void(Color)> setter_;
    float start_ = 0.0f;
    float end_ = 0.0f;
    bool startFixed_ = false;
    bool relativeApplied_ = false;
};

} // namespace Engine::Detail
