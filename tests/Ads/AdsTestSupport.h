#pragma once
// Shared pieces of the ad module's tests: a fixture with the engine booted, the device log
// captured and the shipped content, remote configuration replaced by a stand-in the test finishes,
// and the lines one logger wrote.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Runtime/ReachabilityTestSupport.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Foundation/Storage/Encryptor.h"
#include "Support/RuntimeFixture.h"

namespace LongshotTests::Ads {

class AdsFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        Launch();
    }

    /// What a launch does before the modules start: the stand-in for remote configuration (not
    /// started) and the launch entries.
    void Launch() {
        zephyrine = std::make_shared<LongshotTests::FakeModule>("Zephyrine", starts);
        QuillmereGames::StartupModules::Set(QuillmereGames::ModuleType::Zephyrine, [module = zephyrine] {
            return QuillmereGames::StartupModule{module.get(), module.get()};
        });
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    /// The stores' pass phrase, which the inventory's store and the module's need.
    static void UseStorePhrase() { QuillmereGames::Encryptor::SetKeyPhrase(LongshotTests::StartupTestPhrase); }

    /// The device loses the network, and the foundation hears of it at its next poll.
    static void GoOffline() { LongshotTests::GoOfflineAndWait(); }
    /// The device finds the network again, and the foundation hears of it at its next poll.
    static void GoOnline() {
        Engine::Device::SetInternetReachability(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Engine::Runtime::RunUntil(
            [] {
                return QuillmereGames::InternetConnectionManager::IsReachable(
                    QuillmereGames::InternetConnectionManager::NetworkReachability());
            },
            600);
    }

    /// Real seconds in frames of 1/8 s, which add up without rounding.
    static void Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds * 8.0)), 0.125); }

    /// The messages of the logger `tag`, in order, each with its log type's name in front
    /// ("Log: ...", "Warning: ...", "Error: ...").
    std::vector<std::string> LinesOf(std::string_view tag) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == tag) {
                lines.push_back(std::string(Engine::ToString(entry.type)) + ": " + entry.message);
            }
        }
        return lines;
    }

    /// The ad module's lines without their identifier line, each after its log type ("Log: ...").
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == "Lumara") {
                lines.push_back(std::string(Engine::ToString(entry.type)) + ": " +
                                entry.message.substr(0, entry.message.rfind("\n[")));
            }
        }
        return lines;
    }
    bool SaidLine(const std::string& line) const {
        const auto lines = Said();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int TimesSaid(const std::string& line) const {
        const auto lines = Said();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    Engine::LogCapture log;
    std::vector<std::string> starts;
    std::shared_ptr<LongshotTests::FakeModule> zephyrine;
};

} // namespace LongshotTests::Ads
