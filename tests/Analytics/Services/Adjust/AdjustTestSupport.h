#pragma once
// The Adjust back-end's tests: a fresh runtime on a data folder of its own, the simulated Adjust
// and Admost SDKs installed, a configuration asset with a test token, and the log captured.

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/Services/Adjust/AdjustAnalyticsService.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Storage/Encryptor.h"
#include "Platform/Adjust/SimulatedAdjust.h"
#include "Platform/Admost/SimulatedAdmost.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace AdjustTesting {

using QuillmereGames::InitializationResult;
using QuillmereGames::PellworthModule::Services::Adjust::AdjustAnalyticsService;

inline constexpr const char* StorePhrase =
    "AdjustTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijk";

class AdjustFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Prepare();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::DataFolder::Reset();
    }

    /// The asset the service reads: a token, everything else as a new asset has it.
    virtual nlohmann::json Config() const { return {{"androidAppToken", "testtoken123"}}; }

    /// A launch as after a restart of the app, on the same data folder.
    void Restart() {
        Engine::Runtime::ResetForTests();
        log.Clear();
        Prepare();
    }

    static AdjustAnalyticsService& Service() { return AdjustAnalyticsService::Instance(); }
    static InitializationResult State() { return Service().State().Value(); }

    /// Lets answers given on workers reach the main thread (bounded).
    static void Settle(int frames = 3) {
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step();
        }
    }
    /// Real seconds on the driven clock, in frames of 0.05 s, with the workers' answers let through.
    static void Advance(double seconds) {
        const int frames = static_cast<int>(seconds / 0.05 + 0.5);
        for (int frame = 0; frame < frames; ++frame) {
            Engine::Tasks::WaitIdle(std::chrono::seconds(5));
            Step(0.05);
        }
        Engine::Tasks::WaitIdle(std::chrono::seconds(5));
    }

    /// The messages of the service's logger, first line only (without the identifier line).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == AdjustAnalyticsService::LoggerName) {
                lines.push_back(entry.message.substr(0, entry.message.rfind("\n[")));
            }
        }
        return lines;
    }
    bool Wrote(std::string_view line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == AdjustAnalyticsService::LoggerName && entry.type == Engine::LogType::Error) {
                errors.push_back(entry.message.substr(0, entry.message.rfind("\n[")));
            }
        }
        return errors;
    }

    Testing::TempFolder folder;
    Engine::LogCapture log;
    std::shared_ptr<Platform::Adjust::SimulatedAdjust> sdk;
    std::shared_ptr<Platform::Admost::SimulatedAdmost> admost;

private:
    void Prepare() {
        Engine::Preferences::Close();
        Engine::DataFolder::SetPath(folder.Path());
        QuillmereGames::Encryptor::SetKeyPhrase(StorePhrase);
        sdk = std::make_shared<Platform::Adjust::SimulatedAdjust>();
        admost = std::make_shared<Platform::Admost::SimulatedAdmost>();
        Platform::Adjust::AdjustSdk::Set(sdk);
        Platform::Admost::AdmostSdk::Set(admost);
        const nlohmann::json config = Config();
        if (config.is_null()) {
            Engine::Assets::Remove("Config/AdjustAnalyticsServiceConfig");
        } else {
            Engine::Assets::Put("Config/AdjustAnalyticsServiceConfig", config);
        }
    }
};

} // namespace AdjustTesting
