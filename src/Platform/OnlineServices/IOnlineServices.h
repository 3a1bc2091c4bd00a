#pragma once
// What the system calls of the engine vendor's online services: start options with an environment
// name, the start (it completes on one of the services' own threads, with the error it ran into or
// none), the services' state, and the external user id.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::OnlineServices {

enum class ServicesInitializationState { Uninitialized, Initializing, Initialized };

std::string_view ServicesInitializationStateName(ServicesInitializationState state);

/// The start options.
class InitializationOptions {
public:
    InitializationOptions& SetEnvironmentName(std::string name) {
        environmentName_ = std::move(name);
        return *this;
    }
    const std::optional<std::string>& EnvironmentName() const { return environmentName_; }

private:
    std::optional<std::string> environmentName_;
};

class IOnlineServices {
public:
    using Completion = std::function<void(std::exception_ptr error)>;

    virtual ~IOnlineServices() = default;

    /// Starts the services; `onCompleted` is called once, on a thread of the services' own.
    virtual void InitializeAsync(const InitializationOptions& options, Completion onCompleted) = 0;
    virtual ServicesInitializationState State() const = 0;
    virtual void SetExternalUserId(const std::string& userId) = 0;
    virtual std::string ExternalUserId() const = 0;
};

/// Where the system finds the online services: a SimulatedOnlineServices with its defaults until a
/// test or the app installs another. Reset between tests. Thread-safe.
class OnlineServicesSdk {
public:
    /// Never null.
    static std::shared_ptr<IOnlineServices> Current();
    /// Null puts a fresh default simulated SDK back.
    static void Set(std::shared_ptr<IOnlineServices> services);
};

} // namespace Platform::OnlineServices
