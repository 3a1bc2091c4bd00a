/*
 * Starts the online services in two queued steps: Initialize queues Start, and the SDK's
 * completion is queued back to OnStarted, which reports the result. Only a successful start goes
 * on to wait for Adjust and pass its id on. Failures set the failure reason before the result, so
 * whoever receives the result can already read why.
 */
#include "Foundation/Bridges/QZServicesBridge.h"

#include <string>
#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames {

namespace {

using Platform::OnlineServices::OnlineServicesSdk;
using Platform::OnlineServices::ServicesInitializationState;

const bool launchEntry = QZServicesBridge::DeclareLaunchEntry();

} // namespace

std::shared_ptr<Logging::ILog> QZServicesBridge::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

void QZServicesBridge::Initialize(SetResult setResult) {
    Engine::MainThreadDispatcher::Enqueue(owner_.Bind([this, setResult] { Start(setResult); }));
}

void QZServicesBridge::Start(const SetResult& setResult) {
    Platform::OnlineServices::InitializationOptions options;
    options.SetEnvironmentName(std::string(EnvironmentName));
    // Copied into the SDK's callback and from there into the queued task, so it outlives this
    // method.
    auto finished = owner_.Bind([this, setResult](const std::exception_ptr& error) { OnStarted(error, setResult); });
    try {
        OnlineServicesSdk::Current()->InitializeAsync(options, [finished](std::exception_ptr error) {
            Engine::MainThreadDispatcher::Enqueue([finished, error]() mutable { finished(error); });
        });
    } catch (...) {
        // Covers an exception thrown by the call itself, which would otherwise leave the start
        // without a result.
        OnStarted(std::current_exception(), setResult);
    }
}

void QZServicesBridge::OnStarted(const std::exception_ptr& error, const SetResult& setResult) {
    if (error) {
        BridgeSupport::WriteException(error, StartException);
        SetFailureReason(FailureReason::ThirdParty);
        setResult(InitializationResult::FailedToInitialize);
        return;
    }
    // A completion without an error is not yet a success: the services' own state decides, and a
    // state other than Initialized is logged by name and reported as a failure.
    const ServicesInitializationState state = OnlineServicesSdk::Current()->State();
    if (state != ServicesInitializationState::Initialized) {
        Logger()->Error(std::string(StartNotComplete) +
                        std::string(Platform::OnlineServices::ServicesInitializationStateName(state)));
        SetFailureReason(FailureReason::ThirdParty);
        setResult(InitializationResult::FailedToInitialize);
        return;
    }
    Logger()->Info(StartCompleted);
    setResult(InitializationResult::Initialized);
    SetExternalUserIdWhenAdjustStarts();
}

void QZServicesBridge::SetExternalUserIdWhenAdjustStarts() {
    AdjustIdentities::WhenAvailable([](const std::shared_ptr<IAdjustIdentity>& adjust) {
        // Weak because the callback is given to the object it refers to; if that object is gone by
        // then, no id is set.
        adjust->WhenInitialized([weak = std::weak_ptr<IAdjustIdentity>(adjust)] {
            const auto identity = weak.lock();
            if (!identity) {
                return;
            }
            // Read once, when Adjust has started; an id that is still empty then is not asked for
            // again here.
            const std::string adjustId = identity->AdjustID();
            if (!adjustId.empty()) {
                OnlineServicesSdk::Current()->SetExternalUserId(adjustId);
            }
        });
    });
}

} // namespace QuillmereGames
