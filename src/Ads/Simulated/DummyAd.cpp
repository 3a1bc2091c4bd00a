/*
 * Ends a simulated load with the outcome that the format's setting selects, and instantiates the
 * class for both ad interfaces, since the template's body is visible only here.
 */
#include "Ads/Simulated/DummyAd.h"

#include "Ads/Simulated/DummyMediationService.h"

namespace QuillmereGames::LumaraModule::Services::Dummy {

template <class TInterface>
void DummyAd<TInterface>::EndLoad() {
    auto& service = DummyMediationService::Instance();
    // The flags are set before the events are raised, so a subscriber that asks already sees the
    // finished state.
    isLoading_ = false;
    if (service.Settings().get()->*format_.loadSuccessfully) {
        service.Logger()->Info(format_.loadedLine);
        isLoaded_ = true;
        Raise(loaded_);
        Raise(loadedStatusChanged_);
        return;
    }
    service.Logger()->Error(format_.loadFailedLine);
    isLoaded_ = false;
    Raise(failedToLoad_);
}

template class DummyAd<IAdFullScreen>;
template class DummyAd<IAdPartialScreen>;

} // namespace QuillmereGames::LumaraModule::Services::Dummy
