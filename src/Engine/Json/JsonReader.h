#pragma once
// The one reader of JSON text that comes from outside the build: remote values and tables, settings
// files, downloaded bodies, stored JSON fields, content read at run time. Beyond what any JSON
// reader refuses, it refuses a text that nests deeper than MaxDepth arrays and objects or that is
// larger than its size limit, with a parse error of the same kind as for a malformed text. So no
// value it gives is deep enough to exhaust the stack of the code that later copies, compares or
// writes it out (all of which recurse), and callers need no checks of their own.
//
// The depth is found by one pass over the text before it is parsed; that pass keeps a counter,
// not a stack, so a hostile text costs time in proportion to its length and no more.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class JsonReader {
public:
    /// Arrays and objects inside each other, the outermost counting as one.
    static constexpr std::size_t MaxDepth = 64;
    /// The size limit of a text unless its caller gives one (content files and remote tables stay
    /// well below it).
    static constexpr std::size_t DefaultMaxBytes = std::size_t{1} << 20;

    /// The value of `text`. Throws nlohmann::json::parse_error when the text is not JSON, nests
    /// deeper than MaxDepth, or is longer than `maxBytes`.
    static nlohmann::json Parse(std::string_view text, std::size_t maxBytes = DefaultMaxBytes);

    /// As Parse, without throwing: the value, or none with the parse error's text in `error` (when
    /// given). A caller whose text may hold secrets leaves `error` out: the text of a syntax error
    /// quotes the input.
    static std::optional<nlohmann::json> TryParse(std::string_view text, std::string* error = nullptr,
                                                  std::size_t maxBytes = DefaultMaxBytes);
};

} // namespace Engine
