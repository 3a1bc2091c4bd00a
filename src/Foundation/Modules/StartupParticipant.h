#pragma once
// What a module, a service of a module and an SDK bridge have in common as start-up participants:
// the start-up state machine behind IInitializeHandler and IAsyncInitialize, the waits on it, the
// named logger its lines go to, and the offline start that fails with NoInternet and starts again
// once the connection returns. Each base adds the checks and entry points of its own kind.

#include <cstddef>
#include <memory>

#include "Foundation/Logging/ILog.h"
#include "Foundation/Logging/LogLevel.h"
#include "Foundation/Modules/Delegate.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/InitializationResult.h"
#include "Foundation/Modules/StartupStateMachine.h"
#include "Foundation/Modules/Subject.h"
#include "Foundation/Runtime/InternetConnectionManager.h"

namespace QuillmereGames {

class StartupParticipant : public IInitializeHandler, public IAsyncInitialize {
public:
    using Reason = QuillmereGames::FailureReason;
    /// The state setter the participant's own start-up work calls with its outcome. It does nothing
    /// once the instance is gone (after a process reset).
    using SetResult = Utilities::Delegate<void(InitializationResult)>;
    using Callback = Utilities::Delegate<void()>;

    ~StartupParticipant() override = default;

    Utilities::Subject<InitializationResult>& State() override { return core_.State(); }
    /// True exactly while the state is Initialized.
    bool Ready() const { return core_.Ready(); }
    /// True from the first late attempt on.
    bool LateInitialized() const { return core_.LateInitialized(); }
    QuillmereGames::FailureReason FailureReason() const override { return core_.Reason(); }
    /// Seconds from the start to the end of the current attempt.
    double InitializationDuration() const override { return core_.Duration(); }

    /// The participant's named logger; every line of its base goes to it.
    virtual std::shared_ptr<Logging::ILog> Logger() const = 0;

    /// Calls back once the state is Initialized: at once when it is, else at the next state change
    /// that finds it so (a failed participant keeps the waiter until a late success).
    void WhenInitialized(Callback callback) { core_.WhenState(InitializationResult::Initialized, std::move(callback)); }
    /// The same for FailedToInitialize.
    void WhenFailedToInitialize(Callback callback) {
        core_.WhenState(InitializationResult::FailedToInitialize, std::move(callback));
    }
    /// Calls back once with the first outcome: at once when there is one, else at the next.
    void WhenReady(ReadyCallback callback) override { core_.WhenReady(std::move(callback)); }

    /// Waiters still waiting (for tests and debug views).
    std::size_t WaiterCount() const { return core_.WaiterCount(); }
    /// True while the participant waits for the connection to return.
    bool WaitsForInternet() const { return core_.WaitsForInternet(); }

protected:
    StartupParticipant() = default;
    StartupParticipant(const StartupParticipant&) = delete;
    StartupParticipant& operator=(const StartupParticipant&) = delete;

    void SetFailureReason(QuillmereGames::FailureReason reason) { core_.SetFailureReason(reason); }

    /// While the device is offline: writes "App is offline, will initialize again after being
    /// online." at `level`, fails the attempt with NoInternet and calls Initialize() again once the
    /// connection returns; true when it did so.
    bool DeferWhileOffline(Logging::LogLevel level) {
        if (InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability())) {
            return false;
        }
        core_.WriteLine(level, ModuleTexts::Offline);
        core_.Fail(Reason::NoInternet);
        core_.WaitForInternet([this] { Initialize(); });
        return true;
    }

    Utilities::StartupStateMachine core_{[this] { return Logger(); }};
};

} // namespace QuillmereGames
