#pragma once
// What the SDK bridges need of the Adjust analytics service: its start-up outcome and the player's
// Adjust identifiers. The analytics module installs the service's identity in AdjustIdentities
// when it registers its Adjust service; until it does, the bridge steps that need an identifier
// wait, and nothing is set in its place.

#include <functional>
#include <string>

#include "Foundation/Bridges/BridgeHook.h"

namespace QuillmereGames {

class IAdjustIdentity {
public:
    virtual ~IAdjustIdentity() = default;

    /// Calls back once the Adjust service has an outcome, whichever (at once when it has one).
    virtual void WhenReady(std::function<void()> callback) = 0;
    /// Calls back once the Adjust service has started successfully; never when it does not.
    virtual void WhenInitialized(std::function<void()> callback) = 0;
    /// Calls back with Adjust's device identifier once Adjust has one.
    virtual void GetAdId(std::function<void(const std::string& adId)> callback) = 0;
    /// Adjust's device identifier as known now; empty when none is known yet.
    virtual std::string AdjustID() = 0;
};

using AdjustIdentities = BridgeHook<IAdjustIdentity>;

} // namespace QuillmereGames
