#pragma once
// A slider: a value between a minimum and a maximum (whole numbers when asked), set by code or by
// pressing and dragging along its rectangle. Every change of the value raises onValueChanged with
// the new value, except SetValueWithoutNotify. Main thread only.

#include "Engine/Core/Event.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class Slider final : public Selectable,
                     public IPointerDownHandler,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    /// The value is clamped into the new range (and announced when that changes it).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float Value() const { return value_; }
    /// Clamped to the range (rounded for whole numbers; NaN is refused); announced when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void SetFromPointer(glm::vec2 screenPosition);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
};

} // namespace Engine
