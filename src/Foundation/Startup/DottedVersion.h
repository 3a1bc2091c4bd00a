#pragma once
// An application version in dotted form: two to four non-negative decimal integers (major, minor,
// build, revision). Versions compare component by component from the left; a missing build or
// revision ranks below any present one, so 1.2 is below 1.2.0.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace QuillmereGames {

struct DottedVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    /// -1 when absent.
    std::int32_t build = -1;
    /// -1 when absent.
    std::int32_t revision = -1;

    /// None unless the text is two to four dot-separated decimal numbers, each at most 2147483647,
    /// with nothing else around them.
    static std::optional<DottedVersion> Parse(std::string_view text);

    /// The components as decimal numbers joined by dots ("01.2" reads back as "1.2").
    std::string ToString() const;

    friend auto operator<=>(const DottedVersion&, const DottedVersion&) = default;
};

} // namespace QuillmereGames
