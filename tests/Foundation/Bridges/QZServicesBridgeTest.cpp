/*
 * Drives the online services bridge against a simulated SDK, covering a normal start, failed and
 * unanswered starts, and a start delayed by a missing network. Initialize only queues the work, so
 * the tests call Settle before they look at the result. After a successful start the bridge waits
 * for Adjust and passes its id on as the external user id. The recorded SDK calls show both what
 * was sent and that nothing was sent too early.
 */
#include "Foundation/Bridges/QZServicesBridge.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Platform/OnlineServices/SimulatedOnlineServices.h"

namespace {

using Engine::NetworkReachability;
using LongshotTests::FakeAdjust;
using LongshotTests::Line;
using Platform::OnlineServices::ServicesInitializationState;
using Platform::OnlineServices::SimulatedOnlineServices;
using Platform::OnlineServices::StartAnswer;
using QuillmereGames::AdjustIdentities;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::QZServicesBridge;

class QZServicesBridgeTest : public LongshotTests::BridgeFixture {
protected:
    // The base fixture is prepared first and the simulation is installed afterwards, so each test
    // begins with its own SDK object.
    void SetUp() override {
        BridgeFixture::SetUp();
        Platform::OnlineServices::OnlineServicesSdk::Set(services);
    }

    static QZServicesBridge& Bridge() { return QZServicesBridge::Instance(); }

    // Selects the entries written under the bridge's logger name; Logged and the line count in the
    // offline test both work on this filtered list.
    std::vector<std::string> BridgeLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == QZServicesBridge::LoggerName) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    bool Logged(const std::string& line) const {
        const auto lines = BridgeLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    Engine::LogCapture capture;
    std::shared_ptr<SimulatedOnlineServices> services = std::make_shared<SimulatedOnlineServices>();
    std::shared_ptr<FakeAdjust> adjust = std::make_shared<FakeAdjust>();
};

TEST_F(QZServicesBridgeTest, TheStartIsQueuedAndRunsInTheProductionEnvironment) {
    Bridge().Initialize();
    // Queued on the dispatcher: nothing has reached the services inside the call.
    EXPECT_TRUE(services->Calls().empty());
    Settle();
    // Comparing the whole list proves two things: the environment is production, and no external
    // id is sent while Adjust is absent.
    EXPECT_EQ(services->Calls(), std::vector<std::string>{"InitializeAsync(environment=production)"});
    EXPECT_TRUE(Bridge().Ready());
    EXPECT_TRUE(Logged(Line("Online services initialization completed.")));
}

TEST_F(QZServicesBridgeTest, TheExternalIdIsSetOnlyAfterAdjustStartedAndOnlyWhenItHasAnId) {
    // The expected id is empty when nothing may be set, which also decides the expected number of
    // SDK calls.
    struct AdjustCase {
        const char* name;
        bool adjustStarts;
        std::string adjustId;
        std::string expected;
    };
    // Both conditions are needed: a started Adjust with an empty id sets nothing, and neither does
    // a failed Adjust that does hold an id.
    const std::vector<AdjustCase> cases = {
        {"adjust started with an id", true, "b41c-adjust-7e", "b41c-adjust-7e"},
        {"adjust started without an id", true, "", ""},
        {"adjust failed", false, "b41c-adjust-7e", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new runtime, SDK and Adjust fake, because a waiter or an id left from
        // the case before would change the call count.
        Engine::Runtime::ResetForTests();
        services = std::make_shared<SimulatedOnlineServices>();
        adjust = std::make_shared<FakeAdjust>();
        Platform::OnlineServices::OnlineServicesSdk::Set(services);

        Bridge().Initialize();
        Settle();
        ASSERT_TRUE(Bridge().Ready());
        // Adjust is not registered yet: nothing is set.
        EXPECT_EQ(AdjustIdentities::WaitingCount(), 1u);
        // The id is filled in before the service is registered, so the empty value checked next is
        // due to the missing report and not to a missing id.
        adjust->adjustId = c.adjustId;
        AdjustIdentities::Set(adjust);
        EXPECT_EQ(services->ExternalUserId(), "");
        adjust->Report(c.adjustStarts);
        EXPECT_EQ(services->ExternalUserId(), c.expected);
        // The start itself is one call and setting the id is the second. With "b41c-adjust-7e" and
        // a started Adjust that gives 2; in the other cases the setter must not be called at all,
        // not even with empty text.
        EXPECT_EQ(services->Calls().size(), c.expected.empty() ? 1u : 2u);
    }
}

TEST_F(QZServicesBridgeTest, AStartThatDoesNotCompleteFailsWithThirdParty) {
    // Pairs a scripted answer with a fragment of the log text it must produce.
    struct FailCase {
        const char* name;
        StartAnswer answer;
        std::string part;
    };
    // An answer can arrive without an error and still be a failure: ending in Initializing counts
    // as not complete. Both kinds must give the same reason, ThirdParty.
    const std::vector<FailCase> cases = {
        {"state not complete", StartAnswer::EndsIn(ServicesInitializationState::Initializing),
         "Online services initialization ended in state: Initializing"},
        {"error", StartAnswer::Failure("environment unknown"), "Failed to initialize the online services."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        services = std::make_shared<SimulatedOnlineServices>();
        Platform::OnlineServices::OnlineServicesSdk::Set(services);
        // Cleared per case, so that the fragment searched for below can only come from this case's
        // start.
        capture.Clear();
        services->Script(c.answer);
        // Adjust is ready before the start, so a missing report cannot be what keeps the external
        // id empty.
        AdjustIdentities::Set(adjust);
        adjust->Report(true);

        Bridge().Initialize();
        Settle();
        EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
        EXPECT_EQ(Bridge().FailureReason(), FailureReason::ThirdParty);
        EXPECT_TRUE(capture.ContainsPart(c.part));
        EXPECT_EQ(services->ExternalUserId(), "");
    }
}

TEST_F(QZServicesBridgeTest, AStartThatNeverAnswersLeavesTheBridgeStarting) {
    // With no answer the bridge must neither succeed nor fail by itself within the ten rounds
    // given to Settle.
    services->Script(StartAnswer::Never());
    Bridge().Initialize();
    Settle(10);
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);
    // Nobody called WhenReady in this test, so the pending start must not show up as a waiter of
    // its own.
    EXPECT_EQ(Bridge().WaiterCount(), 0u);
}

TEST_F(QZServicesBridgeTest, AnOfflineBridgeStartsLateWhenTheNetworkReturns) {
    // The network is taken away before the launch entry runs, since the bridge decides there
    // whether it can start.
    Engine::Device::SetInternetReachability(NetworkReachability::NotReachable);
    ASSERT_NE(QuillmereGames::InternetConnectionManager::Instance(), nullptr);
    // Stops the test if the manager does not see the device as offline; otherwise the bridge would
    // start normally and the late path would not be exercised.
    ASSERT_EQ(QuillmereGames::InternetConnectionManager::NetworkReachability(), NetworkReachability::NotReachable);
    std::vector<InitializationResult> outcomes;
    Bridge().WhenReady([&outcomes](InitializationResult result) { outcomes.push_back(result); });

    ASSERT_TRUE(Engine::Launch::IsRegistered(QZServicesBridge::ClassName));
    QZServicesBridge::RunLaunchEntry();
    // No Settle is needed here: being offline is decided inside the launch entry, and the waiter
    // is told of the failure in the same call.
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::NoInternet);
    EXPECT_EQ(outcomes, std::vector<InitializationResult>{InitializationResult::FailedToInitialize});
    // An offline bridge must not touch the SDK, which also makes the single start call expected
    // further down the late one.
    EXPECT_TRUE(services->Calls().empty());

    Engine::Device::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Four frames of half a second give two seconds for the returned network to be noticed; Settle
    // then runs the start that this queues.
    Frames(4, 0.5);
    Settle();
    EXPECT_TRUE(Bridge().Ready());
    // Ready alone would not tell a late start from a normal one, so the flag is checked too.
    EXPECT_TRUE(Bridge().LateInitialized());
    EXPECT_EQ(services->Calls(), std::vector<std::string>{"InitializeAsync(environment=production)"});
    EXPECT_TRUE(Logged(Line("LateInitializing...")));
    const auto lines = BridgeLines();
    // The line ends with a measured duration, so it is matched by its beginning. The count must be
    // exactly 1, which would reveal a repeated late start.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.starts_with("Late Initialization completed in "); }),
        1);
}

} // namespace
