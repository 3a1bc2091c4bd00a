// Arbitrary text into the reader of a stored date-time's text (the safari lock keeps its end in a
// preference as the decimal binary form). Besides not crashing, what it accepts must be a valid
// date-time that writes back to the same binary form.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Foundation/Storage/StoredValue.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A zone east of UTC, so that local times early on the first day wrap.
std::chrono::seconds FixedOffset(std::int64_t) {
    return std::chrono::hours(5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using QuillmereGames::StoredDateTime;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto binary = StoredDateTime::ParseBinaryText(text);
    if (!binary) {
        return 0;
    }
    const auto time = StoredDateTime::FromBinary(*binary, &FixedOffset);
    if (!time) {
        return 0;
    }
    Check(time->IsValid());
    const auto again = StoredDateTime::FromBinary(time->ToBinary(FixedOffset(0)), &FixedOffset);
    Check(again.has_value() && *again == *time);
    return 0;
}
