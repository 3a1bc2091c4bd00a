#pragma once
// The no-connection warning: while the device is offline the connection warning screen stays open
// above the others. Follows the connection manager's reachability from its creation (the current
// value at once) until it is destroyed. Losing the connection twice in a row shows one warning;
// a reachability value it does not know counts as offline, with a warning in the log.

#include "Engine/Core/Component.h"
#include "Engine/Device/Device.h"

namespace Kestrine {

class InternetManager : public Engine::Component {
public:
    /// Whether this component has put the connection warning up.
    bool isCanvasActive = false;

    void InternetConnectionManagerOnNetworkReachabilityChanged(const Engine::NetworkReachability& reachability);
    void SetOnWarning();
    void SetOffWarning();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Kestrine
