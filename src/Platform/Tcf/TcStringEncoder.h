#pragma once
// Makes an IAB TCF v2 consent string of a model: the core segment, then the disclosed-vendors,
// allowed-vendors and publisher segments that the model holds. Used by tests and by the simulated
// consent platform; the system itself only reads strings.

#include <optional>
#include <string>

#include "Platform/Tcf/TcModel.h"

namespace Platform::Tcf {

/// How a vendor section is written.
enum class VendorEncoding {
    /// Whichever of the two is shorter (as a consent platform does).
    Shortest,
    BitField,
    Range,
};

class TcStringEncoder {
public:
    /// The string; empty (with `error` set) when a field does not fit its width (a language that
    /// is not two letters A..Z, a number too large, a custom purpose beyond the declared count).
    static std::string Encode(const TcModel& model, VendorEncoding encoding, std::string& error);
    static std::string Encode(const TcModel& model, VendorEncoding encoding = VendorEncoding::Shortest);
};

} // namespace Platform::Tcf
