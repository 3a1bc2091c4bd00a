/*
 * Decides at start-up whether the installed version may go on, and reports the result to the
 * start-up chain. Initialize stores the result callback and waits for remote configuration, after
 * which CheckVersion either reports at once or creates the popup. A soft popup leads to Report
 * through the shared Closed event, while a forced one leaves the callback uncalled. The debugger
 * section adds views of the configured values and buttons for the store links.
 */
#include "Engagement/Wardell/Wardell.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engagement/Wardell/UpdateRequiredPopupTemplate.h"
#include "Engine/Core/Launch.h"
#include "Engine/Device/Device.h"
#include "Engine/Prototypes/Prototypes.h"
#include "Engine/Web/UrlOpener.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Startup/DottedVersion.h"
#include "Foundation/Startup/ModuleWaiting.h"

namespace QuillmereGames::WardellModule {

namespace {

// These constants exist for the side effect of their initializers, which register the launch
// entries during static initialization; their values are not read.
[[maybe_unused]] const bool launchEntry =
    Wardell::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);
[[maybe_unused]] const bool templateEntry =
    Engine::Launch::Register(Engine::LaunchPhase::BeforeSceneLoad, std::string(Wardell::TemplateEntryName),
                             [] { UpdateRequiredPopupTemplate::Register(); });

} // namespace

void Wardell::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

bool Wardell::IsUpdateRequired(std::string_view minimumVersion, std::string_view installedVersion) {
    const auto minimum = DottedVersion::Parse(minimumVersion);
    const auto installed = DottedVersion::Parse(installedVersion);
    // If either side fails to parse, the answer is false and no update is asked for. With minimum
    // "2.0", installed "1.9" gives true and installed "2.0" gives false.
    return minimum && installed && *minimum > *installed;
}

Engine::Handle<UpdateRequiredPopup> Wardell::ActivePopup() {
    return Instance().popup_;
}

void Wardell::Initialize(SetResult setResult) {
    setResult_ = std::move(setResult);
    // A build without remote configuration decides on the asset's values at once.
    WaitForModule(ModuleType::Zephyrine, Logger(), RemoteConfigRequiredLine, Utilities::LifetimeGuard(alive_),
                  Utilities::Delegate<void()>([this] { CheckVersion(); }));
}

void Wardell::CheckVersion() {
    const auto config = Config();
    // The default minimumVersion is empty and does not parse as a version, so an asset that leaves
    // it out requires no update.
    if (config == nullptr || !IsUpdateRequired(config->minimumVersion, Engine::Device::Version())) {
        Report();
        return;
    }
    auto* popup = Engine::Prototypes::Instantiate<UpdateRequiredPopup>(config->PopupPrefab());
    if (popup == nullptr) {
        Logger()->Error(std::string(NoPopupLine) +
                        (config->PopupPrefab().empty() ? std::string("no template is set") : config->PopupPrefab()));
    }
    popup_ = Engine::Handle<UpdateRequiredPopup>(popup);
    // Tested before the missing-popup case, so a forced update holds the start-up even when no
    // popup could be created.
    if (config->forceUpdate) {
        // Deliberately no outcome: the start-up stays at this step for the rest of the run.
        holding_ = true;
        return;
    }
    if (popup == nullptr) {
        // Nothing the player could skip: a soft update must not hold the start-up.
        Report();
        return;
    }
    listeningToPopup_ = true;
    UpdateRequiredPopup::Closed().Subscribe(Utilities::GameEvent<>::EventCallback(this, &Wardell::OnPopupClosed));
}

void Wardell::OnPopupClosed() {
    // Closed is shared by all popups, so the flag makes sure that one raise at most counts for
    // this start-up.
    if (!listeningToPopup_) {
        return;
    }
    listeningToPopup_ = false;
    UpdateRequiredPopup::Closed().Unsubscribe(Utilities::GameEvent<>::EventCallback(this, &Wardell::OnPopupClosed));
    Report();
}

void Wardell::Report() {
    // The callback is moved out and the member cleared before the call, so a repeated or nested
    // Report finds nothing to call and the result is delivered once. The explicit reset is needed
    // because a moved-from callable is not guaranteed to be empty.
    SetResult setResult = std::move(setResult_);
    setResult_ = {};
    if (setResult) {
        setResult(InitializationResult::Initialized);
    }
}

void WardellDebugger::InitializeRequiredParameters() {
    ModuleDebugger::InitializeRequiredParameters();
    // The getters fetch the configuration on each call instead of capturing it, so they return the
    // current value, including one delivered remotely.
    AddRequiredView(
        "forceUpdate",
        [] {
            const auto config = Wardell::Config();
            return config != nullptr && config->forceUpdate;
        },
        {}, ForceUpdatePriority);
    AddRequiredView(
        "minimumVersion",
        [] {
            const auto config = Wardell::Config();
            return config != nullptr ? config->minimumVersion : std::string();
        },
        {}, MinimumVersionPriority);
    AddRequiredButton("Open AppStore", [] {
        if (const auto config = Wardell::Config()) {
            Engine::UrlOpener::OpenURL(config->appStoreLink);
        }
    });
    AddRequiredButton("Open PlayStore", [] {
        if (const auto config = Wardell::Config()) {
            Engine::UrlOpener::OpenURL(config->playStoreLink);
        }
    });
}

} // namespace QuillmereGames::WardellModule
