#pragma once
// Stands where Firebase Analytics stands. Every call is recorded as text ("LogEvent(level_start)",
// "SetUserId(<id>)", ...), also a call that fails; the state the SDK would keep (collection switch,
// consent of each type, user id, user properties) and every logged event with its parameters are
// kept for tests. Each logged event is also written to the device log under the tag
// "Firebase Analytics", as the SDK writes its events to the system log. A call can be scripted to
// raise an error (FailNext), as the SDK does when it is not set up. Call it on the main thread;
// the record may be read from any thread.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Firebase/IFirebaseAnalytics.h"

namespace Platform::Firebase {

/// One event as the SDK received it; `parameters` is empty for an event logged without a list.
struct LoggedEvent {
    std::string name;
    std::optional<std::vector<Parameter>> parameters;

    friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
};

class SimulatedFirebaseAnalytics final : public IFirebaseAnalytics {
public:
    static constexpr std::string_view LogTag = "Firebase Analytics";

    SimulatedFirebaseAnalytics() = default;
    SimulatedFirebaseAnalytics(const SimulatedFirebaseAnalytics&) = delete;
    SimulatedFirebaseAnalytics& operator=(const SimulatedFirebaseAnalytics&) = delete;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetConsent(const std::map<ConsentType, ConsentStatus>& consent) override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& name, const std::string& property) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;

    /// The next `times` calls of `operation` ("LogEvent", "SetConsent", "SetUserId",
    /// "SetUserProperty", "SetAnalyticsCollectionEnabled") raise std::runtime_error(error) and
    /// change nothing.
    void FailNext(std::string operation, std::string error, std::size_t times = 1);

    std::vector<std::string> Calls() const;
    std::vector<LoggedEvent> Events() const;
    /// The events named `name`, in order.
    std::vector<LoggedEvent> EventsNamed(std::string_view name) const;
    /// As last set; none before the first set.
    std::optional<bool> CollectionEnabled() const;
    std::map<ConsentType, ConsentStatus> Consent() const;
    std::optional<std::string> UserId() const;
    std::map<std::string, std::string> UserProperties() const;

private:
    struct Failure {
        std::string operation;
        std::string error;
        std::size_t times = 0;
    };

    // Records the call and raises the scripted error when one is due. Takes the lock.
    void Enter(std::string_view operation, std::string call);

    mutable std::mutex mutex_;
    std::vector<Failure> failures_;
    std::vector<std::string> calls_;
    std::vector<LoggedEvent> events_;
    std::optional<bool> collectionEnabled_;
    std::map<ConsentType, ConsentStatus> consent_;
    std::optional<std::string> userId_;
    std::map<std::string, std::string> userProperties_;
};

} // namespace Platform::Firebase
