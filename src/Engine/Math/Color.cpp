/*
 * Converts colours to and from hex text. Parsing turns each digit pair into a byte over 255;
 * writing clamps, scales and rounds back, so a parsed colour prints the same digits, in upper case
 * and with the alpha pair added.
 */
#include "Engine/Math/Color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) {
        return std::nullopt;
    }
    int digits[8] = {};
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha stays 1 when the text has no fourth pair.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (hex.size() == 3) {
        for (int i = 0; i < 3; ++i) {
            // One digit stands for a doubled pair: 'A' is 10 * 17 = 170, the same as "AA", and 'F'
            // gives 255.
            channels[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        }
    } else {
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            channels[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Channel(r), Channel(g), Channel(b), Channel(a));
}

} // namespace Engine
