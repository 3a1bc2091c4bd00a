#pragma once
// Shared pieces of the start-up tests: a fresh runtime with its own data folder and store pass
// phrase, GameConfig authored per test, and scriptable stand-ins for the chain's modules.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Foundation/Modules/IAsyncInitialize.h"
#include "Foundation/Modules/IInitializeHandler.h"
#include "Foundation/Modules/Subject.h"
#include "Foundation/Startup/ModuleType.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Storage/Encryptor.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace LongshotTests {

inline constexpr const char* StartupTestPhrase =
    "StartupTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghij";

/// A fresh runtime, a data folder of its own and the test pass phrase.
class StartupFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        data = std::make_unique<Testing::TempDataFolder>();
        QuillmereGames::Encryptor::SetKeyPhrase(StartupTestPhrase);
    }
    void TearDown() override {
        data.reset();
        RuntimeFixture::TearDown();
    }

    /// Authors "Config/GameConfig": the shipped asset with `changes` applied on top.
    static void PutGameConfig(const nlohmann::json& changes = nlohmann::json::object()) {
        auto shipped = Engine::Assets::FindJson("Config/GameConfig");
        ASSERT_TRUE(shipped) << "content/Config/GameConfig.json is missing";
        nlohmann::json record = *shipped;
        record.merge_patch(changes);
        Engine::Assets::Put("Config/GameConfig", record);
    }

    std::unique_ptr<Testing::TempDataFolder> data;
};

/// A module of the chain as a test drives it: it records when it is started and reports the outcome
/// the test scripts, at once or when the test calls Finish.
class FakeModule : public QuillmereGames::IInitializeHandler, public QuillmereGames::IAsyncInitialize {
public:
    using Result = QuillmereGames::InitializationResult;

    FakeModule(std::string name, std::vector<std::string>& starts) : name_(std::move(name)), starts_(starts) {}

    QuillmereGames::Utilities::Subject<Result>& State() override { return state_; }
    QuillmereGames::FailureReason FailureReason() const override { return QuillmereGames::FailureReason::Unknown; }
    double InitializationDuration() const override { return duration; }
    void Initialize() override {
        starts_.push_back(name_);
        ++initializeCalls;
        state_.Value(Result::Initializing);
        if (answerAtOnce) {
            Finish(*answerAtOnce, duration);
        }
    }
    void WhenReady(ReadyCallback callback) override {
        const Result current = state_.Value();
        if (QuillmereGames::IsOutcome(current)) {
            callback(current);
            return;
        }
        waiters_.push_back(std::move(callback));
    }

    void Finish(Result result, double seconds = 0.0) {
        duration = seconds;
        state_.Value(result);
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto& waiter : waiters) {
            waiter(result);
        }
    }
    bool Started() const { return initializeCalls > 0; }

    /// The outcome given inside Initialize(); none: the test calls Finish.
    std::optional<Result> answerAtOnce = Result::Initialized;
    double duration = 0.0;
    int initializeCalls = 0;

private:
    std::string name_;
    std::vector<std::string>& starts_;
    QuillmereGames::Utilities::Subject<Result> state_{Result::NotInitialized};
    std::vector<ReadyCallback> waiters_;
};

/// Fake modules for every module the chain starts, installed in StartupModules.
class FakeModules {
public:
    using Type = QuillmereGames::ModuleType;

    static const std::vector<Type>& ChainTypes() {
        static const std::vector<Type> types{
            Type::DataUsageConsentManager,
            Type::Zephyrine,
            Type::Pellworth,
            Type::Lumara,
            Type::Tradwell,
            Type::Tuckery,
            Type::Belvin,
            Type::PrivacyPolicy,
            Type::Arbel,
            Type::Wardell,
            Type::Heraldine,
            Type::Vibrator,
        };
        return types;
    }

    FakeModules() {
        for (const Type type : ChainTypes()) {
            auto module = std::make_shared<FakeModule>(std::string(QuillmereGames::ModuleTypeName(type)), starts);
            modules[type] = module;
            QuillmereGames::StartupModules::Set(type, [module] {
                return QuillmereGames::StartupModule{module.get(), module.get()};
            });
        }
    }

    FakeModule& operator[](Type type) { return *modules.at(type); }
    /// Every module answers only when the test calls Finish.
    void DeferAll() {
        for (auto& entry : modules) {
            entry.second->answerAtOnce.reset();
        }
    }

    std::vector<std::string> starts;
    std::map<Type, std::shared_ptr<FakeModule>> modules;
};

} // namespace LongshotTests
