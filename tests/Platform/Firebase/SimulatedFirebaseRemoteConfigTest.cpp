#include "Platform/Firebase/SimulatedFirebaseRemoteConfig.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Tasks.h"
#include "Support/RuntimeFixture.h"
#include "Support/TempFolder.h"

namespace {

using Platform::Firebase::ConfigValue;
using Platform::Firebase::RemoteConfigAnswer;
using Platform::Firebase::RemoteConfigException;
using Platform::Firebase::RemoteConfigStep;
using Platform::Firebase::SimulatedFirebaseRemoteConfig;
using Platform::Firebase::ValueSource;

class SimulatedFirebaseRemoteConfigTest : public RuntimeFixture {
protected:
    struct Heard {
        std::mutex mutex;
        std::vector<std::string> answers;
        bool onMainThread = false;
    };

    /// A completion that records "ok" or "<code> <message>".
    std::function<void(std::exception_ptr)> Record() {
        return [heard = heard](std::exception_ptr error) {
            std::lock_guard lock(heard->mutex);
            heard->onMainThread = heard->onMainThread || Engine::MainThreadDispatcher::IsMainThread();
            if (!error) {
                heard->answers.emplace_back("ok");
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const RemoteConfigException& failure) {
                heard->answers.push_back(std::to_string(failure.ErrorCode()) + " " + failure.what());
            }
        };
    }
    static void Drain() { ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5))); }
    std::vector<std::string> Answers() {
        std::lock_guard lock(heard->mutex);
        return heard->answers;
    }

    SimulatedFirebaseRemoteConfig firebase;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(SimulatedFirebaseRemoteConfigTest, ValuesAreTheActivatedRemoteOnesElseTheDefaultsElseEmpty) {
    firebase.SetRemoteTable({{"a", 5}, {"b", "remote"}});
    firebase.SetDefaultsAsync({{"a", 1}, {"c", true}}, Record());
    Drain();
    EXPECT_EQ(firebase.GetValue("a").LongValue(), 1) << "nothing is fetched yet";
    firebase.FetchAsync(5000, Record());
    Drain();
    EXPECT_EQ(firebase.GetValue("a").Source(), ValueSource::DefaultValue) << "fetched values wait for activation";
    bool changed = false;
    firebase.ActivateAsync([&changed](bool anything, std::exception_ptr) { changed = anything; });
    Drain();
    EXPECT_TRUE(changed);
    EXPECT_EQ(firebase.GetValue("a").LongValue(), 5);
    EXPECT_EQ(firebase.GetValue("b").StringValue(), "remote");
    EXPECT_TRUE(firebase.GetValue("c").BooleanValue());
    EXPECT_EQ(firebase.GetValue("none").Source(), ValueSource::StaticValue);
    EXPECT_EQ(firebase.GetValue("none").LongValue(), 0);
    EXPECT_EQ(Answers(), (std::vector<std::string>{"ok", "ok"}));
    std::lock_guard lock(heard->mutex);
    EXPECT_FALSE(heard->onMainThread) << "answers come on the SDK's own threads";
}

TEST_F(SimulatedFirebaseRemoteConfigTest, ScriptedStepsFailLateOrNeverAnswer) {
    firebase.Script(RemoteConfigStep::Fetch, RemoteConfigAnswer::Failure(1, "offline"));
    firebase.Script(RemoteConfigStep::Fetch, RemoteConfigAnswer::Never());
    firebase.Script(RemoteConfigStep::Fetch, RemoteConfigAnswer::Success().After(2.0));
    for (int call = 0; call < 3; ++call) {
        firebase.FetchAsync(std::nullopt, Record());
    }
    Drain();
    EXPECT_EQ(Answers(), std::vector<std::string>{"1 offline"});
    Frames(5, 0.5);
    Drain();
    EXPECT_EQ(Answers(), (std::vector<std::string>{"1 offline", "ok"}));
    EXPECT_EQ(firebase.Calls(), (std::vector<std::string>{"FetchAsync()", "FetchAsync()", "FetchAsync()"}));
}

TEST_F(SimulatedFirebaseRemoteConfigTest, ReadingsParseTheTextOrThrow) {
    struct Case {
        const char* text;
        bool boolOk;
        bool longOk;
        bool doubleOk;
    };
    for (const Case& c : {Case{"true", true, false, false}, Case{"0", true, true, true}, Case{"42", false, true, true},
                          Case{"1.5", false, false, true}, Case{"", true, true, true}, Case{"abc", false, false, false},
                          Case{"9223372036854775808", false, false, true}}) {
        const ConfigValue value(c.text, ValueSource::RemoteValue);
        const auto reads = [](auto reading) {
            try {
                reading();
                return true;
            } catch (const std::invalid_argument&) {
                return false;
            }
        };
        EXPECT_EQ(reads([&value] { (void)value.BooleanValue(); }), c.boolOk) << c.text;
        EXPECT_EQ(reads([&value] { (void)value.LongValue(); }), c.longOk) << c.text;
        EXPECT_EQ(reads([&value] { (void)value.DoubleValue(); }), c.doubleOk) << c.text;
    }
}

TEST_F(SimulatedFirebaseRemoteConfigTest, ATableFileMustBeASmallJsonObject) {
    Testing::TempFolder folder;
    const auto write = [&folder](const char* name, const std::string& text) {
        std::ofstream(folder / name) << text;
        return folder / name;
    };
    std::string error;
    const auto table = SimulatedFirebaseRemoteConfig::ReadTableFile(write("ok.json", R"({"a": 1})"), error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ((*table)["a"], 1);
    for (const auto& path : {write("list.json", "[1]"), write("broken.json", "{"), folder / "missing.json",
                             write("huge.json", std::string(2 << 20, ' '))}) {
        error.clear();
        EXPECT_FALSE(SimulatedFirebaseRemoteConfig::ReadTableFile(path, error)) << path;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
