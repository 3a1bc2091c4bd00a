// Arbitrary text into the version parser (the player data reads the previous run's version from
// its store). Besides not crashing, what it accepts must read back as the same version from its
// normalised form, and the order must agree with that form.

#include "Foundation/Startup/DottedVersion.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto version = QuillmereGames::DottedVersion::Parse(text);
    if (!version) {
        return 0;
    }
    Check(version->major >= 0 && version->minor >= 0);
    Check(version->revision < 0 || version->build >= 0);
    const auto again = QuillmereGames::DottedVersion::Parse(version->ToString());
    Check(again.has_value() && *again == *version);
    Check(!(*version < *again) && !(*again < *version));
    return 0;
}
