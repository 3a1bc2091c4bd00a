/*
 * Serves remote values from the Admost SDK, with the module's defaults as fallbacks. Start-up only
 * follows the Admost bridge: its outcome, at once or through a callback under a timeout, becomes
 * this service's outcome. A read looks up the key's default first, converts it to the type the SDK
 * call takes, and wraps the SDK's answer as a stored value. Reads do not check the start-up state.
 */
#include "Foundation/RemoteConfig/AdmostRemoteConfigService.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Platform/Admost/IAdmostSdk.h"

namespace QuillmereGames::RemoteConfig {

namespace {

using Platform::Admost::AdmostSdk;

[[maybe_unused]] const bool launchEntry = AdmostRemoteConfigService::DeclareLaunchEntry();

/// The default as a 64-bit integer: any integer width.
std::int64_t AsInt64(const StoredValue& value) {
    // The default's stored type decides, not its value: a double 3.0 is refused here. The
    // exception leaves GetValue before the SDK is asked.
    if (const auto* n = value.TryGet<std::int32_t>()) {
        return *n;
    }
    if (const auto* n = value.TryGet<std::int64_t>()) {
        return *n;
    }
    throw ZephyrineError("the default is not an integer");
}

/// The default as a double: any number.
double AsDouble(const StoredValue& value) {
    if (const auto* d = value.TryGet<double>()) {
        return *d;
    }
    if (const auto* f = value.TryGet<float>()) {
        return *f;
    }
    // Integers are accepted too, so a default written as 3 serves a double field as 3.0.
    if (value.TryGet<std::int32_t>() != nullptr || value.TryGet<std::int64_t>() != nullptr) {
        return static_cast<double>(AsInt64(value));
    }
    throw ZephyrineError("the default is not a number");
}

bool AsBool(const StoredValue& value) {
    if (const auto* b = value.TryGet<bool>()) {
        return *b;
    }
    throw ZephyrineError("the default is not a boolean");
}

} // namespace

std::shared_ptr<Logging::ILog> AdmostRemoteConfigService::Logger() const {
    return Logging::LogManager::GetLogger(LoggerName);
}

void AdmostRemoteConfigService::RegisterToModule() {
    Zephyrine::RegisterService(std::string(ClassName), &Instance());
}

void AdmostRemoteConfigService::Initialize(SetResult setResult) {
    _initResult = std::move(setResult);
    auto& bridge = QZAdmostBridge::Instance();
    if (bridge.Ready()) {
        _initResult(InitializationResult::Initialized);
        return;
    }
    // Started before the callback is registered, so that a callback arriving at once finds a
    // timeout to stop.
    StartTimeout(std::string(TimeoutManager::InitializationContext), true);
    bridge.WhenReady(IAsyncInitialize::ReadyCallback(owner_.Bind([this](InitializationResult result) {
        StopTimeout(std::string(TimeoutManager::InitializationContext));
        if (result == InitializationResult::FailedToInitialize) {
            // Set before the result is reported, because the outcome line written with the state
            // names the reason.
            SetFailureReason(Reason::ThirdParty);
        }
        if (_initResult) {
            _initResult(result);
        }
    })));
}

std::optional<StoredValue> AdmostRemoteConfigService::GetValue(RemoteValueType type, const std::string& key) {
    const auto& defaults = DefaultValues();
    const auto found = defaults.find(key);
    // Without a default there is no fallback to hand to the SDK, so the key is not looked up
    // remotely at all.
    if (found == defaults.end()) {
        Logger()->Error(key + std::string(NoDefaultSuffix));
        return std::nullopt;
    }
    const StoredValue& d = found->second;
    const auto sdk = AdmostSdk::Current();
    switch (type) {
    case RemoteValueType::Enumeration:
        // The store has no kind for an enumeration of a given type; its number travels as 64 bits.
        return StoredValue(sdk->GetRemoteConfigLong(key, AsInt64(d)));
    case RemoteValueType::Boolean:
        return StoredValue(sdk->GetRemoteConfigBool(key, AsBool(d)));
    case RemoteValueType::Int32:
        // The low 32 bits, as Admost's readers know no narrower integer.
        return StoredValue(static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(sdk->GetRemoteConfigLong(key, AsInt64(d))))));
    case RemoteValueType::Int64:
        return StoredValue(sdk->GetRemoteConfigLong(key, AsInt64(d)));
    case RemoteValueType::Float:
        return StoredValue(ZephyrineUtility::NarrowToFloat(sdk->GetRemoteConfigDouble(key, AsDouble(d))));
    case RemoteValueType::Double:
        return StoredValue(sdk->GetRemoteConfigDouble(key, AsDouble(d)));
    case RemoteValueType::String:
    case RemoteValueType::Composite:
        break;
    }
    // Text and composite values both travel as a string, so a default of another kind is first
    // turned into its text.
    return StoredValue(sdk->GetRemoteConfigString(key, ZephyrineUtility::ValueText(d)));
}

} // namespace QuillmereGames::RemoteConfig
