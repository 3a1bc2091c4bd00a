#pragma once
// The safari offer's lock: claiming a card without a free pass locks the offer for an hour, after
// which the safari screen renews one card and clears it. The lock's end is kept in the preference
// "safari_resettime" as the stored text of a local date-time (DateTimeUtility::ToBinaryText).
// Main thread only.

#include <string_view>

#include "Foundation/Storage/StoredValue.h"

namespace Kestrine {

class SafariUtils {
public:
    static constexpr std::string_view ResetTimeKey = "safari_resettime";
    static constexpr std::string_view LockLog = "safari utils lock time setted";
    static constexpr std::int64_t LockTicks = 36'000'000'000; // one hour

    /// The lock's end in local time; the minimum date-time (tick 0) when no lock is set. A stored
    /// value that names no date-time is deleted with a warning and reads as no lock.
    static QuillmereGames::StoredDateTime LastPlayedDate();
    /// Writing the minimum date-time deletes the key.
    static void LastPlayedDate(const QuillmereGames::StoredDateTime& date);
    /// LastPlayedDate less the local time now: negative once passed, hugely so without a lock.
    static QuillmereGames::StoredTimeSpan LeftResetTime();
    /// Sets the lock to an hour from now, unless one is set (passed or not).
    static void Lock();
    static void Reset();
};

} // namespace Kestrine
