/*
 * Takes a test service through each way its start-up can end: success, failure, exception, or a
 * timeout with a late answer. With the Defer script the service stays in Initializing until the
 * test calls pending with a result, so calls and waiters can be placed before or after the
 * outcome. Calls made too early go into one queue, which success runs in order, a final failure
 * drops, and a timeout keeps. Time moves only when a test advances frames, so durations and
 * timeouts are exact. The service is a singleton, so tests that loop over cases reset the runtime
 * before each one.
 */
#include "Foundation/Modules/Service.h"

#include <functional>
#include <stdexcept>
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
    // Static, so the lambdas in the case tables can reach the service without capturing the
    // fixture.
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

    // One frame per second, so Seconds(10) passes through each whole second on the way instead of
    // jumping there.
    static void Seconds(int count) { Frames(count, 1.0); }

    Engine::LogCapture capture;
};

TEST_F(ServiceTest, StartsAndReportsItsOutcomeWithoutPrefix) {
    // The script must be set before Initialize, which reads it when it starts the service.
    Service().script = StartScript::Defer;
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    Frames(3, 0.5);
    // Stands for the SDK's answer. Three frames of 0.5 s have passed since Initialize, which gives
    // the 1.5 seconds in the duration and in the log line.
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
    // Made before Initialize, so the hold message comes ahead of "Initializing..." in the log.
    Service().SendCustom("level_start");
    Service().Initialize();
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize}));
    EXPECT_TRUE(Service().sent.empty());
    // The held call goes with the failure: it could never run.
    EXPECT_EQ(ServiceLines(),
              (std::vector<std::string>{
                  Line("SendCustom will be invoked after successful initialization"), Line("Initializing..."),
                  FormattedLine("Initialization failed with reason: ThirdParty. It took 0 seconds."),
                  Line("SendCustom dropped, initialization failed with reason: ThirdParty")}));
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
    // The second Initialize did not replace the pending answer of the first, so that answer still
    // completes the start.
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
    // The outcome is known by now, so this waiter runs inside the call. Together with the earlier
    // one that makes two entries.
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
    // Holding a call is logged as a warning, running it later as a plain log line.
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Warning);

    Service().pending(InitializationResult::Initialized);
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"level_start"}));
    EXPECT_EQ(ServiceLines().back(), Line("SendCustom invoked after successful initialization"));
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Log);

    // Cleared to show that a call on a ready service goes straight through and logs nothing about
    // holding.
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
    // Reads the last sent item at the moment it runs. Getting "third" proves that named and
    // unnamed calls share one queue: with separate queues, the item could still be missing or the
    // order differ.
    Service().WhenInitialized([&] { order.push_back(Service().sent.back()); });
    Service().pending(InitializationResult::Initialized);
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(order, (std::vector<std::string>{"unnamed", "third"}));
    // The unnamed call writes nothing of its own.
    EXPECT_EQ(capture.Count(Line("SendCustom invoked after successful initialization")), 2u);
}

// A final failure empties the queue and refuses new calls, so memory doesn't grow in a service
// that can't recover. A timeout differs because the SDK may still answer, so its calls stay held
// up to the limit.
TEST_F(ServiceTest, AServiceThatFailedForGoodDropsItsHeldCallsAndHoldsNoMore) {
    struct Case {
        FailureReason reason;
        bool forGood;
    };
    // Nothing starts a failed service again, except an SDK that answers after the timeout.
    const Case cases[] = {{FailureReason::ThirdParty, true}, {FailureReason::InvalidConfig, true},
                          {FailureReason::NoInternet, true}, {FailureReason::Disabled, true},
                          {FailureReason::Unknown, true},    {FailureReason::Timeout, false}};
    for (const Case& c : cases) {
        const std::string reason = QuillmereGames::Utilities::EnumName(c.reason);
        SCOPED_TRACE(reason);
        // Each case needs a new, unstarted service, as a failed one refuses to start again. The
        // script is set after this reset for the same reason.
        Engine::Runtime::ResetForTests();
        capture.Clear();
        Service().script = StartScript::Defer;
        Service().Initialize();
        Service().SendCustom("held");
        int unnamed = 0;
        Service().WhenInitialized([&] { ++unnamed; });
        ASSERT_EQ(Service().HeldCallCount(), 2u);

        // Ends the start-up from outside while the SDK's answer is still outstanding, so pending
        // can be called afterwards as a late answer.
        Service().FailWith(c.reason);
        // Far more calls than the limit of 500, so the two outcomes can't be confused: a final
        // failure holds 0 and a timeout holds 500.
        for (int call = 0; call < 2000; ++call) {
            Service().SendCustom("after " + std::to_string(call));
        }
        const std::string dropped = "SendCustom dropped, initialization failed with reason: " + reason;
        if (c.forGood) {
            EXPECT_EQ(Service().HeldCallCount(), 0u);
            EXPECT_EQ(Service().WaiterCount(), 0u);
            // Only "held" is reported as dropped. The unnamed waiter has no name to report, and
            // the 2000 later calls are refused without a line each, which keeps the log short.
            EXPECT_EQ(capture.Count(Line(dropped)), 1u);
            EXPECT_EQ(capture.Count(Line("SendCustom will be invoked after successful initialization")), 1u)
                << "only the call made before the failure";
            // Even a late success brings nothing back, because the held call was already
            // discarded.
            Service().pending(InitializationResult::Initialized);
            EXPECT_TRUE(Service().sent.empty());
        } else {
            // Still held, as many as may be: a late answer runs the newest.
            EXPECT_EQ(Service().HeldCallCount(), 500u);
            EXPECT_EQ(capture.Count(Line(dropped)), 0u);
            // Of "after 0" to "after 1999" the last 500 remain, which are 1500 to 1999.
            Service().pending(InitializationResult::Initialized);
            ASSERT_EQ(Service().sent.size(), 500u);
            EXPECT_EQ(Service().sent.front(), "after 1500");
            EXPECT_EQ(Service().sent.back(), "after 1999");
        }
        // Zero in both branches for different reasons: a final failure drops the waiter, while
        // under a timeout it is among the oldest and is pushed out by newer calls.
        EXPECT_EQ(unnamed, 0);
    }
}

// The limit of 500 applies while the service is starting, whatever the outcome. Each case fills
// the queue in the same way and then ends the start-up differently, to show that the surviving
// calls run on success, also a late one, and vanish on failure.
TEST_F(ServiceTest, AtMostFiveHundredCallsAreHeldWhileStartingTheOldestDropped) {
    struct Case {
        const char* name;
        std::function<void()> outcome;
        std::size_t run;
    };
    const Case cases[] = {
        {"success", [] { Service().pending(InitializationResult::Initialized); }, 500},
        {"failure", [] { Service().FailWith(FailureReason::ThirdParty); }, 0},
        {"timeout, then a late success",
         [] {
             Service().StartTimeout();
             Seconds(10);
             // An ASSERT in this lambda returns from the lambda only; the checks after outcome()
             // still run.
             ASSERT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
             ASSERT_EQ(Service().HeldCallCount(), 500u);
             Service().pending(InitializationResult::Initialized);
         },
         500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        capture.Clear();
        Service().script = StartScript::Defer;
        Service().Initialize();
        bool unnamedRan = false;
        Service().WhenInitialized([&] { unnamedRan = true; });
        // The unnamed waiter and calls 1 to 599 make 600. The oldest 100 go, which are the waiter
        // and calls 1 to 99, so calls 100 to 599 are left.
        for (int call = 1; call < 600; ++call) {
            Service().SendCustom("call " + std::to_string(call));
        }
        EXPECT_EQ(Service().HeldCallCount(), 500u);
        // The first dropped was the unnamed call, then the oldest named ones.
        EXPECT_EQ(capture.Count(Line("A held call dropped, more than 500 calls held before initialization")), 1u);
        EXPECT_EQ(capture.Count(Line("SendCustom dropped, more than 500 calls held before initialization")), 99u);

        c.outcome();
        EXPECT_FALSE(unnamedRan);
        EXPECT_EQ(Service().HeldCallCount(), 0u);
        ASSERT_EQ(Service().sent.size(), c.run);
        // With no calls run the list is empty, and front() or back() on it would be undefined.
        if (c.run > 0) {
            EXPECT_EQ(Service().sent.front(), "call 100");
            EXPECT_EQ(Service().sent.back(), "call 599");
        }
    }
}

// A waiter's exception must not reach whoever registered it or whoever reports the outcome. Each
// kind of waiter is tried on both paths, as they run from different places: inside the registering
// call when the outcome is known, otherwise from the code that ends the start-up.
TEST_F(ServiceTest, ACallbackThatThrowsAtOnceIsGuardedAsALaterOneIs) {
    struct Case {
        const char* name;
        StartScript script;
        std::function<void(const std::function<void()>&)> wait;
    };
    // Each script leads to the outcome that its waiter listens for, since a waiter for the other
    // outcome would not be called.
    const Case cases[] = {
        {"WhenReady", StartScript::Fail,
         [](const std::function<void()>& body) { Service().WhenReady([body](InitializationResult) { body(); }); }},
        {"WhenFailedToInitialize", StartScript::Fail,
         [](const std::function<void()>& body) { Service().WhenFailedToInitialize([body] { body(); }); }},
        {"WhenInitialized", StartScript::Succeed,
         [](const std::function<void()>& body) { Service().WhenInitialized([body] { body(); }, "SendCustom"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool atOnce : {true, false}) {
            Engine::Runtime::ResetForTests();
            capture.Clear();
            Service().script = StartScript::Defer;
            // Here the start-up is over before the waiter is registered. Otherwise the Defer
            // script stays, and the outcome is produced after registration.
            if (atOnce) {
                Service().script = c.script;
                Service().Initialize();
            }
            int calls = 0;
            EXPECT_NO_THROW(c.wait([&calls] {
                ++calls;
                throw std::runtime_error("waiter broke");
            }));
            if (!atOnce) {
                Service().Initialize();
                // Ends the deferred start with the outcome that the case needs, so the waiter
                // throws inside this call.
                EXPECT_NO_THROW(c.script == StartScript::Fail ? Service().FailWith(FailureReason::ThirdParty)
                                                              : Service().pending(InitializationResult::Initialized));
            }
            // One call exactly: the exception doesn't lead to a second try. The message must still
            // reach the log, so the error isn't swallowed.
            EXPECT_EQ(calls, 1) << atOnce;
            EXPECT_TRUE(capture.Contains("waiter broke")) << atOnce;
        }
    }
}

TEST_F(ServiceTest, AnExceptionInTheStartFailsTheService) {
    Service().script = StartScript::Throw;
    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(capture.Contains(Line("Initialization threw an exception.")));
}

// One way to treat an expired timeout, with the state, reason and log output expected from it. The
// name becomes part of the test's name.
struct TimeoutCase {
    const char* name;
    bool abort;
    InitializationResult state;
    FailureReason reason;
    bool failureLine;
};

// Keeps the helpers and log capture of ServiceTest and adds the case as a parameter.
class ServiceTimeoutTest : public ServiceTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(ServiceTimeoutTest, TheSharedContextEndsTheStartUp) {
    const auto& expected = GetParam();
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout(std::string(TimeoutManager::InitializationContext), expected.abort);
    EXPECT_EQ(Service().AbortsOnTimeout(), expected.abort);
    // Checked one second short of the limit, then at it, so a timeout that fires early fails the
    // test as well as one that fires late.
    Seconds(9);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    Seconds(1);
    EXPECT_EQ(Service().State().Value(), expected.state);
    EXPECT_EQ(Service().FailureReason(), expected.reason);
    EXPECT_EQ(capture.Contains(FormattedLine("Initialization failed with reason: Timeout. It took 10 seconds.")),
              expected.failureLine);
}

// With abort the service fails and logs the reason. Without it, the service records Timeout as its
// reason but stays Initializing and writes no failure line. The last argument builds test names
// from the case names, which must be unique and made of letters, digits or underscores.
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
    // Success doesn't clear the reason here, so a reason other than Unknown doesn't by itself mean
    // that the service failed. Callers need to look at the state.
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);
}

TEST_F(ServiceTest, AnAbortedStartUpMayStillSucceedLater) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().SendCustom("held");
    // Without arguments the timeout aborts, as the failed state after 10 seconds shows.
    Service().StartTimeout();
    Seconds(10);
    ASSERT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Service().sent.empty());
    // A late answer moves the service from failed to ready, and the call held since before the
    // timeout runs now.
    Service().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Service().Ready());
    EXPECT_EQ(Service().sent, (std::vector<std::string>{"held"}));
}

TEST_F(ServiceTest, AnExpiredContextFailsTheServiceAtOnce) {
    // The context is created and used up before the service exists for it. No frame passes after
    // StartTimeout, so the failure must come from that call itself and not from a later tick.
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
    // Shows that the context really did expire, so the untouched service below is not just the
    // result of a timeout that never came.
    EXPECT_TRUE(TimeoutManager::Instance()->HasTimedOut(std::string(TimeoutManager::InitializationContext)));
    EXPECT_TRUE(Service().Ready());
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(ServiceLines().empty());
}

TEST_F(ServiceTest, ATimeoutAfterAFailureKeepsTheRealReason) {
    Service().script = StartScript::Defer;
    Service().Initialize();
    Service().StartTimeout();
    // The service fails before the limit is reached. The later timeout must neither replace
    // ThirdParty nor log a second failure.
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
    // Five seconds before the stop and ten after make 15, past the 10 second limit, and the
    // start-up is still running.
    Seconds(10);
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
}

TEST_F(ServiceTest, TheLaunchEntriesRegisterWithTheModuleAndTheFirstIsKept) {
    ASSERT_TRUE(TestService::DeclareLaunchEntry());
    // Both services belong to the same launch phase and report to one module. The module keeps the
    // first, so this second entry must not replace it.
    ASSERT_TRUE(OtherTestService::DeclareLaunchEntry());
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_TRUE(Engine::Launch::HasRun("TestService"));
    EXPECT_EQ(HostModule::Instance().service, &TestService::Instance());
    EXPECT_EQ(&TestService::Module(), &HostModule::Instance());
}

TEST_F(ServiceTest, TheModuleConfigIsTheModulesConfig) {
    // No config has been stored yet, and the answer is null, not an error. The same call finds the
    // config after Put, so a null result is not remembered.
    EXPECT_EQ(TestService::ModuleConfig(), nullptr);
    Engine::Assets::Put("Config/HostModuleConfig", {{"Enabled", true}});
    ASSERT_NE(TestService::ModuleConfig(), nullptr);
    // Compares addresses: both ways lead to one shared config object, not to two equal copies.
    EXPECT_EQ(TestService::ModuleConfig(), HostModule::Config());
}

} // namespace
