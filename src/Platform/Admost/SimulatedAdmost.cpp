/*
 * Plays back scripted answers to SDK starts and records what it is asked, with all state in one
 * mutex-guarded block. A start picks its answer on the calling thread, then a closure passed to
 * AnswerOnWorker updates that same block and runs the completion. The typed remote readers go
 * through one lookup that logs the read and copies the value out, and check its type after the
 * lock is released. Answers and the remote table are consulted at call time, so they must be set
 * before the call they are meant for.
 */
#include "Platform/Admost/SimulatedAdmost.h"

#include <deque>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Admost {

struct SimulatedAdmost::Shared {
    mutable std::mutex mutex;
    std::deque<InitAnswer> script;
    InitAnswer defaultAnswer;
    std::vector<AdmostInitConfiguration> calls;
    // Counts completions that reached a worker; a start without a callback or with a NeverAnswer
    // outcome is in calls but not here.
    std::size_t answered = 0;
    // Latches: a failed start after a successful one leaves it true.
    bool initialized = false;
    std::vector<PurchaseReport> purchaseReports;
    nlohmann::json remoteTable = nlohmann::json::object();
    std::vector<std::string> remoteReads;
    std::vector<std::string> attributionUserIds;
};

std::shared_ptr<IAdmostSdk> AdmostSdk::Current() {
    return Simulation::SdkSlot<IAdmostSdk, SimulatedAdmost>::Current();
}

void AdmostSdk::Set(std::shared_ptr<IAdmostSdk> sdk) {
    Simulation::SdkSlot<IAdmostSdk, SimulatedAdmost>::Set(std::move(sdk));
}

// The default-constructed answer is the success, so the inherited timing defaults decide its
// outcome and delay.
InitAnswer InitAnswer::Success() {
    return {};
}

InitAnswer InitAnswer::Failure(std::string errorMessage) {
    InitAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.errorMessage = std::move(errorMessage);
    return answer;
}

SimulatedAdmost::SimulatedAdmost() : shared_(std::make_shared<Shared>()) {}

void SimulatedAdmost::InitAdmost(const AdmostInitConfiguration& configuration, InitCallback onCompleted) {
    InitAnswer answer;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back(configuration);
        // The default applies when the script is empty. With one scripted failure, the first start
        // fails and the second gets the default.
        answer = shared_->defaultAnswer;
        if (!shared_->script.empty()) {
            answer = std::move(shared_->script.front());
            shared_->script.pop_front();
        }
    }
    // By now the call is recorded and its scripted answer used up. Without a callback even a
    // success answer leaves Initialized() unchanged.
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !onCompleted) {
        return;
    }
    // The closure holds the state block and not this, so running it touches no member of the
    // object.
    Simulation::AnswerOnWorker(lifetime_.Token(), answer.delaySeconds,
                               [shared = shared_, answer, onCompleted = std::move(onCompleted)] {
                                   const bool success = answer.outcome == Simulation::Outcome::Succeed;
                                   {
                                       // The counters change before the completion runs, so it
                                       // already sees the new state. The lock ends first because
                                       // the mutex is not recursive: a completion that calls
                                       // Initialized() or starts again would otherwise deadlock.
                                       std::lock_guard lock(shared->mutex);
                                       ++shared->answered;
                                       shared->initialized = shared->initialized || success;
                                   }
                                   // A message scripted on a successful answer is dropped.
                                   onCompleted(success, success ? std::string() : answer.errorMessage);
                               });
}

void SimulatedAdmost::Script(InitAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script.push_back(std::move(answer));
}

void SimulatedAdmost::SetDefaultAnswer(InitAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultAnswer = std::move(answer);
}

std::vector<AdmostInitConfiguration> SimulatedAdmost::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

// The count rises just before the completion is called, so reaching a number does not prove that
// callback has returned.
std::size_t SimulatedAdmost::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

bool SimulatedAdmost::Initialized() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->initialized;
}

// Purchase reports.
void SimulatedAdmost::TrackIapAndroid(const std::string& receipt, const std::string& localPrice,
                                      const std::string& isoCurrencyCode, const std::vector<std::string>& tags) {
    std::lock_guard lock(shared_->mutex);
    // Positional: the order must match PurchaseReport's fields, and swapping two of the three
    // strings would still compile.
    shared_->purchaseReports.push_back({receipt, localPrice, isoCurrencyCode, tags});
}

std::vector<PurchaseReport> SimulatedAdmost::PurchaseReports() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->purchaseReports;
}

} // namespace Platform::Admost

namespace Platform::Admost {

// Remote readers

nlohmann::json SimulatedAdmost::RemoteValue(const char* reader, const std::string& key) {
    // Returns a copy, since SetRemoteTable may replace the table once the lock is gone. A missing
    // key and a stored null look the same to the readers, and both are logged.
    std::lock_guard lock(shared_->mutex);
    shared_->remoteReads.push_back(std::string(reader) + "(" + key + ")");
    const auto found = shared_->remoteTable.find(key);
    return found != shared_->remoteTable.end() ? *found : nlohmann::json();
}

std::int64_t SimulatedAdmost::GetRemoteConfigLong(const std::string& key, std::int64_t defaultValue) {
    const auto value = RemoteValue("GetRemoteConfigLong", key);
    // Integers above INT64_MAX are stored as unsigned and would turn negative in the conversion,
    // so 9223372036854775808 gives the default. So does 3.0, which is a floating-point value.
    if (value.is_number_integer() && !(value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)) {
        return value.get<std::int64_t>();
    }
    return defaultValue;
}

bool SimulatedAdmost::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
    const auto value = RemoteValue("GetRemoteConfigBool", key);
    // No coercion: 1 or the text "true" gives the default.
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

double SimulatedAdmost::GetRemoteConfigDouble(const std::string& key, double defaultValue) {
    const auto value = RemoteValue("GetRemoteConfigDouble", key);
    // Integers count as numbers here, so 3 reads as 3.0, while the text "3" gives the default.
    return value.is_number() ? value.get<double>() : defaultValue;
}

std::string SimulatedAdmost::GetRemoteConfigString(const std::string& key, const std::string& defaultValue) {
    const auto value = RemoteValue("GetRemoteConfigString", key);
    // Strings are returned as they are because dump() would add quotes. Other non-null values
    // become JSON text: 5 gives "5" and true gives "true".
    if (value.is_string()) {
        return value.get<std::string>();
    }
    // Admost hands composite values over as their JSON text.
    return value.is_null() ? defaultValue : value.dump();
}

void SimulatedAdmost::SetRemoteTable(const nlohmann::json& table) {
    std::lock_guard lock(shared_->mutex);
    // Replaces the whole table without merging. Anything but an object empties it, so later reads
    // give their defaults.
    shared_->remoteTable = table.is_object() ? table : nlohmann::json::object();
}

std::vector<std::string> SimulatedAdmost::RemoteReads() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->remoteReads;
}

// Attribution.
void SimulatedAdmost::SetAttributionUserId(const std::string& userId) {
    std::lock_guard lock(shared_->mutex);
    shared_->attributionUserIds.push_back(userId);
}

std::vector<std::string> SimulatedAdmost::AttributionUserIds() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->attributionUserIds;
}

} // namespace Platform::Admost
