#pragma once
// How modules read the time: through the system's time source (UnbiasedTime). Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "Foundation/Runtime/UnbiasedTime.h"
#include "Foundation/Storage/StoredValue.h"

namespace QuillmereGames {

class DateTimeUtility {
public:
    /// UnbiasedTime::Instance()->Now(); the device clock itself when the time source cannot be
    /// made (the application is shutting down).
    static UnbiasedTime::LocalTime Now();
    /// UnbiasedTime::Instance()->UtcNow(), with the same fallback.
    static UnbiasedTime::UtcTime UtcNow();
    /// Now() as a Local date-time, to the tick.
    static StoredDateTime LocalNow();

    /// The stored text of a local date-time: the decimal binary form (StoredDateTime::ToBinary)
    /// through the device's offset from UTC at that time. Only for a valid value.
    static std::string ToBinaryText(const StoredDateTime& local);
    /// The date-time stored text names, local ones moved back into local time; none for text
    /// that names no valid date-time.
    static std::optional<StoredDateTime> FromBinaryText(std::string_view text);
    /// The device's offset from UTC at a UTC tick count (the nearest time the clock can hold).
    static std::chrono::seconds UtcOffsetAt(std::int64_t utcTicks);
};

} // namespace QuillmereGames
