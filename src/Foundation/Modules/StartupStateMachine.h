#pragma once
// The start-up state machine that modules, services of a module and SDK bridges share: the
// observable state, the failure reason, the start and end times of the current attempt, the
// waiting operations, the fixed outcome lines and the late start once the connection returns.
// Each base decides which checks an attempt runs before the owner's own start-up work; this class
// keeps everything else in one place.
//
// Waiting operations are safe from any thread; the state machine itself runs on the main thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "Engine/Device/Device.h"
#include "Foundation/Logging/ILog.h"
#include "Foundation/Logging/LogLevel.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/InitializationWaiters.h"
#include "Foundation/Modules/Subject.h"

namespace QuillmereGames {

/// The fixed texts of the start-up state machine.
struct ModuleTexts {
    static constexpr std::string_view AlreadyStarted = "Initialization already started or done!";
    static constexpr std::string_view Offline = "App is offline, will initialize again after being online.";
    static constexpr std::string_view Initializing = "Initializing...";
    /// Joined to Initializing with no blank: "LateInitializing...".
    static constexpr std::string_view Late = "Late";
    /// The prefix of a late attempt's outcome lines.
    static constexpr std::string_view LateOutcome = "Late ";
    static constexpr std::string_view Completed = "{0}Initialization completed in {1} seconds.";
    static constexpr std::string_view Failed = "{0}Initialization failed with reason: {1}. It took {2} seconds.";
    static constexpr std::string_view AutoInitializing = "Auto Initializing";
    /// Deferred calls of a service: methodName + one of these.
    static constexpr std::string_view WillBeInvoked = " will be invoked after successful initialization";
    static constexpr std::string_view Invoked = " invoked after successful initialization";

    /// A held call given up: methodName + this, then the failure reason's name. Written once per
    /// operation name, for the calls dropped when the failure came and those made after it.
    static constexpr std::string_view DroppedAfterFailure = " dropped, initialization failed with reason: ";
    /// The oldest held call given up for a newer one: its methodName (or "A held call") + this.
    static constexpr std::string_view DroppedOldest = " dropped, more than 500 calls held before initialization";
    /// What DroppedOldest calls a held call without a name.
    static constexpr std::string_view UnnamedCall = "A held call";

    /// "Attempted to " + methodName + " before service initialization".
    static std::string NotReady(std::string_view methodName) {
        return "Attempted to " + std::string(methodName) + " before service initialization";
    }
};

namespace Utilities {

class StartupStateMachine {
public:
    using SetResult = Delegate<void(InitializationResult)>;
    using Callback = Delegate<void()>;
    using ReadyCallback = Delegate<void(InitializationResult)>;
    using LoggerSource = std::function<std::shared_ptr<Logging::ILog>()>;
    using UtcTime = std::chrono::system_clock::time_point;

    /// `logger` gives the owner's logger for every line (it may give null: nothing is written).
    explicit StartupStateMachine(LoggerSource logger);
    ~StartupStateMachine();
    StartupStateMachine(const StartupStateMachine&) = delete;
    StartupStateMachine& operator=(const StartupStateMachine&) = delete;

    Subject<InitializationResult>& State() { return initResult_; }
    InitializationResult Current() const { return initResult_.Value(); }
    bool Ready() const { return Current() == InitializationResult::Initialized; }
    bool LateInitialized() const { return lateInitialized_.load(); }
    FailureReason Reason() const { return failureReason_.load(); }
    void SetFailureReason(FailureReason reason) { failureReason_.store(reason); }
    /// Seconds from the start to the end of the current attempt.
    double Duration() const;

    /// Opens an attempt: only from NotInitialized (otherwise writes "Initialization already started
    /// or done!" and gives false); sets the reason to Unknown and the state to Initializing, and
    /// stamps the start and end times.
    bool Begin();
    /// Writes "Initializing..." ("LateInitializing..." on a late attempt) and runs the owner's work
    /// with the state setter. An exception from the work is written through the logger and the
    /// attempt fails, unless the work had already reported an outcome.
    void Run(const std::function<void(SetResult)>& work);
    /// Records the reason and sets FailedToInitialize.
    void Fail(FailureReason reason);
    /// The state setter: for an outcome, stamps the end time and writes the outcome line; then sets
    /// the observable state (subscribers told on change) and tells every waiter the current state.
    void SetState(InitializationResult result);
    /// SetState as a callback; it does nothing once this state machine is gone.
    SetResult Setter();
    void WriteLine(Logging::LogLevel severity, std::string_view text) const;

    /// Calls back once the state is `wanted`: at once when it is, else at the first state change
    /// that finds it so. Either way a callback that throws is logged to the device log and its
    /// exception goes no further.
    void WhenState(InitializationResult wanted, Callback callback);
    /// Calls back once with the first outcome: at once when there is one, else at the next;
    /// guarded as WhenState is.
    void WhenReady(ReadyCallback callback);
    /// Waiters still waiting (for tests and debug views).
    std::size_t WaiterCount() const { return initStateEvent_.Count(); }

    /// At most this many calls are held before the first success.
    static constexpr std::size_t MaxHeldCalls = 500;
    /// Runs `callback` at once when the state is Initialized; otherwise holds it, named after the
    /// operation that made it (`methodName`, may be empty), until the state is. Past MaxHeldCalls
    /// the oldest held call is dropped with the warning DroppedOldest. Nothing is held once the
    /// attempt failed for good: the call is dropped, with the warning DroppedAfterFailure the
    /// first time its operation name is dropped. Gives whether the call was held.
    bool HoldUntilInitialized(Callback callback, const std::string& methodName);
    /// Held calls still waiting (for tests and debug views).
    std::size_t HeldCallCount() const { return initStateEvent_.HeldCount(); }
    /// Failed with nothing left that could still bring success: neither a late answer after a
    /// timeout nor a new attempt once the connection returns.
    bool FailedForGood() const;

    /// The late path: from now on, the first reachability change to a reachable network sets the
    /// reason to Unknown and the state to NotInitialized, marks the attempts as late and calls
    /// `restart` (which starts a new attempt). Changes that stay offline change nothing.
    void WaitForInternet(std::function<void()> restart);
    /// True while waiting for the connection to return.
    bool WaitsForInternet() const { return listening_.load(); }

private:
    using ReachabilityCallback = Delegate<void(const Engine::NetworkReachability&)>;

    ReachabilityCallback ReachabilityHandler();
    void OnNetworkReachabilityChanged(const Engine::NetworkReachability& reachability);
    void WriteOutcomeLine(InitializationResult result) const;
    /// Drops every held call, warning once per operation name not warned of before.
    void DropHeldCalls();
    /// Writes DroppedAfterFailure for a name not warned of before; nothing for an empty name.
    void WarnDropped(const std::string& methodName);

    LoggerSource logger_;
    InitializationWaiters initStateEvent_;
    Subject<InitializationResult> initResult_{InitializationResult::NotInitialized};
    std::atomic<bool> lateInitialized_{false};
    std::atomic<FailureReason> failureReason_{FailureReason::Unknown};
    std::atomic<UtcTime> startTime_{UtcTime{}};
    std::atomic<UtcTime> endTime_{UtcTime{}};
    std::atomic<bool> listening_{false};
    std::function<void()> restart_;
    mutable std::mutex droppedMutex_;
    std::set<std::string, std::less<>> droppedNames_;
    // Owner token of the callbacks handed out (setter, reachability handler).
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace Utilities

} // namespace QuillmereGames
