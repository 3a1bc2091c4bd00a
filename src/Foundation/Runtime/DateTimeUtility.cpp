#include "Foundation/Runtime/DateTimeUtility.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "Engine/Device/Device.h"

namespace QuillmereGames {

UnbiasedTime::LocalTime DateTimeUtility::Now() {
    const auto* source = UnbiasedTime::Instance();
    return source != nullptr ? source->Now() : UnbiasedTime::ToLocal(Engine::Device::UtcNow());
}

UnbiasedTime::UtcTime DateTimeUtility::UtcNow() {
    const auto* source = UnbiasedTime::Instance();
    return source != nullptr ? source->UtcNow() : Engine::Device::UtcNow();
}

StoredDateTime DateTimeUtility::LocalNow() {
    return StoredDateTime::FromLocal(Now());
}

std::chrono::seconds DateTimeUtility::UtcOffsetAt(std::int64_t utcTicks) {
    using Clock = std::chrono::system_clock;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The clock counts nanoseconds in 64 bits; times beyond it take the offset at its edge.
    constexpr std::int64_t limit = std::chrono::duration_cast<Ticks>(Clock::duration::max()).count() - 1;
    const std::int64_t sinceEpoch = std::clamp(utcTicks - StoredDateTime::UnixEpochTicks, -limit, limit);
    return UnbiasedTime::UtcOffset(Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch))));
}

std::string DateTimeUtility::ToBinaryText(const StoredDateTime& local) {
    std::chrono::seconds offset(0);
    if (local.kind == StoredDateTimeKind::Local) {
        // The offset that holds at the local time's UTC counterpart; the guess from the local
        // ticks is corrected once, which settles it outside the hour a clock change skips.
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const auto guess = UtcOffsetAt(local.ticks);
        offset = UtcOffsetAt(local.ticks - std::chrono::duration_cast<Ticks>(guess).count());
    }
    return std::to_string(local.ToBinary(offset));
}

std::optional<StoredDateTime> DateTimeUtility::FromBinaryText(std::string_view text) {
    const auto binary = StoredDateTime::ParseBinaryText(text);
    if (!binary) {
        return std::nullopt;
    }
    return StoredDateTime::FromBinary(*binary, &UtcOffsetAt);
}

} // namespace QuillmereGames
