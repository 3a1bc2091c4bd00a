#pragma once
// Where the start-up chain meets modules that live elsewhere and install themselves here: remote
// configuration takes GameConfig (its RegisterConfig), and start-up analytics leave through the
// Firebase bridge's readiness and the analytics module's Firebase analytics service. Until a link
// is installed its step does nothing: no configuration is registered, no event is sent. Links are
// wiring, not state, so they are kept across process resets. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "Foundation/Startup/GameConfig.h"
#include "Foundation/Startup/ModuleInitializationData.h"

namespace QuillmereGames {

class StartupLinks {
public:
    using ConfigRegistration = std::function<void(const std::shared_ptr<GameConfig>& config)>;
    /// Calls `ready` once the Firebase bridge has started: at once when it has, never when it failed.
    using WhenBridgeInitialized = std::function<void(std::function<void()> ready)>;
    /// Sends one custom event through an analytics service.
    using CustomEventSender = std::function<void(const std::string& eventName, const AnalyticsParameters& parameters)>;
    /// The Firebase analytics service registered with the analytics module, as a sender; empty when
    /// none is registered.
    using FirebaseAnalyticsLookup = std::function<CustomEventSender()>;

    /// Installs (or, with an empty function, removes) the registration with remote configuration.
    static void SetRemoteConfigRegistration(ConfigRegistration registration);
    /// Hands the configuration to remote configuration; nothing when no registration is installed.
    static void RegisterRemotely(const std::shared_ptr<GameConfig>& config);

    /// Installs (or, with empty functions, removes) the route of start-up analytics.
    static void SetFirebaseAnalytics(WhenBridgeInitialized whenBridgeInitialized, FirebaseAnalyticsLookup lookup);
    /// Once the bridge has started, sends the record's event with its parameters through the
    /// Firebase analytics service; nothing when the route is missing or no service is registered.
    static void SendCustom(const ModuleInitializationData& data);
};

} // namespace QuillmereGames
