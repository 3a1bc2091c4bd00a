/*
 * Supplies a host module, two services that compete for its single slot, and an SDK bridge, all of
 * which tests can steer. A test picks a script and calls Initialize; the scripted start then
 * reports through setResult, throws, or stores the callback in `pending` for the test to call
 * later. Services reach the module through RegisterToModule, which hands their instance to
 * HostModule::RegisterService. The script must be chosen before the start, since it is read only
 * there.
 */
#pragma once
// A module with one back-end slot, two scriptable services for it, and a scriptable SDK bridge,
// for the tests of the service and bridge bases.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Foundation/Logging/LogManager.h"
#include "Foundation/Modules/Module.h"
#include "Foundation/Modules/ModuleConfig.h"
#include "Foundation/Modules/ModuleDebugger.h"
#include "Foundation/Modules/SDKBridge.h"
#include "Foundation/Modules/Service.h"

namespace LongshotTests {

class HostModuleConfig : public QuillmereGames::ModuleConfig {
public:
    static constexpr std::string_view ClassName = "HostModuleConfig";
    bool Enabled() const override { return enabled; }
    void Enabled(bool value) override { enabled = value; }
    bool InternetRequired() const override { return false; }
    bool enabled = true;
};

// Has to stay in the namespace of HostModuleConfig, because the JSON library finds it by
// argument-dependent lookup.
inline void from_json(const nlohmann::json& json, HostModuleConfig& config) {
    QuillmereGames::ReadModuleConfig(json, config);
}

// Declared ahead because the module's base names the debugger and the debugger's base names the
// module.
class HostModuleDebugger;

/// Keeps the first service registered with it, as the single back-end modules do.
class HostModule : public QuillmereGames::Module<HostModule, HostModuleConfig, HostModuleDebugger> {
    // Gives the base access to the private constructor.
    friend class QuillmereGames::Module<HostModule, HostModuleConfig, HostModuleDebugger>;

public:
    static constexpr std::string_view ClassName = "HostModule";

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }

    // The first registration wins and later ones are dropped without a message. If TestService
    // registers and OtherTestService follows, the slot still holds TestService.
    static void RegisterService(QuillmereGames::IInitializeHandler* service) {
        if (Instance().service == nullptr) {
            Instance().service = service;
        }
    }

    // Not owned. Null means that no service has registered yet.
    QuillmereGames::IInitializeHandler* service = nullptr;

protected:
    // Succeeds inside the start, so the host itself adds no waiting or failure to a service test.
    void Initialize(SetResult setResult) override { setResult(QuillmereGames::InitializationResult::Initialized); }

private:
    HostModule() = default;
};

class HostModuleDebugger : public QuillmereGames::ModuleDebugger<HostModuleDebugger, HostModule, HostModuleConfig> {
    friend class QuillmereGames::ModuleDebugger<HostModuleDebugger, HostModule, HostModuleConfig>;

protected:
    // The host has no values of its own to show.
    void InitializeOptionalParameters() override {}

private:
    HostModuleDebugger() = default;
};

/// What a scriptable start-up does.
enum class StartScript {
    /// setResult(Initialized) inside the start.
    Succeed,
    /// SetFailureReason(reason), then setResult(FailedToInitialize) inside the start.
    Fail,
    /// Keeps setResult for the test to call.
    Defer,
    /// Throws.
    Throw,
};

// Fixes the three host parameters so that a service names only itself.
template <class TService>
using HostService = QuillmereGames::Service<TService, HostModule, HostModuleConfig, HostModuleDebugger>;

// The scriptable service. Its outcome comes from `script`, and `sent` records which wrapped
// operations actually ran.
class TestService : public HostService<TestService> {
    friend class QuillmereGames::Service<TestService, HostModule, HostModuleConfig, HostModuleDebugger>;

public:
    static constexpr std::string_view ClassName = "TestService";

    using Service::Initialize;
    using Service::StartTimeout;
    using Service::StopTimeout;

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }

    /// A public operation wrapped as services wrap theirs.
    void SendCustom(const std::string& name) {
        // `name` is copied into the action because the caller's string may be gone if the action
        // runs later.
        WhenInitialized([this, name] { sent.push_back(name); }, "SendCustom");
    }
    // Usable only after a start with Defer, the one script that fills `pending`. The reason is set
    // first so that it is already in place when the failure is reported.
    void FailWith(Reason failure) {
        SetFailureReason(failure);
        pending(QuillmereGames::InitializationResult::FailedToInitialize);
    }
    bool AbortsOnTimeout() const { return AbortInitializationOnTimeout(); }

    StartScript script = StartScript::Succeed;
    // Read only by the Fail script; Throw leaves the reason for the base to settle.
    Reason reason = Reason::ThirdParty;
    SetResult pending;
    std::vector<std::string> sent;

protected:
    void RegisterToModule() override { HostModule::RegisterService(&Instance()); }
    // Succeed and Fail call setResult before returning, so the result is there as soon as the
    // start ends. Defer returns with nothing reported, and Throw leaves without either a result or
    // a reason.
    void Initialize(SetResult setResult) override {
        switch (script) {
        case StartScript::Succeed:
            setResult(QuillmereGames::InitializationResult::Initialized);
            break;
        case StartScript::Fail:
            SetFailureReason(reason);
            setResult(QuillmereGames::InitializationResult::FailedToInitialize);
            break;
        case StartScript::Defer:
            pending = setResult;
            break;
        case StartScript::Throw:
            throw std::runtime_error("store unreachable");
        }
    }

private:
    TestService() = default;
};

// A rival for the same slot, with no script: it always succeeds, so a test can look at
// registration alone.
class OtherTestService : public HostService<OtherTestService> {
    friend class QuillmereGames::Service<OtherTestService, HostModule, HostModuleConfig, HostModuleDebugger>;

public:
    static constexpr std::string_view ClassName = "OtherTestService";
    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }

protected:
    void RegisterToModule() override { HostModule::RegisterService(&Instance()); }
    void Initialize(SetResult setResult) override { setResult(QuillmereGames::InitializationResult::Initialized); }

private:
    OtherTestService() = default;
};

// Bridge counterpart of TestService, using the same scripts. It has no `reason` field: its Fail
// script always gives ThirdParty.
class TestBridge : public QuillmereGames::SDKBridge<TestBridge> {
    friend class QuillmereGames::SDKBridge<TestBridge>;

public:
    static constexpr std::string_view ClassName = "TestBridge";

    using SDKBridge::Initialize;

    std::shared_ptr<QuillmereGames::Logging::ILog> Logger() const override {
        return QuillmereGames::Logging::LogManager::GetLogger(ClassName);
    }

    StartScript script = StartScript::Succeed;
    SetResult pending;
    // Counts attempts, including those that throw, so a test can tell whether a second request
    // started the bridge again.
    int starts = 0;

protected:
    // The count goes up before the script runs; otherwise a throwing start would not be counted.
    void Initialize(SetResult setResult) override {
        ++starts;
        switch (script) {
        case StartScript::Succeed:
            setResult(QuillmereGames::InitializationResult::Initialized);
            break;
        case StartScript::Fail:
            SetFailureReason(Reason::ThirdParty);
            setResult(QuillmereGames::InitializationResult::FailedToInitialize);
            break;
        case StartScript::Defer:
            // Overwritten by each deferred start, so only the callback of the latest attempt can
            // be called through it.
            pending = setResult;
            break;
        case StartScript::Throw:
            throw std::runtime_error("SDK missing");
        }
    }

private:
    TestBridge() = default;
};

} // namespace LongshotTests
