/*
 * Drives a simulated banner or MREC by updating its state flags and then raising the matching
 * event. Load leaves the wait to DummyMediationService and finishes in EndLoad, while Show and
 * Hide are linked through isShowing_.
 */
#include "Ads/Simulated/DummyPartialScreenAd.h"

#include "Ads/Simulated/DummyMediationService.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

void DummyPartialScreenAd::Load() {
    isLoaded_ = false;
    isLoading_ = true;
    isShowing_ = false;
    isDestroyed_ = false;
    Raise(loadedStatusChanged_);
    if (!InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
        isLoading_ = false;
        // Offline, handlers get LoadedStatusChanged twice, first with IsLoading true and then
        // false, before FailedToLoad.
        Raise(loadedStatusChanged_);
        Raise(failedToLoad_);
        return;
    }
    DummyMediationService::Instance().AfterLoadDelay(format_, [this] { EndLoad(); });
}

void DummyPartialScreenAd::Show(const std::string& /*adTag*/) {
    auto& service = DummyMediationService::Instance();
    // A failed show raises no event and leaves isShowing_ as it was.
    if (!(service.Settings().get()->*format_.showSuccessfully)) {
        service.Logger()->Error(format_.showFailedLine);
        return;
    }
    service.Logger()->Info(format_.shownLine);
    isShowing_ = true;
    Raise(shown_, Data());
}

void DummyPartialScreenAd::Hide() {
    if (!isShowing_) {
        return;
    }
    DummyMediationService::Instance().Logger()->Info(format_.closedLine);
    // Cleared before the event, so a handler that calls Hide again returns at the check above.
    isShowing_ = false;
    Raise(hidden_);
}

void DummyPartialScreenAd::Destroy() {
    DummyMediationService::Instance().Logger()->Info(format_.destroyedLine);
    isLoaded_ = false;
    isLoading_ = false;
    isShowing_ = false;
    // Stays set until the next Load clears it.
    isDestroyed_ = true;
    Raise(destroyed_);
}

} // namespace QuillmereGames::LumaraModule::Services::Dummy
