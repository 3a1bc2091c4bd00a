#pragma once
// How modules read the time: through the system's time source (UnbiasedTime). Main thread only.

#include "Foundation/Runtime/UnbiasedTime.h"

namespace QuillmereGames {

class DateTimeUtility {
public:
    /// UnbiasedTime::Instance()->Now(); the device clock itself when the time source cannot be
    /// made (the application is shutting down).
    static UnbiasedTime::LocalTime Now();
    /// UnbiasedTime::Instance()->UtcNow(), with the same fallback.
    static UnbiasedTime::UtcTime UtcNow();
};

} // namespace QuillmereGames
