#pragma once
// An image widget: a sprite (by id), its colour, how the sprite fills the rectangle and how much of
// it shows (fill amount, kept in [0, 1]). Main thread only.

#include <string>

#include "Engine/UI/Graphic.h"

namespace Engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    float FillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

} // namespace Engine
