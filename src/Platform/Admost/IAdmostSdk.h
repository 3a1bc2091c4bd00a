#pragma once
// What the system calls of the Admost SDK to start it: a start configuration and a completion
// callback taking (success, error message), which the SDK may call on any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Admost {

/// The start configuration. The four flags of text type carry "1" or "0".
struct AdmostInitConfiguration {
    std::string AppId;
    std::string UserChild = "0";
    bool IsHuaweiApp = false;
    bool IsApiHttps = true;
    std::string UserConsent = "0";
    std::string SubjectToGDPR = "0";
    std::string SubjectToCCPA = "0";

    bool operator==(const AdmostInitConfiguration&) const = default;
};

class IAdmostSdk {
public:
    using InitCallback = std::function<void(bool success, const std::string& errorMessage)>;

    virtual ~IAdmostSdk() = default;

    /// Starts the SDK; `onCompleted` is called once, on any thread.
    virtual void InitAdmost(const AdmostInitConfiguration& configuration, InitCallback onCompleted) = 0;

    // Purchase reports.
    /// Reports an Android store purchase: the store receipt, the local price as decimal text
    /// ("4.99"), the ISO currency code and the purchase's tags. No result.
    virtual void TrackIapAndroid(const std::string& receipt, const std::string& localPrice,
                                 const std::string& isoCurrencyCode, const std::vector<std::string>& tags) = 0;

    // Remote readers: the remote value of `key` when Admost has one of that kind, else `defaultValue`.
    virtual std::int64_t GetRemoteConfigLong(const std::string& key, std::int64_t defaultValue) = 0;
    virtual bool GetRemoteConfigBool(const std::string& key, bool defaultValue) = 0;
    virtual double GetRemoteConfigDouble(const std::string& key, double defaultValue) = 0;
    virtual std::string GetRemoteConfigString(const std::string& key, const std::string& defaultValue) = 0;

    // Attribution.
    /// Sets the attribution user id (the attribution service's device id) that the SDK reports.
    virtual void SetAttributionUserId(const std::string& userId) = 0;
};

/// Where the system finds the Admost SDK: a SimulatedAdmost with its defaults until a test or the
/// app installs another. Reset between tests. Thread-safe.
class AdmostSdk {
public:
    /// Never null.
    static std::shared_ptr<IAdmostSdk> Current();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IAdmostSdk> sdk);
};

} // namespace Platform::Admost
