#pragma once
// The provider of remote values read from Firebase Remote Config, registered with remote
// configuration as "FirebaseRemoteConfigService". Its start waits for the Firebase bridge, applies
// the fetch settings, hands the module's defaults to Firebase, fetches and activates; afterwards it
// answers from Firebase, or from the module's defaults while Firebase has no defaults yet or after
// the start was aborted. A timeout fails the start but does not stop it: a later activation still
// makes the provider Initialized. Main thread; Firebase's answers are handed to the main thread.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Foundation/Bridges/BridgeSupport.h"
#include "Foundation/Modules/Service.h"
#include "Foundation/RemoteConfig/FirebaseRemoteConfigServiceConfig.h"
#include "Foundation/RemoteConfig/IRemoteSettingsService.h"
#include "Foundation/RemoteConfig/Zephyrine.h"

namespace QuillmereGames::RemoteConfig {

class FirebaseRemoteConfigService
    : public Service<FirebaseRemoteConfigService, Zephyrine, ZephyrineConfig, ZephyrineDebugger>,
      public IRemoteSettingsService {
    friend class Service<FirebaseRemoteConfigService, Zephyrine, ZephyrineConfig, ZephyrineDebugger>;

public:
    static constexpr std::string_view ClassName = "FirebaseRemoteConfigService";
    static constexpr std::string_view LoggerName = "Zephyrine-Firebase";
    /// The timeout context of its own, used when CustomInitializationTimeoutContext is set.
    static constexpr std::string_view OwnTimeoutContext = "FirebaseRemoteConfigService";

    static constexpr std::string_view ConfigNullLine = "Config is null";
    static constexpr std::string_view FirebaseFailedLine = "Firebase is failed to initialize";
    static constexpr std::string_view SetConfigSettingsLine = "Set config settings";
    static constexpr std::string_view SetDefaultsLine = "Set defaults";
    static constexpr std::string_view FetchLine = "Fetch configurations";
    static constexpr std::string_view ActivateLine = "Activate configurations";
    /// + step name + ". " + detail.
    static constexpr std::string_view ErrorPrefix = "Error occured while ";
    static constexpr std::string_view ErrorDetail = "Error code: {0} {1}";
    static constexpr std::string_view ConfigureStep = "ConfigureFirebase";
    /// After the key.
    static constexpr std::string_view NoDefaultSuffix = " isn't in defaultValues dictionary. Returning\"default\"...";

    using Service::Initialize;

    std::shared_ptr<Logging::ILog> Logger() const override;

    void Initialize() override { Service::Initialize(); }
    bool Ready() const override { return Service::Ready(); }
    void WhenReady(IAsyncInitialize::ReadyCallback callback) override { Service::WhenReady(std::move(callback)); }
    std::optional<StoredValue> GetValue(RemoteValueType type, const std::string& key) override;

    /// Ends the start: activation is skipped from now on, values come from the module's defaults.
    void AbortInitialization(QuillmereGames::FailureReason reason);

    /// The settings asset, loaded on first use (null when there is none).
    static std::shared_ptr<FirebaseRemoteConfigServiceConfig> Config();
    /// "FirebaseRemoteConfigService" with CustomInitializationTimeoutContext, else "InitializationContext".
    static std::string InitializationContext();

    bool TimeoutStarted() const { return _timeoutStarted; }
    bool AbortActivation() const { return _abortActivation; }
    bool FirebaseDefaultConfigReady() const { return _firebaseDefaultConfigReady; }

protected:
    void RegisterToModule() override;
    void Initialize(SetResult setResult) override;

private:
    using Step = std::function<void(std::function<void(std::exception_ptr)> done)>;

    FirebaseRemoteConfigService() = default;

    void Configure();
    /// Runs one step and, on the main thread, `next` after its success; an error aborts the start.
    void RunStep(std::string_view stepName, const Step& step, std::function<void()> next);
    void StepFailed(std::string_view stepName, const std::exception_ptr& error);
    void StopTimeoutIfStarted();

    bool _timeoutStarted = false;
    bool _abortActivation = false;
    bool _firebaseDefaultConfigReady = false;
    SetResult _initResult;
    BridgeSupport::CallbackOwner owner_;
};

} // namespace QuillmereGames::RemoteConfig
