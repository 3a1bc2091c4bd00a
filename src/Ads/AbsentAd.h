#pragma once
// The stand-in for a format object of the ad module that is not part of this build yet: disabled,
// never loaded, loading or showing, without records, and every operation ignored; its events are
// never raised. The module holds one in each full-screen slot whose format has not landed (Lumara.cpp
// names them), so that its own steps run on every slot alike.

#include <memory>
#include <string>

#include "Ads/AdEventSource.h"
#include "Ads/IAdFullScreen.h"

namespace QuillmereGames::LumaraModule {

template <class TInterface>
class AbsentAd : public AdEventSource<TInterface> {
public:
    bool Enabled() const override { return false; }
    bool IsLoaded() const override { return false; }
    bool IsLoading() const override { return false; }
    bool IsShowing() const override { return false; }
    std::shared_ptr<AdDTO> Data() const override { return nullptr; }
    std::shared_ptr<AdRevenueDTO> RevenueData() const override { return nullptr; }
    std::shared_ptr<AdErrorDTO> ErrorData() const override { return nullptr; }

    void Initialize() override {}
    void Load() override {}
    void Show(const std::string& /*adTag*/) override {}
};

class AbsentFullScreenAd final : public AbsentAd<IAdFullScreen> {
public:
    AdEvent& FailedToShow() override { return failedToShow_; }
    AdClosedEvent& Closed() override { return closed_; }

private:
    AdEvent failedToShow_;
    AdClosedEvent closed_;
};

} // namespace QuillmereGames::LumaraModule
