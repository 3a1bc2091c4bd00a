#include "Analytics/PellworthStartupAnalytics.h"

#include <functional>
#include <string>
#include <variant>

#include "Analytics/Pellworth.h"
#include "Analytics/Services/Firebase/IFirebaseAnalyticsService.h"
#include "Engine/Core/Launch.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Startup/StartupLinks.h"

namespace QuillmereGames::PellworthModule {

namespace {

using Services::Firebase::IFirebaseAnalyticsService;

[[maybe_unused]] const bool launchEntry =
    Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(PellworthStartupAnalytics::LaunchEntryName),
                             &PellworthStartupAnalytics::Install, ModuleLaunch::ManagerOrder);

// The records wait for the Firebase SDK to have started. This build starts no Firebase SDK of its
// own, so the gate is open; the Firebase back-end holds what it cannot send yet.
void WhenFirebaseBridgeInitialized(std::function<void()> ready) {
    if (ready) {
        ready();
    }
}

StartupLinks::CustomEventSender FirebaseAnalytics() {
    auto* firebase = Pellworth::Service<IFirebaseAnalyticsService>();
    if (firebase == nullptr) {
        return {};
    }
    return [firebase](const std::string& eventName, const AnalyticsParameters& parameters) {
        firebase->SendCustom(eventName, PellworthStartupAnalytics::ToEventParameters(parameters));
    };
}

} // namespace

void PellworthStartupAnalytics::Install() {
    StartupLinks::SetFirebaseAnalytics(&WhenFirebaseBridgeInitialized, &FirebaseAnalytics);
}

EventParameters PellworthStartupAnalytics::ToEventParameters(const AnalyticsParameters& parameters) {
    EventParameters converted;
    for (const auto& [name, value] : parameters) {
        converted.Set(name, std::visit([](const auto& held) { return EventValue(held); }, value));
    }
    return converted;
}

} // namespace QuillmereGames::PellworthModule
