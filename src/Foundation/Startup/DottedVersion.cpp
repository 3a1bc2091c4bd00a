/*
 * Converts dotted version text into four numbers and back. Parse cuts the text at each dot, passes
 * the pieces to ParseComponent and gives up at the first bad one; ToString leaves out absent
 * components.
 */
#include "Foundation/Startup/DottedVersion.h"

#include <array>
#include <cstddef>
#include <limits>

namespace QuillmereGames {

namespace {

std::optional<std::int32_t> ParseComponent(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // Checked after each digit, so value stays at most 2147483647 before the next
        // multiplication and a long run of digits cannot overflow the 64-bit integer.
        if (value > std::numeric_limits<std::int32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::optional<DottedVersion> DottedVersion::Parse(std::string_view text) {
    // The last two start as absent: "1.2" yields 1, 2, -1, -1.
    std::array<std::int32_t, 4> components{0, 0, -1, -1};
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        // A fifth piece is refused before it could be written past the array.
        if (count == components.size()) {
            return std::nullopt;
        }
        // A doubled, leading or trailing dot gives an empty piece, which is refused: "1..2" fails
        // at its second piece.
        const auto value = ParseComponent(part);
        if (!value) {
            return std::nullopt;
        }
        components[count++] = *value;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (count < 2) {
        return std::nullopt;
    }
    return DottedVersion{components[0], components[1], components[2], components[3]};
}

std::string DottedVersion::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) {
        text += "." + std::to_string(build);
        // Nested because a revision without a build would be read back as the build.
        if (revision >= 0) {
            text += "." + std::to_string(revision);
        }
    }
    return text;
}

} // namespace QuillmereGames
