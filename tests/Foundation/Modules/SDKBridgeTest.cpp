/*
 * Drives a test bridge through start-up with and without a network, and checks its states, failure
 * reason and exact log lines. An offline start fails without running the start script, but leaves
 * the bridge waiting for the connection monitor. When the monitor reports a connection, the bridge
 * goes back to NotInitialized and runs a late start, whose messages carry their own prefix. Tests
 * set the reachability and the script before Initialize, then advance frames so that the monitor
 * can poll.
 */
#include "Foundation/Modules/SDKBridge.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Modules/TestService.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::NetworkReachability;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::StartScript;
using LongshotTests::TestBridge;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::InternetConnectionManager;

// The bridge is a singleton, so tests reach it through Bridge() and steer it with its script. The
// log capture sees other writers too, which is why the helpers below pick out the bridge's
// entries.
class SDKBridgeTest : public RuntimeFixture {
protected:
    static TestBridge& Bridge() { return TestBridge::Instance(); }

    // Selects by tag, so lines from the connection monitor or other code don't disturb the exact
    // comparisons.
    std::vector<Engine::LogEntry> BridgeEntries() const {
        std::vector<Engine::LogEntry> entries;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == TestBridge::ClassName) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    std::vector<std::string> BridgeLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : BridgeEntries()) {
            lines.push_back(entry.message);
        }
        return lines;
    }

    // Subscribing reports the current state at once with init true. That call is skipped, so
    // states holds real changes only.
    void RecordStates() {
        Bridge().State().Subscribe([this](bool init, const InitializationResult& state) {
            if (!init) {
                states.push_back(state);
            }
        });
    }

    /// Offline as the connectivity monitor sees it (its first poll has run).
    static void StartOffline() {
        // Set before the monitor is asked for, so its first poll already finds no network. A
        // failed ASSERT below leaves this helper only, not the calling test.
        Engine::Device::SetInternetReachability(NetworkReachability::NotReachable);
        ASSERT_NE(InternetConnectionManager::Instance(), nullptr);
        ASSERT_EQ(InternetConnectionManager::NetworkReachability(), NetworkReachability::NotReachable);
    }
    /// The network returns; the monitor's next poll (within 2 s) tells the bridge.
    static void ComeOnline() {
        Engine::Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        // Four frames of 0.5 s make 2 s, just enough to reach the next poll.
        Frames(4, 0.5);
    }

    Engine::LogCapture capture;
    std::vector<InitializationResult> states;
};

TEST_F(SDKBridgeTest, StartsOnline) {
    Bridge().Initialize();
    EXPECT_TRUE(Bridge().Ready());
    EXPECT_FALSE(Bridge().LateInitialized());
    EXPECT_EQ(BridgeLines(), (std::vector<std::string>{Line("Initializing..."),
                                                       FormattedLine("Initialization completed in 0 seconds.")}));
}

TEST_F(SDKBridgeTest, OfflineItFailsAtErrorLevelAndStartsLateWhenTheNetworkReturns) {
    // Must come before Initialize, which decides between a normal start and waiting by the
    // reachability it finds.
    StartOffline();
    RecordStates();
    std::vector<InitializationResult> ready;
    int initialized = 0;
    Bridge().WhenReady([&](InitializationResult result) { ready.push_back(result); });
    Bridge().Initialize();

    ASSERT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::NoInternet);
    // The start script was not run at all: the offline check comes before it.
    EXPECT_EQ(Bridge().starts, 0);
    EXPECT_EQ(ready, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize}));
    const auto offline = BridgeEntries();
    // Just two entries, so an offline attempt writes no "Initializing..." line, although its state
    // does pass through Initializing.
    ASSERT_EQ(offline.size(), 2u);
    EXPECT_EQ(offline[0].message, Line("App is offline, will initialize again after being online."));
    EXPECT_EQ(offline[0].type, Engine::LogType::Error);
    EXPECT_EQ(offline[1].message, FormattedLine("Initialization failed with reason: NoInternet. It took 0 seconds."));
    EXPECT_TRUE(Bridge().WaitsForInternet());

    // Registered after the failure, yet still held, because a bridge that waits for the network
    // can succeed later.
    Bridge().WhenInitialized([&] { ++initialized; });
    // Drops the offline lines, so that the comparison below covers the late start alone.
    capture.Clear();
    ComeOnline();

    EXPECT_TRUE(Bridge().Ready());
    EXPECT_TRUE(Bridge().LateInitialized());
    EXPECT_FALSE(Bridge().WaitsForInternet());
    // The late start clears NoInternet, so a ready bridge doesn't carry the old reason.
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::Unknown);
    // The first two states come from the offline attempt and the last three from the late one. The
    // NotInitialized between them is the step back that allows a second start.
    EXPECT_EQ(states, (std::vector<InitializationResult>{
                          InitializationResult::Initializing, InitializationResult::FailedToInitialize,
                          InitializationResult::NotInitialized, InitializationResult::Initializing,
                          InitializationResult::Initialized}));
    EXPECT_EQ(BridgeLines(), (std::vector<std::string>{Line("LateInitializing..."),
                                                       FormattedLine("Late Initialization completed in 0 seconds.")}));
    EXPECT_EQ(initialized, 1);
    // WhenReady waiters heard the first outcome only.
    EXPECT_EQ(ready.size(), 1u);
}

TEST_F(SDKBridgeTest, ALateFailureIsReportedWithTheLatePrefix) {
    StartOffline();
    // The script has no effect on the offline attempt, which never reaches it. It decides the late
    // start only.
    Bridge().script = StartScript::Fail;
    Bridge().Initialize();
    capture.Clear();
    ComeOnline();
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::ThirdParty);
    EXPECT_EQ(BridgeLines().back(),
              FormattedLine("Late Initialization failed with reason: ThirdParty. It took 0 seconds."));
    // A late failure is final: the bridge stops waiting, so a further network change would not
    // start it again.
    EXPECT_FALSE(Bridge().WaitsForInternet());
}

TEST_F(SDKBridgeTest, AChangeThatStaysOfflineChangesNothing) {
    StartOffline();
    Bridge().Initialize();
    // Raised by hand, since the reachability itself doesn't change here. The bridge has to look at
    // the value it is given, not take each notification as a return of the network.
    InternetConnectionManager::NetworkReachabilityChanged().Raise(NetworkReachability::NotReachable);
    // Ten frames of 0.5 s make 5 s, time for at least two more polls.
    Frames(10, 0.5);
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_TRUE(Bridge().WaitsForInternet());
    EXPECT_EQ(Bridge().starts, 0);
}

TEST_F(SDKBridgeTest, AnUnknownReachabilityCountsAsOffline) {
    // A value outside the known ones is treated as no network, so the bridge doesn't start on a
    // guess. The log line keeps the raw number.
    Engine::Device::SetInternetReachability(static_cast<NetworkReachability>(7));
    Bridge().Initialize();
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::NoInternet);
    EXPECT_TRUE(capture.Contains(FormattedLine("Unknown network reachability 7 counts as not reachable.")));
    EXPECT_EQ(Bridge().starts, 0);
}

TEST_F(SDKBridgeTest, InitializeTwiceLogsOnce) {
    // Defer leaves the first attempt unfinished, so the second call meets a bridge that is still
    // Initializing.
    Bridge().script = StartScript::Defer;
    Bridge().Initialize();
    Bridge().Initialize();
    EXPECT_EQ(capture.Count(Line("Initialization already started or done!")), 1u);
    EXPECT_EQ(Bridge().starts, 1);
}

TEST_F(SDKBridgeTest, AnExceptionInTheStartFailsTheBridge) {
    Bridge().script = StartScript::Throw;
    // The exception must not leave this call: it becomes a failed state. As the network was not
    // the cause, the bridge doesn't wait for it either.
    Bridge().Initialize();
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_FALSE(Bridge().WaitsForInternet());
}

TEST_F(SDKBridgeTest, TheLaunchEntryStartsTheBridgeAfterTheFirstScene) {
    // Declaring the entry only registers it. Nothing starts until the matching launch phase runs,
    // hence the check between the two phases.
    ASSERT_TRUE(TestBridge::DeclareLaunchEntry());
    Engine::Launch::Run(Engine::LaunchPhase::BeforeSceneLoad);
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::NotInitialized);
    Engine::Launch::Run(Engine::LaunchPhase::AfterSceneLoad);
    EXPECT_TRUE(Bridge().Ready());
}

} // namespace
