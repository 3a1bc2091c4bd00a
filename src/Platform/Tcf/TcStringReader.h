#pragma once
// Reads IAB TCF v2 consent strings (TC strings): the core segment and the optional segments after
// it, separated by '.'. Every field is read within the string's bits; a string that cannot be read
// whole (not base64url, cut short, a version other than 2, letters or ranges out of bounds, a
// segment twice) is refused with a reason and no model. Segments of a type this reader does not
// know are skipped, as later versions of the format may add some. Any thread; no state.

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Tcf/TcModel.h"

namespace Platform::Tcf {

struct TcReadResult {
    std::optional<TcModel> model;
    /// Why the string was refused; empty when it was read.
    std::string error;

    bool Ok() const { return model.has_value(); }
};

class TcStringReader {
public:
    /// Strings longer than this are refused before anything is read.
    static constexpr std::size_t MaxLength = 1u << 20;

    static TcReadResult Read(std::string_view tcString);
};

} // namespace Platform::Tcf
