#pragma once
// What the AppLovin ad views and the app-open ad share: their logger, the configuration asset, the
// records they fill from the SDK's answers, and the hand-over of SDK callbacks to the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Ads/AdEvents.h"
#include "Engine/Core/DelayedCall.h"
#include "Engine/Core/Lifetime.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/SafeCall.h"
#include "Platform/AppLovin/IMaxSdk.h"

namespace QuillmereGames::Logging {
class ILog;
} // namespace QuillmereGames::Logging

namespace QuillmereGames::LumaraModule {
class AdDTO;
struct AdErrorDTO;
enum class AdOpError : std::int32_t;
} // namespace QuillmereGames::LumaraModule

namespace QuillmereGames::LumaraModule::Services::Applovin {

class ApplovinMediationServiceConfig;

namespace AdSupport {

/// "Lumara-Applovin", through which every ad object of the adapter logs.
inline constexpr std::string_view LoggerName = "Lumara-Applovin";
/// The record's mediation source.
inline constexpr std::string_view MediationSource = "AppLovin";
/// The reason of a load the SDK left unanswered for too long.
inline constexpr std::string_view WatchdogReason = "watchdog";
/// Real seconds a load may stay unanswered.
inline constexpr double LoadWatchdogSeconds = 60.0;

std::shared_ptr<Logging::ILog> Logger();

/// The configuration asset, shared with the service; a new asset's values while there is none.
/// Main thread.
std::shared_ptr<const ApplovinMediationServiceConfig> Config();

/// A new load record for `adUnitId`: the format, now, the mediation source.
std::shared_ptr<AdDTO> NewLoadRecord(const std::string& adUnitId, std::string_view format);
/// Fills the record from the loaded ad: the end time, placement, ad unit id and format as the SDK
/// gives them, network, the SDK's country, creative, latency, network placement and eCPM.
void CompleteLoadRecord(AdDTO& record, const Platform::AppLovin::AdInfo& ad, bool withNetworkPlacement = true);
/// A new error record: `operation`, the reason given.
std::shared_ptr<AdErrorDTO> NewErrorRecord(AdOpError operation, std::string reason);
/// A failed load or show: raises `failed`, makes `error` a new record, ends the load record's time
/// and raises `errorObtained` with both records.
void ReportFailure(const AdEvent& failed, const AdErrorEvent& errorObtained, const std::shared_ptr<AdDTO>& data,
                   std::shared_ptr<AdErrorDTO>& error, AdOpError operation, std::string reason);

/// One subscription with the SDK, ended by Reset or with the holder. Main thread.
class SdkSubscription {
public:
    SdkSubscription() = default;
    ~SdkSubscription() { Reset(); }
    SdkSubscription(const SdkSubscription&) = delete;
    SdkSubscription& operator=(const SdkSubscription&) = delete;

    /// Holds `id` of `sdk` (an earlier one ends).
    void Hold(std::shared_ptr<Platform::AppLovin::IMaxSdk> sdk, Platform::AppLovin::IMaxSdk::SubscriptionId id);
    void Reset();
    /// A subscription is held.
    bool Active() const { return id_ != 0; }

private:
    std::shared_ptr<Platform::AppLovin::IMaxSdk> sdk_;
    Platform::AppLovin::IMaxSdk::SubscriptionId id_ = 0;
};

/// The load block of an ad object: while blocked, a load is remembered once, however often it comes.
class LoadBlock {
public:
    void Block() { blocked_ = true; }
    /// True while blocked; the load asked for is then remembered.
    bool Holds() {
        if (blocked_) {
            requested_ = true;
        }
        return blocked_;
    }
    /// Ends the block. True when a load was remembered: the caller carries it out now.
    bool Unblock() {
        blocked_ = false;
        const bool requested = requested_;
        requested_ = false;
        return requested;
    }

private:
    bool blocked_ = false;
    bool requested_ = false;
};

/// Ends a load the SDK leaves unanswered: LoadWatchdogSeconds of real time after Start, unless an
/// answer came, it calls back once. The answer to that load that still comes later is told apart:
/// a success counts as usual, a failure was already reported. Dies with its owner. Main thread.
class LoadWatchdog {
public:
    /// Starts the wait for a new load (an earlier one is dropped).
    void Start(std::function<void()> onTimeout);
    /// An answer came. True when it is the failure of a load the watchdog already ended, which
    /// the caller drops.
    bool Answered(bool failed);
    /// Stops the wait without an answer (the ad is gone).
    void Cancel();

private:
    Engine::DelayedCallHandle wait_{};
    bool fired_ = false;
    Engine::LifetimeSource lifetime_;
};

/// Runs `work` on the main thread, in a later frame, while `owner` still exists. Any thread.
template <class T>
void OnMainThread(const std::weak_ptr<T>& owner, std::function<void(T&)> work) {
    Engine::MainThreadDispatcher::Enqueue([owner, work = std::move(work)] {
        if (const auto self = owner.lock()) {
            work(*self);
        }
    });
}

/// `handler` run on the main thread, in a later frame and in posting order, while `alive` holds;
/// empty for an empty handler. The returned callback may be called on any thread.
template <class... Args>
std::function<void(const Args&...)> HandedOver(Engine::Lifetime alive, std::function<void(const Args&...)> handler) {
    if (!handler) {
        return {};
    }
    return [alive, handler = std::move(handler)](const Args&... args) {
        Engine::MainThreadDispatcher::Enqueue([alive, handler, args...] {
            if (alive.IsAlive()) {
                handler(args...);
            }
        });
    };
}

/// Every callback of `handlers` handed over to the main thread (HandedOver).
Platform::AppLovin::FullscreenAdCallbacks HandedOver(Engine::Lifetime alive,
                                                     Platform::AppLovin::FullscreenAdCallbacks handlers);
Platform::AppLovin::BannerCallbacks HandedOver(Engine::Lifetime alive, Platform::AppLovin::BannerCallbacks handlers);

/// Raises `event`; a subscriber that throws is logged and the others are still called.
template <class... Args>
void Raise(const Utilities::GameEvent<Args...>& event, const Args&... args) {
    event.RaiseEach(&Engine::LogCurrentException, args...);
}

} // namespace AdSupport
} // namespace QuillmereGames::LumaraModule::Services::Applovin
