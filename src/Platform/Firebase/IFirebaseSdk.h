#pragma once
// What the system calls of the Firebase platform and Crashlytics: the dependency check (it answers
// a status on one of the SDK's own threads; Available means the platform is usable), the default
// app, and Crashlytics' collection switch and user id.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform::Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The status's name as the SDK spells it ("Available", "UnavilableMissing", ...).
std::string_view DependencyStatusName(DependencyStatus status);

/// The Firebase app object.
class FirebaseApp {
public:
    static constexpr std::string_view DefaultName = "__FIRAPP_DEFAULT";

    explicit FirebaseApp(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

class IFirebaseSdk {
public:
    /// The check's answer: a status, or the error the check raised (then the status means nothing).
    using DependencyCallback = std::function<void(DependencyStatus status, std::exception_ptr error)>;

    virtual ~IFirebaseSdk() = default;

    /// Checks and fixes the platform's dependencies; answers once, on a thread of the SDK's own.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback callback) = 0;
    /// The default app; null before the dependencies were found available.
    virtual std::shared_ptr<FirebaseApp> DefaultInstance() = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashlyticsUserId(const std::string& userId) = 0;
};

/// Where the system finds the Firebase SDK: a SimulatedFirebase with its defaults until a test or
/// the app installs another. Reset between tests. Thread-safe.
class FirebaseSdk {
public:
    /// Never null.
    static std::shared_ptr<IFirebaseSdk> Current();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IFirebaseSdk> sdk);
};

} // namespace Platform::Firebase
