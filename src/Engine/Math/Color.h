#pragma once
// An RGBA colour with float channels, nominally in [0, 1] (values outside are kept: tweens that
// overshoot pass through them). Value type.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }

    /// This colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// Channel-wise a + (b - a) * t; `t` is not clamped.
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    /// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    /// "#RRGGBBAA" with channels clamped to [0, 1].
    std::string ToHex() const;

    constexpr bool operator==(const Color&) const = default;
};

} // namespace Engine
