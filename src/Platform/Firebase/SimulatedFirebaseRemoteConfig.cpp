/*
 * Simulates Remote Config with text tables that values move through: remote, then fetched, then
 * activated, with the in-app defaults beside them. Each asynchronous call goes through Begin,
 * which records it and picks its answer on the calling thread; a task given to AnswerOnWorker
 * later applies the effect and runs the completion. The tables, scripts and counters live in a
 * Shared block guarded by its mutex, and tasks capture that block rather than the object itself.
 * GetValue reads only the activated table and the defaults, so a new remote table shows up only
 * after a successful fetch followed by a successful activation.
 */
#include "Platform/Firebase/SimulatedFirebaseRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Json/JsonReader.h"
#include "Engine/Storage/Files.h"
#include "Platform/Simulation/SdkSlot.h"

namespace Platform::Firebase {

namespace {

using Json = nlohmann::json;

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for non-ASCII bytes; hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Firebase keeps every value as text.
std::string AsText(const Json& value) {
    // Strings are handled apart because dump() would wrap them in quotes. Other values become
    // compact JSON: 5 gives "5", null gives "null", and an array or object gives its JSON text.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "true" : "false";
    }
    return value.dump();
}

std::map<std::string, std::string> AsTextTable(const Json& table) {
    std::map<std::string, std::string> texts;
    if (!table.is_object()) {
        return texts;
    }
    for (auto it = table.begin(); it != table.end(); ++it) {
        texts.emplace(it.key(), AsText(it.value()));
    }
    return texts;
}

} // namespace

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfig::DefaultInstance() {
    return Simulation::SdkSlot<IFirebaseRemoteConfig, SimulatedFirebaseRemoteConfig>::Current();
}

void FirebaseRemoteConfig::Set(std::shared_ptr<IFirebaseRemoteConfig> sdk) {
    Simulation::SdkSlot<IFirebaseRemoteConfig, SimulatedFirebaseRemoteConfig>::Set(std::move(sdk));
}

// Case is ignored but spaces are not: "Yes" is true, while " true" and "2" throw. Empty text
// counts as false, in line with the zero the numeric readers return for it.
bool ConfigValue::BooleanValue() const {
    const std::string text = Lower(text_);
    if (text == "true" || text == "1" || text == "yes" || text == "on") {
        return true;
    }
    if (text.empty() || text == "false" || text == "0" || text == "no" || text == "off") {
        return false;
    }
    throw std::invalid_argument("the value is not a boolean");
}

std::int64_t ConfigValue::LongValue() const {
    if (text_.empty()) {
        return 0;
    }
    std::int64_t value = 0;
    const char* end = text_.data() + text_.size();
    const auto [at, error] = std::from_chars(text_.data(), end, value);
    // The whole text must be consumed: "12abc" stops at the a and throws, as do "1.5", a leading
    // space and a number beyond 64 bits.
    if (error != std::errc() || at != end) {
        throw std::invalid_argument("the value is not a 64-bit integer");
    }
    return value;
}

double ConfigValue::DoubleValue() const {
    if (text_.empty()) {
        return 0.0;
    }
    std::istringstream stream(text_);
    // The classic locale keeps the point as the decimal separator, whatever the global locale is.
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    // Reaching the end of the text is required, so "1.5x" and "1.5 " throw although a number was
    // read.
    if (stream.fail() || !stream.eof() || !std::isfinite(value)) {
        throw std::invalid_argument("the value is not a number");
    }
    return value;
}

RemoteConfigAnswer RemoteConfigAnswer::Success() {
    return {};
}

RemoteConfigAnswer RemoteConfigAnswer::Failure(int errorCode, std::string message) {
    RemoteConfigAnswer answer;
    answer.outcome = Simulation::Outcome::Fail;
    answer.errorCode = errorCode;
    answer.message = std::move(message);
    return answer;
}

// The observer runs after the lock is released, so it can read the record or script answers
// without deadlocking. Callers must not hold the mutex either.
void SimulatedFirebaseRemoteConfig::Record(const std::string& call) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->calls.push_back(call);
    }
    if (observer_) {
        observer_(call);
    }
}

// Recording comes first, so an observer can still script the answer for the very call it is being
// told about. A scripted answer wins over the step's default and is used up; the default stays for
// later calls. With neither, the freshly built answer is returned.
RemoteConfigAnswer SimulatedFirebaseRemoteConfig::Begin(RemoteConfigStep step, std::string call) {
    Record(call);
    std::lock_guard lock(shared_->mutex);
    RemoteConfigAnswer answer;
    if (const auto found = shared_->defaultAnswers.find(step); found != shared_->defaultAnswers.end()) {
        answer = found->second;
    }
    auto& queue = shared_->script[step];
    if (!queue.empty()) {
        answer = std::move(queue.front());
        queue.pop_front();
    }
    return answer;
}

void SimulatedFirebaseRemoteConfig::SetConfigSettingsAsync(const ConfigSettings& settings, Completion completion) {
    const auto answer = Begin(RemoteConfigStep::SetConfigSettings,
                              "SetConfigSettingsAsync(" + std::to_string(settings.FetchTimeoutInMilliseconds) + ", " +
                                  std::to_string(settings.MinimumFetchIntervalInMilliseconds) + ")");
    // Such a call has been recorded and has used up a scripted answer, but it applies nothing and
    // is not counted as answered.
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !completion) {
        return;
    }
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds,
        [shared = shared_, answer, settings, completion = std::move(completion)] {
            {
                std::lock_guard lock(shared->mutex);
                ++shared->answered;
                if (answer.outcome == Simulation::Outcome::Succeed) {
                    shared->settings = settings;
                }
            }
            // Runs outside the lock, so the completion may call back into this object. A null
            // exception pointer means success.
            completion(answer.outcome == Simulation::Outcome::Succeed
                           ? nullptr
                           : std::make_exception_ptr(RemoteConfigException(answer.errorCode, answer.message)));
        });
}

void SimulatedFirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults,
                                                     Completion completion) {
    const auto answer =
        Begin(RemoteConfigStep::SetDefaults, "SetDefaultsAsync(" + std::to_string(defaults.size()) + " keys)");
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !completion) {
        return;
    }
    // Values are turned into text on the calling thread, so the task does not depend on the
    // caller's map.
    std::map<std::string, std::string> texts;
    for (const auto& entry : defaults) {
        texts.emplace(entry.first, AsText(entry.second));
    }
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds,
        [shared = shared_, answer, texts = std::move(texts), completion = std::move(completion)] {
            {
                std::lock_guard lock(shared->mutex);
                ++shared->answered;
                if (answer.outcome == Simulation::Outcome::Succeed) {
                    // Replaces the whole table: a key left out of this call no longer has a
                    // default.
                    shared->defaults = texts;
                }
            }
            completion(answer.outcome == Simulation::Outcome::Succeed
                           ? nullptr
                           : std::make_exception_ptr(RemoteConfigException(answer.errorCode, answer.message)));
        });
}

// The cache expiration only appears in the recorded text; it does not make a fetch skip or reuse
// anything.
void SimulatedFirebaseRemoteConfig::FetchAsync(std::optional<std::uint64_t> cacheExpirationMilliseconds,
                                               Completion completion) {
    const auto answer =
        Begin(RemoteConfigStep::Fetch,
              "FetchAsync(" + (cacheExpirationMilliseconds ? std::to_string(*cacheExpirationMilliseconds) : "") + ")");
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !completion) {
        return;
    }
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds, [shared = shared_, answer, completion = std::move(completion)] {
            {
                std::lock_guard lock(shared->mutex);
                ++shared->answered;
                if (answer.outcome == Simulation::Outcome::Succeed) {
                    // The copy is made when the answer arrives, so a table set during the delay is
                    // the one fetched. It replaces an earlier fetch that was not activated.
                    shared->fetched = shared->remote;
                }
            }
            completion(answer.outcome == Simulation::Outcome::Succeed
                           ? nullptr
                           : std::make_exception_ptr(RemoteConfigException(answer.errorCode, answer.message)));
        });
}

void SimulatedFirebaseRemoteConfig::ActivateAsync(ActivateCompletion completion) {
    const auto answer = Begin(RemoteConfigStep::Activate, "ActivateAsync");
    if (answer.outcome == Simulation::Outcome::NeverAnswer || !completion) {
        return;
    }
    Simulation::AnswerOnWorker(
        lifetime_.Token(), answer.delaySeconds, [shared = shared_, answer, completion = std::move(completion)] {
            bool changed = false;
            {
                std::lock_guard lock(shared->mutex);
                ++shared->answered;
                // Success with nothing fetched is still a success, reported as unchanged. A failed
                // activation leaves the fetched table in place for a later try.
                if (answer.outcome == Simulation::Outcome::Succeed && shared->fetched) {
                    // Compared before the overwrite: fetching {a=1} over an activated {a=1}
                    // reports false, over {a=2} true.
                    changed = *shared->fetched != shared->activated;
                    // The activated table is replaced, not merged, so a key gone from the remote
                    // table falls back to its default.
                    shared->activated = *shared->fetched;
                    shared->fetched.reset();
                }
            }
            if (answer.outcome == Simulation::Outcome::Succeed) {
                completion(changed, nullptr);
            } else {
                completion(false, std::make_exception_ptr(RemoteConfigException(answer.errorCode, answer.message)));
            }
        });
}

ConfigValue SimulatedFirebaseRemoteConfig::GetValue(const std::string& key) {
    // Must come before the lock below, since Record takes the same mutex.
    Record("GetValue(" + key + ")");
    std::lock_guard lock(shared_->mutex);
    // Presence decides, not content: a key activated with empty text still counts as remote and
    // hides the default.
    if (const auto found = shared_->activated.find(key); found != shared_->activated.end()) {
        return ConfigValue(found->second, ValueSource::RemoteValue);
    }
    if (const auto found = shared_->defaults.find(key); found != shared_->defaults.end()) {
        return ConfigValue(found->second, ValueSource::DefaultValue);
    }
    return ConfigValue();
}

void SimulatedFirebaseRemoteConfig::SetRemoteTable(const nlohmann::json& table) {
    auto texts = AsTextTable(table);
    std::lock_guard lock(shared_->mutex);
    shared_->remote = std::move(texts);
}

std::optional<nlohmann::json> SimulatedFirebaseRemoteConfig::ReadTableFile(const std::filesystem::path& path,
                                                                           std::string& error) {
    // A remote table is small; anything larger is not one.
    constexpr std::size_t MaxBytes = std::size_t{1} << 20;
    std::error_code code;
    // The size is checked before reading, so an oversized file is not loaded into memory. A file
    // of exactly 1048576 bytes passes. The error_code overload reports a missing file through
    // `error` rather than by throwing.
    const auto size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read " + path.string() + ": " + code.message();
        return std::nullopt;
    }
    if (size > MaxBytes) {
        error = path.string() + " is larger than a remote table may be (1 MiB)";
        return std::nullopt;
    }
    std::string reason;
    const auto text = Engine::Files::ReadAll(path, &reason);
    if (!text) {
        error = "cannot open " + path.string() + (reason.empty() ? "" : ": " + reason);
        return std::nullopt;
    }
    // The reader's own error is not passed on: its text may quote a remote value, which may be secret.
    auto table = Engine::JsonReader::TryParse(*text, nullptr, MaxBytes);
    if (!table || !table->is_object()) {
        error = path.string() + " is not a JSON object of remote keys and values";
        return std::nullopt;
    }
    return table;
}

void SimulatedFirebaseRemoteConfig::Script(RemoteConfigStep step, RemoteConfigAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->script[step].push_back(std::move(answer));
}

void SimulatedFirebaseRemoteConfig::SetDefaultAnswer(RemoteConfigStep step, RemoteConfigAnswer answer) {
    std::lock_guard lock(shared_->mutex);
    shared_->defaultAnswers[step] = std::move(answer);
}

// observer_ is not guarded by the mutex, so set it on the thread that makes the calls. An empty
// function turns observing off.
void SimulatedFirebaseRemoteConfig::SetCallObserver(std::function<void(const std::string& call)> observer) {
    observer_ = std::move(observer);
}

std::vector<std::string> SimulatedFirebaseRemoteConfig::Calls() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->calls;
}

std::optional<ConfigSettings> SimulatedFirebaseRemoteConfig::Settings() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->settings;
}

// Keys come in the map's sorted order, not the order they were given in.
std::vector<std::string> SimulatedFirebaseRemoteConfig::DefaultKeys() const {
    std::lock_guard lock(shared_->mutex);
    std::vector<std::string> keys;
    for (const auto& entry : shared_->defaults) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Failed answers count too. The count rises before the completion runs, so reaching a number does
// not mean that completion has finished.
std::size_t SimulatedFirebaseRemoteConfig::AnsweredCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->answered;
}

} // namespace Platform::Firebase
