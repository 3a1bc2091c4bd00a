// Consent strings come from the consent platform and from the store: any bytes must be refused or
// read, never crash or read out of bounds, and whatever reads must survive a round trip through the
// encoder unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Tcf/TcStringEncoder.h"
#include "Platform/Tcf/TcStringReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = Platform::Tcf::TcStringReader::Read(text);
    if (result.Ok() != result.error.empty()) {
        std::abort();
    }
    if (!result.Ok()) {
        return 0;
    }
    std::string error;
    const std::string again =
        Platform::Tcf::TcStringEncoder::Encode(*result.model, Platform::Tcf::VendorEncoding::Shortest, error);
    if (again.empty()) {
        std::abort();
    }
    const auto reread = Platform::Tcf::TcStringReader::Read(again);
    if (!reread.Ok() || !(*reread.model == *result.model)) {
        std::abort();
    }
    return 0;
}
