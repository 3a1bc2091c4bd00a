/*
 * Turns values set in code and finger positions into one clamped value. Presses and drags go
 * through SetFromPointer, which maps the position to a fraction and hands it to
 * SetNormalizedValue; that and the other setters end in Set, the one place that writes the value
 * and decides whether to announce it.
 */
#include "Engine/UI/Slider.h"

#include <algorithm>
#include <cmath>

#include "Engine/UI/RectTransform.h"

namespace Engine {

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value) || value == minValue_) {
        return;
    }
    minValue_ = value;
    // Runs the old value through the new range: with a value of 0.2, a minimum of 0.5 moves it to
    // 0.5 and raises the event.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value) || value == maxValue_) {
        return;
    }
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    const float span = maxValue_ - minValue_;
    // Equal ends would divide by zero below. Reversed ends still work: from 10 to 0, a value of 4
    // gives -6 / -10 = 0.6.
    if (!(std::abs(span) > 0.0f)) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) {
    if (!std::isfinite(fraction)) {
        return;
    }
    Set(minValue_ + (maxValue_ - minValue_) * std::clamp(fraction, 0.0f, 1.0f), true);
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        return;
    }
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    float clamped = std::clamp(value, low, high);
    if (wholeNumbers_) {
        // Rounding can leave the range: with a maximum of 2.5, the value 2.5 rounds to 3 and is
        // brought back to 2.
        clamped = std::clamp(std::round(clamped), std::ceil(low), std::floor(high));
    }
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    if (notify) {
        onValueChanged.Raise(value_);
    }
}

void Slider::SetFromPointer(glm::vec2 screenPosition) {
    const RectTransform* rect = RectTransform::Of(GetObject());
    if (rect == nullptr) {
        return;
    }
    glm::vec2 local;
    if (!rect->LocalToWorld().Inverse(screenPosition, local)) {
        return;
    }
    const Rect area = rect->GetRect();
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const float length = horizontal ? area.size.x : area.size.y;
    if (!(length > 0.0f)) {
        return;
    }
    float fraction = horizontal ? (local.x - area.min.x) / length : (local.y - area.min.y) / length;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) {
        // The fraction was measured from the left or bottom edge; the reversed directions count
        // from the other end, so 0.25 becomes 0.75.
        fraction = 1.0f - fraction;
    }
    SetNormalizedValue(fraction);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (AcceptsInput()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // A slider follows the finger from the first pixel.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (AcceptsInput()) {
        SetFromPointer(data.position);
    }
}

} // namespace Engine
