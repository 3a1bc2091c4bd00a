/*
 * Holds the installed callbacks behind one mutex and runs them for the start-up chain. Each use
 * copies the callback under the lock and calls it after the lock is released, so a callback may
 * itself install or remove a link without deadlocking on the non-recursive mutex. An event passes
 * through two of them: the bridge's readiness first, then the lookup that yields a sender.
 */
#include "Foundation/Startup/StartupLinks.h"

#include <mutex>
#include <utility>

namespace QuillmereGames {

namespace {

struct Links {
    std::mutex mutex;
    StartupLinks::ConfigRegistration registration;
    StartupLinks::WhenBridgeInitialized whenBridgeInitialized;
    StartupLinks::FirebaseAnalyticsLookup lookup;
};

Links& State() {
    static Links& links = *new Links;
    return links;
}

} // namespace

void StartupLinks::SetRemoteConfigRegistration(ConfigRegistration registration) {
    auto& links = State();
    std::lock_guard lock(links.mutex);
    links.registration = std::move(registration);
}

void StartupLinks::RegisterRemotely(const std::shared_ptr<GameConfig>& config) {
    ConfigRegistration registration;
    {
        auto& links = State();
        std::lock_guard lock(links.mutex);
        registration = links.registration;
    }
    if (registration) {
        registration(config);
    }
}

void StartupLinks::SetFirebaseAnalytics(WhenBridgeInitialized whenBridgeInitialized, FirebaseAnalyticsLookup lookup) {
    auto& links = State();
    std::lock_guard lock(links.mutex);
    links.whenBridgeInitialized = std::move(whenBridgeInitialized);
    links.lookup = std::move(lookup);
}

void StartupLinks::SendCustom(const ModuleInitializationData& data) {
    WhenBridgeInitialized whenBridgeInitialized;
    {
        auto& links = State();
        std::lock_guard lock(links.mutex);
        whenBridgeInitialized = links.whenBridgeInitialized;
    }
    if (!whenBridgeInitialized) {
        return;
    }
    // Name and parameters are captured by value because the bridge may call back after data is
    // gone.
    whenBridgeInitialized([eventName = data.EventName(), parameters = data.Parameters()] {
        FirebaseAnalyticsLookup lookup;
        {
            // The lookup is read when the bridge is ready, not when the event was queued, so one
            // installed or removed in the meantime takes effect.
            auto& links = State();
            std::lock_guard lock(links.mutex);
            lookup = links.lookup;
        }
        if (!lookup) {
            return;
        }
        if (const CustomEventSender send = lookup()) {
            send(eventName, parameters);
        }
    });
}

} // namespace QuillmereGames
