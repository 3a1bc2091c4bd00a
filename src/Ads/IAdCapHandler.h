#pragma once
// The show spacing of the module's interstitial and app-open objects.

#include <chrono>

#include "Ads/AdEvents.h"

namespace QuillmereGames::LumaraModule {

class IAdCapHandler {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    virtual ~IAdCapHandler() = default;

    /// Raised when a show is refused because it comes too soon.
    virtual AdEvent& Capped() = 0;
    virtual bool IsCapped() const = 0;
    /// Seconds until the next allowed show.
    virtual double Cooldown() const = 0;
    virtual UtcTime NextShowTime() const = 0;
    virtual void NextShowTime(UtcTime value) = 0;
};

} // namespace QuillmereGames::LumaraModule
