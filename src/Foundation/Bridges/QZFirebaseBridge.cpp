/*
 * Turns the answer of Firebase's dependency check, an exception or a status, into the start's
 * result, then connects Crashlytics to consent and to Adjust. The answer travels from the SDK's
 * callback through the main-thread dispatcher to OnDependencies; an exception thrown by the call
 * itself goes there directly. The Crashlytics steps are static and keep no pointer to the bridge.
 */
#include "Foundation/Bridges/QZFirebaseBridge.h"

#include <string>
#include <utility>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Bridges/IConsentReader.h"
#include "Foundation/Logging/LogManager.h"

namespace QuillmereGames {

namespace {

using Platform::Firebase::DependencyStatus;
using Platform::Firebase::FirebaseSdk;

// A free function because the static consent step and the user-id callbacks have no bridge object
// on which to call Logger().
std::shared_ptr<Logging::ILog> BridgeLogger() {
    return Logging::LogManager::GetLogger(QZFirebaseBridge::LoggerName);
}

const bool launchEntry = QZFirebaseBridge::DeclareLaunchEntry();

} // namespace

std::shared_ptr<Logging::ILog> QZFirebaseBridge::Logger() const {
    return BridgeLogger();
}

void QZFirebaseBridge::Initialize(SetResult setResult) {
    // setResult is captured by value, since the answer can arrive after Initialize has returned.
    auto answer = owner_.Bind([this, setResult](DependencyStatus status, const std::exception_ptr& error) {
        OnDependencies(status, error, setResult);
    });
    try {
        FirebaseSdk::Current()->CheckAndFixDependenciesAsync(
            [answer = std::move(answer)](DependencyStatus status, std::exception_ptr error) mutable {
                Engine::MainThreadDispatcher::Enqueue([answer, status, error]() mutable { answer(status, error); });
            });
    } catch (...) {
        // A throw here comes from the call itself and not through the callback, so the outcome is
        // reported at once; otherwise the start would stay without a result.
        OnDependencies(DependencyStatus::UnavailableOther, std::current_exception(), setResult);
    }
}

void QZFirebaseBridge::OnDependencies(DependencyStatus status, const std::exception_ptr& error,
                                      const SetResult& setResult) {
    // The error is tested first: when there is one, the status passed with it is not looked at.
    if (error) {
        BridgeSupport::WriteException(error, InitException);
        SetFailureReason(FailureReason::ThirdParty);
        setResult(InitializationResult::FailedToInitialize);
    } else if (status == DependencyStatus::Available) {
        // Stored before setResult, so that code run by the result already finds the app in
        // FirebaseApp().
        firebaseApp_ = FirebaseSdk::Current()->DefaultInstance();
        Logger()->Info(AppCompleted);
        setResult(InitializationResult::Initialized);
    } else {
        Logger()->Error(std::string(AppInitResult) + std::string(Platform::Firebase::DependencyStatusName(status)));
        SetFailureReason(FailureReason::ThirdParty);
        setResult(InitializationResult::FailedToInitialize);
    }
    SetCrashlyticsConsents();
    SetCrashlyticsUserId();
}

void QZFirebaseBridge::SetCrashlyticsConsents() {
    ConsentReaders::WhenAvailable([](const std::shared_ptr<IConsentReader>& reader) {
        // The callback is handed to the reader itself, so it holds only a weak pointer; a strong
        // one could keep the reader alive through its own callback.
        reader->WhenReady([weak = std::weak_ptr<IConsentReader>(reader)] {
            const auto consent = weak.lock();
            if (!consent) {
                return;
            }
            // The subscription covers updates, so the answer that already exists is applied first.
            ApplyCrashlyticsConsent();
            consent->SubscribeConsentUpdated(&QZFirebaseBridge::ApplyCrashlyticsConsent);
        });
    });
}

void QZFirebaseBridge::ApplyCrashlyticsConsent() {
    const auto reader = ConsentReaders::Current();
    if (!reader) {
        return;
    }
    const ConsentAnswer answer = reader->GetConsent(CRASHLYTICS_TEMPLATE_ID);
    // Any answer other than Yes switches collection off. With no reader the method has returned
    // above and the setting stays as it was.
    FirebaseSdk::Current()->SetCrashlyticsCollectionEnabled(answer == ConsentAnswer::Yes);
    BridgeLogger()->Debug(std::string(CollectionEnabled) + Utilities::EnumName(answer));
}

void QZFirebaseBridge::SetCrashlyticsUserId() {
    AdjustIdentities::WhenAvailable([](const std::shared_ptr<IAdjustIdentity>& adjust) {
        adjust->WhenReady([weak = std::weak_ptr<IAdjustIdentity>(adjust)] {
            const auto identity = weak.lock();
            if (!identity) {
                return;
            }
            identity->GetAdId([](const std::string& adId) {
                // An empty answer is no identifier: Crashlytics keeps no user id rather than a blank one.
                if (adId.empty()) {
                    return;
                }
                FirebaseSdk::Current()->SetCrashlyticsUserId(adId);
                BridgeLogger()->Debug(UserIdSet);
            });
        });
    });
}

} // namespace QuillmereGames
