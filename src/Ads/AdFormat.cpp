/*
 * Requests go down to the network object through Network(), and its reports come back through the
 * OnNetwork handlers, which pass them to subscribers and analytics. The queries ask the network
 * alone, while Load must first pass CheckEnabled. A failed load goes to AdLoadRetry, which raises
 * RetryAttempt and may call Load again later; a successful load sets that count back.
 */
#include "Ads/AdFormat.h"

#include "Ads/AdLoadRetry.h"
#include "Ads/IAdFullScreen.h"
#include "Ads/IAdPartialScreen.h"
#include "Ads/Lumara.h"
#include "Ads/LumaraUtility.h"
#include "Engine/Core/SafeCall.h"

namespace QuillmereGames::LumaraModule {

template <class TInterface>
bool AdFormat<TInterface>::Enabled() const {
    if (!Lumara::Instance().Ready() || Lumara::NoAds()) {
        return false;
    }
    const auto network = Network();
    return network != nullptr && network->Enabled();
}

namespace {

/// The network object's answer; the empty answer (false, none) without one.
template <class R, class Network>
R Ask(const std::shared_ptr<Network>& network, R (IAd::*query)() const) {
    // The query is a pointer to an IAd member, so one helper serves full-screen and partial-screen
    // objects alike. R{} is false for the flags and a null pointer for the records.
    return network != nullptr ? ((*network).*query)() : R{};
}

} // namespace

template <class TInterface>
bool AdFormat<TInterface>::IsLoaded() const {
    return Ask(Network(), &IAd::IsLoaded);
}

template <class TInterface>
bool AdFormat<TInterface>::IsLoading() const {
    return Ask(Network(), &IAd::IsLoading);
}

template <class TInterface>
bool AdFormat<TInterface>::IsShowing() const {
    return Ask(Network(), &IAd::IsShowing);
}

template <class TInterface>
std::shared_ptr<AdDTO> AdFormat<TInterface>::Data() const {
    return Ask(Network(), &IAd::Data);
}

template <class TInterface>
std::shared_ptr<AdRevenueDTO> AdFormat<TInterface>::RevenueData() const {
    return Ask(Network(), &IAd::RevenueData);
}

template <class TInterface>
std::shared_ptr<AdErrorDTO> AdFormat<TInterface>::ErrorData() const {
    return Ask(Network(), &IAd::ErrorData);
}

template <class TInterface>
std::shared_ptr<Logging::ILog> AdFormat<TInterface>::Logger() const {
    return Lumara::Instance().Logger();
}

template <class TInterface>
bool AdFormat<TInterface>::CheckEnabled() const {
    if (Enabled()) {
        return true;
    }
    Logger()->Info(traits_.disabledLine);
    return false;
}

template <class TInterface>
void AdFormat<TInterface>::LogSubscriberFailure() {
    Engine::LogCurrentException();
}

template <class TInterface>
void AdFormat<TInterface>::Load() {
    if (!CheckEnabled()) {
        return;
    }
    if (IsLoaded()) {
        Logger()->Info(traits_.alreadyLoadedLine);
        return;
    }
    // Relies on CheckEnabled, which passes only when there is a network object.
    Network()->Load();
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkLoaded() {
    Raise(this->loaded_);
    // Reset after the raise, so a Loaded subscriber can still read how many attempts failed; the
    // next failure then starts again at a 2 second wait.
    retryAttempt_ = 0;
    AfterLoaded();
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkFailedToLoad() {
    // Run raises FailedToLoad itself, so it must not be raised here as well. The lambda holds a
    // plain this, which is valid only because the Owner() token is checked before it runs.
    AdLoadRetry::Run(*this, this->failedToLoad_, traits_.retryName, Owner(), [this] { Load(); });
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkLoadedStatusChanged() {
    Raise(this->loadedStatusChanged_);
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkClicked() {
    Raise(this->clicked_);
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkAdData(const std::shared_ptr<AdDTO>& data) {
    // The analytics get the record before the subscribers do, the reverse of revenue and errors.
    LumaraUtility::SendAdData(data);
    Raise(this->adDataObtained_, data);
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkRevenue(const std::shared_ptr<AdDTO>& data,
                                            const std::shared_ptr<AdRevenueDTO>& revenue) {
    // Subscribers hear of the revenue even without a configuration; only the counting and sending
    // below depend on one.
    Raise(this->revenueDataObtained_, data, revenue);
    const auto config = Lumara::Config();
    if (config == nullptr) {
        return;
    }
    // A record the analytics refuse is not an impression either.
    if (traits_.countImpression != nullptr && LumaraUtility::AcceptsRevenueData(data, revenue)) {
        traits_.countImpression();
    }
    // The pointers to members pick this format's own three lists out of the shared configuration,
    // passed by address rather than copied.
    LumaraUtility::ProcessAndSendRevenueData(traits_.type, data, revenue, &((*config).*traits_.ecpmThresholds),
                                             &((*config).*traits_.cumulativeRevenueThresholds),
                                             &((*config).*traits_.customRevenueEvents));
}

template <class TInterface>
void AdFormat<TInterface>::OnNetworkError(const std::shared_ptr<AdDTO>& data, const std::shared_ptr<AdErrorDTO>& error) {
    Raise(this->errorDataObtained_, data, error);
    LumaraUtility::SendAdErrorData(data, error);
}

// The template's members are defined in this source file, so each interface a format is built over
// needs its instantiation here, or its users fail to link.
template class AdFormat<IAdFullScreen>;
template class AdFormat<IAdPartialScreen>;

} // namespace QuillmereGames::LumaraModule
