#include "Engine/Tween/Ease.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double HalfPi = Pi / 2.0;
constexpr double TwoPi = Pi * 2.0;

double OutBounce(double t) {
    if (t < 1.0 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2.0 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double InBounce(double t) {
    return 1.0 - OutBounce(1.0 - t);
}

// The phase shift of an elastic curve for its amplitude and period.
double ElasticShift(double amplitude, double period) {
    if (amplitude <= 1.0) {
        return period / 4.0;
    }
    return period / TwoPi * std::asin(1.0 / amplitude);
}

double InElastic(double t, const EaseShape& shape) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double period = shape.period > 0.0 ? shape.period : 0.3;
    const double amplitude = shape.amplitude < 1.0 ? 1.0 : shape.amplitude;
    const double s = ElasticShift(amplitude, period);
    t -= 1.0;
    return -(amplitude * std::pow(2.0, 10.0 * t) * std::sin((t - s) * TwoPi / period));
}

double OutElastic(double t, const EaseShape& shape) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double period = shape.period > 0.0 ? shape.period : 0.3;
    const double amplitude = shape.amplitude < 1.0 ? 1.0 : shape.amplitude;
    const double s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - s) * TwoPi / period) + 1.0;
}

double InOutElastic(double t, const EaseShape& shape) {
    if (t <= 0.0 || t >= 1.0) {
        return t <= 0.0 ? 0.0 : 1.0;
    }
    const double period = shape.period > 0.0 ? shape.period : 0.45;
    const double amplitude = shape.amplitude < 1.0 ? 1.0 : shape.amplitude;
    const double s = ElasticShift(amplitude, period);
    t = t * 2.0 - 1.0;
    if (t < 0.0) {
        return -0.5 * amplitude * std::pow(2.0, 10.0 * t) * std::sin((t - s) * TwoPi / period);
    }
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - s) * TwoPi / period) * 0.5 + 1.0;
}

} // namespace

double Evaluate(Ease ease, double t, const EaseShape& shape) {
    // The ends are exact so that a finished tween lands on its end value to the bit.
    if (!(t > 0.0)) { // also NaN
        return 0.0;
    }
    if (t >= 1.0) {
        return 1.0;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0 - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5 * (std::cos(Pi * t) - 1.0);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0);
    case Ease::InOutQuad:
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * t * t;
        }
        t -= 1.0;
        return -0.5 * (t * (t - 2.0) - 1.0);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0;
        return t * t * t + 1.0;
    case Ease::InOutCubic:
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * t * t * t;
        }
        t -= 2.0;
        return 0.5 * (t * t * t + 2.0);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0;
        return -(t * t * t * t - 1.0);
    case Ease::InOutQuart:
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * t * t * t * t;
        }
        t -= 2.0;
        return -0.5 * (t * t * t * t - 2.0);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0;
        return t * t * t * t * t + 1.0;
    case Ease::InOutQuint:
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * t * t * t * t * t;
        }
        t -= 2.0;
        return 0.5 * (t * t * t * t * t + 2.0);
    case Ease::InExpo:
        return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutExpo:
        return t >= 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        if (t <= 0.0 || t >= 1.0) {
            return t <= 0.0 ? 0.0 : 1.0;
        }
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * std::pow(2.0, 10.0 * (t - 1.0));
        }
        return 0.5 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
    case Ease::InCirc:
        return -(std::sqrt(1.0 - t * t) - 1.0);
    case Ease::OutCirc:
        t -= 1.0;
        return std::sqrt(1.0 - t * t);
    case Ease::InOutCirc:
        t *= 2.0;
        if (t < 1.0) {
            return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
        }
        t -= 2.0;
        return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
    case Ease::InElastic:
        return InElastic(t, shape);
    case Ease::OutElastic:
        return OutElastic(t, shape);
    case Ease::InOutElastic:
        return InOutElastic(t, shape);
    case Ease::InBack: {
        const double s = shape.overshoot;
        return t * t * ((s + 1.0) * t - s);
    }
    case Ease::OutBack: {
        const double s = shape.overshoot;
        t -= 1.0;
        return t * t * ((s + 1.0) * t + s) + 1.0;
    }
    case Ease::InOutBack: {
        const double s = shape.overshoot * 1.525;
        t *= 2.0;
        if (t < 1.0) {
            return 0.5 * (t * t * ((s + 1.0) * t - s));
        }
        t -= 2.0;
        return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5 ? InBounce(t * 2.0) * 0.5 : OutBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
    }
    return t;
}

std::string_view ToString(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::InQuint:
        return "InQuint";
    case Ease::OutQuint:
        return "OutQuint";
    case Ease::InOutQuint:
        return "InOutQuint";
    case Ease::InExpo:
        return "InExpo";
    case Ease::OutExpo:
        return "OutExpo";
    case Ease::InOutExpo:
        return "InOutExpo";
    case Ease::InCirc:
        return "InCirc";
    case Ease::OutCirc:
        return "OutCirc";
    case Ease::InOutCirc:
        return "InOutCirc";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InBounce:
        return "InBounce";
    case Ease::OutBounce:
        return "OutBounce";
    case Ease::InOutBounce:
        return "InOutBounce";
    }
    return "Unknown";
}

bool IsBackFamily(Ease ease) {
    return ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack;
}

bool IsElasticFamily(Ease ease) {
    return ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
}

} // namespace Engine
