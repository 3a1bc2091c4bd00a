/*
 * Starts Firebase Remote Config through a chain of asynchronous steps and reads values from it.
 * Once the Firebase bridge is ready, Configure runs optional settings, then defaults, fetch and
 * activation; RunStep brings each completion to the main thread and starts the next step. A failed
 * step, a missing configuration or a failed bridge ends in AbortInitialization, whose flag stops
 * the chain. That flag and the one set after the defaults step also decide whether reads go to
 * Firebase or to the module's own defaults.
 */
#include "Foundation/RemoteConfig/FirebaseRemoteConfigService.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/ProcessState.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Platform/Firebase/IFirebaseRemoteConfig.h"

namespace QuillmereGames::RemoteConfig {

namespace {

using Platform::Firebase::FirebaseRemoteConfig;
using Platform::Firebase::RemoteConfigException;

[[maybe_unused]] const bool launchEntry = FirebaseRemoteConfigService::DeclareLaunchEntry();

/// Firebase's 64-bit reading in the width of a 32-bit field; a value that does not fit fails.
std::int32_t ToInt32(std::int64_t value) {
    // Both limits are included: 2147483647 passes, while 2147483648 throws, and the exception
    // leaves GetValue.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("the remote value does not fit a 32-bit integer");
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

std::shared_ptr<Logging::ILog> FirebaseRemoteConfigService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

std::shared_ptr<FirebaseRemoteConfigServiceConfig> FirebaseRemoteConfigService::Config() {
    return QZUtility::KeptConfig<FirebaseRemoteConfigServiceConfig>();
}

// Starting and stopping the timeout must name the same context. Stopping asks here again, so the
// configuration flag must not change while a timeout runs. Without a configuration the shared
// context is used.
std::string FirebaseRemoteConfigService::InitializationContext() {
    const auto config = Config();
    return config && config->CustomInitializationTimeoutContext ? std::string(OwnTimeoutContext)
                                                                : std::string(TimeoutManager::InitializationContext);
}

void FirebaseRemoteConfigService::RegisterToModule() {
    Zephyrine::RegisterService(std::string(ClassName), &Instance());
}

void FirebaseRemoteConfigService::Initialize(SetResult setResult) {
    // Stored first, because AbortInitialization reports through it, even for a missing
    // configuration.
    _initResult = std::move(setResult);
    const auto config = Config();
    if (!config) {
        Logger()->Error(ConfigNullLine);
        AbortInitialization(Reason::InvalidConfig);
        return;
    }
    const std::string context = InitializationContext();
    // The flag matters when the bridge is already ready: set, a timeout starts even then; unset,
    // none does. When the bridge is not ready, a timeout starts either way, here or further down.
    if (config->StartTimeoutBeforeFirebaseSdkReady) {
        StartTimeout(context, true);
        _timeoutStarted = true;
    }
    auto& bridge = QZFirebaseBridge::Instance();
    if (bridge.Ready()) {
        // With this option off, the timeout covers just the wait for the bridge; with it on, it
        // keeps running until the fetch has succeeded.
        if (!config->StopTimeoutAfterFetchingComplete) {
            StopTimeoutIfStarted();
        }
        Configure();
        return;
    }
    if (!config->StartTimeoutBeforeFirebaseSdkReady) {
        StartTimeout(context, true);
        _timeoutStarted = true;
    }
    // The callback holds the configuration it was registered with, so the choice of when to stop
    // the timeout is the one made at the start.
    bridge.WhenReady(IAsyncInitialize::ReadyCallback(owner_.Bind([this, config](InitializationResult result) {
        if (!config->StopTimeoutAfterFetchingComplete) {
            StopTimeoutIfStarted();
        }
        if (result == InitializationResult::FailedToInitialize) {
            Logger()->Error(FirebaseFailedLine);
            AbortInitialization(Reason::ThirdParty);
            return;
        }
        Configure();
    })));
}

void FirebaseRemoteConfigService::StopTimeoutIfStarted() {
    // Makes the call harmless when no timeout was started, as with a ready bridge and the early
    // start switched off, and when it is repeated.
    if (_timeoutStarted) {
        StopTimeout(InitializationContext());
        _timeoutStarted = false;
    }
}

void FirebaseRemoteConfigService::AbortInitialization(QuillmereGames::FailureReason reason) {
    // The flag comes before the report, so code that reacts to the failure by reading a value
    // already gets the module's default. The reason also precedes the result, since the outcome
    // line names it.
    _abortActivation = true;
    SetFailureReason(reason);
    if (_initResult) {
        _initResult(InitializationResult::FailedToInitialize);
    }
}

// Runs one asynchronous step and, if it succeeds, `next`. The step must call the function it is
// given when it is done, with a null exception for success. `stepName` is kept as a view until
// then, so it must outlive the step; the callers pass literals.
void FirebaseRemoteConfigService::RunStep(std::string_view stepName, const Step& step, std::function<void()> next) {
    auto resume = owner_.Bind([this, stepName, next = std::move(next)](std::exception_ptr error) {
        // A completion that arrives after an abort is dropped, so it can neither start another
        // step nor report success over the failure.
        if (_abortActivation) {
            return;
        }
        if (error) {
            StepFailed(stepName, error);
            return;
        }
        // What `next` throws belongs to preparing the following step, not to the one just
        // completed, so it is logged under the general configure name.
        try {
            next();
        } catch (...) {
            BridgeSupport::WriteException(std::current_exception(),
                                          std::string(ErrorPrefix) + std::string(ConfigureStep));
            AbortInitialization(Reason::ThirdParty);
        }
    });
    try {
        step([resume = std::move(resume)](std::exception_ptr error) mutable {
            // The SDK may complete on another thread; queuing moves the continuation, and the
            // members it touches, to the main thread.
            Engine::MainThreadDispatcher::Enqueue([resume, error]() mutable { resume(error); });
        });
    } catch (...) {
        // A step that throws before going asynchronous fails like one that reports an error. If it
        // had also reported completion, the queued continuation finds the abort flag and stops.
        StepFailed(stepName, std::current_exception());
    }
}

void FirebaseRemoteConfigService::StepFailed(std::string_view stepName, const std::exception_ptr& error) {
    std::string detail;
    try {
        // Rethrowing is how the type behind the exception pointer is found. A
        // RemoteConfigException adds its error code and message; for other exceptions the detail
        // stays empty.
        std::rethrow_exception(error);
    } catch (const RemoteConfigException& firebaseError) {
        detail = Utilities::Format(ErrorDetail, firebaseError.ErrorCode(), std::string(firebaseError.what()));
    } catch (...) {
        detail.clear();
    }
    BridgeSupport::WriteException(error, std::string(ErrorPrefix) + std::string(stepName) + ". " + detail);
    AbortInitialization(Reason::ThirdParty);
}

void FirebaseRemoteConfigService::Configure() {
    const auto config = Config();
    const auto sdk = FirebaseRemoteConfig::DefaultInstance();

    // The lambdas are built in reverse order of running, because each one captures its successor
    // by value: activate, then fetch, then defaults.
    const auto activate = [this, sdk] {
        Logger()->Debug(ActivateLine);
        RunStep(
            "ActivateFirebase",
            [sdk](const std::function<void(std::exception_ptr)>& done) {
                // Whether anything changed does not matter: the values are read key by key.
                sdk->ActivateAsync([done](bool, std::exception_ptr error) { done(error); });
            },
            [this] {
                if (_initResult) {
                    _initResult(InitializationResult::Initialized);
                }
            });
    };
    const auto fetch = [this, sdk, config, activate] {
        Logger()->Debug(FetchLine);
        RunStep(
            "Fetch",
            [sdk, config](const std::function<void(std::exception_ptr)>& done) {
                // Left empty unless a custom duration is switched on. Empty and zero differ: a
                // configured 0 is passed on as a value.
                std::optional<std::uint64_t> expiration;
                if (config->CustomFetchCacheDuration) {
                    expiration = config->fetchCacheDuration;
                }
                sdk->FetchAsync(expiration, done);
            },
            [this, config, activate] {
                // Reached after a successful fetch, so activation itself no longer runs under the
                // timeout.
                if (config->StopTimeoutAfterFetchingComplete) {
                    StopTimeoutIfStarted();
                }
                activate();
            });
    };
    const auto defaults = [this, sdk, fetch] {
        Logger()->Debug(SetDefaultsLine);
        std::map<std::string, nlohmann::json> values;
        // Converted before the step starts. A conversion that throws is caught by Configure when
        // this runs directly, or by RunStep when it follows the settings step; both abort.
        for (const auto& entry : Zephyrine::Instance().DefaultRemoteVariables()) {
            values.emplace(entry.first, ZephyrineUtility::ToJson(entry.second));
        }
        RunStep(
            "SetDefaults",
            [this, sdk, values](const std::function<void(std::exception_ptr)>& done) {
                // The mark is queued ahead of the step's own continuation. From then on reads go
                // to Firebase, even before fetch and activation are done; if the step failed, the
                // abort flag sends them back to the module's defaults.
                auto mark = owner_.Bind([this]() { _firebaseDefaultConfigReady = true; });
                sdk->SetDefaultsAsync(values, [done, mark](std::exception_ptr error) mutable {
                    // Whatever the outcome, Firebase now answers with the defaults it holds.
                    Engine::MainThreadDispatcher::Enqueue([mark]() mutable { mark(); });
                    done(error);
                });
            },
            fetch);
    };

    try {
        if (!config->CustomConfigSettings) {
            defaults();
            return;
        }
        Logger()->Debug(SetConfigSettingsLine);
        Platform::Firebase::ConfigSettings settings;
        // Both numbers are passed on unconverted, so the configuration must hold milliseconds.
        settings.FetchTimeoutInMilliseconds = config->fetchTimeout;
        settings.MinimumFetchIntervalInMilliseconds = config->minimumFetchInterval;
        RunStep(
            "SetConfigSettings",
            [sdk, settings](const std::function<void(std::exception_ptr)>& done) {
                sdk->SetConfigSettingsAsync(settings, done);
            },
            defaults);
    } catch (...) {
        BridgeSupport::WriteException(std::current_exception(), std::string(ErrorPrefix) + std::string(ConfigureStep));
        AbortInitialization(Reason::ThirdParty);
    }
}

std::optional<StoredValue> FirebaseRemoteConfigService::GetValue(RemoteValueType type, const std::string& key) {
    // Here the default comes back in its stored type, whatever `type` asks for, and a key without
    // one gives an empty result and a warning.
    if (!_firebaseDefaultConfigReady || _abortActivation) {
        auto value = Zephyrine::DefaultValue(key);
        if (!value) {
            Logger()->Warn(key + std::string(NoDefaultSuffix));
        }
        return value;
    }
    const auto value = FirebaseRemoteConfig::DefaultInstance()->GetValue(key);
    switch (type) {
    case RemoteValueType::Boolean:
        return StoredValue(value.BooleanValue());
    case RemoteValueType::Int64:
        return StoredValue(value.LongValue());
    case RemoteValueType::Int32:
        // Unlike the 64-bit and enumeration cases, this one can throw, when the remote number
        // exceeds 32 bits.
        return StoredValue(ToInt32(value.LongValue()));
    case RemoteValueType::Float:
        return StoredValue(ZephyrineUtility::NarrowToFloat(value.DoubleValue()));
    case RemoteValueType::Double:
        return StoredValue(value.DoubleValue());
    case RemoteValueType::String:
    case RemoteValueType::Composite:
        return StoredValue(value.StringValue());
    case RemoteValueType::Enumeration:
        return StoredValue(value.LongValue());
    }
    // Reached just for a `type` outside the enumerators above, which is then read as text.
    return StoredValue(value.StringValue());
}

} // namespace QuillmereGames::RemoteConfig
