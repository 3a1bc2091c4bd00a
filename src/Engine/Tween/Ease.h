#pragma once
// Easing curves for tweens: the classic Penner family over a normalized time in [0, 1]. Every curve
// gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between. Pure functions, any thread.

#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Every value of Ease, in declaration order (for tables and tools).
inline constexpr Ease AllEases[] = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

/// Shape parameters of the curves that take one. `overshoot` is the Back family's s; `amplitude` and
/// `period` shape the Elastic family (a period of 0 means the curve's usual 0.3, or 0.45 for
/// InOutElastic; an amplitude below 1 counts as 1).
struct EaseShape {
    static constexpr double DefaultOvershoot = 1.70158;
    double overshoot = DefaultOvershoot;
    double amplitude = 1.0;
    double period = 0.0;
};

/// The eased value of normalized time `t`; `t` outside [0, 1] is clamped, NaN counts as 0.
double Evaluate(Ease ease, double t, const EaseShape& shape = {});

std::string_view ToString(Ease ease);
bool IsBackFamily(Ease ease);
bool IsElasticFamily(Ease ease);

} // namespace Engine
