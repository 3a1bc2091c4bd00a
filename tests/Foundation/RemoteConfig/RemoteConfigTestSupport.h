#pragma once
// Shared pieces of the remote-configuration tests: a configuration with a marked field of every
// kind, a provider the test scripts, and a fixture with a data folder, the store pass phrase and
// remote configuration's asset authored per test.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Modules/ConfigValues.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/RemoteConfig/IRemoteSettingsService.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/Startup/StartupTestSupport.h"

namespace LongshotTests {

enum class Mood : std::int32_t { Calm = 0, Alert = 1, Angry = 2 };

/// A configuration with one marked field of every kind, a secret and a field without a key.
struct TestRemoteConfig {
    static constexpr std::string_view ClassName = "TestRemoteConfig";

    bool flag = false;
    std::int32_t count = 3;
    std::int64_t big = 5;
    float ratio = 0.5f;
    double share = 0.25;
    std::string label = "editor";
    Mood mood = Mood::Calm;
    std::vector<std::string> ids{"a"};
    std::string token = "editor-secret";
    std::string unnamed = "blank";

    static const QuillmereGames::RemoteFields<TestRemoteConfig>& RemoteSettings() {
        using QuillmereGames::MakeRemoteField;
        using QuillmereGames::Parser;
        using namespace QuillmereGames::ConfigValues;
        using C = TestRemoteConfig;
        static const QuillmereGames::RemoteFields<TestRemoteConfig> fields = [] {
            const auto asInt64 = [](const nlohmann::json& v) -> std::optional<std::int64_t> {
                return v.is_number_integer() ? std::optional<std::int64_t>(v.get<std::int64_t>()) : std::nullopt;
            };
            const auto asFloat = [](const nlohmann::json& v) -> std::optional<float> {
                return v.is_number() ? std::optional<float>(v.get<float>()) : std::nullopt;
            };
            const auto asMood = [](const nlohmann::json& v) -> std::optional<Mood> {
                const auto number = AsInt32(v);
                if (!number || *number < 0 || *number > 2) {
                    return std::nullopt;
                }
                return static_cast<Mood>(*number);
            };
            QuillmereGames::RemoteFields<TestRemoteConfig> list{
                MakeRemoteField("flag", "testFlag", Parser::None, &C::flag, AsBool),
                MakeRemoteField("count", "testCount", Parser::None, &C::count, AsInt32),
                MakeRemoteField("big", "testBig", Parser::None, &C::big, asInt64),
                MakeRemoteField("ratio", "testRatio", Parser::None, &C::ratio, asFloat),
                MakeRemoteField("share", "testShare", Parser::None, &C::share, AsDouble),
                MakeRemoteField("label", "testLabel", Parser::None, &C::label, AsString),
                MakeRemoteField("mood", "testMood", Parser::None, &C::mood, asMood),
                MakeRemoteField("ids", "testIds", Parser::JSON, &C::ids, AsStrings),
                MakeRemoteField("token", "testToken", Parser::None, &C::token, AsString),
                MakeRemoteField("unnamed", "  ", Parser::None, &C::unnamed, AsString),
            };
            list[8].marker.Sensitive = true;
            return list;
        }();
        return fields;
    }
};

/// A provider whose outcome and answers the test scripts; it records what it is asked.
class FakeProvider final : public QuillmereGames::IRemoteSettingsService {
public:
    using Result = QuillmereGames::InitializationResult;

    void Initialize() override {
        ++starts;
        state = Result::Initializing;
        if (answerAtOnce) {
            Finish(*answerAtOnce);
        }
    }
    bool Ready() const override { return state == Result::Initialized; }
    void WhenReady(QuillmereGames::IAsyncInitialize::ReadyCallback callback) override {
        if (QuillmereGames::IsOutcome(state)) {
            callback(state);
            return;
        }
        waiters.push_back(std::move(callback));
    }
    std::optional<QuillmereGames::StoredValue> GetValue(QuillmereGames::RemoteValueType type,
                                                        const std::string& key) override {
        asked.emplace_back(type, key);
        if (key == throwFor) {
            throw std::runtime_error("the provider broke");
        }
        if (const auto found = answers.find(key); found != answers.end()) {
            return found->second;
        }
        return QuillmereGames::RemoteConfig::Zephyrine::DefaultValue(key);
    }

    void Finish(Result result) {
        state = result;
        for (auto& waiter : std::exchange(waiters, {})) {
            waiter(result);
        }
    }

    std::optional<Result> answerAtOnce = Result::Initialized;
    Result state = Result::NotInitialized;
    int starts = 0;
    std::map<std::string, QuillmereGames::StoredValue> answers;
    std::string throwFor;
    std::vector<std::pair<QuillmereGames::RemoteValueType, std::string>> asked;
    std::vector<QuillmereGames::IAsyncInitialize::ReadyCallback> waiters;
};

/// Every key of TestRemoteConfig with a provider.
inline nlohmann::json ProviderMap(const std::string& provider) {
    nlohmann::json map = nlohmann::json::object();
    for (const auto& field : TestRemoteConfig::RemoteSettings()) {
        // A field without a key has no provider entry.
        if (field.marker.Name.find_first_not_of(' ') == std::string::npos) {
            continue;
        }
        map[field.marker.Name] = provider;
    }
    return map;
}

class RemoteConfigFixture : public StartupFixture {
protected:
    using Zephyrine = QuillmereGames::RemoteConfig::Zephyrine;
    using Result = QuillmereGames::InitializationResult;

    void SetUp() override {
        StartupFixture::SetUp();
        PutZephyrineConfig(ProviderMap("Fake"));
        InstallReadyConsent();
    }

    /// The consent module as remote configuration waits for it: already Initialized.
    void InstallReadyConsent() {
        consent = std::make_shared<FakeModule>("DataUsageConsentManager", consentStarts);
        consent->Finish(Result::Initialized);
        QuillmereGames::StartupModules::Set(QuillmereGames::ModuleType::DataUsageConsentManager, [module = consent] {
            return QuillmereGames::StartupModule{module.get(), module.get()};
        });
    }

    /// Authors "Config/ZephyrineConfig" with this provider map.
    static void PutZephyrineConfig(const nlohmann::json& providerMap) {
        Engine::Assets::Put(
            "Config/ZephyrineConfig",
            nlohmann::json{{"AutoInitialize", false}, {"Enabled", true}, {"settingProviderMap", providerMap}});
    }

    /// Registers `config` and the fake provider, and starts the module.
    void Start(const std::shared_ptr<TestRemoteConfig>& config) {
        Zephyrine::RegisterService("Fake", &provider);
        Zephyrine::RegisterConfig(config);
        Zephyrine::Instance().Initialize();
    }

    /// Lets answers given on workers reach the main thread (bounded).
    static void Settle(int frames = 3) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }

    /// The cache as stored: reopened from the preference store.
    static QuillmereGames::StoredMap SavedCache() {
        return QuillmereGames::Cofferly::PlayerPrefs("Zephyrine", nullptr, false)->storedValues;
    }

    /// Whether `log` holds the exception line (Fatal, with its "[!] " prefix) that begins with `line`,
    /// written through the logger `tag` (any when empty).
    static bool ExceptionIn(const Engine::LogCapture& log, const std::string& line, const std::string& tag = {}) {
        for (const auto& entry : log.Entries()) {
            if (entry.type == Engine::LogType::Error && (tag.empty() || entry.tag == tag) &&
                entry.message.starts_with("[!] " + line)) {
                return true;
            }
        }
        return false;
    }
    bool Exception(const std::string& line) const { return ExceptionIn(capture, line); }

    Engine::LogCapture capture;
    FakeProvider provider;
    std::vector<std::string> consentStarts;
    std::shared_ptr<FakeModule> consent;
};

} // namespace LongshotTests
