/*
 * Drives the connection polling with a simulated device and hand-stepped frames, and checks the
 * cached value, the change event and the log against each other. The usual path is to set the
 * device's reachability, advance real time with Step or Frames, and read what the event put into
 * changes. The first poll already happens inside Boot, so a test either listens before booting to
 * see its report, or listens and clears the log afterwards to see later changes alone.
 */
#include "Foundation/Runtime/InternetConnectionManager.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Support/RuntimeFixture.h"

namespace {

using Engine::Device;
using Engine::NetworkReachability;
using LongshotTests::FormattedLine;
using QuillmereGames::InternetConnectionManager;

class InternetConnectionManagerTest : public RuntimeFixture {
protected:
    // Boot(0) starts the scene registered under 0, so the registration has to come first. The
    // scene does nothing, which leaves the launch entries as the source of what a test sees.
    static void Boot() {
        Engine::SceneManager::Register(0, "Start", [] {});
        Engine::Runtime::Boot(0);
    }

    // Subscribing reports nothing by itself, so changes holds just what is raised after this call.
    // The handler captures the fixture and writes into its member.
    void Listen() {
        InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
            [this](const NetworkReachability& reachability) { changes.push_back(reachability); });
    }

    // As a member it is already collecting when the test body starts, so lines written during Boot
    // are in it until Clear is called.
    Engine::LogCapture capture;
    std::vector<NetworkReachability> changes;
};

TEST_F(InternetConnectionManagerTest, AReadBeforeThePollGivesThePlatformValueWithoutTheEvent) {
    Listen();
    // Nothing has booted, so no poll has run: the first read below has to fetch the device's value
    // itself, and it stores it without raising the event.
    Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Cached: the platform changing is seen only through a poll.
    Device::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(changes.empty());
}

TEST_F(InternetConnectionManagerTest, TheLaunchEntryStartsPollingBeforeTheFirstScene) {
    // The front position matters as much as the name: the entry must lead its phase.
    EXPECT_EQ(Engine::Launch::Names(Engine::LaunchPhase::BeforeSceneLoad).front(), "InternetConnectionManager");
    // Has to come before Boot, or the report of the first poll would be raised with nobody
    // listening.
    Listen();
    Boot();

    InternetConnectionManager* manager = InternetConnectionManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetObject()->Name(), "[InternetConnectionManager]");
    EXPECT_TRUE(manager->IsPolling());
    // The first poll always tells the value it found.
    EXPECT_EQ(changes, std::vector<NetworkReachability>{NetworkReachability::ReachableViaLocalAreaNetwork});
    // Other launch entries linked into the program may write lines of their own.
    std::vector<std::string> own;
    for (const auto& entry : capture.Entries()) {
        if (entry.tag == "InternetConnectionManager") {
            own.push_back(entry.message);
        }
    }
    EXPECT_EQ(
        own, std::vector<std::string>{FormattedLine("Internet Reachability changed to: ReachableViaLocalAreaNetwork")});
}

TEST_F(InternetConnectionManagerTest, AnEarlierReadOfTheSameValueKeepsTheFirstPollQuiet) {
    // Called for its side effect: it fills the cache with the value that the first poll will find,
    // so that poll has no difference to report.
    InternetConnectionManager::NetworkReachability();
    Listen();
    InternetConnectionManager::Instance();
    EXPECT_TRUE(changes.empty());
}

TEST_F(InternetConnectionManagerTest, GoingOfflineIsToldOnceWithinTwoSecondsOfRealTime) {
    Boot();
    Listen();
    capture.Clear();
    // A paused game does not stop the polling.
    Engine::Time::SetTimeScale(0.0);

    Device::SetInternetReachability(NetworkReachability::NotReachable);
    // One second after the last poll the new value is still unseen; the next step completes the
    // two seconds and the poll picks it up.
    Step(1.0);
    EXPECT_TRUE(changes.empty());
    Step(1.0);
    EXPECT_EQ(changes, std::vector<NetworkReachability>{NetworkReachability::NotReachable});
    EXPECT_EQ(InternetConnectionManager::NetworkReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(capture.Messages(),
              std::vector<std::string>{FormattedLine("Internet Reachability changed to: NotReachable")});

    // Ten more seconds contain several polls that find the same value, and none of them may raise
    // the event again.
    Frames(10, 1.0);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InternetConnectionManagerTest, AnUnknownValueCountsAsNotReachableWithOneWarning) {
    Boot();
    Listen();
    capture.Clear();

    Device::SetInternetReachability(static_cast<NetworkReachability>(7));
    // Six seconds give three polls of the same raw 7. The first turns it into NotReachable, raises
    // the event and warns; the later two must do neither.
    Frames(3, 2.0);

    EXPECT_EQ(changes, std::vector<NetworkReachability>{NetworkReachability::NotReachable});
    EXPECT_FALSE(InternetConnectionManager::IsReachable(InternetConnectionManager::NetworkReachability()));
    EXPECT_EQ(capture.Messages(Engine::LogType::Warning),
              std::vector<std::string>{FormattedLine("Unknown network reachability 7 counts as not reachable.")});
}

TEST_F(InternetConnectionManagerTest, OnlineMeansAKnownValueOtherThanNotReachable) {
    EXPECT_FALSE(InternetConnectionManager::IsReachable(NetworkReachability::NotReachable));
    EXPECT_TRUE(InternetConnectionManager::IsReachable(NetworkReachability::ReachableViaCarrierDataNetwork));
    EXPECT_TRUE(InternetConnectionManager::IsReachable(NetworkReachability::ReachableViaLocalAreaNetwork));
    // Comparing with NotReachable alone would let -1 pass as online, so the check has to accept
    // known values instead.
    EXPECT_FALSE(InternetConnectionManager::IsReachable(static_cast<NetworkReachability>(-1)));
}

TEST_F(InternetConnectionManagerTest, ASubscriberThatThrowsKeepsNeitherTheOthersNorThePollingFromTheChange) {
    Boot();
    // Added ahead of the recording handler, so an exception that ended the delivery early would
    // show as a gap in changes.
    InternetConnectionManager::NetworkReachabilityChanged().Subscribe(
        [](const NetworkReachability&) { throw std::runtime_error("listener failed"); });
    Listen();

    Device::SetInternetReachability(NetworkReachability::NotReachable);
    Step(2.0);
    // A second change proves that the polling itself outlived the first exception.
    Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Step(2.0);

    EXPECT_EQ(changes, (std::vector<NetworkReachability>{NetworkReachability::NotReachable,
                                                         NetworkReachability::ReachableViaCarrierDataNetwork}));
    // One logged exception for each of the two changes: the failing subscriber stays subscribed
    // and is called again.
    EXPECT_EQ(capture.Count("listener failed"), 2u);
}

} // namespace
