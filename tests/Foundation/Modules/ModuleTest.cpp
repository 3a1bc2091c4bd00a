/*
 * Covers a module's life from Initialize to its outcome: the checks before the start, the logged
 * lines, the waiters, the late start once the network returns, and a start that throws. Most tests
 * store a configuration, choose a script for the test module, call Initialize, and then compare
 * state, failure reason and log. With the Defer script the module keeps its result setter in
 * pending, and the test calls it when the outcome is due. The configuration and script must be in
 * place before Initialize, since a second call does not start the module again.
 */
#include "Foundation/Modules/Module.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/TestModule.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::NetworkReachability;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::PutTestConfig;
using LongshotTests::TestModule;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::InternetConnectionManager;

class ModuleTest : public RuntimeFixture {
protected:
    static void Boot() {
        if (!Engine::SceneManager::IsRegistered(0)) {
            Engine::SceneManager::Register(0, "Start", [] {});
        }
        Engine::Runtime::Boot(0);
    }

    static TestModule& Module() { return TestModule::Instance(); }

    /// The lines the module's logger wrote, in order.
    std::vector<std::string> ModuleLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            // Other loggers write to the same capture; without this filter the exact list
            // comparisons would depend on them.
            if (entry.tag == "TestModule") {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }

    /// Records every state the module's observable tells from now on.
    void RecordStates() {
        Module().State().Subscribe([this](bool init, const InitializationResult& state) {
            // A call flagged init is not a change, so it is dropped and the list holds just the
            // transitions after subscribing.
            if (!init) {
                states.push_back(state);
            }
        });
    }

    // Changes what the device reports, but by itself makes no module react; that takes a poll or a
    // raised change notice.
    static void GoOffline() { Engine::Device::SetInternetReachability(NetworkReachability::NotReachable); }
    static void GoOnline() {
        Engine::Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    Engine::LogCapture capture;
    std::vector<InitializationResult> states;
};

TEST_F(ModuleTest, WhenReadyBeforeInitializeWaitsForTheOutcome) {
    PutTestConfig(true, false);
    Module().script = TestModule::Script::Defer;
    std::vector<InitializationResult> got;
    Module().WhenReady([&](InitializationResult result) { got.push_back(result); });
    // Waiting neither calls back early nor starts the module.
    EXPECT_TRUE(got.empty());

    Module().Initialize();
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initializing);
    EXPECT_TRUE(got.empty());

    // Delivers the outcome by hand. The waiter is called once and then released, so the count
    // falls to zero.
    Module().pending(InitializationResult::Initialized);
    EXPECT_EQ(got, (std::vector<InitializationResult>{InitializationResult::Initialized}));
    EXPECT_TRUE(Module().Ready());
    EXPECT_EQ(Module().WaiterCount(), 0u);
}

TEST_F(ModuleTest, OutcomeLinesCarryTheDurationOnTheDrivenClock) {
    PutTestConfig(true, false);
    Module().script = TestModule::Script::Defer;
    Module().Initialize();
    Step(0.5);
    Step(1.0);
    // The duration runs from Initialize to this call: 0.5 + 1.0 = 1.5 seconds on the stepped
    // clock.
    Module().pending(InitializationResult::Initialized);

    EXPECT_DOUBLE_EQ(Module().InitializationDuration(), 1.5);
    EXPECT_EQ(ModuleLines(), (std::vector<std::string>{
                                 Line("Initializing..."),
                                 FormattedLine("Initialization completed in 1.5 seconds."),
                             }));
}

TEST_F(ModuleTest, AModuleThatFailsLogsTheReasonItSet) {
    PutTestConfig(true, false);
    Module().script = TestModule::Script::Defer;
    Module().Initialize();
    Step(0.25);
    Module().FailWith(FailureReason::ThirdParty);

    // The reason must be set by the time the failure line is written, since that line names it.
    EXPECT_EQ(Module().FailureReason(), FailureReason::ThirdParty);
    EXPECT_EQ(ModuleLines(), (std::vector<std::string>{
                                 Line("Initializing..."),
                                 FormattedLine("Initialization failed with reason: ThirdParty. It took 0.25 seconds."),
                             }));
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Error);
}

// One row of the check order table. A row may break several conditions at once, and reason names
// the check that has to win.
struct ImmediateFailureCase {
    const char* name;
    bool configPresent;
    bool enabled;
    bool internetRequired;
    bool offline;
    FailureReason reason;
    // True just for a missing network, the one failure here that can mend itself later.
    bool waitsForInternet;
};

TEST_F(ModuleTest, ConfigurationEnabledAndInternetAreCheckedInThatOrder) {
    // The rows with two faults prove the order: a missing configuration while offline reports
    // InvalidConfig, and a disabled module while offline reports Disabled, not NoInternet.
    const std::vector<ImmediateFailureCase> cases = {
        {"missing config, offline", false, true, true, true, FailureReason::InvalidConfig, false},
        {"missing config", false, true, false, false, FailureReason::InvalidConfig, false},
        {"disabled, offline", true, false, true, true, FailureReason::Disabled, false},
        {"offline", true, true, true, true, FailureReason::NoInternet, true},
    };
    for (const auto& c : cases) {
        // Each row needs a module that has not failed yet, as Initialize would refuse a second
        // attempt. The capture belongs to the fixture and outlives the reset, so it is cleared
        // separately.
        Engine::Runtime::ResetForTests();
        capture.Clear();
        if (c.configPresent) {
            PutTestConfig(c.enabled, c.internetRequired);
        }
        if (c.offline) {
            GoOffline();
        }
        std::vector<InitializationResult> got;
        Module().WhenReady([&](InitializationResult result) { got.push_back(result); });

        Module().Initialize();

        EXPECT_EQ(Module().State().Value(), InitializationResult::FailedToInitialize) << c.name;
        EXPECT_EQ(Module().FailureReason(), c.reason) << c.name;
        EXPECT_EQ(got, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize})) << c.name;
        // The checks come before the module's own start, which must not have been reached.
        EXPECT_EQ(Module().starts, 0) << c.name;
        EXPECT_EQ(Module().WaitsForInternet(), c.waitsForInternet) << c.name;
        // Only a module waiting for the network holds a subscription; the others must not be
        // started again by a change notice.
        EXPECT_EQ(InternetConnectionManager::NetworkReachabilityChanged().SubscriberCount(),
                  c.waitsForInternet ? 1u : 0u)
            << c.name;
        const auto failed =
            FormattedLine("Initialization failed with reason: " + QuillmereGames::Utilities::EnumName(c.reason) +
                          ". It took 0 seconds.");
        // The offline notice comes before the failure line. No row logs "Initializing...", because
        // that line is written after the checks have passed.
        if (c.reason == FailureReason::NoInternet) {
            EXPECT_EQ(ModuleLines(), (std::vector<std::string>{
                                         Line("App is offline, will initialize again after being online."),
                                         failed,
                                     }));
        } else {
            EXPECT_EQ(ModuleLines(), std::vector<std::string>{failed}) << c.name;
        }
    }
}

TEST_F(ModuleTest, AnOfflineModuleStartsLateWhenTheNetworkReturns) {
    PutTestConfig(true, true);
    GoOffline();
    Boot();
    RecordStates();
    std::vector<InitializationResult> ready;
    int initializedCalls = 0;
    Module().WhenReady([&](InitializationResult result) { ready.push_back(result); });

    Module().Initialize();
    ASSERT_EQ(Module().FailureReason(), FailureReason::NoInternet);
    // Registered after the failure and kept until a success. The WhenReady callback above has
    // already been answered by the failure and is not called again for the late success.
    Module().WhenInitialized([&] { ++initializedCalls; });
    EXPECT_FALSE(Module().LateInitialized());
    EXPECT_EQ(initializedCalls, 0);

    Step(1.0);
    GoOnline();
    // The next poll is due two real seconds after the first.
    Step(0.5);
    // The device has been online for half a second, but at 1.5 s no poll has noticed it yet; the
    // next step reaches 2 s.
    EXPECT_EQ(Module().State().Value(), InitializationResult::FailedToInitialize);
    Step(0.5);

    EXPECT_TRUE(Module().Ready());
    EXPECT_TRUE(Module().LateInitialized());
    // The reason of the first attempt is cleared, so a module that is ready does not still report
    // NoInternet.
    EXPECT_EQ(Module().FailureReason(), FailureReason::Unknown);
    // Even an attempt that fails its checks passes through Initializing. The late attempt first
    // goes back to NotInitialized and then takes the same path as a first one.
    EXPECT_EQ(states, (std::vector<InitializationResult>{
                          InitializationResult::Initializing,
                          InitializationResult::FailedToInitialize,
                          InitializationResult::NotInitialized,
                          InitializationResult::Initializing,
                          InitializationResult::Initialized,
                      }));
    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize}));
    EXPECT_EQ(initializedCalls, 1);
    // The late duration is counted from the late attempt, so it is 0 seconds although two seconds
    // passed since the first failure.
    EXPECT_EQ(ModuleLines(), (std::vector<std::string>{
                                 Line("App is offline, will initialize again after being online."),
                                 FormattedLine("Initialization failed with reason: NoInternet. It took 0 seconds."),
                                 Line("LateInitializing..."),
                                 FormattedLine("Late Initialization completed in 0 seconds."),
                             }));
    // After the success the subscription is gone, so later network changes do not reach the
    // module.
    EXPECT_FALSE(Module().WaitsForInternet());
    EXPECT_EQ(InternetConnectionManager::NetworkReachabilityChanged().SubscriberCount(), 0u);
}

TEST_F(ModuleTest, AReachabilityChangeThatStaysOfflineChangesNothing) {
    PutTestConfig(true, true);
    GoOffline();
    Module().Initialize();
    RecordStates();

    // Raised by hand, so no poll is needed. The notice itself says the device is still offline.
    InternetConnectionManager::NetworkReachabilityChanged().Raise(NetworkReachability::NotReachable);

    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(Module().WaitsForInternet());
    // The wait goes on with the one subscription it had, neither dropped nor doubled.
    EXPECT_EQ(InternetConnectionManager::NetworkReachabilityChanged().SubscriberCount(), 1u);
    EXPECT_EQ(Module().starts, 0);
}

TEST_F(ModuleTest, ALateAttemptThatFindsTheDeviceOfflineAgainFailsAndWaitsAgain) {
    PutTestConfig(true, true);
    GoOffline();
    Module().Initialize();
    capture.Clear();

    // A change notice that says online while the cached reachability (what modules check) is
    // still offline: the late attempt runs every check again.
    InternetConnectionManager::NetworkReachabilityChanged().Raise(NetworkReachability::ReachableViaCarrierDataNetwork);

    // Tells that a late attempt was made, not that it succeeded.
    EXPECT_TRUE(Module().LateInitialized());
    EXPECT_EQ(Module().FailureReason(), FailureReason::NoInternet);
    EXPECT_TRUE(Module().WaitsForInternet());
    // Still one: waiting again must not add a second subscription, or the next change would start
    // the module twice.
    EXPECT_EQ(InternetConnectionManager::NetworkReachabilityChanged().SubscriberCount(), 1u);
    // There is no "LateInitializing..." line, as the attempt ended in the checks. The failure line
    // still says it was a late one.
    EXPECT_EQ(ModuleLines(),
              (std::vector<std::string>{
                  Line("App is offline, will initialize again after being online."),
                  FormattedLine("Late Initialization failed with reason: NoInternet. It took 0 seconds."),
              }));
}

TEST_F(ModuleTest, InitializeTwiceLogsOnceAndKeepsTheFirstAttempt) {
    PutTestConfig(true, false);
    Module().script = TestModule::Script::Defer;
    Module().Initialize();
    Module().Initialize();

    // The second call logs this line and leaves the running attempt alone: one start, and the
    // state is still Initializing.
    EXPECT_EQ(capture.Count(Line("Initialization already started or done!")), 1u);
    EXPECT_EQ(Module().starts, 1);
    EXPECT_EQ(Module().State().Value(), InitializationResult::Initializing);
    Module().pending(InitializationResult::Initialized);
    EXPECT_TRUE(Module().Ready());

    // A failed module is not started again by Initialize either.
    Engine::Runtime::ResetForTests();
    capture.Clear();
    // No configuration is stored after the reset, so this first call fails at once and the second
    // meets a failed module.
    Module().Initialize();
    Module().Initialize();
    EXPECT_EQ(Module().FailureReason(), FailureReason::InvalidConfig);
    EXPECT_EQ(capture.Count(Line("Initialization already started or done!")), 1u);
}

TEST_F(ModuleTest, ASynchronousSuccessIsReadyOnReturnAndLogsBeforeSubscribersHear) {
    PutTestConfig(true, false);
    std::vector<bool> lineWrittenWhenTold;
    Module().State().Subscribe([&](bool init, const InitializationResult& state) {
        if (!init && state == InitializationResult::Initialized) {
            // Looks into the log at the moment the subscriber is told; true means the line was
            // already there.
            lineWrittenWhenTold.push_back(capture.Contains(FormattedLine("Initialization completed in 0 seconds.")));
        }
    });

    Module().Initialize();

    EXPECT_TRUE(Module().Ready());
    EXPECT_EQ(lineWrittenWhenTold, std::vector<bool>{true});
}

TEST_F(ModuleTest, WaitersAfterAFailure) {
    Module().Initialize(); // no configuration
    std::vector<InitializationResult> ready;
    int initialized = 0;
    int failed = 0;
    Module().WhenReady([&](InitializationResult result) { ready.push_back(result); });
    Module().WhenInitialized([&] { ++initialized; });
    Module().WhenFailedToInitialize([&] { ++failed; });

    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize}));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(initialized, 0);
    // WhenReady and WhenFailedToInitialize were answered on registration because the outcome was
    // known. The one left is WhenInitialized, still waiting for a success.
    EXPECT_EQ(Module().WaiterCount(), 1u);
}

TEST_F(ModuleTest, CheckReadyStatusAndReport) {
    // Without a ready module the check returns false and logs an error that names the attempted
    // action.
    EXPECT_FALSE(Module().Check("ShowBanner"));
    EXPECT_EQ(ModuleLines(), std::vector<std::string>{Line("Attempted to ShowBanner before service initialization")});
    EXPECT_EQ(capture.Entries().back().type, Engine::LogType::Error);

    PutTestConfig(true, false);
    Module().Initialize();
    // Drops the lines of the start, so the empty log below shows that a passing check writes
    // nothing.
    capture.Clear();
    EXPECT_TRUE(Module().Check("ShowBanner"));
    EXPECT_TRUE(capture.Entries().empty());
}

// A reason set before the throw must survive the handling of the exception; with none set, Unknown
// is reported.
struct ThrowCase {
    const char* name;
    FailureReason setByModule;
    FailureReason reported;
};

TEST_F(ModuleTest, AStartThatThrowsFailsTheModuleAndReleasesItsWaiters) {
    const std::vector<ThrowCase> cases = {
        {"no reason set", FailureReason::Unknown, FailureReason::Unknown},
        {"reason set", FailureReason::ThirdParty, FailureReason::ThirdParty},
    };
    for (const auto& c : cases) {
        Engine::Runtime::ResetForTests();
        capture.Clear();
        PutTestConfig(true, false);
        // Set after the reset and before Initialize, so that the script and reason belong to the
        // module that is about to start.
        Module().script = TestModule::Script::Throw;
        Module().reason = c.setByModule;
        std::vector<InitializationResult> ready;
        Module().WhenReady([&](InitializationResult result) { ready.push_back(result); });

        // The exception stays inside Initialize and becomes a failed state, so the caller goes on
        // and the waiters are released.
        EXPECT_NO_THROW(Module().Initialize()) << c.name;

        EXPECT_EQ(Module().State().Value(), InitializationResult::FailedToInitialize) << c.name;
        EXPECT_EQ(Module().FailureReason(), c.reported) << c.name;
        EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize})) << c.name;
        const auto entries = capture.Entries();
        // The entries are the start line, the error, the exception with its own text, and the
        // failure line, in that order.
        ASSERT_EQ(entries.size(), 4u) << c.name;
        EXPECT_EQ(entries[1].message, Line("Initialization threw an exception.")) << c.name;
        EXPECT_EQ(entries[1].type, Engine::LogType::Error) << c.name;
        EXPECT_EQ(entries[2].type, Engine::LogType::Exception) << c.name;
        EXPECT_NE(entries[2].message.find("SDK exploded"), std::string::npos) << c.name;
        EXPECT_EQ(entries[3].message,
                  FormattedLine("Initialization failed with reason: " +
                                QuillmereGames::Utilities::EnumName(c.reported) + ". It took 0 seconds."))
            << c.name;
    }
}

TEST_F(ModuleTest, AThrowAfterTheOutcomeKeepsTheOutcome) {
    PutTestConfig(true, false);
    // The module reports success and then throws. The throw is logged, but an outcome already
    // given is not turned into a failure.
    Module().script = TestModule::Script::SucceedThenThrow;
    Module().Initialize();
    EXPECT_TRUE(Module().Ready());
    EXPECT_TRUE(capture.Contains(Line("Initialization threw an exception.")));
    EXPECT_FALSE(capture.ContainsPart("Initialization failed"));
}

TEST_F(ModuleTest, InstanceReadFromEightThreadsCreatesOneInstance) {
    // The counter is static and keeps counting across instances, so it starts from zero here.
    TestModule::constructed = 0;
    // Sized up front so that each thread writes to its own slot without a lock; the slots are read
    // after the joins.
    std::vector<TestModule*> seen(8, nullptr);
    std::vector<std::thread> threads;
    std::atomic<bool> go{false};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&, i] {
            // Holds the threads until all have been created, so that they compete for the first
            // call instead of arriving one by one.
            while (!go.load()) {
                std::this_thread::yield();
            }
            seen[i] = &TestModule::Instance();
        });
    }
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(TestModule::constructed.load(), 1);
    for (auto* instance : seen) {
        EXPECT_EQ(instance, &TestModule::Instance());
    }
}

TEST_F(ModuleTest, AMissingConfigurationIsLookedForOnEveryReadAndAFoundOneIsKept) {
    // The failed lookup must not be remembered, or the configuration stored next would never be
    // found.
    EXPECT_EQ(TestModule::Config(), nullptr);
    PutTestConfig(false, true);
    const auto config = TestModule::Config();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->Enabled());
    EXPECT_TRUE(config->InternetRequired());
    // With the asset gone, an equal pointer can only come from the kept configuration, not from a
    // new load.
    Engine::Assets::Remove("Config/TestModuleConfig");
    EXPECT_EQ(TestModule::Config(), config);
}

TEST_F(ModuleTest, ASetterKeptPastAResetDoesNothing) {
    PutTestConfig(true, false);
    Module().script = TestModule::Script::Defer;
    Module().Initialize();
    // Copied before the reset, because afterwards Module().pending would no longer be the setter
    // of this attempt.
    auto stale = Module().pending;
    Engine::Runtime::ResetForTests();
    capture.Clear();

    stale(QuillmereGames::InitializationResult::Initialized);

    // The old attempt's result must not reach the module as it is after the reset: the state stays
    // untouched and nothing is logged.
    EXPECT_EQ(Module().State().Value(), InitializationResult::NotInitialized);
    EXPECT_TRUE(capture.Entries().empty());
}

} // namespace
