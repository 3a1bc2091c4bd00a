#pragma once
// Stands where Firebase Remote Config stands. It serves a remote table (a JSON object of key ->
// value: in code for tests, from a file for the app): a fetch takes the table as it is then, an
// activation makes the fetched values current, and a value is the activated remote one, else the
// in-app default, else empty. Each of the four asynchronous calls takes the next scripted answer
// for its step (or the step's default one, success at once): success, a Firebase error (code and
// message), or no answer at all, at once or late (real seconds of the runtime's clock); answers
// come on a worker of Engine::Tasks, as the SDK's do. Every call is recorded as text
// ("SetConfigSettingsAsync(5000, 42)", "SetDefaultsAsync(6 keys)", "FetchAsync(5000)",
// "FetchAsync()", "ActivateAsync", "GetValue(<key>)"); default values are not recorded, since
// they may be secrets. Create, call and destroy it on the main thread; the record may be read
// from any thread.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/Lifetime.h"
#include "Platform/Firebase/IFirebaseRemoteConfig.h"
#include "Platform/Simulation/WorkerAnswer.h"

namespace Platform::Firebase {

enum class RemoteConfigStep { SetConfigSettings, SetDefaults, Fetch, Activate };

struct RemoteConfigAnswer : Simulation::AnswerTiming<RemoteConfigAnswer> {
    /// For Fail: Firebase's error code and message.
    int errorCode = 0;
    std::string message;

    static RemoteConfigAnswer Success();
    static RemoteConfigAnswer Failure(int errorCode, std::string message);
};

class SimulatedFirebaseRemoteConfig final : public IFirebaseRemoteConfig {
public:
    /// Firebase's error code of a fetch that failed (for example without network).
    static constexpr int FetchFailedCode = 1;

    SimulatedFirebaseRemoteConfig() = default;
    SimulatedFirebaseRemoteConfig(const SimulatedFirebaseRemoteConfig&) = delete;
    SimulatedFirebaseRemoteConfig& operator=(const SimulatedFirebaseRemoteConfig&) = delete;

    void SetConfigSettingsAsync(const ConfigSettings& settings, Completion completion) override;
    void SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, Completion completion) override;
    void FetchAsync(std::optional<std::uint64_t> cacheExpirationMilliseconds, Completion completion) override;
    void ActivateAsync(ActivateCompletion completion) override;
    ConfigValue GetValue(const std::string& key) override;

    /// The remote table (a JSON object); anything else empties it.
    void SetRemoteTable(const nlohmann::json& table);
    /// Reads a remote table from a file: the JSON object, or none with `error` saying why.
    static std::optional<nlohmann::json> ReadTableFile(const std::filesystem::path& path, std::string& error);

    void Script(RemoteConfigStep step, RemoteConfigAnswer answer);
    void SetDefaultAnswer(RemoteConfigStep step, RemoteConfigAnswer answer);
    /// Called on the calling thread with each call's text, as it is recorded.
    void SetCallObserver(std::function<void(const std::string& call)> observer);

    std::vector<std::string> Calls() const;
    std::optional<ConfigSettings> Settings() const;
    /// The keys of the defaults last set.
    std::vector<std::string> DefaultKeys() const;
    /// Asynchronous calls answered so far (on a worker).
    std::size_t AnsweredCount() const;

private:
    struct Shared {
        mutable std::mutex mutex;
        std::map<RemoteConfigStep, std::deque<RemoteConfigAnswer>> script;
        std::map<RemoteConfigStep, RemoteConfigAnswer> defaultAnswers;
        std::vector<std::string> calls;
        std::optional<ConfigSettings> settings;
        std::map<std::string, std::string> defaults;
        std::map<std::string, std::string> remote;
        std::optional<std::map<std::string, std::string>> fetched;
        std::map<std::string, std::string> activated;
        std::size_t answered = 0;
    };

    /// Records the call and takes the step's answer.
    RemoteConfigAnswer Begin(RemoteConfigStep step, std::string call);
    void Record(const std::string& call);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::function<void(const std::string&)> observer_;
    Engine::LifetimeSource lifetime_;
};

} // namespace Platform::Firebase
