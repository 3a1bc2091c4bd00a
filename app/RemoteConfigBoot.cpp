/*
 * Installs a simulated Firebase Remote Config and later reports what the configuration ended up
 * as. Install runs first: it fills the SDK's table, hooks an observer and only then publishes the
 * SDK. The observer writes a snapshot into a string shared with the report. Lines first steps the
 * runtime for the test-device check, then sets that snapshot beside the current values.
 */
#include "RemoteConfigBoot.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/Runtime.h"

#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/QZUtility.h"
#include "Foundation/RemoteConfig/Zephyrine.h"
#include "Foundation/Startup/GameConfig.h"
#include "Foundation/Startup/GameInitializeManager.h"

namespace Longshot::App {

bool RemoteConfigBoot::Install(const AppOptions& options, std::string& error) {
    using Platform::Firebase::SimulatedFirebaseRemoteConfig;
    sdk_ = std::make_shared<SimulatedFirebaseRemoteConfig>();
    if (options.remoteConfig) {
        const auto table = SimulatedFirebaseRemoteConfig::ReadTableFile(*options.remoteConfig, error);
        if (!table) {
            // This returns before the SDK is published below, so a bad table file leaves the
            // simulated SDK uninstalled.
            return false;
        }
        sdk_->SetRemoteTable(*table);
    }
    // The lambda holds its own shared pointer to the snapshot, not this object, so it stays valid
    // if the object goes first. Only the first fetch fills it; a later one finds a value and
    // leaves it.
    sdk_->SetCallObserver([before = beforeFetch_](const std::string& call) {
        if (call.starts_with("FetchAsync(") && !before->has_value()) {
            *before = GameConfigText();
        }
    });
    Platform::Firebase::FirebaseRemoteConfig::Set(sdk_);
    return true;
}

std::string RemoteConfigBoot::GameConfigText() {
    const auto config = QuillmereGames::QZUtility::LoadConfig<QuillmereGames::GameConfig>();
    if (!config) {
        return "no GameConfig";
    }
    std::string text;
    for (const auto& field : QuillmereGames::GameConfig::RemoteSettings()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += fmt::format("{} {}", field.fieldName, field.read(*config).dump());
    }
    return text;
}

void RemoteConfigBoot::LetTheTestDeviceCheckAnswer() {
    using QuillmereGames::GameInitializeManager;
    const auto config = QuillmereGames::QZUtility::LoadConfig<QuillmereGames::GameConfig>();
    if (!config || !config->OpenDebugMenuOnTestDevices || config->TestDeviceIds.empty()) {
        return;
    }
    constexpr int CheckFrames = 30;
    // Stops at the first frame that finds a test user; a device not on the list costs all 30
    // frames.
    for (int frame = 0; frame < CheckFrames && !GameInitializeManager::IsAdTestUser(); ++frame) {
        Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
    }
}

std::vector<std::string> RemoteConfigBoot::Lines() const {
    using QuillmereGames::RemoteConfig::Zephyrine;
    using QuillmereGames::Utilities::EnumName;
    // Comes before the reads below because it can advance the runtime, even though this method is
    // const.
    LetTheTestDeviceCheckAnswer();
    auto& module = Zephyrine::Instance();
    std::string state = EnumName(module.State().Value());
    if (module.State().Value() == QuillmereGames::InitializationResult::FailedToInitialize) {
        state += " (" + EnumName(module.FailureReason()) + ")";
    }
    std::string providers;
    for (const auto& entry : Zephyrine::Services()) {
        if (!providers.empty()) {
            providers += ", ";
        }
        providers += entry.first + (entry.second->Ready() ? " Ready" : " not ready");
    }
    return {
        fmt::format("remote configuration: {}; providers {}", state, providers.empty() ? "none" : providers),
        "GameConfig before the fetch: " + beforeFetch_->value_or("no fetch was made"),
        "GameConfig in use: " + GameConfigText(),
        std::string("ad test user: ") + (QuillmereGames::GameInitializeManager::IsAdTestUser() ? "yes" : "no"),
    };
}

} // namespace Longshot::App
