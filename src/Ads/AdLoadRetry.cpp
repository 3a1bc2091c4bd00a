/*
 * Turns a reported load failure into an event and, when online, a counted and delayed reload. Run
 * does its part at once and leaves the wait to LoadAfter, a routine that goes on after Run has
 * returned.
 */
#include "Ads/AdLoadRetry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Ads/IAdLoadRetryHandler.h"
#include "Ads/Lumara.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/SafeCall.h"
#include "Foundation/Runtime/CoroutineExtensions.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames::LumaraModule {

namespace {

// Taken by value because the coroutine must own its arguments across the wait.
Engine::Routine LoadAfter(float seconds, Utilities::LifetimeGuard owner, std::function<void()> load) {
    co_await Engine::WaitRealSeconds{static_cast<double>(seconds)};
    if (owner.Alive()) {
        load();
    }
}

} // namespace

float AdLoadRetry::Delay(std::int32_t attempt) {
    // Clamped at both ends: attempt 3 gives 8, attempt 9 gives 64, and zero or less gives 1.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

void AdLoadRetry::Run(IAdLoadRetryHandler& format, const AdEvent& failedToLoad, std::string_view formatName,
                      Utilities::LifetimeGuard owner, std::function<void()> load) {
    failedToLoad.RaiseEach(&Engine::LogCurrentException);
    // Leaving before the count goes up means that failures while offline do not lengthen later
    // waits.
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        return;
    }
    // Saturates rather than wrapping: the delay is 64 seconds from the sixth attempt on anyway.
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const std::int32_t attempt = format.RetryAttempt() < most ? format.RetryAttempt() + 1 : most;
    format.RetryAttempt(attempt);
    const float delay = Delay(attempt);
    Lumara::Instance().Logger()->DebugFormat(RetryingLine, formatName, delay);
    Coroutines::Extensions::Start(LoadAfter(delay, std::move(owner), std::move(load)));
}

} // namespace QuillmereGames::LumaraModule
