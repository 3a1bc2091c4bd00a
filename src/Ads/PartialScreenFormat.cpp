/*
 * Passes show, hide and destroy requests down to the network object once its state allows them,
 * and raises that object's reports again for the game's subscribers. The requests raise no event
 * themselves: shown_, hidden_ and destroyed_ follow from the handlers that Initialize subscribes,
 * so it has to run before any of them can fire.
 */
#include "Ads/PartialScreenFormat.h"

#include "Ads/Lumara.h"
#include "Foundation/Logging/ILog.h"

namespace QuillmereGames::LumaraModule {

// Without a network object the answer is false, so Destroy gets past its first check and needs its
// own null test.
bool PartialScreenFormat::IsDestroyed() const {
    const auto network = Network();
    return network != nullptr && network->IsDestroyed();
}

void PartialScreenFormat::Initialize() {
    if (!CheckEnabled()) {
        return;
    }
    // The pointer is used unchecked below, which relies on CheckEnabled turning away a format that
    // has no network object.
    const auto network = Network();
    const auto owner = Owner();
    network->Loaded().Subscribe(AdEvent::Callback(this, &PartialScreenFormat::OnNetworkLoaded).BoundTo(owner));
    network->FailedToLoad().Subscribe(
        AdEvent::Callback(this, &PartialScreenFormat::OnNetworkFailedToLoad).BoundTo(owner));
    network->Shown().Subscribe(AdDataEvent::Callback(this, &PartialScreenFormat::OnNetworkShown).BoundTo(owner));
    network->Hidden().Subscribe(AdEvent::Callback(this, &PartialScreenFormat::OnNetworkHidden).BoundTo(owner));
    network->Destroyed().Subscribe(AdEvent::Callback(this, &PartialScreenFormat::OnNetworkDestroyed).BoundTo(owner));
    network->Clicked().Subscribe(AdEvent::Callback(this, &PartialScreenFormat::OnNetworkClicked).BoundTo(owner));
    network->LoadedStatusChanged().Subscribe(
        AdEvent::Callback(this, &PartialScreenFormat::OnNetworkLoadedStatusChanged).BoundTo(owner));
    network->AdDataObtained().Subscribe(
        AdDataEvent::Callback(this, &PartialScreenFormat::OnNetworkAdData).BoundTo(owner));
    network->RevenueDataObtained().Subscribe(
        AdRevenueEvent::Callback(this, &PartialScreenFormat::OnNetworkRevenue).BoundTo(owner));
    network->ErrorDataObtained().Subscribe(
        AdErrorEvent::Callback(this, &PartialScreenFormat::OnNetworkError).BoundTo(owner));
}

void PartialScreenFormat::Show(const std::string& adTag) {
    if (!CheckEnabled()) {
        return;
    }
    // Asked after the enabled check, so a disabled format logs its disabled line and not this one
    // as well.
    if (IsShowing()) {
        Logger()->Info(traits_.alreadyShowingLine);
        return;
    }
    Network()->Show(adTag);
}

void PartialScreenFormat::Hide() {
    if (!CheckEnabled()) {
        return;
    }
    if (!IsShowing()) {
        Logger()->Info(partial_.alreadyHiddenLine);
        return;
    }
    Network()->Hide();
}

void PartialScreenFormat::Destroy() {
    if (IsDestroyed()) {
        Logger()->Info(partial_.alreadyDestroyedLine);
        return;
    }
    if (const auto network = Network()) {
        network->Destroy();
    }
}

// The switch is a pointer to a config member, so each format can name its own; the null test has
// to come before it is applied to the config. Show still makes its own checks, so an ad that is
// disabled or already on screen by now only gets a log line.
void PartialScreenFormat::AfterLoaded() {
    const auto config = Lumara::Config();
    if (partial_.autoShowAfterLoad != nullptr && config != nullptr && (*config).*partial_.autoShowAfterLoad) {
        Show({});
    }
}

void PartialScreenFormat::OnNetworkShown(const std::shared_ptr<AdDTO>& data) {
    Raise(shown_, data);
}

void PartialScreenFormat::OnNetworkHidden() {
    Raise(hidden_);
}

void PartialScreenFormat::OnNetworkDestroyed() {
    Raise(destroyed_);
}

} // namespace QuillmereGames::LumaraModule
