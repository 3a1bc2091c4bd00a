#pragma once
// What the system calls of Firebase Remote Config, on the default instance: the fetch settings,
// the in-app defaults, fetch, activate, and one value read as a boolean, a 64-bit integer, a double
// or a string. The four asynchronous calls complete once, on one of the SDK's own threads, with
// no error or a RemoteConfigException (an error code and a message).

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Platform::Firebase {

/// A Firebase error: its code and message.
class RemoteConfigException : public std::runtime_error {
public:
    RemoteConfigException(int errorCode, const std::string& message)
        : std::runtime_error(message), errorCode_(errorCode) {}
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

struct ConfigSettings {
    std::uint64_t FetchTimeoutInMilliseconds = 60000;
    std::uint64_t MinimumFetchIntervalInMilliseconds = 43200000;
};

/// Where a value came from: nothing known (the type's empty value), the in-app defaults, or the
/// activated remote values.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

/// One value as Firebase keeps it: text, read in the type asked for. A reading that the text does
/// not hold throws std::invalid_argument.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    /// "true", "1", "yes", "on" (any case) read as true; "false", "0", "no", "off" and "" as false.
    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource Source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

class IFirebaseRemoteConfig {
public:
    using Completion = std::function<void(std::exception_ptr error)>;
    using ActivateCompletion = std::function<void(bool changed, std::exception_ptr error)>;

    virtual ~IFirebaseRemoteConfig() = default;

    virtual void SetConfigSettingsAsync(const ConfigSettings& settings, Completion completion) = 0;
    /// Key -> value (a boolean, a number or a string; anything else travels as its JSON text).
    virtual void SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, Completion completion) = 0;
    /// Fetches with this cache expiration, or with Firebase's own when none is given.
    virtual void FetchAsync(std::optional<std::uint64_t> cacheExpirationMilliseconds, Completion completion) = 0;
    virtual void ActivateAsync(ActivateCompletion completion) = 0;
    virtual ConfigValue GetValue(const std::string& key) = 0;
};

/// Where the system finds Firebase Remote Config: a SimulatedFirebaseRemoteConfig with its
/// defaults until a test or the app installs another. Reset between tests. Thread-safe.
class FirebaseRemoteConfig {
public:
    /// Never null.
    static std::shared_ptr<IFirebaseRemoteConfig> DefaultInstance();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IFirebaseRemoteConfig> sdk);
};

} // namespace Platform::Firebase
