/*
 * Drives one start-up from NotInitialized through Initializing to an outcome, and back to
 * NotInitialized when the connection returns after an offline failure. Begin comes before Run,
 * since it clears the old reason and sets the start time; the work given to Run reports through
 * the delegate from Setter. Outcomes pass through SetState, which logs them, publishes the state
 * and then notifies the waiters. WaitForInternet arms a single restart, fired by the reachability
 * event.
 */
#include "Foundation/Modules/StartupStateMachine.h"

#include <utility>

#include "Engine/Core/SafeCall.h"
#include "Foundation/Modules/StartupErrors.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames::Utilities {

// Keeps a source instead of a logger: StartupParticipant passes a lambda over its virtual
// Logger(), which can only be asked once the derived object exists.
StartupStateMachine::StartupStateMachine(LoggerSource logger) : logger_(std::move(logger)) {}

StartupStateMachine::~StartupStateMachine() {
    if (listening_.load()) {
        InternetConnectionManager::NetworkReachabilityChanged().Unsubscribe(ReachabilityHandler());
    }
}

double StartupStateMachine::Duration() const {
    return std::chrono::duration<double>(endTime_.load() - startTime_.load()).count();
}

bool StartupStateMachine::Begin() {
    if (Current() != InitializationResult::NotInitialized) {
        WriteLine(Logging::LogLevel::Error, ModuleTexts::AlreadyStarted);
        return false;
    }
    failureReason_.store(FailureReason::Unknown);
    SetState(InitializationResult::Initializing);
    const UtcTime now = Engine::Device::UtcNow();
    startTime_.store(now);
    // Both times start equal, so Duration reads 0 until an outcome moves the end: an outcome 2.5
    // seconds after the start gives 2.5.
    endTime_.store(now);
    return true;
}

void StartupStateMachine::Run(const std::function<void(SetResult)>& work) {
    WriteLine(Logging::LogLevel::Info, lateInitialized_.load()
                                           ? std::string(ModuleTexts::Late) + std::string(ModuleTexts::Initializing)
                                           : std::string(ModuleTexts::Initializing));
    try {
        work(Setter());
    } catch (...) {
        const auto logger = logger_ ? logger_() : nullptr;
        ReportStartupException(logger.get());
        // Only an attempt without an outcome fails; one that already reported keeps its result.
        if (Current() == InitializationResult::Initializing) {
            SetState(InitializationResult::FailedToInitialize);
        }
    }
}

void StartupStateMachine::Fail(FailureReason reason) {
    // Stored before the state changes, because SetState reads the reason for the log line and for
    // FailedForGood.
    failureReason_.store(reason);
    SetState(InitializationResult::FailedToInitialize);
}

void StartupStateMachine::SetState(InitializationResult result) {
    if (IsOutcome(result)) {
        endTime_.store(Engine::Device::UtcNow());
        WriteOutcomeLine(result);
    }
    // A state subscriber that throws must not keep the waiters from the result.
    Engine::SafeCall([&] { initResult_.Value(result); });
    // Reads the state again instead of passing result: if a subscriber changed it meanwhile,
    // waiters get the newer one.
    initStateEvent_.Notify(initResult_.Value());
    if (FailedForGood()) {
        DropHeldCalls();
    }
}

// A timeout is left open because the setter still accepts a late Initialized, and a wait for the
// connection because it ends in a restart.
bool StartupStateMachine::FailedForGood() const {
    return Current() == InitializationResult::FailedToInitialize && Reason() != FailureReason::Timeout &&
           !WaitsForInternet();
}

// Returns true only when the call went on hold; a null call, one run at once or one refused after
// a final failure gives false.
bool StartupStateMachine::HoldUntilInitialized(Callback callback, const std::string& methodName) {
    if (!callback) {
        return false;
    }
    if (Ready()) {
        Engine::SafeCall([&] { callback(); });
        return false;
    }
    if (FailedForGood()) {
        WarnDropped(methodName);
        return false;
    }
    // At MaxHeldCalls, Hold gives back the name of the call it pushed out, which may be empty.
    if (auto dropped = initStateEvent_.Hold(methodName, std::move(callback), MaxHeldCalls)) {
        WriteLine(Logging::LogLevel::Warn, (dropped->empty() ? std::string(ModuleTexts::UnnamedCall) : *dropped) +
                                               std::string(ModuleTexts::DroppedOldest));
    }
    // A failure on another thread between the check and the hold would otherwise keep this call.
    if (FailedForGood()) {
        DropHeldCalls();
    }
    return true;
}

void StartupStateMachine::DropHeldCalls() {
    for (const auto& name : initStateEvent_.DropHeld()) {
        WarnDropped(name);
    }
}

void StartupStateMachine::WarnDropped(const std::string& methodName) {
    if (methodName.empty()) {
        return;
    }
    {
        std::lock_guard lock(droppedMutex_);
        // The insert fails for a name seen before, so three dropped SendCustom calls give one
        // warning. The lock ends before the logger is called.
        if (!droppedNames_.insert(methodName).second) {
            return;
        }
    }
    WriteLine(Logging::LogLevel::Warn,
              methodName + std::string(ModuleTexts::DroppedAfterFailure) + EnumName(failureReason_.load()));
}

StartupStateMachine::SetResult StartupStateMachine::Setter() {
    // The lambda holds a bare this; the guard makes a setter kept by an SDK do nothing once this
    // object is gone.
    return SetResult([this](InitializationResult result) { SetState(result); }).BoundTo(LifetimeGuard(alive_));
}

void StartupStateMachine::WriteLine(Logging::LogLevel severity, std::string_view text) const {
    const auto logger = logger_ ? logger_() : nullptr;
    if (!logger) {
        return;
    }
    switch (severity) {
    case Logging::LogLevel::Debug:
        logger->Debug(text);
        break;
    case Logging::LogLevel::Info:
        logger->Info(text);
        break;
    case Logging::LogLevel::Warn:
        logger->Warn(text);
        break;
    default:
        logger->Error(text);
        break;
    }
}

void StartupStateMachine::WriteOutcomeLine(InitializationResult result) const {
    const auto logger = logger_ ? logger_() : nullptr;
    if (!logger) {
        return;
    }
    const std::string_view prefix = lateInitialized_.load() ? ModuleTexts::LateOutcome : std::string_view();
    const double duration = Duration();
    if (result == InitializationResult::Initialized) {
        logger->InfoFormat(ModuleTexts::Completed, prefix, duration);
    } else {
        const FailureReason reason = failureReason_.load();
        logger->ErrorFormat(ModuleTexts::Failed, prefix, reason, duration);
    }
}

void StartupStateMachine::WhenState(InitializationResult wanted, Callback callback) {
    if (!callback) {
        return;
    }
    if (Current() == wanted) {
        // Guarded as a waiter told later is: the caller never gets the callback's exception.
        Engine::SafeCall([&] { callback(); });
        return;
    }
    // Stays until a state matches: a waiter for Initialized sits through a failure and runs at a
    // later success.
    initStateEvent_.Add([wanted](InitializationResult state) { return state == wanted; }, std::move(callback));
}

void StartupStateMachine::WhenReady(ReadyCallback callback) {
    if (!callback) {
        return;
    }
    const InitializationResult current = Current();
    if (IsOutcome(current)) {
        Engine::SafeCall([&] { callback(current); });
        return;
    }
    initStateEvent_.Add([](InitializationResult state) { return IsOutcome(state); }, std::move(callback));
}

void StartupStateMachine::WaitForInternet(std::function<void()> restart) {
    // Stored before subscribing, so the handler finds it; a second call while listening replaces
    // it without subscribing twice.
    restart_ = std::move(restart);
    if (!listening_.exchange(true)) {
        InternetConnectionManager::NetworkReachabilityChanged().Subscribe(ReachabilityHandler());
    }
}

StartupStateMachine::ReachabilityCallback StartupStateMachine::ReachabilityHandler() {
    return ReachabilityCallback(this, &StartupStateMachine::OnNetworkReachabilityChanged)
        .BoundTo(LifetimeGuard(alive_));
}

void StartupStateMachine::OnNetworkReachabilityChanged(const Engine::NetworkReachability& reachability) {
    // The exchange lets one event through: the first reachable report turns listening_ off and
    // restarts, a second finds false and returns.
    if (!InternetConnectionManager::IsReachable(reachability) || !listening_.exchange(false)) {
        return;
    }
    InternetConnectionManager::NetworkReachabilityChanged().Unsubscribe(ReachabilityHandler());
    failureReason_.store(FailureReason::Unknown);
    // Begin accepts no other state, so the restart would be refused without this.
    SetState(InitializationResult::NotInitialized);
    lateInitialized_.store(true);
    if (restart_) {
        // Kept until the call ends: the restart may wait for the internet again and replace it.
        const auto restart = restart_;
        restart();
    }
}

} // namespace QuillmereGames::Utilities
