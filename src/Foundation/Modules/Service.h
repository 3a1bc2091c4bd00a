#pragma once
// The generic base of a module's replaceable back-end (the purchasing service on the store, the
// analytics services, the consent service, the remote-configuration services): one lazily created
// instance per service type, its own start-up state machine, access to its module and the
// module's configuration, a start-up time limit through the timeout manager, and calls held back
// until the service has started.
//
//     class FirebaseAnalyticsService
//         : public Service<FirebaseAnalyticsService, Pellworth, PellworthConfig, PellworthDebugger> {
//         friend class Service<FirebaseAnalyticsService, Pellworth, PellworthConfig, PellworthDebugger>;
//     public:
//         static constexpr std::string_view ClassName = "FirebaseAnalyticsService";
//         using Service::Initialize;
//         std::shared_ptr<Logging::ILog> Logger() const override { ... }
//         void SendCustom(std::string name) { WhenInitialized([this, name] { ... }, "SendCustom"); }
//     protected:
//         void RegisterToModule() override { Pellworth::RegisterService(&Instance()); }
//         void Initialize(SetResult setResult) override { StartTimeout(); ...; StopTimeout(); setResult(...); }
//     private:
//         FirebaseAnalyticsService() = default;
//     };
//     // in its source file: the launch entry, before the first scene's objects are set up.
//     const bool launch = FirebaseAnalyticsService::DeclareLaunchEntry();
//
// Initialize() acts only from NotInitialized; there is no late start: a failed service stays
// failed for the process, except that an SDK answering after the start-up timeout may still
// bring it to Initialized. An exception from the service's own start-up is written through its
// logger and the service fails. A timeout that arrives once the service has an outcome changes
// nothing: a working service is never turned into a failed one, and a failed one keeps its reason.
//
// Instance creation and the waiting operations are safe from any thread; the state machine and the
// timeouts run on the main thread, so a service whose SDK answers on another thread hands the
// answer to the main thread before calling setResult.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/Core/Launch.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/LazyInstance.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/StartupParticipant.h"
#include "Foundation/Modules/StartupStateMachine.h"
#include "Foundation/Modules/Subject.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Runtime/TimeoutManager.h"

namespace QuillmereGames {

template <class TService, class TModule, class TModuleConfig, class TModuleDebugger>
class Service : public StartupParticipant {
public:
    ~Service() override = default;

    /// The service's single instance, created on first read.
    static TService& Instance() {
        static_assert(std::is_base_of_v<Service, TService>, "TService must derive from its Service base");
        static_assert(Utilities::HasClassName<TService>, "a service states its ClassName");
        return Utilities::LazyInstance<TService>::Get([] { return std::unique_ptr<TService>(new TService()); });
    }
    /// The module this service serves.
    static TModule& Module() { return TModule::Instance(); }
    /// That module's configuration, or null while it has none.
    static std::shared_ptr<TModuleConfig> ModuleConfig() { return TModule::Config(); }

    /// Starts the service: only from NotInitialized (otherwise writes "Initialization already
    /// started or done!"); writes "Initializing..." and runs the service's own start-up.
    void Initialize() override {
        if (!core_.Begin()) {
            return;
        }
        core_.Run([this](SetResult setResult) { Initialize(std::move(setResult)); });
    }

    /// Runs `callback` once the service is Initialized: at once when it is (nothing is written);
    /// otherwise holds it, after the warning methodName + " will be invoked after successful
    /// initialization" when a name is given, and runs it at the first success, followed by the
    /// info line methodName + " invoked after successful initialization". Held calls run in the
    /// order they were made. At most 500 are held; past that the oldest is dropped, with a warning.
    /// Once the service failed for good (for any reason but a timeout, after which a late answer may
    /// still start it) the held calls are dropped and later calls are not held: each operation
    /// name dropped gets one warning.
    void WhenInitialized(Callback callback, std::string methodName = {}) {
        if (!callback) {
            return;
        }
        if (core_.Ready() || methodName.empty() || core_.FailedForGood()) {
            core_.HoldUntilInitialized(std::move(callback), methodName);
            return;
        }
        core_.WriteLine(Logging::LogLevel::Warn, methodName + std::string(ModuleTexts::WillBeInvoked));
        core_.HoldUntilInitialized(Callback([this, callback = std::move(callback), methodName] {
                                       if (!callback.Alive()) {
                                           return;
                                       }
                                       callback();
                                       core_.WriteLine(Logging::LogLevel::Info,
                                                       methodName + std::string(ModuleTexts::Invoked));
                                   }),
                                   methodName);
    }
    /// Calls held until the first success (for tests and debug views).
    std::size_t HeldCallCount() const { return core_.HeldCallCount(); }
    /// Declares the service's launch entry (Engine::Launch, named after the service), which runs
    /// before the first scene's objects are set up: it creates the instance and registers it with
    /// its module. Returns true, so that it can initialise a static in the service's source file.
    static bool DeclareLaunchEntry(int order = 0) {
        return Engine::Launch::Register(ModuleLaunch::BeforeSceneLoad, std::string(TService::ClassName),
                                        &RunLaunchEntry, order);
    }
    /// What the launch entry does.
    static void RunLaunchEntry() { static_cast<Service&>(Instance()).RegisterToModule(); }

protected:
    Service() = default;

    /// Hands Instance() to the module's registration.
    virtual void RegisterToModule() = 0;
    /// The service's own start-up: calls setResult once with Initialized or FailedToInitialize
    /// (after SetFailureReason), inside this call or later, on the main thread.
    virtual void Initialize(SetResult setResult) = 0;

    /// Whether the last StartTimeout asked for the start-up to fail at the timeout.
    bool AbortInitializationOnTimeout() const { return abortInitializationOnTimeout_.load(); }

    /// Listens on the timeout context (created with TimeoutManager::DefaultTimeout when new; at once
    /// when it has already timed out). At the timeout the reason becomes Timeout and, when
    /// `abortInitializationOnTimeout` is set, the service fails; otherwise it may still finish.
    void StartTimeout(std::string context = std::string(TimeoutManager::InitializationContext),
                      bool abortInitializationOnTimeout = true) {
        abortInitializationOnTimeout_.store(abortInitializationOnTimeout);
        auto* timeouts = TimeoutManager::Instance();
        if (timeouts == nullptr) {
            // The application is shutting down: there is no timer left to wait on.
            return;
        }
        timeouts->StartListeningForTimeout(context, TimeoutHandler());
    }
    /// Withdraws the service from the timeout context; services call it when their start-up ends.
    void StopTimeout(std::string context = std::string(TimeoutManager::InitializationContext)) {
        if (auto* timeouts = TimeoutManager::Instance()) {
            timeouts->StopListeningForTimeout(context, TimeoutHandler());
        }
    }

private:
    // Bound to the service, so that a timer never calls into a service that is gone.
    Callback TimeoutHandler() { return Callback(this, &Service::OnTimeout).BoundTo(Utilities::LifetimeGuard(alive_)); }

    void OnTimeout() {
        if (IsOutcome(core_.Current())) {
            return;
        }
        core_.SetFailureReason(Reason::Timeout);
        if (abortInitializationOnTimeout_.load()) {
            core_.SetState(InitializationResult::FailedToInitialize);
        }
    }

    std::atomic<bool> abortInitializationOnTimeout_{true};
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames
