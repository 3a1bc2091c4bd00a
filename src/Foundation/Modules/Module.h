#pragma once
// The generic base of every feature module: one lazily created instance per module type, the
// configuration asset loaded by type name, the start-up state machine with its failure reason, the
// observable state, the waiting operations and the fixed outcome lines.
//
//     class Lumara : public Module<Lumara, LumaraConfig, LumaraDebugger> {
//         friend class Module<Lumara, LumaraConfig, LumaraDebugger>;
//     public:
//         static constexpr std::string_view ClassName = "Lumara";
//         using Module::Initialize;                 // keeps Initialize() visible next to the hook
//         std::shared_ptr<Logging::ILog> Logger() const override { return Logging::LogManager::GetLogger(ClassName); }
//     protected:
//         void Initialize(SetResult setResult) override { ...; setResult(InitializationResult::Initialized); }
//     private:
//         Lumara() = default;
//     };
//     // in Lumara.cpp, the launch entry:
//     [[maybe_unused]] const bool launch =
//         Lumara::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);
//
// Initialize() acts only from NotInitialized. It fails at once, in this order, on a missing
// configuration (InvalidConfig), a disabled one (Disabled), or a configuration that needs the
// internet while the device is offline (NoInternet; the module then starts again by itself, "late",
// once the connection returns); otherwise it calls the module's own Initialize(setResult), which
// calls setResult once with Initialized or FailedToInitialize (after SetFailureReason), now or
// later. An exception thrown by that work is written through the module's logger and the module
// fails (reason Unknown unless it set one). Outcomes are logged through Logger().
//
// Instance creation (exactly once under concurrent first reads) and the waiting operations are safe
// from any thread; the state machine runs on the main thread, so a module whose outside SDK answers
// on another thread hands the answer to the main thread before calling setResult.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Engine/Core/ProcessState.h"
#include "Engine/Core/SafeCall.h"
#include "Engine/Device/Device.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/InitializationWaiters.h"
#include "Foundation/Modules/LazyInstance.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/Modules/StartupParticipant.h"
#include "Foundation/Modules/StartupStateMachine.h"
#include "Foundation/Modules/Subject.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames {

template <class TModule, class TModuleConfig, class TModuleDebugger>
class Module : public StartupParticipant {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    ~Module() override = default;

    /// The module's single instance, created on first read.
    static TModule& Instance() {
        static_assert(std::is_base_of_v<Module, TModule>, "TModule must derive from its Module base");
        static_assert(Utilities::HasClassName<TModule>, "a module states its ClassName");
        return Utilities::LazyInstance<TModule>::Get([] { return std::unique_ptr<TModule>(new TModule()); });
    }

    /// The configuration asset ("Config/" + the configuration's class name), or null while there is
    /// none; a missing asset is looked for again on every read.
    static std::shared_ptr<TModuleConfig> Config() {
        static_assert(std::is_base_of_v<ModuleConfig, TModuleConfig>, "TModuleConfig must derive from ModuleConfig");
        static_assert(Utilities::HasClassName<TModuleConfig>, "a module configuration states its ClassName");
        return QZUtility::KeptConfig<TModuleConfig>();
    }

    void Initialize() override {
        if (!core_.Begin()) {
            return;
        }
        const auto config = Config();
        if (!config) {
            core_.Fail(Reason::InvalidConfig);
            return;
        }
        if (!config->Enabled()) {
            core_.Fail(Reason::Disabled);
            return;
        }
        if (config->InternetRequired() && DeferWhileOffline(Logging::LogLevel::Warn)) {
            return;
        }
        core_.Run([this](SetResult setResult) { Initialize(std::move(setResult)); });
    }

    /// Declares the module's launch entry (Engine::Launch, named after the module): it starts the
    /// debugger, hands the configuration to remote configuration when asked to, and, when the
    /// configuration's AutoInitialize is set, logs "Auto Initializing" and calls Initialize().
    /// Returns true, so that it can initialise a static in the module's source file.
    static bool DeclareLaunchEntry(Engine::LaunchPhase phase, RemoteConfigRegistration remote, int order = 0) {
        return Engine::Launch::Register(
            phase, std::string(TModule::ClassName), [remote] { RunLaunchEntry(remote); }, order);
    }

    /// What the launch entry does.
    static void RunLaunchEntry(RemoteConfigRegistration remote) {
        Module& module = Instance();
        module.InitializeDebugger();
        const auto config = Config();
        if (remote == RemoteConfigRegistration::Register) {
            ModuleLaunch::RegisterRemotely(config);
        }
        if (config && config->AutoInitialize) {
            module.core_.WriteLine(Logging::LogLevel::Info, ModuleTexts::AutoInitializing);
            module.Initialize();
        }
    }

protected:
    Module() = default;

    /// The module's own start-up work: calls setResult exactly once per attempt with Initialized or
    /// FailedToInitialize (after SetFailureReason), inside this call or later, on the main thread.
    virtual void Initialize(SetResult setResult) = 0;

    /// Starts the module's debugger.
    void InitializeDebugger() { TModuleDebugger::Instance().Initialize(); }

    /// Ready; when not, first logs "Attempted to " + methodName + " before service initialization".
    bool CheckReadyStatusAndReport(std::string_view methodName) {
        if (Ready()) {
            return true;
        }
        core_.WriteLine(Logging::LogLevel::Error, ModuleTexts::NotReady(methodName));
        return false;
    }
};

} // namespace QuillmereGames
