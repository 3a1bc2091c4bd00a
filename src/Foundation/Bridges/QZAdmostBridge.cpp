/*
 * Starts the Admost SDK after the consent module has an outcome and reports how the start ended.
 * Initialize keeps the result callback in _initEvent and waits through ConsentReaders;
 * ContinueAfterConsent then checks the configuration, gathers the consent flags and calls the SDK.
 * The SDK's answer returns through the main thread dispatcher to OnAdmostInitialized. Success and
 * failure alike leave through Report.
 */
#include "Foundation/Bridges/QZAdmostBridge.h"

#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Bridges/IConsentReader.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/QZUtility.h"

namespace QuillmereGames {

namespace {

const bool launchEntry = QZAdmostBridge::DeclareLaunchEntry();

const char* Flag(bool value) {
    return value ? "1" : "0";
}

} // namespace

std::shared_ptr<Logging::ILog> QZAdmostBridge::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

void QZAdmostBridge::Initialize(SetResult setResult) {
    // Clearing first makes a repeated call replace the earlier callback instead of adding a second
    // one.
    _initEvent.Clear();
    _initEvent.Subscribe(std::move(setResult));
    const auto reader = ConsentReaders::Current();
    // This only warns; the start still waits below and goes on even if consent ends in failure.
    if (!reader || !reader->Ready()) {
        Logger()->Warn(ConsentRequired);
    }
    auto resume = owner_.Bind([this] { ContinueAfterConsent(); });
    ConsentReaders::WhenAvailable(
        [resume](const std::shared_ptr<IConsentReader>& consent) { consent->WhenReady(resume); });
}

void QZAdmostBridge::ContinueAfterConsent() {
    _admostConfig = QZUtility::LoadConfig<AdmostConfig>();
    if (!_admostConfig || _admostConfig->AndroidAppId.empty()) {
        if (_admostConfig) {
            Logger()->Error(InvalidApplicationId);
        }
        // Set before Report, so the reason is in place when the subscriber runs.
        SetFailureReason(FailureReason::InvalidConfig);
        Report(InitializationResult::FailedToInitialize);
        return;
    }
    const auto reader = ConsentReaders::Current();
    Platform::Admost::AdmostInitConfiguration configuration;
    configuration.AppId = _admostConfig->AndroidAppId;
    configuration.UserChild = Flag(IsChildApp);
    configuration.IsHuaweiApp = _admostConfig->IsHuaweiApp;
    configuration.IsApiHttps = _admostConfig->IsApiHttps;
    // Read once: later consent changes do not reach Admost through the bridge.
    configuration.UserConsent = Flag(reader && reader->UserConsentIsYes());
    // Without a reader both region flags are "0", the same as for a player outside those regions.
    configuration.SubjectToGDPR = Flag(reader && reader->InEuropeEconomicArea());
    configuration.SubjectToCCPA = Flag(reader && reader->InCalifornia());

    // The owner check runs when the queued call executes, so a bridge destroyed in between is not
    // touched.
    auto completed = owner_.Bind(
        [this](bool success, const std::string& errorMessage) { OnAdmostInitialized(success, errorMessage); });
    try {
        Platform::Admost::AdmostSdk::Current()->InitAdmost(
            configuration, [completed](bool success, const std::string& errorMessage) {
                // Any thread: nothing is touched before the main thread has the answer.
                Engine::MainThreadDispatcher::Enqueue(
                    [completed, success, errorMessage]() mutable { completed(success, errorMessage); });
            });
    } catch (...) {
        BridgeSupport::WriteException(std::current_exception(), InitException);
        SetFailureReason(FailureReason::ThirdParty);
        Report(InitializationResult::FailedToInitialize);
    }
}

void QZAdmostBridge::OnAdmostInitialized(bool success, const std::string& errorMessage) {
    if (success) {
        Logger()->Info(OnInitialized);
        Report(InitializationResult::Initialized);
        return;
    }
    Logger()->Error(std::string(OnInitializedFailed) + errorMessage);
    SetFailureReason(FailureReason::ThirdParty);
    Report(InitializationResult::FailedToInitialize);
}

void QZAdmostBridge::Report(InitializationResult result) {
    // The SDK completes once; should it call again, the start's outcome stands.
    if (State().Value() != InitializationResult::Initializing || _initEvent.SubscriberCount() == 0) {
        return;
    }
    _initEvent.Raise(result);
    // With no subscriber left, a later Report stops at the check above.
    _initEvent.Clear();
}

} // namespace QuillmereGames
