#pragma once
// Starts the Firebase platform for the whole system and then sets Crashlytics up from the
// player's consent: collection runs exactly while the consent for the Crashlytics template is Yes
// (re-applied at every consent update), and the user id is Adjust's device id once Adjust has
// one. The Crashlytics set-up runs after the start whatever its outcome. The remote-configuration
// provider, the analytics services and the start-up chain's analytics wait for this bridge.
//
//     QZFirebaseBridge::Instance().WhenInitialized([] { ... Firebase is usable ... });
//     auto app = QZFirebaseBridge::Instance().FirebaseApp();
//
// Main thread; the SDK's answers are handed to the main thread before anything is touched.

#include <memory>
#include <string_view>

#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Modules/SDKBridge.h"
#include "Platform/Firebase/IFirebaseSdk.h"

namespace QuillmereGames {

class QZFirebaseBridge : public SDKBridge<QZFirebaseBridge> {
    friend class SDKBridge<QZFirebaseBridge>;

public:
    static constexpr std::string_view ClassName = "QZFirebaseBridge";
    static constexpr std::string_view LoggerName = "Firebase Bridge";
    /// The consent-platform template id of Crashlytics.
    static constexpr std::string_view CRASHLYTICS_TEMPLATE_ID = "cE0B0wy4Z";

    static constexpr std::string_view AppCompleted = "Firebase app initialization completed.";
    /// + the dependency status's name.
    static constexpr std::string_view AppInitResult = "Firebase app init result: ";
    static constexpr std::string_view InitException = "Failed to initialize Firebase SDK.";
    /// + the consent answer's name.
    static constexpr std::string_view CollectionEnabled = "Crashlytics collection enabled: ";
    /// The user id is a device identifier: the line says that it was set, not what it is.
    static constexpr std::string_view UserIdSet = "Crashlytics user ID: <redacted>";

    using SDKBridge::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    /// The Firebase app, once the start succeeded; null before and after a failed start.
    std::shared_ptr<Platform::Firebase::FirebaseApp> FirebaseApp() const { return firebaseApp_; }

    /// Waits for the consent module's outcome, then applies the Crashlytics consent now and at every
    /// later consent update.
    static void SetCrashlyticsConsents();
    /// Waits for the Adjust service's outcome and then for Adjust's device id, and sets it as
    /// Crashlytics' user id.
    static void SetCrashlyticsUserId();

protected:
    void Initialize(SetResult setResult) override;

private:
    QZFirebaseBridge() = default;

    void OnDependencies(Platform::Firebase::DependencyStatus status, const std::exception_ptr& error,
                        const SetResult& setResult);
    static void ApplyCrashlyticsConsent();

    std::shared_ptr<Platform::Firebase::FirebaseApp> firebaseApp_;
    BridgeSupport::CallbackOwner owner_;
};

} // namespace QuillmereGames
