/*
 * Checks a simulated ad mediation SDK: how its start is answered, and how it reads values from a
 * remote table. Starts take scripted answers in order and report through a callback on a worker
 * thread, which writes into a record guarded by a mutex. Tests wait for the workers to finish
 * before they read that record. The table readers answer directly and note every read.
 */
#include "Platform/Admost/SimulatedAdmost.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Tasks.h"
#include "Support/RuntimeFixture.h"

namespace {

using Platform::Admost::AdmostInitConfiguration;
using Platform::Admost::InitAnswer;
using Platform::Admost::SimulatedAdmost;

class SimulatedAdmostTest : public RuntimeFixture {
protected:
    struct Heard {
        std::mutex mutex;
        std::vector<std::pair<bool, std::string>> answers;
        bool onMainThread = false;
    };

    // The callback shares ownership of the record, so the record lives as long as the callback
    // does.
    void Start(const AdmostInitConfiguration& configuration = {}) {
        admost.InitAdmost(configuration, [heard = heard](bool success, const std::string& error) {
            std::lock_guard lock(heard->mutex);
            heard->answers.emplace_back(success, error);
            heard->onMainThread = heard->onMainThread || Engine::MainThreadDispatcher::IsMainThread();
        });
    }
    static void Drain() { ASSERT_TRUE(Engine::Tasks::WaitIdle(std::chrono::seconds(5))); }

    SimulatedAdmost admost;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(SimulatedAdmostTest, StartsAnswerOffTheMainThreadAsScriptedAndAreRecorded) {
    // Two answers are scripted for three starts: the first fails, the second stays silent, and the
    // third gets the default success. That leaves two answers heard but three calls recorded.
    admost.Script(InitAnswer::Failure("invalid app id"));
    admost.Script(InitAnswer::Never());
    AdmostInitConfiguration configuration;
    configuration.AppId = "app";
    configuration.SubjectToGDPR = "1";
    for (int call = 0; call < 3; ++call) {
        Start(configuration);
        // Waiting after each start keeps the answers in the order of the calls.
        Drain();
    }
    // Taken only after the last wait, because the callbacks need the same mutex to finish.
    std::lock_guard lock(heard->mutex);
    EXPECT_EQ(heard->answers, (std::vector<std::pair<bool, std::string>>{{false, "invalid app id"}, {true, ""}}));
    EXPECT_FALSE(heard->onMainThread);
    ASSERT_EQ(admost.Calls().size(), 3u);
    EXPECT_EQ(admost.Calls()[2], configuration);
    EXPECT_TRUE(admost.Initialized());
}

TEST_F(SimulatedAdmostTest, ALateAnswerDiesWithTheSdk) {
    auto late = std::make_unique<SimulatedAdmost>();
    late->Script(InitAnswer::Success().After(1.0));
    late->InitAdmost({}, [heard = heard](bool success, const std::string& error) {
        std::lock_guard lock(heard->mutex);
        heard->answers.emplace_back(success, error);
    });
    late.reset();
    // Four steps of 0.5 s make 2.0 s, well past the 1.0 s at which the answer was due.
    Frames(4, 0.5);
    Drain();
    std::lock_guard lock(heard->mutex);
    EXPECT_TRUE(heard->answers.empty());
}

TEST_F(SimulatedAdmostTest, RemoteReadersGiveTheTablesValueOfTheirKindElseTheDefault) {
    // One entry of each kind. The whole number 12 can be read as a long or a double but not as a
    // bool, and the list read as a string comes out as its JSON text.
    admost.SetRemoteTable({{"n", 12}, {"flag", true}, {"ratio", 0.5}, {"text", "hi"}, {"list", {1, 2}}});
    EXPECT_EQ(admost.GetRemoteConfigLong("n", 1), 12);
    EXPECT_EQ(admost.GetRemoteConfigLong("text", 1), 1) << "a value of another kind gives the default";
    EXPECT_EQ(admost.GetRemoteConfigLong("missing", -4), -4);
    EXPECT_TRUE(admost.GetRemoteConfigBool("flag", false));
    EXPECT_FALSE(admost.GetRemoteConfigBool("n", false));
    EXPECT_EQ(admost.GetRemoteConfigDouble("ratio", 0.0), 0.5);
    EXPECT_EQ(admost.GetRemoteConfigDouble("n", 0.0), 12.0);
    EXPECT_EQ(admost.GetRemoteConfigString("text", "d"), "hi");
    EXPECT_EQ(admost.GetRemoteConfigString("list", "d"), "[1,2]");
    EXPECT_EQ(admost.GetRemoteConfigString("missing", "d"), "d");
    EXPECT_EQ(admost.RemoteReads().front(), "GetRemoteConfigLong(n)");
    // Misses and reads of the wrong kind are recorded too: 3 long, 2 bool, 2 double and 3 string
    // reads.
    EXPECT_EQ(admost.RemoteReads().size(), 10u);
}

} // namespace
