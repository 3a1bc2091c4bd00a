#pragma once
// What the module's format objects share over the network object each wraps (the banner,
// interstitial, app-open ad and MREC): the gating (Enabled: the module ready, a network object that
// reports itself enabled, no-ads off), the network's own flags and records (false and none without a
// network object; readiness and no-ads are not consulted), the guarded Load, the retry of failed
// loads, and the forwarding of the network's events and records to the ad revenue analytics
// (LumaraUtility) and to this object's subscribers. The network object is looked up anew at every
// use. A format forwards only what it subscribed to at its Initialize, which it does only when
// enabled then; the subscriptions are never removed, and none calls into a format that has gone.
// Main thread only, apart from subscribing to the events.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ads/AdEventSource.h"
#include "Ads/AdFormatType.h"
#include "Ads/IAdLoadRetryHandler.h"
#include "Foundation/Modules/LifetimeGuard.h"

namespace QuillmereGames::Logging {
class ILog;
}

namespace QuillmereGames::LumaraModule {

class LumaraConfig;

/// One format's texts, network object, configuration fields and store counter.
template <class TInterface>
struct AdFormatTraits {
    AdFormatType type;
    /// In the retry's Debug line: "InterstitialAd", ...
    std::string_view retryName;
    std::string_view disabledLine;
    std::string_view alreadyLoadedLine;
    std::string_view alreadyShowingLine;
    /// The network object: none without a service, without the format's handler or its object.
    std::shared_ptr<TInterface> (*network)();
    std::vector<std::int32_t> LumaraConfig::*ecpmThresholds;
    std::vector<std::int32_t> LumaraConfig::*cumulativeRevenueThresholds;
    std::vector<std::string> LumaraConfig::*customRevenueEvents;
    /// Adds one to the format's impression counter; null for a format without one.
    void (*countImpression)();
};

template <class TInterface>
class AdFormat : public AdEventSource<TInterface>, public IAdLoadRetryHandler {
public:
    using Traits = AdFormatTraits<TInterface>;

    bool Enabled() const override;
    bool IsLoaded() const override;
    bool IsLoading() const override;
    bool IsShowing() const override;
    std::shared_ptr<AdDTO> Data() const override;
    std::shared_ptr<AdRevenueDTO> RevenueData() const override;
    std::shared_ptr<AdErrorDTO> ErrorData() const override;

    /// Disabled: the Info disabledLine; loaded: alreadyLoadedLine; otherwise the network's Load,
    /// also while a load runs (what a second request does is the network's matter).
    void Load() override;

    std::int32_t RetryAttempt() const override { return retryAttempt_; }
    void RetryAttempt(std::int32_t value) override { retryAttempt_ = value; }

protected:
    explicit AdFormat(const Traits& traits) : traits_(traits) {}

    std::shared_ptr<TInterface> Network() const { return traits_.network(); }
    std::shared_ptr<Logging::ILog> Logger() const;
    /// False after the Info disabledLine when the format is disabled.
    bool CheckEnabled() const;
    Utilities::LifetimeGuard Owner() const { return Utilities::LifetimeGuard(alive_); }

    /// Raises the event for every subscriber; one that throws is logged and stops no other.
    template <class... Args>
    static void Raise(const Utilities::GameEvent<Args...>& event, const Args&... args) {
        event.RaiseEach(&LogSubscriberFailure, args...);
    }
    static void LogSubscriberFailure();

    // The network's events. Loaded: raise, then RetryAttempt back to 0, then AfterLoaded().
    void OnNetworkLoaded();
    void OnNetworkFailedToLoad();
    void OnNetworkLoadedStatusChanged();
    void OnNetworkClicked();
    void OnNetworkAdData(const std::shared_ptr<AdDTO>& data);
    void OnNetworkRevenue(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdRevenueDTO>& revenue);
    void OnNetworkError(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error);
    virtual void AfterLoaded() {}

    const Traits& traits_;

private:
    std::int32_t retryAttempt_ = 0;
    // Owner token of the subscriptions and retry waits this format hands out.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::LumaraModule
