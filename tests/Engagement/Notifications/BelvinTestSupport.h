#pragma once
// Shared pieces of the notification tests: a data folder that outlives a simulated restart, the
// store pass phrase, a stand-in for remote configuration, the simulated notification center, the
// device clock set to a local time, recording analytics back-ends, and the module's log lines.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Analytics/AnalyticsTestSupport.h"
#include "Engagement/Notifications/Belvin.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Engine/Storage/DataFolder.h"
#include "Engine/Storage/Preferences.h"
#include "Foundation/Runtime/UnbiasedTime.h"
#include "Foundation/Startup/StartupModules.h"
#include "Foundation/Startup/StartupTestSupport.h"
#include "Foundation/Storage/Cofferly.h"
#include "Foundation/Storage/Encryptor.h"
#include "Platform/Notifications/SimulatedAndroidNotifications.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace LongshotTests::Notifications {

using Platform::Notifications::PermissionStatus;
using Platform::Notifications::SimulatedAndroidNotifications;
using QuillmereGames::InitializationResult;
using QuillmereGames::BelvinModule::Belvin;
using QuillmereGames::BelvinModule::LocalTime;
using QuillmereGames::BelvinModule::Notification;
using namespace std::chrono_literals;

inline constexpr const char* testPhrase =
    "NotificationTestPhrase0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdef";

/// A day without a change of the clocks around it in any zone that changes them.
inline constexpr std::chrono::year_month_day TestDay{std::chrono::year(2026), std::chrono::June, std::chrono::day(10)};

inline LocalTime At(std::chrono::hours hour, std::chrono::minutes minute = 0min, int dayOffset = 0) {
    return LocalTime(std::chrono::local_days{TestDay} + std::chrono::days(dayOffset)) + hour + minute;
}

/// Sets the device clock so that the local time reads `local` now.
inline void SetLocalNow(LocalTime local) {
    using Utc = std::chrono::system_clock::time_point;
    Utc utc(local.time_since_epoch());
    for (int round = 0; round < 3; ++round) {
        const auto offset = QuillmereGames::UnbiasedTime::ToLocal(utc).time_since_epoch() - utc.time_since_epoch();
        utc = Utc(local.time_since_epoch() - offset);
    }
    Engine::Device::SetUtcNow(utc);
}

/// The payload the game's schedule writes for an id.
inline std::string OpenedPayload(std::int32_t id) {
    return R"({"Name":"notification_opened","Parameters":{"notification_id":)" + std::to_string(id) + "}}";
}

class BelvinFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        folder = std::make_unique<Testing::TempFolder>();
        Launch();
    }

    void TearDown() override {
        RuntimeFixture::TearDown();
        Engine::DataFolder::Reset();
        folder.reset();
    }

    static nlohmann::json DefaultConfig() { return {{"Enabled", true}, {"timeRangeStart", 7}, {"timeRangeEnd", 22}}; }

    /// Everything a launch of the game does before the module starts, on the same data folder.
    void Launch(const nlohmann::json& config = DefaultConfig()) {
        Engine::Preferences::Close();
        Engine::DataFolder::SetPath(folder->Path());
        QuillmereGames::Encryptor::SetKeyPhrase(testPhrase);
        Engine::Assets::Put("Config/BelvinConfig", config);
        if (!withSchedule) {
            // The module's own tests run without the game's schedule.
            Engine::Assets::Remove("Data/SampleNotifications");
        }
        remoteConfig = std::make_shared<FakeModule>("Zephyrine", starts);
        remoteConfig->answerAtOnce.reset();
        const auto remote = remoteConfig;
        QuillmereGames::StartupModules::Set(QuillmereGames::ModuleType::Zephyrine, [remote] {
            return QuillmereGames::StartupModule{remote.get(), remote.get()};
        });
        android = std::make_shared<SimulatedAndroidNotifications>();
        android->SetPermissionStatus(PermissionStatus::Allowed);
        Platform::Notifications::AndroidNotificationCenter::Set(android);
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        SetLocalNow(At(10h));
        Engine::Runtime::Boot(0);
    }

    /// Ends this run of the program and launches again on the same data.
    void Restart() {
        Engine::Runtime::ResetForTests();
        Launch();
    }

    /// Frames (with the workers drained) until the module has an outcome; bounded.
    static void Settle(int frames = 120) {
        for (int frame = 0; frame < frames; ++frame) {
            if (QuillmereGames::IsOutcome(Belvin::Instance().State().Value())) {
                return;
            }
            Engine::Tasks::WaitIdle(std::chrono::milliseconds(500));
            Engine::Runtime::Step(Engine::Runtime::DefaultFrameSeconds);
        }
    }

    /// Starts the module, lets remote configuration report and waits for the outcome.
    void Start() {
        Belvin::Instance().Initialize();
        remoteConfig->Finish(InitializationResult::Initialized);
        Settle();
    }

    /// The messages of the "Belvin" logger, without the identifier line.
    std::vector<std::string> BelvinLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.tag == "Belvin") {
                lines.push_back(entry.message.substr(0, entry.message.find('\n')));
            }
        }
        return lines;
    }

    bool HasLine(const std::string& line) const {
        const auto lines = BelvinLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static Notification Reminder(std::int32_t id, LocalTime due) {
        Notification notification;
        notification.Id = id;
        notification.Title = "Title " + std::to_string(id);
        notification.Body = "Body";
        notification.SetDeliveryDate(due);
        notification.ExtraData = OpenedPayload(id);
        return notification;
    }

    static std::vector<std::int32_t> StoredIds() {
        std::vector<std::int32_t> ids;
        for (const auto& notification : Belvin::ScheduledNotifications()) {
            ids.push_back(notification.Id);
        }
        return ids;
    }

    /// Whether the game's schedule finds its asset (set before SetUp).
    bool withSchedule = false;
    std::unique_ptr<Testing::TempFolder> folder;
    std::vector<std::string> starts;
    std::shared_ptr<FakeModule> remoteConfig;
    std::shared_ptr<SimulatedAndroidNotifications> android;
    Engine::LogCapture log;
};

} // namespace LongshotTests::Notifications
