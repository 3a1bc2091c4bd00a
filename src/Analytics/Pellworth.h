#pragma once
// The analytics module: the registry of analytics back-ends. It sends nothing itself and keeps no
// queue. Back-ends register before the first scene (RegisterService); callers pick one by the
// interface they need and call it directly, so an event reaches exactly the back-ends its caller
// names:
//
//     if (auto* firebase = Pellworth::Service<Services::Firebase::IFirebaseAnalyticsService>()) {
//         firebase->SendCustom("level_start", EventParameters{{"level_index", "12"}});
//     }
//
// Its start-up waits for the consent module and then for remote configuration (whatever their
// outcome), starts every registered back-end in registration order and reports Initialized once
// each of them has answered, whatever the answers; a back-end that never answers keeps the module
// Initializing. Back-ends hold their own early calls until they have started. The configuration
// (PellworthConfig) carries what all back-ends share: the events table and the name tags
// (PellworthUtility). Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Analytics/IAnalyticsService.h"
#include "Analytics/PellworthConfig.h"
#include "Analytics/PellworthDebugger.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Startup/ModuleType.h"

namespace QuillmereGames::PellworthModule {

class Pellworth : public Module<Pellworth, PellworthConfig, PellworthDebugger> {
    friend class Module<Pellworth, PellworthConfig, PellworthDebugger>;

public:
    static constexpr std::string_view ClassName = "Pellworth";
    static constexpr std::string_view ConsentRequiredLine =
        "DataUsageConsentManager is required for Pellworth. Will continue after DataUsageConsentManager initialization";
    static constexpr std::string_view RemoteConfigRequiredLine =
        "Zephyrine is required for Pellworth. Will continue after Zephyrine initialization";
    static constexpr std::string_view NoServiceLine = "There is no service registered!";
    /// Written before each back-end is started, followed by its class name.
    static constexpr std::string_view InitializingServicePrefix = "Initializing ";
    /// The result line of each back-end: results so far, back-ends started, class name, result.
    static constexpr std::string_view ServiceResultLine = "Service {0} / {1}: \"{2}\" initialization result: {3}";
    /// After a back-end's class name.
    static constexpr std::string_view AlreadyAddedSuffix = " is already added to Pellworth";
    static constexpr std::string_view RegisteredSuffix = " is registered to Pellworth";

    using Module::Initialize;

    /// The logger "Pellworth".
    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The registered back-ends in registration order; the list only grows.
    static const std::vector<IAnalyticsService*>& Services();

    /// The first registered back-end that implements T, or null when none does.
    template <class T>
    static T* Service() {
        for (IAnalyticsService* service : Services()) {
            if (auto* typed = dynamic_cast<T*>(service)) {
                return typed;
            }
        }
        return nullptr;
    }

    template <class T>
    [[deprecated("Use Pellworth.Service instead")]] static T* GetService() {
        return Service<T>();
    }

    /// Adds the back-end at the end, unless this very instance is registered already (then it
    /// writes a warning and changes nothing). A registered back-end must live for the rest of the
    /// process, as the back-ends' singletons do.
    static void RegisterService(IAnalyticsService* service);

    /// The launch entry: starts the debugger, hands the configuration to remote configuration and,
    /// when the configuration says AutoInitialize, starts the module.
    static void Inject();

    /// The class name a back-end is logged and shown under.
    static std::string ServiceName(const IAnalyticsService& service);

    /// Start-up results received from back-ends so far.
    std::int32_t InitializedServiceCount() const { return initializedServiceCount_; }

protected:
    void Initialize(SetResult setResult) override;

private:
    Pellworth() = default;

    /// Waits for the module of `type` (whatever its outcome), warning first when it is not ready.
    void WaitFor(ModuleType type, std::string_view notReadyLine, Utilities::Delegate<void()> next);
    void StartServices();
    void OnServiceReady(const std::string& name, std::size_t started, InitializationResult result);
    void Report(InitializationResult result);

    std::vector<IAnalyticsService*> services_;
    SetResult setResultCallback_;
    std::int32_t initializedServiceCount_ = 0;
    // Owner token of the callbacks handed to other modules and to the back-ends.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::PellworthModule
