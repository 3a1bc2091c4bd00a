/*
 * Drives the Firebase bridge through its start against a simulated SDK and fake consent and Adjust
 * services. The fixture puts the simulation in place, and each test scripts an answer or fills the
 * registries, calls Initialize and then lets queued work run with Settle. The tests check that the
 * Crashlytics steps which follow the start depend on other services: collection follows the
 * consent answer, and the user ID follows the id Adjust yields. Results are read from the bridge's
 * state, the calls the simulation recorded and the captured log.
 */
#include "Foundation/Bridges/QZFirebaseBridge.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Launch.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Platform/Firebase/SimulatedFirebase.h"

namespace {

using LongshotTests::FakeAdjust;
using LongshotTests::FakeConsent;
using LongshotTests::FormattedLine;
using LongshotTests::Line;
using Platform::Firebase::DependencyAnswer;
using Platform::Firebase::DependencyStatus;
using Platform::Firebase::SimulatedFirebase;
using QuillmereGames::AdjustIdentities;
using QuillmereGames::ConsentAnswer;
using QuillmereGames::ConsentReaders;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::QZFirebaseBridge;

class QZFirebaseBridgeTest : public LongshotTests::BridgeFixture {
protected:
    void SetUp() override {
        // The base set-up runs first, so the log level and the simulated SDK chosen below are laid
        // over the state it leaves.
        BridgeFixture::SetUp();
        QuillmereGames::Logging::LogManager::GlobalLevel(QuillmereGames::Logging::LogLevel::Debug);
        Platform::Firebase::FirebaseSdk::Set(firebase);
    }

    static QZFirebaseBridge& Bridge() { return QZFirebaseBridge::Instance(); }

    // Keeps just the entries tagged with the bridge's logger name, so a line written by another
    // logger cannot satisfy Logged.
    std::vector<std::string> BridgeLines() const {
        std::vector<std::string> lines;
        for (const auto& entry : capture.Entries()) {
            if (entry.tag == QZFirebaseBridge::LoggerName) {
                lines.push_back(entry.message);
            }
        }
        return lines;
    }
    // Compares whole messages. Expected text must therefore be passed through Line, or be complete
    // in some other way; for fragments the tests use capture.ContainsPart.
    bool Logged(const std::string& line) const {
        const auto lines = BridgeLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    /// Consent and Adjust both have their answers ready.
    void ConsentAndAdjustReady(ConsentAnswer answer) {
        // The answer is stored before Report, so whoever is told that consent is ready already
        // reads the intended value.
        consent->templateConsent = answer;
        consent->Report();
        ConsentReaders::Set(consent);
        adjust->Report(true);
        AdjustIdentities::Set(adjust);
    }

    Engine::LogCapture capture;
    std::shared_ptr<SimulatedFirebase> firebase = std::make_shared<SimulatedFirebase>();
    std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>();
    std::shared_ptr<FakeAdjust> adjust = std::make_shared<FakeAdjust>();
};

// One scripted dependency answer with the state, reason and log line it must lead to. An empty
// line means that the failure text is looked up by fragments instead.
struct StartCase {
    const char* name;
    DependencyAnswer answer;
    InitializationResult result;
    FailureReason reason;
    std::string line;
};

TEST_F(QZFirebaseBridgeTest, EveryOutcomeOfTheStartIsFollowedByTheCrashlyticsSetUp) {
    // A good status, a bad status and a thrown error cover the three ways the dependency check can
    // end. FailureReason::Unknown is what a successful start is expected to report.
    const std::vector<StartCase> cases = {
        {"available", DependencyAnswer::Status(DependencyStatus::Available), InitializationResult::Initialized,
         FailureReason::Unknown, Line("Firebase app initialization completed.")},
        {"missing", DependencyAnswer::Status(DependencyStatus::UnavilableMissing),
         InitializationResult::FailedToInitialize, FailureReason::ThirdParty,
         Line("Firebase app init result: UnavilableMissing")},
        {"error", DependencyAnswer::Failure("play services broke"), InitializationResult::FailedToInitialize,
         FailureReason::ThirdParty, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the loop resets the runtime and replaces
        // the fakes itself. Without this, calls and log lines of one case would count for the
        // next.
        Engine::Runtime::ResetForTests();
        firebase = std::make_shared<SimulatedFirebase>();
        consent = std::make_shared<FakeConsent>();
        adjust = std::make_shared<FakeAdjust>();
        Platform::Firebase::FirebaseSdk::Set(firebase);
        capture.Clear();
        ConsentAndAdjustReady(ConsentAnswer::Yes);
        // The script has to be in place before Initialize, which leads to the dependency check
        // that consumes it.
        firebase->Script(c.answer);

        Bridge().Initialize();
        // Checked before Settle: the start must not finish inside the Initialize call.
        EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);
        Settle();
        EXPECT_EQ(Bridge().State().Value(), c.result);
        EXPECT_EQ(Bridge().FailureReason(), c.reason);
        // The app pointer must be set exactly when the start succeeded, so both failing cases
        // expect null.
        EXPECT_EQ(Bridge().FirebaseApp() != nullptr, c.result == InitializationResult::Initialized);
        if (!c.line.empty()) {
            EXPECT_TRUE(Logged(c.line));
        } else {
            // The error case has no fixed line to compare, so the heading and the scripted error
            // text are searched for separately in the whole capture.
            EXPECT_TRUE(capture.ContainsPart("Failed to initialize Firebase SDK."));
            EXPECT_TRUE(capture.ContainsPart("play services broke"));
        }
        // Checked for the failed starts too: the Crashlytics steps run whatever the dependency
        // check answered.
        EXPECT_EQ(firebase->CollectionEnabled(), std::optional<bool>(true));
        EXPECT_TRUE(Logged(Line("Crashlytics collection enabled: Yes")));
        EXPECT_EQ(consent->askedTemplates, std::vector<std::string>{"cE0B0wy4Z"});
        // Adjust has reported, but the id arrives only here, and the user ID must follow at once
        // without another Settle.
        adjust->YieldAdId("adjust-device-1");
        EXPECT_EQ(firebase->UserId(), std::optional<std::string>("adjust-device-1"));
    }
}

TEST_F(QZFirebaseBridgeTest, CollectionIsOffUntilTheConsentChangesToYes) {
    // Unknown must be treated like No: both lead to collection being switched off, and they differ
    // only in the name that is logged.
    for (const ConsentAnswer answer : {ConsentAnswer::Unknown, ConsentAnswer::No}) {
        const std::string name = QuillmereGames::Utilities::EnumName(answer);
        SCOPED_TRACE(name);
        Engine::Runtime::ResetForTests();
        firebase = std::make_shared<SimulatedFirebase>();
        consent = std::make_shared<FakeConsent>();
        Platform::Firebase::FirebaseSdk::Set(firebase);
        capture.Clear();
        consent->templateConsent = answer;
        ConsentReaders::Set(consent);

        Bridge().Initialize();
        Settle();
        ASSERT_TRUE(Bridge().Ready());
        // The consent module has not reported yet: nothing is switched.
        EXPECT_EQ(firebase->CollectionEnabled(), std::nullopt);

        // The report alone triggers the switch; no frame has to pass between it and the check.
        consent->Report();
        EXPECT_EQ(firebase->CollectionEnabled(), std::optional<bool>(false));
        EXPECT_TRUE(Logged(Line("Crashlytics collection enabled: " + name)));

        consent->templateConsent = ConsentAnswer::Yes;
        // Changing the stored answer does nothing by itself here; raising the update makes the
        // bridge read it again, so the value must be changed first.
        consent->RaiseConsentUpdated();
        EXPECT_EQ(firebase->CollectionEnabled(), std::optional<bool>(true));
        EXPECT_TRUE(Logged(Line("Crashlytics collection enabled: Yes")));
        // The last recorded call is checked as well, so nothing may reach the SDK after collection
        // was switched on.
        EXPECT_EQ(firebase->Calls().back(), "SetCrashlyticsCollectionEnabled(true)");
    }
}

TEST_F(QZFirebaseBridgeTest, TheUserIdIsSetOnlyOnceAdjustYieldsAnIdAndIsNotPrinted) {
    Bridge().Initialize();
    Settle();
    ASSERT_TRUE(Bridge().Ready());
    // No Adjust service registered yet: the step waits.
    EXPECT_EQ(AdjustIdentities::WaitingCount(), 1u);

    AdjustIdentities::Set(adjust);
    // Registering the service moves the wait on: the bridge now waits for this service to report
    // instead of for a service to appear.
    EXPECT_EQ(adjust->readyWaiters.size(), 1u);
    adjust->Report(false);
    // Any outcome of Adjust leads to the id request; the id itself is not known yet.
    ASSERT_EQ(adjust->adIdWaiters.size(), 1u);
    EXPECT_EQ(firebase->UserId(), std::nullopt);

    adjust->YieldAdId("4f1c2d3e-adjust");
    EXPECT_EQ(firebase->UserId(), std::optional<std::string>("4f1c2d3e-adjust"));
    EXPECT_TRUE(Logged(Line("Crashlytics user ID: <redacted>")));
    // Searches the whole capture, not just the bridge's lines, so the id must not be printed under
    // another tag either.
    EXPECT_FALSE(capture.ContainsPart("4f1c2d3e-adjust"));
}

TEST_F(QZFirebaseBridgeTest, ALateDependencyAnswerKeepsTheBridgeStartingAndItsWaitersWaiting) {
    // The answer comes after 3 seconds. The first 60 frames of 1/30 second cover 2 seconds, so
    // nothing may be decided yet; 40 more bring the total to about 3.33 seconds and pass the mark.
    firebase->Script(DependencyAnswer::Status(DependencyStatus::Available).After(3.0));
    std::vector<InitializationResult> outcomes;
    // Registered before Initialize, so the waiter has to survive the whole delayed start. The list
    // also shows a second call, since exactly one outcome is expected.
    Bridge().WhenReady([&outcomes](InitializationResult result) { outcomes.push_back(result); });
    Bridge().Initialize();
    Frames(60, 1.0 / 30.0);
    Settle();
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);

    Frames(40, 1.0 / 30.0);
    Settle();
    EXPECT_EQ(outcomes, std::vector<InitializationResult>{InitializationResult::Initialized});
}

TEST_F(QZFirebaseBridgeTest, TheLaunchEntryStartsTheBridge) {
    // Checks the registration apart from the entry itself, since calling RunLaunchEntry directly
    // would work even if the launch list did not hold it.
    ASSERT_TRUE(Engine::Launch::IsRegistered(QZFirebaseBridge::ClassName));
    QZFirebaseBridge::RunLaunchEntry();
    EXPECT_EQ(Bridge().State().Value(), InitializationResult::Initializing);
    // The dependency check is requested inside the launch entry, before any frame runs, and it is
    // the only SDK call made so far.
    EXPECT_EQ(firebase->Calls(), std::vector<std::string>{"CheckAndFixDependenciesAsync"});
    Settle();
    EXPECT_TRUE(Bridge().Ready());
}

} // namespace
