#pragma once
// The ad module: the game's one entry to advertising. It holds the single mediation service that
// does the network work (the first to register; later registrations are ignored) and, once started,
// starts that service and reports the service's outcome as its own.
//
//     Lumara::RegisterService(&DummyMediationService::Instance());   // before the module starts
//     Lumara::Instance().Initialize();
//
// Nothing starts the module by itself: it has no launch entry. Without a registered service the
// start fails with NoService and the Error NoServiceLine. Main thread only.

#include <memory>
#include <string_view>

#include "Ads/IMediationService.h"
#include "Ads/LumaraConfig.h"
#include "Ads/LumaraDebugger.h"
#include "Foundation/Logging/AddToLoggerConfigAttribute.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Modules/Module.h"

namespace QuillmereGames::LumaraModule {

class Lumara final : public Module<Lumara, LumaraConfig, LumaraDebugger> {
    using Base = Module<Lumara, LumaraConfig, LumaraDebugger>;
    friend Base;

public:
    using MediationService = IMediationService<IMediationServiceConfig>;

    static constexpr std::string_view ClassName = "Lumara";

    /// Before the registered service's class name.
    static constexpr std::string_view RegisteringServiceLine = "Registering Service: ";
    static constexpr std::string_view InitializingServiceLine = "Initializing Service: ";
    /// After the service's class name.
    static constexpr std::string_view ServiceFailedSuffix = " Service initialization failed.";
    static constexpr std::string_view NoServiceLine =
        "There isn't any lumara service registered. Please import a lumara service";

    static inline const Logging::AddToLoggerConfigAttribute LoggerDeclaration{
        std::string(ClassName), Logging::LogLevel::Info, Logging::LogLevel::Info, Logging::LogLevel::Error};

    using Base::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// Keeps `service` when none is registered yet; a later call never replaces it. Either way
    /// writes the Debug RegisteringServiceLine + the class name of the service kept.
    static void RegisterService(MediationService* service);
    /// The registered service; null until one registers.
    static MediationService* Service();

protected:
    void Initialize(SetResult setResult) override;

private:
    Lumara() = default;

    void OnServiceReady(InitializationResult result);

    SetResult _setResultCallback;
    MediationService* service_ = nullptr;
    // Owner token of the wait handed to the service.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace QuillmereGames::LumaraModule
