#pragma once
// What the five simulated ad objects share: the events and flags of an ad object and the end of a
// load's wait, by the format's configuration and texts (DummyAdFormat). The records are
// never set (the simulated network reports no ad data, revenue or error), Enabled is always true,
// and events are raised on the main thread, each subscriber guarded so that one that throws is
// logged and stops no other.

#include <memory>

#include "Ads/AdDTO.h"
#include "Ads/AdErrorDTO.h"
#include "Ads/AdEventSource.h"
#include "Ads/AdRevenueDTO.h"
#include "Ads/IAd.h"
#include "Ads/Simulated/DummyAdFormat.h"
#include "Engine/Core/SafeCall.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

template <class TInterface>
class DummyAd : public AdEventSource<TInterface> {
public:
    bool Enabled() const override { return true; }
    bool IsLoaded() const override { return isLoaded_; }
    bool IsLoading() const override { return isLoading_; }
    bool IsShowing() const override { return isShowing_; }
    std::shared_ptr<AdDTO> Data() const override { return nullptr; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return nullptr; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return nullptr; }

    /// Nothing to prepare.
    void Initialize() override {}

protected:
    explicit DummyAd(const DummyAdFormat& format) : format_(format) {}

    /// The end of a load's wait: by the format's switch, read now, the ad is loaded (Loaded, then
    /// LoadedStatusChanged) or not (FailedToLoad), each with its log line.
    void EndLoad();

    template <class... Args>
    static void Raise(const Utilities::GameEvent<Args...>& event, const Args&... args) {
        event.RaiseEach(&Engine::LogCurrentException, args...);
    }

    using AdEventSource<TInterface>::failedToLoad_;
    using AdEventSource<TInterface>::loaded_;
    using AdEventSource<TInterface>::loadedStatusChanged_;
    using AdEventSource<TInterface>::shown_;

    const DummyAdFormat& format_;
    bool isLoaded_ = false;
    bool isLoading_ = false;
    bool isShowing_ = false;
};

} // namespace QuillmereGames::LumaraModule::Services::Dummy
