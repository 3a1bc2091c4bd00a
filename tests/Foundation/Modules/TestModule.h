#pragma once
// A scriptable module for the tests of the module base: its configuration is authored per test
// (Assets::Put), and its own start-up work succeeds, fails, waits for the test or throws.

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/Modules/ModuleDebugger.h"

namespace LongshotTests {

class TestModuleConfig : public QuillmereGames::ModuleConfig {
public:
    static constexpr std::string_view ClassName = "TestModuleConfig";

    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return internetRequired; }

    bool enabled = true;
    bool internetRequired = false;
};

inline void from_json(const nlohmann::json& json, TestModuleConfig& config) {
    QuillmereGames::ReadModuleConfig(json, config);
    config.internetRequired = json.value("InternetRequired", false);
}

/// Authors the test module's configuration asset.
inline void PutTestConfig(bool enabled, bool internetRequired, bool autoInitialize = false) {
    Engine::Assets::Put(
        "Config/TestModuleConfig",
        {{"Enabled", enabled}, {"InternetRequired", internetRequired}, {"AutoInitialize", autoInitialize}});
}

class TestModuleDebugger;

class TestModule : public QuillmereGames::Module<TestModule, TestModuleConfig, TestModuleDebugger> {
    friend class QuillmereGames::Module<TestModule, TestModuleConfig, TestModuleDebugger>;

public:
    static constexpr std::string_view ClassName = "TestModule";

    enum class Script {
        /// setResult(Initialized) inside the start.
        Succeed,
        /// SetFailureReason(reason), then setResult(FailedToInitialize) inside the start.
        Fail,
        /// Keeps setResult for the test to call.
        Defer,
        /// Throws (after setting `reason` when it is not Unknown).
        Throw,
        /// setResult(Initialized), then throws.
        SucceedThenThrow,
    };

    using Module::Initialize;

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }

    bool Check(std::string_view methodName) { return CheckReadyStatusAndReport(methodName); }
    /// Reports a deferred attempt's failure as a module does: the reason first.
    void FailWith(Reason failure) {
        SetFailureReason(failure);
        pending(QuillmereGames::InitializationResult::FailedToInitialize);
    }

    Script script = Script::Succeed;
    Reason reason = Reason::Unknown;
    SetResult pending;
    int starts = 0;
    static inline std::atomic<int> constructed{0};

protected:
    void Initialize(SetResult setResult) override {
        ++starts;
        switch (script) {
        case Script::Succeed:
            setResult(QuillmereGames::InitializationResult::Initialized);
            break;
        case Script::Fail:
            SetFailureReason(reason);
            setResult(QuillmereGames::InitializationResult::FailedToInitialize);
            break;
        case Script::Defer:
            pending = setResult;
            break;
        case Script::Throw:
            if (reason != Reason::Unknown) {
                SetFailureReason(reason);
            }
            throw std::runtime_error("SDK exploded");
        case Script::SucceedThenThrow:
            setResult(QuillmereGames::InitializationResult::Initialized);
            throw std::runtime_error("late trouble");
        }
    }

private:
    TestModule() { ++constructed; }
};

class TestModuleDebugger : public QuillmereGames::ModuleDebugger<TestModuleDebugger, TestModule, TestModuleConfig> {
    friend class QuillmereGames::ModuleDebugger<TestModuleDebugger, TestModule, TestModuleConfig>;

protected:
    void InitializeOptionalParameters() override {
        AddOptionalView("Starts", [] { return TestModule::Instance().starts; });
    }

private:
    TestModuleDebugger() = default;
};

} // namespace LongshotTests
