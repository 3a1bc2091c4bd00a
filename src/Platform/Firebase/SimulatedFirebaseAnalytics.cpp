/*
 * Keeps an in-memory record of analytics calls and the state they leave behind. Each setter and
 * both LogEvent overloads take mutex_, pass through Enter, which records the call and may throw a
 * scripted error, and only then change state, so a failing call is recorded but alters nothing. An
 * event that gets through is stored and then written to the device log as one line built by
 * EventLine. The readers return copies made under the same mutex, so a caller on another thread
 * holds a stable snapshot.
 */
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "Engine/Device/DeviceLog.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Firebase {

// Text is returned as it stands, without quotes; other held types go through fmt, so an integer 3
// reads "3".
std::string Parameter::ValueText() const {
    return std::visit(
        [](const auto& held) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>) {
                return held;
            } else {
                return fmt::format("{}", held);
            }
        },
        value_);
}

// With no default branch, a compiler can warn when a new enumerator is not handled. The last name
// is returned after the switch, so a value outside the enumerators yields it too.
std::string_view ConsentTypeName(ConsentType type) {
    switch (type) {
    case ConsentType::AnalyticsStorage:
        return "AnalyticsStorage";
    case ConsentType::AdStorage:
        return "AdStorage";
    case ConsentType::AdUserData:
        return "AdUserData";
    case ConsentType::AdPersonalization:
        break;
    }
    return "AdPersonalization";
}

std::string_view ConsentStatusName(ConsentStatus status) {
    return status == ConsentStatus::Granted ? "Granted" : "Denied";
}

std::shared_ptr<IFirebaseAnalytics> FirebaseAnalytics::Current() {
    return Simulation::SdkSlot<IFirebaseAnalytics, SimulatedFirebaseAnalytics>::Current();
}

void FirebaseAnalytics::Set(std::shared_ptr<IFirebaseAnalytics> analytics) {
    Simulation::SdkSlot<IFirebaseAnalytics, SimulatedFirebaseAnalytics>::Set(std::move(analytics));
}

namespace {

// A null list and an empty one read differently: null gives "Logging event: level_start", empty
// adds ", params: {}", and two parameters give ", params: {level=3, mode=hard}".
std::string EventLine(const std::string& name, const std::vector<Parameter>* parameters) {
    std::string line = "Logging event: " + name;
    if (parameters != nullptr) {
        line += ", params: {";
        bool first = true;
        for (const auto& parameter : *parameters) {
            line += first ? "" : ", ";
            first = false;
            line += parameter.Name() + "=" + parameter.ValueText();
        }
        line += "}";
    }
    return line;
}

} // namespace

// The caller must already hold mutex_, which is not recursive, so locking it again here would
// deadlock. The oldest matching failure is used up first: after FailNext("LogEvent", "a", 2) and
// FailNext("LogEvent", "b"), two calls raise a, the third raises b and the fourth succeeds.
void SimulatedFirebaseAnalytics::Enter(std::string_view operation, std::string call) {
    calls_.push_back(std::move(call));
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->operation != operation) {
            continue;
        }
        // Copied first, because the erase below destroys the entry that holds the text.
        std::string error = it->error;
        if (--it->times == 0) {
            failures_.erase(it);
        }
        throw std::runtime_error(error);
    }
}

void SimulatedFirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    Enter("SetAnalyticsCollectionEnabled",
          std::string("SetAnalyticsCollectionEnabled(") + (enabled ? "true" : "false") + ")");
    collectionEnabled_ = enabled;
}

void SimulatedFirebaseAnalytics::SetConsent(const std::map<ConsentType, ConsentStatus>& consent) {
    std::lock_guard lock(mutex_);
    std::string call = "SetConsent(";
    bool first = true;
    for (const auto& [type, status] : consent) {
        call += first ? "" : ", ";
        first = false;
        call += std::string(ConsentTypeName(type)) + "=" + std::string(ConsentStatusName(status));
    }
    Enter("SetConsent", call + ")");
    // Merges into what is kept: a type missing from this map keeps its earlier status.
    for (const auto& [type, status] : consent) {
        consent_[type] = status;
    }
}

void SimulatedFirebaseAnalytics::SetUserId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    Enter("SetUserId", "SetUserId(" + userId + ")");
    userId_ = userId;
}

void SimulatedFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
    std::lock_guard lock(mutex_);
    Enter("SetUserProperty", "SetUserProperty(" + name + ", " + property + ")");
    userProperties_[name] = property;
}

void SimulatedFirebaseAnalytics::LogEvent(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        Enter("LogEvent", "LogEvent(" + name + ")");
        events_.push_back({name, std::nullopt});
    }
    // Outside the lock: a device-log sink may read the record.
    Engine::DeviceLog::Write(Engine::LogType::Log, EventLine(name, nullptr), LogTag);
}

void SimulatedFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    {
        std::lock_guard lock(mutex_);
        Enter("LogEvent", "LogEvent(" + name + ")");
        // An empty list is stored as a present list, so it does not compare equal to an event
        // logged without one.
        events_.push_back({name, parameters});
    }
    Engine::DeviceLog::Write(Engine::LogType::Log, EventLine(name, &parameters), LogTag);
}

void SimulatedFirebaseAnalytics::FailNext(std::string operation, std::string error, std::size_t times) {
    // A stored count of zero would wrap to the largest size_t when Enter decrements it, and the
    // operation would go on failing.
    if (times == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    failures_.push_back({std::move(operation), std::move(error), times});
}

std::vector<std::string> SimulatedFirebaseAnalytics::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<LoggedEvent> SimulatedFirebaseAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<LoggedEvent> SimulatedFirebaseAnalytics::EventsNamed(std::string_view name) const {
    std::lock_guard lock(mutex_);
    std::vector<LoggedEvent> named;
    for (const auto& event : events_) {
        if (event.name == name) {
            named.push_back(event);
        }
    }
    return named;
}

std::optional<bool> SimulatedFirebaseAnalytics::CollectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collectionEnabled_;
}

std::map<ConsentType, ConsentStatus> SimulatedFirebaseAnalytics::Consent() const {
    std::lock_guard lock(mutex_);
    return consent_;
}

std::optional<std::string> SimulatedFirebaseAnalytics::UserId() const {
    std::lock_guard lock(mutex_);
    return userId_;
}

std::map<std::string, std::string> SimulatedFirebaseAnalytics::UserProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

} // namespace Platform::Firebase
