#pragma once
// The one text form of authored content: every record writer and the content generator write
// through it, so that writing a record that was read gives back the same bytes and regenerating
// the content changes nothing that did not change.
//
// The form:
// - object keys in byte order (nlohmann's object is a sorted map), two spaces of indent per level,
//   one member or element per line, `{}` and `[]` for empty ones, one "\n" after the last line;
// - integers in plain decimal;
// - floating-point numbers in the shortest digits that read back to the same double
//   (std::to_chars without a precision: fixed or scientific, whichever is shorter, ties to fixed),
//   with ".0" added to a whole number so that it stays a float when read again ("1.0", "-0.0",
//   "1e+21" stays as it is); NaN and infinities have no JSON form and are refused; a value held as
//   a 32-bit float goes in as FloatValue(value), so that it is written in the float's own shortest
//   digits (0.3f as 0.3, not 0.30000001192092896) and reads back to the same float;
// - strings as nlohmann writes them: `"` and `\` and control characters escaped, other UTF-8 as is;
//   text that is not UTF-8 is refused.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class CanonicalJson {
public:
    /// The canonical text of `value`. Throws std::invalid_argument for NaN, an infinity or a string
    /// that is not UTF-8.
    static std::string Write(const nlohmann::json& value);
    /// The text of one floating-point number as Write gives it.
    static std::string Number(double value);
    /// The double whose shortest digits are those of `value` (0.3f -> 0.3). Throws
    /// std::invalid_argument for NaN and infinities.
    static double FloatValue(float value);
};

} // namespace Engine
