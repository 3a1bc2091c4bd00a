/*
 * Runs QZAdmostBridge against a simulated Admost SDK and a consent reader controlled by hand.
 * Initialize reads the configuration asset, waits for the consent outcome, passes id and flags to
 * the SDK and ends as ready or failed once the SDK's answer reaches the main thread. The tests
 * read the calls the SDK received, the bridge's state and its log lines. SDK, asset and consent
 * have to be set before the step that uses them, and Settle runs the frames that deliver worker
 * answers.
 */
#include "Foundation/Bridges/QZAdmostBridge.h"

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Launch.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Platform/Admost/SimulatedAdmost.h"

namespace {

using LongshotTests::FakeConsent;
using LongshotTests::Line;
using Platform::Admost::AdmostInitConfiguration;
using Platform::Admost::InitAnswer;
using Platform::Admost::SimulatedAdmost;
using QuillmereGames::ConsentReaders;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::QZAdmostBridge;

constexpr const char* AppId = "5b7a1c3e-0d4f-4e2a-9b6c-8f1e2d3c4b5a";

class QZAdmostBridgeTest : public LongshotTests::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        // The SDK and its asset are put in place before a test calls Initialize. Tests that reset
        // the runtime within a loop repeat both steps for each round.
        Platform::Admost::AdmostSdk::Set(admost);
        Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", AppId}, {"IsHuaweiApp", true}});
    }

    static QZAdmostBridge& Bridge() { return QZAdmostBridge::Instance(); }

    std::vector<std::string> BridgeLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            // Entries of other loggers are skipped, so a test sees only what the bridge itself
            // wrote.
            if (entry.tag == QZAdmostBridge::LoggerName) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    bool Logged(const std::string& line) const {
        const auto lines = BridgeLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Reports before registering, so the bridge meets a reader that already has its outcome and
    // runs its callback at once. Initialize then calls the SDK without waiting for a frame.
    void ConsentReady() {
        consent->Report();
        ConsentReaders::Set(consent);
    }

    Engine::LogCapture capture;
    // The SDK holder gets the same object, so a test can read here what the bridge sent there.
    std::shared_ptr<SimulatedAdmost> admost = std::make_shared<SimulatedAdmost>();
    std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>();
};

// The three answers of the consent reader, followed by the "1" or "0" texts expected in the SDK
// configuration.
struct FlagCase {
    const char* name;
    bool userConsentYes;
    bool inEea;
    bool inCalifornia;
    const char* userConsent;
    const char* gdpr;
    const char* ccpa;
};

TEST_F(QZAdmostBridgeTest, TheStartCarriesTheConsentAndPrivacyFlags) {
    const std::vector<FlagCase> cases = {
        {"EEA player who said yes", true, true, false, "1", "1", "0"},
        {"Californian who said no", false, false, true, "0", "0", "1"},
        {"player elsewhere who said yes", true, false, false, "1", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        admost = std::make_shared<SimulatedAdmost>();
        consent = std::make_shared<FakeConsent>();
        Platform::Admost::AdmostSdk::Set(admost);
        Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", AppId}, {"IsHuaweiApp", true}});
        // Set before Initialize, because the flags are read when the SDK is called.
        consent->userConsentYes = c.userConsentYes;
        consent->inEea = c.inEea;
        consent->inCalifornia = c.inCalifornia;
        ConsentReady();

        Bridge().Initialize();
        ASSERT_EQ(admost->Calls().size(), 1u);
        AdmostInitConfiguration expected;
        expected.AppId = AppId;
        expected.UserChild = "0";
        expected.IsHuaweiApp = true;
        expected.IsApiHttps = true;
        expected.UserConsent = c.userConsent;
        expected.SubjectToGDPR = c.gdpr;
        expected.SubjectToCCPA = c.ccpa;
        // Compares the whole configuration, so a field that changes unexpectedly fails the test as
        // well as a wrong flag.
        EXPECT_EQ(admost->Calls().front(), expected);
    }
}

TEST_F(QZAdmostBridgeTest, TheCompletionFromAWorkerIsReportedOnTheMainThread) {
    ConsentReady();
    std::vector<bool> onMainThread;
    Bridge().WhenReady([&onMainThread](InitializationResult) {
        onMainThread.push_back(Engine::MainThreadDispatcher::IsMainThread());
    });
    Bridge().Initialize();
    // The SDK has been asked, but its answer still has to come over from a worker.
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);
    Settle();
    EXPECT_TRUE(Bridge().Ready());
    // A single true shows two things: the callback ran once, and it ran on the main thread.
    EXPECT_EQ(onMainThread, std::vector<bool>{true});
    EXPECT_TRUE(Logged(Line("OnInitialized")));
    EXPECT_TRUE(admost->Initialized());
}

TEST_F(QZAdmostBridgeTest, AFailureOfTheSdkFailsTheBridgeWithThirdParty) {
    ConsentReady();
    // The failure is held back for one second of game time, so the first Settle must still find
    // the bridge initializing.
    admost->Script(InitAnswer::Failure("no fill configuration").After(1.0));
    Bridge().Initialize();
    Settle();
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);
    // 40 frames of 1/30 second add about 1.33 seconds, which passes the delay of 1.0.
    Frames(40, 1.0 / 30.0);
    Settle();
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Bridge().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(Logged(Line("OnInitialized: no fill configuration")));
}

TEST_F(QZAdmostBridgeTest, WithoutAUsableApplicationIdTheSdkIsNeverCalled) {
    struct ConfigCase {
        const char* name;
        bool present;
        bool errorLine;
    };
    // Both cases fail with the same reason, but only the empty id writes the error line; a missing
    // asset does not.
    for (const ConfigCase c : {ConfigCase{"empty id", true, true}, ConfigCase{"no asset", false, false}}) {
        SCOPED_TRACE(c.name);
        Engine::Runtime::ResetForTests();
        admost = std::make_shared<SimulatedAdmost>();
        consent = std::make_shared<FakeConsent>();
        Platform::Admost::AdmostSdk::Set(admost);
        // Clears the lines of the round before, or the second case would find the first one's
        // error line.
        capture.Clear();
        if (c.present) {
            // The iOS id is filled in to show that it does not stand in for the empty Android one.
            Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", ""}, {"IosAppId", AppId}});
        } else {
            Engine::Assets::Remove("Config/AdmostConfig");
        }
        ConsentReady();

        Bridge().Initialize();
        // Read without Settle: the failure is known as soon as Initialize returns, since no SDK
        // answer is awaited.
        EXPECT_EQ(Bridge().State().Value(), InitializationResult::FailedToInitialize);
        EXPECT_EQ(Bridge().FailureReason(), FailureReason::InvalidConfig);
        EXPECT_TRUE(admost->Calls().empty());
        EXPECT_EQ(Logged(Line("Application ID is invalid!")), c.errorLine);
    }
}

TEST_F(QZAdmostBridgeTest, ItWarnsAndWaitsWhileTheConsentModuleIsNotReady) {
    Bridge().Initialize();
    EXPECT_TRUE(Logged(Line("DataUsageConsentManager is required for QZAdmostBridge. Will continue after "
                            "DataUsageConsentManager initialization")));
    // No consent module registered yet, then one that has not reported: the SDK waits.
    EXPECT_TRUE(admost->Calls().empty());
    // This reader has not reported, so it only stores the bridge's callback and the SDK stays
    // uncalled.
    ConsentReaders::Set(consent);
    EXPECT_TRUE(admost->Calls().empty());
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);

    // A failed consent start lets the bridge go on as well, with the flags it then reads.
    consent->userConsentYes = true;
    // Report runs the stored callback before it returns, so the SDK call can be checked on the
    // next line. The consent flag had to be set before this.
    consent->Report(false);
    ASSERT_EQ(admost->Calls().size(), 1u);
    EXPECT_EQ(admost->Calls().front().UserConsent, "1");
    Settle();
    EXPECT_TRUE(Bridge().Ready());
}

TEST_F(QZAdmostBridgeTest, LaterConsentChangesAreNotPassedOn) {
    ConsentReady();
    Bridge().Initialize();
    // Changed after Initialize has already sent "0", so the one recorded call must keep the old
    // value.
    consent->userConsentYes = true;
    consent->RaiseConsentUpdated();
    Settle();
    ASSERT_EQ(admost->Calls().size(), 1u);
    EXPECT_EQ(admost->Calls().front().UserConsent, "0");
    // The bridge never subscribed to updates, so raising one had nobody to reach.
    EXPECT_TRUE(consent->updateSubscribers.empty());
}

TEST_F(QZAdmostBridgeTest, TheLaunchEntryStartsTheBridge) {
    // Checks that the launch list knows the bridge by its class name; the entry is then run
    // directly instead of through a whole launch.
    ASSERT_TRUE(Engine::Launch::IsRegistered(QZAdmostBridge::ClassName));
    ConsentReady();
    QZAdmostBridge::RunLaunchEntry();
    Settle();
    EXPECT_TRUE(Bridge().Ready());
    EXPECT_EQ(admost->Calls().size(), 1u);
}

} // namespace
