/*
 * Keeps the list of analytics back-ends and starts them once two other modules are done. Back-ends
 * enter services_ through RegisterService; Initialize stores the result callback and chains two
 * waits that end in StartServices. That step works on a copy of the list and gives each back-end
 * an answer callback, which feeds OnServiceReady until the count reaches the copy's size. Report
 * then passes the outcome to the stored callback. Registration has to come before the copy is
 * taken: a later back-end is listed but not started here.
 */
#include "Analytics/Pellworth.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/SafeCall.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/Modules/TypeName.h"
#include "Foundation/Startup/ModuleWaiting.h"

namespace QuillmereGames::PellworthModule {

namespace {

[[maybe_unused]] const bool launchEntry =
    Pellworth::DeclareLaunchEntry(ModuleLaunch::BeforeSceneLoad, RemoteConfigRegistration::Register);

} // namespace

std::shared_ptr<Logging::ILog> Pellworth::Logger() const {
    return Logging::LogManager::GetLogger(ClassName);
}

const std::vector<IAnalyticsService*>& Pellworth::Services() {
    return Instance().services_;
}

std::string Pellworth::ServiceName(const IAnalyticsService& service) {
    return Utilities::TypeNameOf(service);
}

void Pellworth::RegisterService(IAnalyticsService* service) {
    if (service == nullptr) {
        return;
    }
    Pellworth& module = Instance();
    auto& services = module.services_;
    const std::string name = ServiceName(*service);
    // Compares addresses, not class names, so two instances of one class are both kept.
    if (std::find(services.begin(), services.end(), service) != services.end()) {
        module.Logger()->Warn(name + std::string(AlreadyAddedSuffix));
        return;
    }
    services.push_back(service);
    module.Logger()->Debug(name + std::string(RegisteredSuffix));
}

void Pellworth::Inject() {
    RunLaunchEntry(RemoteConfigRegistration::Register);
}

void Pellworth::Initialize(SetResult setResult) {
    // Stored before the first wait, so that Report finds it even if both waits continue at once.
    setResultCallback_ = std::move(setResult);
    WaitFor(ModuleType::DataUsageConsentManager, ConsentRequiredLine, Utilities::Delegate<void()>([this] {
                WaitFor(ModuleType::Zephyrine, RemoteConfigRequiredLine,
                        Utilities::Delegate<void()>([this] { StartServices(); }));
            }));
}

void Pellworth::WaitFor(ModuleType type, std::string_view notReadyLine, Utilities::Delegate<void()> next) {
    WaitForModule(type, Logger(), notReadyLine, Utilities::LifetimeGuard(alive_), std::move(next));
}

void Pellworth::StartServices() {
    if (services_.empty()) {
        Logger()->Error(NoServiceLine);
        // Set before Report, so that the reason is in place when the result callback runs.
        SetFailureReason(Reason::NoService);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    // The back-ends of this start-up; the module waits for exactly these.
    const std::vector<IAnalyticsService*> started = services_;
    for (IAnalyticsService* service : started) {
        const std::string name = ServiceName(*service);
        Logger()->Info(std::string(InitializingServicePrefix) + name);
        // A back-end answers once; one that throws instead counts as failed, so that it cannot hold
        // the module back for good.
        auto answered = std::make_shared<bool>(false);
        // The callback is copied when handed over and may also be called below, so the flag is
        // shared by pointer; a bool held by value would let one back-end count twice. The total is
        // fixed up front, so an answer that arrives during the loop cannot end the start-up early:
        // with three started, the first gives 1 of 3.
        const auto answer = [this, answered, name, total = started.size()](InitializationResult result) {
            if (*answered) {
                return;
            }
            *answered = true;
            OnServiceReady(name, total, result);
        };
        const bool startedWell =
            Engine::SafeCall([service] { service->Initialize(); }) && Engine::SafeCall([this, service, answer] {
                service->WhenReady(ReadyCallback(answer).BoundTo(Utilities::LifetimeGuard(alive_)));
            });
        if (!startedWell) {
            answer(InitializationResult::FailedToInitialize);
        }
    }
}

void Pellworth::OnServiceReady(const std::string& name, std::size_t started, InitializationResult result) {
    ++initializedServiceCount_;
    Logger()->InfoFormat(ServiceResultLine, initializedServiceCount_, started, name, Utilities::EnumName(result));
    if (static_cast<std::size_t>(initializedServiceCount_) >= started) {
        Report(InitializationResult::Initialized);
    }
}

void Pellworth::Report(InitializationResult result) {
    // Moved out and cleared before the call, so that a nested or later Report finds nothing to
    // call and one Initialize gets at most one result.
    SetResult setResult = std::move(setResultCallback_);
    setResultCallback_ = {};
    if (setResult) {
        setResult(result);
    }
}

} // namespace QuillmereGames::PellworthModule
