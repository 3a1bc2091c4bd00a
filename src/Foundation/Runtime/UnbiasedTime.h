#pragma once
// The system's time source: the device clock, local and in UTC, read through one engine object
// ("UnbiasedTimeSingleton", made on first use and kept across scene loads). Modules read the time
// through DateTimeUtility. The device clock follows the runtime's driven real time, so durations
// measured with it are exact in tests. Main thread only.

#include <chrono>
#include <string_view>

#include "Engine/Core/Component.h"

namespace QuillmereGames {

class UnbiasedTime : public Engine::Component {
public:
    using UtcTime = std::chrono::system_clock::time_point;
    /// A local date and time: the UTC time moved by the device's offset from UTC.
    using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

    static constexpr std::string_view ObjectName = "UnbiasedTimeSingleton";

    /// The time source; made again when its object has gone.
    static UnbiasedTime* Instance();

    /// The device's local date and time.
    LocalTime Now() const;
    /// The device's date and time in UTC.
    UtcTime UtcNow() const;

    /// A UTC time as the device's local time.
    static LocalTime ToLocal(UtcTime utc);
    /// The device's offset from UTC at `utc`, as the platform's time-zone rules give it.
    static std::chrono::seconds UtcOffset(UtcTime utc);
};

} // namespace QuillmereGames
