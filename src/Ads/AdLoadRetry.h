#pragma once
// The load-failure handling of every format object: one run per failure the network reports. A run
// raises the format's FailedToLoad; offline it stops there (reloading when the connection returns is
// the module's job); otherwise it counts one more RetryAttempt, waits 2^min(6, attempts) seconds of
// real time (2, 4, 8, 16, 32, then 64) on the foundation's routine host and calls the format's own
// Load, which applies its checks. Runs are not merged: each failure has its own wait. A wait ends
// with its host, and none calls back into a format that has gone. Main thread only.

#include <cstdint>
#include <functional>
#include <string_view>

#include "Ads/AdEvents.h"
#include "Foundation/Modules/LifetimeGuard.h"

namespace QuillmereGames::LumaraModule {

class IAdLoadRetryHandler;

class AdLoadRetry {
public:
    /// The format's name ("InterstitialAd", "BannerAd", "AppOpenAd", "MrecAd"), the delay in seconds.
    static constexpr std::string_view RetryingLine = "Retrying to load {0} in {1} seconds";

    /// The wait before the load after `attempt` failures in a row.
    static float Delay(std::int32_t attempt);

    /// One run for `format`, whose FailedToLoad is `failedToLoad`; `load` runs only while `owner` lives.
    static void Run(IAdLoadRetryHandler& format, const AdEvent& failedToLoad, std::string_view formatName,
                    Utilities::LifetimeGuard owner, std::function<void()> load);
};

} // namespace QuillmereGames::LumaraModule
