#include "Foundation/Modules/Service.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/TestService.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Support/RuntimeFixture.h"

namespace {

using LongshotTests::FormattedLine;
using LongshotTests::HostModule;
using LongshotTests::Line;
using LongshotTests::OtherTestService;
using LongshotTests::StartScript;
using LongshotTests::TestService;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::TimeoutManager;

class ServiceTest : public RuntimeFixture {
protected:
    static TestService& Service() { return TestService::Instance(); }

    /// The lines the service's logger wrote, in order.
    std::vector<std::string> ServiceLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == TestService::ClassName) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    static void Seconds(int count) { Frames(count, 1.0); }

    Engine::LogCapture capture;
};

TEST_F(ServiceTest, StartsAndReportsItsOutcomeWithoutPrefix) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    Frames(3, 0.5);
    Service().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Service().Ready());
    EXPECT_DOUBLE_EQ(Service().InitializationDuration(), 1.5);
    EXPECT_EQ(ServiceLines(), (std::vector<std::string>{Line("Initializing..."),
                                                        FormattedLine("Initialization completed in 1.5 seconds.")}));
}

TEST_F(ServiceTest, AFailureCarriesItsReason) {
    Service().script = StartScript::Fail;
    Service().reason = FailureReason::ThirdParty;
    std::vector<InitializationResult> ready;
    Service().WhenReady([&](InitializationResult result) { ready.push_back(result); });
    Service().SendCustom("level_start");
    Service().Initialize();
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize}));
    EXPECT_TRUE(Service().sent.empty());
    EXPECT_EQ(ServiceLines().back(),
              FormattedLine("Initialization failed with reason: ThirdParty. It took 0 seconds."));
    // A failed service stays failed: there is no second start.
    Service().Initialize();
    EXPECT_EQ(ServiceLines().back(), Line("Initialization already started or done!"));
    EXPECT_TRUE(Service().sent.empty());
}

TEST_F(ServiceTest, InitializeTwiceLeavesTheFirstAttemptRunning) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().Initialize();
    EXPECT_EQ(capture.Count(Line("Initialization already started or done!")), 1u);
    EXPECT_EQ(capture.Count(Line("Initializing...")), 1u);
    Service().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Service().Ready());
}

TEST_F(ServiceTest, WhenReadyBeforeInitializeWaitsForTheOutcome) {
    Service().script = StartScript::Defer;
    std::vector<InitializationResult> ready;
    Service().WhenReady([&](InitializationResult result) { ready.push_back(result); });
    Service().Initialize();
    EXPECT_TRUE(ready.empty());
    Service().pending(InitializationResult::Initialized);
    Service().WhenReady([&](InitializationResult result) { ready.push_back(result); });
    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::Initialized,
                                                        InitializationResult::Initialized}));
}

TEST_F(ServiceTest, ACallBeforeStartUpIsHeldAndRunsAfterSuccess) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().SendCustom("level_start");
    EXPECT_TRUE(Service().sent.empty());
    EXPECT_EQ(ServiceLines().back(), Line("SendCustom will be invoked after successful initialization"));
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Warning);

    Service().pending(InitializationResult::Initialized);
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(ServiceLines().back(), Line("SendCustom invoked after successful initialization"));
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Log);

    capture.Clear();
    Service().SendCustom("level_end");
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"level_start", "level_end"}));
    EXPECT_TRUE(ServiceLines().empty());
}

TEST_F(ServiceTest, HeldCallsRunInTheOrderTheyWereMade) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    std::vector<std::string> order;
    Service().SendCustom("first");
    Service().WhenInitialized([&] { order.push_back("unnamed"); });
    Service().SendCustom("third");
    Service().WhenInitialized([&] { order.push_back(Service().sent.back()); });
    Service().pending(InitializationResult::Initialized);
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(order, (std::vector<std::string>{"unnamed", "third"}));
    // The unnamed call writes nothing of its own.
    EXPECT_EQ(capture.Count(Line("SendCustom invoked after successful initialization")), 2u);
}

TEST_F(ServiceTest, AnExceptionInTheStartFailsTheService) {
    Service().script = StartScript::Throw;
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(capture.Contains(Line("Initialization threw an exception.")));
}

struct TimeoutCase {
    const char* name;
    bool abort;
    InitializationResult state;
    FailureReason reason;
    bool failureLine;
};

class ServiceTimeoutTest : public ServiceTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ServiceTimeoutTest, TheSharedContextEndsTheStartUp) {
    const auto& expected = GetParam();
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout(std::string(TimeoutManager::InitializationContext), expected.abort);
    EXPECT_EQ(Service().AbortsOnTimeout(), expected.abort);
    Seconds(9);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    Seconds(1);
    EXPECT_EQ(Service().State().Value(), expected.state);
    EXPECT_EQ(Service().FailureReason(), expected.reason);
    EXPECT_EQ(capture.Contains(FormattedLine("Initialization failed with reason: Timeout. It took 10 seconds.")),
              expected.failureLine);
}

INSTANTIATE_TEST_SUITE_P(Abort, ServiceTimeoutTest,
                         ::testing::Values(TimeoutCase{"Aborts", true, InitializationResult::FailedToInitialize,
                                                       FailureReason::Timeout, true},
                                           TimeoutCase{"KeepsGoing", false, InitializationResult::Initializing,
                                                       FailureReason::Timeout, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, ANonAbortingTimeoutKeepsItsReasonAfterALateSuccess) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout(std::string(TimeoutManager::InitializationContext), false);
    Seconds(10);
    Service().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Service().Ready());
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);
}

TEST_F(ServiceTest, AnAbortedStartUpMayStillSucceedLater) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().SendCustom("held");
    Service().StartTimeout();
    Seconds(10);
    ASSERT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Service().sent.empty());
    Service().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Service().Ready());
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"held"}));
}

TEST_F(ServiceTest, AnExpiredContextFailsTheServiceAtOnce) {
    TimeoutManager::Instance()->CreateContext("FirebaseRemoteConfigService", 1.0f);
    Seconds(1);
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout("FirebaseRemoteConfigService");
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);
}

TEST_F(ServiceTest, ATimeoutAfterSuccessLeavesTheServiceWorking) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout();
    Service().pending(InitializationResult::Initialized);
    capture.Clear();
    Seconds(10);
    EXPECT_TRUE(TimeoutManager::Instance()->HasTimedOut(std::string(TimeoutManager::InitializationContext)));
    EXPECT_TRUE(Service().Ready());
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(ServiceLines().empty());
}

TEST_F(ServiceTest, ATimeoutAfterAFailureKeepsTheRealReason) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout();
    Service().FailWith(FailureReason::ThirdParty);
    capture.Clear();
    Seconds(10);
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(ServiceLines().empty());
}

TEST_F(ServiceTest, AStoppedTimeoutNeverFires) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout();
    Seconds(5);
    Service().StopTimeout();
    Seconds(10);
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
}

TEST_F(ServiceTest, TheLaunchEntriesRegisterWithTheModuleAndTheFirstIsKept) {
    ASSERT_TRUE(TestService::DeclareLaunchEntry());
    ASSERT_TRUE(OtherTestService::DeclareLaunchEntry());
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_TRUE(Engine::Launch::HasRun("TestService"));
    EXPECT_EQ(HostModule::Instance().service, &TestService::Instance());
    EXPECT_EQ(&TestService::Module(), &HostModule::Instance());
}

TEST_F(ServiceTest, TheModuleConfigIsTheModulesConfig) {
    EXPECT_EQ(TestService::ModuleConfig(), nullptr);
    Engine::Assets::Put("Config/HostModuleConfig", {{"Enabled", true}});
    ASSERT_NE(TestService::ModuleConfig(), nullptr);
    EXPECT_EQ(TestService::ModuleConfig(), HostModule::Config());
}

} // namespace
