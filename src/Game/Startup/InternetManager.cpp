/*
 * Turns reachability changes into mounting and unmounting ConnectWarningController. Awake
 * subscribes and then feeds the current value through the same handler, which picks SetOnWarning
 * or SetOffWarning. Both check isCanvasActive first, so a repeated state changes nothing.
 * OnDestroy ends the subscription.
 */
#include "Game/Startup/InternetManager.h"

#include <fmt/format.h>

#include "Engine/Device/DeviceLog.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Meta/Screens/ConnectWarningController.h"
#include "UI/Framework/Ravensk.h"

namespace Kestrine {

namespace {

using QuillmereGames::InternetConnectionManager;
using QuillmereGames::RavenskCore::Ravensk;

// Subscribe and Unsubscribe both take their callback from here, so they name the same object and
// method.
InternetConnectionManager::ReachabilityEvent::Callback Listener(InternetManager* manager) {
    return {manager, &InternetManager::InternetConnectionManagerOnNetworkReachabilityChanged};
}

} // namespace

void InternetManager::Awake() {
    InternetConnectionManager::NetworkReachabilityChanged().Subscribe(Listener(this));
    // Handles the state that already holds, so a device offline at creation gets its warning
    // without waiting for a change.
    InternetConnectionManagerOnNetworkReachabilityChanged(InternetConnectionManager::NetworkReachability());
}

void InternetManager::OnDestroy() {
    InternetConnectionManager::NetworkReachabilityChanged().Unsubscribe(Listener(this));
}

void InternetManager::InternetConnectionManagerOnNetworkReachabilityChanged(
    const Engine::NetworkReachability& reachability) {
    switch (reachability) {
    case Engine::NetworkReachability::NotReachable:
        SetOnWarning();
        return;
    // Moving between carrier data and a local network while online also lands here; isCanvasActive
    // is false then, so SetOffWarning returns at once.
    case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
    case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
        SetOffWarning();
        return;
    }
    // A value the platform added later: without knowing it is online, the player is told it is not.
    Engine::DeviceLog::Warning(fmt::format("[InternetManager] Unknown reachability {}, taken as not reachable",
                                           static_cast<int>(reachability)));
    SetOnWarning();
}

void InternetManager::SetOnWarning() {
    if (isCanvasActive) {
        return;
    }
    isCanvasActive = true;
    Ravensk* screens = Ravensk::Instance();
    if (auto* warning = screens != nullptr ? screens->Mount<ConnectWarningController>() : nullptr) {
        warning->Open();
    }
}

void InternetManager::SetOffWarning() {
    if (!isCanvasActive) {
        return;
    }
    isCanvasActive = false;
    if (Ravensk* screens = Ravensk::Instance()) {
        screens->Unmount<ConnectWarningController>();
    }
}

} // namespace Kestrine
