/*
 * Takes a simulated full-screen ad from load to close. Load marks the ad as loading and leaves the
 * wait to DummyMediationService, whose callback runs EndLoad; Show uses up the loaded state and
 * raises its events before it returns.
 */
#include "Ads/Simulated/DummyFullScreenAd.h"

#include "Ads/Simulated/DummyMediationService.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

void DummyFullScreenAd::Load() {
    if (isLoaded_ || isLoading_) {
        return;
    }
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        isLoading_ = false;
        Raise(failedToLoad_);
        return;
    }
    // Set before the wait starts, because a delay of 0 runs EndLoad inside the next call.
    isLoading_ = true;
    DummyMediationService::Instance().AfterLoadDelay(format_, [this] { EndLoad(); });
}

void DummyFullScreenAd::Show(const std::string& /*adTag*/) {
    auto& service = DummyMediationService::Instance();
    // Cleared before any event, so a handler of Shown or Closed can already call Load for the next
    // ad.
    isLoaded_ = false;
    if (service.Settings().get()->*format_.showSuccessfully) {
        service.Logger()->Info(format_.shownLine);
        Raise(shown_, Data());
        service.Logger()->Info(format_.closedLine);
        // Read as the show closes: a Shown handler may still change it.
        const bool reward = format_.reward == nullptr || service.Settings().get()->*format_.reward;
        Raise(closed_, reward);
    } else {
        service.Logger()->Error(format_.showFailedLine);
        Raise(failedToShow_);
    }
    Raise(loadedStatusChanged_);
}

} // namespace QuillmereGames::LumaraModule::Services::Dummy
