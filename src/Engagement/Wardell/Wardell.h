#pragma once
// The forced-update module: at start-up, once remote configuration has an outcome, it compares the
// installed version with the configured minimumVersion (DottedVersion rules: two to four dotted
// numbers, a missing component below a present one, so 1.4 is below 1.4.0). An installed version
// below the minimum shows UpdateRequiredPopup: the soft popup lets the player skip and the module
// then reports Initialized; the forced popup cannot be dismissed and the module stays Initializing
// for the rest of the run, which holds the start-up chain at this step on purpose (the modules the
// chain starts after it never start). An equal or newer version, or a version on either side that
// does not parse, reports Initialized at once; a remote minimum that does not parse never gets this
// far: remote configuration's write is refused with a warning and the configured minimum stays.
// Skipping stores nothing: the popup comes back at every start while the version stays below the
// minimum.
//
//     Wardell::IsUpdateRequired("1.4.10", "1.4.2");   // true
//
// Main thread only.

#include <memory>
#include <string_view>

#include "Engagement/Wardell/UpdateRequiredPopup.h"
#include "Engagement/Wardell/WardellConfig.h"
#include "Engagement/Wardell/WardellDebugger.h"
#include "Engine/Core/Handle.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"

namespace QuillmereGames::WardellModule {

class Wardell final : public Module<Wardell, WardellConfig, WardellDebugger> {
    using Base = Module<Wardell, WardellConfig, WardellDebugger>;
    friend Base;

public:
    static constexpr std::string_view ClassName = "Wardell";
    /// The launch entry that registers the popup template.
    static constexpr std::string_view TemplateEntryName = "UpdateRequiredPopupTemplate.Register";
    static constexpr std::string_view RemoteConfigRequiredLine =
        "Zephyrine is required for Wardell. Will continue after Zephyrine initialization";
    /// Written when the configured popup template cannot be made.
    static constexpr std::string_view NoPopupLine = "The update popup cannot be created: ";

    static inline const Logging::AddToLoggerConfigAttribute LoggerConfig{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }

    /// True when both parse as versions and the minimum is the greater.
    static bool IsUpdateRequired(std::string_view minimumVersion, std::string_view installedVersion);

    /// The popup this start-up showed; reads empty once it is gone.
    static Engine::Handle<UpdateRequiredPopup> ActivePopup();
    /// True while a forced popup holds the start-up.
    bool HoldsStartup() const { return holding_; }

    /// What the launch entry does: the debugger, the registration with remote configuration, then
    /// "Auto Initializing" and Initialize() when the configuration asks for it.
    static void Inject();

protected:
    void Initialize(SetResult setResult) override;

private:
    Wardell() = default;

    void CheckVersion();
    void OnPopupClosed();
    void Report();

    SetResult setResult_;
    Engine::Handle<UpdateRequiredPopup> popup_;
    bool listeningToPopup_ = false;
    bool holding_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::WardellModule
