/*
 * Drives FirebaseRemoteConfigService through complete starts against simulated Firebase objects,
 * then checks which SDK calls were made, which state was reached and which values come back. The
 * fixture installs the simulations and points the keyed fields of TestRemoteConfig at this
 * provider. A test scripts answers first, then starts the bridge, and finally starts either the
 * provider alone or the module, which starts the provider itself. Answers come from workers and
 * may be delayed, so results can be read only after Settle or Step has let them reach the main
 * thread.
 */
#include "Foundation/RemoteConfig/FirebaseRemoteConfigService.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Runtime.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/RemoteConfig/RemoteConfigTestSupport.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Platform/Firebase/SimulatedFirebase.h"
#include "Platform/Firebase/SimulatedFirebaseRemoteConfig.h"

namespace QuillmereGames::RemoteConfig {
namespace {

using LongshotTests::FormattedLine;
using LongshotTests::Line;
using LongshotTests::Mood;
using LongshotTests::TestRemoteConfig;
using Platform::Firebase::DependencyAnswer;
using Platform::Firebase::DependencyStatus;
using Platform::Firebase::RemoteConfigAnswer;
using Platform::Firebase::RemoteConfigStep;
using Platform::Firebase::SimulatedFirebase;
using Platform::Firebase::SimulatedFirebaseRemoteConfig;

// The simulations are held both by the SDK entry points and by the members here. Called and the
// direct checks read the members, so a test that installs a new simulation must assign the member
// in the same step, as the looping tests do.
class FirebaseRemoteConfigServiceTest : public LongshotTests::RemoteConfigFixture {
protected:
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        Platform::Firebase::FirebaseSdk::Set(firebase);
        Platform::Firebase::FirebaseRemoteConfig::Set(remote);
        // The base SetUp has just mapped the keys to "Fake". This replaces that map, so it has to
        // come after the base call.
        PutZephyrineConfig(LongshotTests::ProviderMap("FirebaseRemoteConfigService"));
        // StartModule registers the configuration but no service, so the provider must be known to
        // the module before then. Tests that reset the runtime skip this entry and call
        // Provider().Initialize() directly.
        FirebaseRemoteConfigService::RunLaunchEntry();
    }

    static FirebaseRemoteConfigService& Provider() { return FirebaseRemoteConfigService::Instance(); }

    /// The provider's asset: the shipped one with `changes` applied.
    static void PutProviderConfig(const nlohmann::json& changes) {
        // Works on a copy of the asset, which must already exist because the result is
        // dereferenced unchecked. The merge patch replaces just the keys named in `changes`; the
        // others keep their shipped values.
        auto record = *Engine::Assets::FindJson("Config/FirebaseRemoteConfigServiceConfig");
        record.merge_patch(changes);
        Engine::Assets::Put("Config/FirebaseRemoteConfigServiceConfig", record);
    }

    /// Starts the Firebase bridge; with a delay it becomes ready that many real seconds later.
    void StartBridge(double delaySeconds = 0.0) {
        firebase->Script(DependencyAnswer::Status(DependencyStatus::Available).After(delaySeconds));
        QZFirebaseBridge::Instance().Initialize();
        // Without a delay the bridge has settled by the time this returns. With one, the caller
        // has to Step past the delay itself, which lets a test look at the provider while it is
        // still waiting.
        if (delaySeconds == 0.0) {
            Settle();
        }
    }

    /// Registers the configuration and starts remote configuration, which starts the provider.
    void StartModule() {
        Zephyrine::RegisterConfig(config);
        Zephyrine::Instance().Initialize();
    }

    // Compares the whole recorded text, arguments included: "FetchAsync()" and "FetchAsync(5000)"
    // count as different calls.
    bool Called(const std::string& call) const {
        const auto calls = remote->Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::shared_ptr<SimulatedFirebase> firebase = std::make_shared<SimulatedFirebase>();
    std::shared_ptr<SimulatedFirebaseRemoteConfig> remote = std::make_shared<SimulatedFirebaseRemoteConfig>();
    std::shared_ptr<TestRemoteConfig> config = std::make_shared<TestRemoteConfig>();
};

TEST_F(FirebaseRemoteConfigServiceTest, AFullStartAppliesSettingsDefaultsFetchAndActivationInOrder) {
    remote->SetRemoteTable({{"testCount", 12}, {"testLabel", "remote"}, {"testIds", "[\"r\"]"}, {"testMood", 2}});
    StartBridge();
    StartModule();
    // Each step waits for the previous answer to reach the main thread, so the chained steps get
    // eight frames instead of the default three.
    Settle(8);

    EXPECT_EQ(Provider().State().Value(), Result::Initialized);
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
    const std::vector<std::string> sequence{"SetConfigSettingsAsync(5000, 42)", "SetDefaultsAsync(10 keys)",
                                            "FetchAsync(5000)", "ActivateAsync"};
    auto calls = remote->Calls();
    // Reading values is recorded as well. Those entries are dropped so that the comparison pins
    // the exact order and number of the start's own steps.
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& call) { return call.starts_with("GetValue"); }),
                calls.end());
    EXPECT_EQ(calls, sequence);
    EXPECT_EQ(config->count, 12);
    EXPECT_EQ(config->label, "remote");
    EXPECT_EQ(config->ids, std::vector<std::string>{"r"});
    EXPECT_EQ(config->mood, Mood::Angry) << "an enumeration field receives the 64-bit reading";
    EXPECT_EQ(config->share, 0.25) << "a key Firebase only knows from the defaults keeps its value";
    for (const char* line :
         {"Set config settings", "Set defaults", "Fetch configurations", "Activate configurations"}) {
        EXPECT_TRUE(capture.Contains(Line(line))) << line;
    }
    // The token field is marked Sensitive, which does not keep its key out of the defaults handed
    // to Firebase.
    const auto keys = remote->DefaultKeys();
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "testToken") != keys.end());
}

// Covers the eight combinations of the two flags and the bridge's readiness. While the bridge is
// pending a timeout runs whatever the flags say. During the fetch it runs only if
// StopTimeoutAfterFetchingComplete is set and it was started at all, that is, with
// StartTimeoutBeforeFirebaseSdkReady or a late bridge. Row {false, true, true} therefore has none,
// while {false, true, false} has one in both phases.
TEST_F(FirebaseRemoteConfigServiceTest, TheFlagsDecideWhileWhichStepsTheTimeoutRuns) {
    struct Case {
        bool startBefore;
        bool stopAfterFetch;
        bool bridgeReady;
        // Read only in rows where the bridge is late; with a ready bridge there is no waiting
        // phase to look at.
        bool whileWaitingForTheBridge;
        bool whileFetching;
    };
    // The timeout's span, as the flags set it; it never runs past the fetch.
    const std::vector<Case> cases{
        {false, false, true, false, false}, {false, false, false, true, false}, {false, true, true, false, false},
        {false, true, false, true, true},   {true, false, true, false, false},  {true, false, false, true, false},
        {true, true, true, true, true},     {true, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "startBefore " << c.startBefore << ", stopAfterFetch " << c.stopAfterFetch
                                        << ", bridge ready " << c.bridgeReady);
        // Each row needs a fresh process state: the context lookup below would otherwise find a
        // timeout left by an earlier row. The reset means that consent, both simulations and the
        // asset changes have to be installed again.
        Engine::Runtime::ResetForTests();
        InstallReadyConsent();
        Platform::Firebase::FirebaseSdk::Set(firebase = std::make_shared<SimulatedFirebase>());
        Platform::Firebase::FirebaseRemoteConfig::Set(remote = std::make_shared<SimulatedFirebaseRemoteConfig>());
        PutProviderConfig({{"StartTimeoutBeforeFirebaseSdkReady", c.startBefore},
                           {"StopTimeoutAfterFetchingComplete", c.stopAfterFetch}});
        // Holding the answer back for two seconds keeps the provider inside the fetch long enough
        // to check the timeout there; Step(2.0) below releases it.
        remote->Script(RemoteConfigStep::Fetch, RemoteConfigAnswer::Success().After(2.0));
        StartBridge(c.bridgeReady ? 0.0 : 1.0);

        Provider().Initialize();
        if (!c.bridgeReady) {
            EXPECT_TRUE(Provider().TimeoutStarted() == c.whileWaitingForTheBridge) << "waiting for the bridge";
            Step(1.0);
            Settle();
        } else {
            EXPECT_FALSE(Provider().State().Value() == Result::FailedToInitialize);
        }
        Settle();
        ASSERT_TRUE(Called("FetchAsync(5000)"));
        EXPECT_EQ(Provider().TimeoutStarted(), c.whileFetching) << "fetching";
        // With a ready bridge and the timeout started after it, no timeout runs at all.
        EXPECT_EQ(TimeoutManager::Instance()->FindContext(std::string(TimeoutManager::InitializationContext)) !=
                      nullptr,
                  c.startBefore || !c.bridgeReady)
            << "a timeout was started";
        Step(2.0);
        Settle(6);
        EXPECT_EQ(Provider().State().Value(), Result::Initialized);
        EXPECT_FALSE(Provider().TimeoutStarted()) << "after the fetch";
        Engine::Runtime::ResetForTests();
    }
}

TEST_F(FirebaseRemoteConfigServiceTest, ATimeoutFailsTheStartYetALaterActivationLeavesTheProviderInitialized) {
    // Keeps the timeout running through the fetch; otherwise it would end before the fetch and the
    // slow answer could not trip it.
    PutProviderConfig({{"StopTimeoutAfterFetchingComplete", true}});
    remote->SetRemoteTable({{"testCount", 12}});
    remote->Script(RemoteConfigStep::Fetch, RemoteConfigAnswer::Success().After(15.0));
    StartBridge(1.0);
    StartModule();
    Step(1.0);
    Settle();
    ASSERT_TRUE(Called("FetchAsync(5000)"));

    // The bridge took 1 second and the fetch needs 15 more. These 10 seconds let the timeout
    // expire with 5 seconds of the fetch left, which the later Step(5.0) supplies.
    Step(10.0);
    Settle();
    EXPECT_EQ(Provider().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Provider().FailureReason(), FailureReason::Timeout);
    EXPECT_FALSE(Provider().AbortActivation()) << "a timeout does not stop the sequence";
    EXPECT_TRUE(capture.Contains(FormattedLine("Initialized service 1/1: FirebaseRemoteConfigService; Status: "
                                               "FailedToInitialize")));
    EXPECT_EQ(config->count, 3) << "the module synced with the provider's answers of that moment: its defaults";

    Step(5.0);
    Settle(6);
    // FailedToInitialize is not final after a timeout: the sequence carries on and its success
    // overwrites the state.
    EXPECT_EQ(Provider().State().Value(), Result::Initialized);
    EXPECT_TRUE(Called("ActivateAsync"));
    EXPECT_EQ(Provider().GetValue(RemoteValueType::Int32, "testCount"), std::optional<StoredValue>(12))
        << "from then on values come from Firebase";
}

TEST_F(FirebaseRemoteConfigServiceTest, AFailedFetchFailsWithThirdPartyAndEveryValueComesFromTheModulesDefaults) {
    remote->SetRemoteTable({{"testCount", 12}});
    remote->Script(RemoteConfigStep::Fetch,
                   RemoteConfigAnswer::Failure(SimulatedFirebaseRemoteConfig::FetchFailedCode,
                                               "The Internet connection appears to be offline."));
    StartBridge();
    StartModule();
    Settle(8);

    EXPECT_EQ(Provider().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Provider().FailureReason(), FailureReason::ThirdParty);
    // The expected text contains FetchFailedCode as the literal 1, so the constant and this line
    // have to change together.
    EXPECT_TRUE(ExceptionIn(capture,
                            "Error occured while Fetch. Error code: 1 The Internet connection appears to be offline."));
    EXPECT_FALSE(Called("ActivateAsync"));
    // A failed provider still counts as answered, so the module itself completes its start.
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
    EXPECT_EQ(config->count, 3);
    // Firebase's table holds 12, but without activation the provider answers with the module's
    // default, 3.
    EXPECT_EQ(Provider().GetValue(RemoteValueType::Int32, "testCount"), std::optional<StoredValue>(3));
}

TEST_F(FirebaseRemoteConfigServiceTest, AFailingStepAbortsTheStartAndSkipsTheRest) {
    struct Case {
        RemoteConfigStep step;
        const char* line;
        // Null for Activate, which has no later step. The text must match the recorded form
        // exactly, since an absence check also passes on a string that could never occur. The
        // defaults call has 0 keys here because no configuration is registered.
        const char* notCalled;
    };
    for (const Case& c :
         {Case{RemoteConfigStep::SetConfigSettings, "Error occured while SetConfigSettings. Error code: 7 bad",
               "SetDefaultsAsync(0 keys)"},
          Case{RemoteConfigStep::SetDefaults, "Error occured while SetDefaults. Error code: 7 bad", "FetchAsync(5000)"},
          Case{RemoteConfigStep::Activate, "Error occured while ActivateFirebase. Error code: 7 bad", nullptr}}) {
        SCOPED_TRACE(c.line);
        Engine::Runtime::ResetForTests();
        InstallReadyConsent();
        Platform::Firebase::FirebaseSdk::Set(firebase = std::make_shared<SimulatedFirebase>());
        Platform::Firebase::FirebaseRemoteConfig::Set(remote = std::make_shared<SimulatedFirebaseRemoteConfig>());
        remote->Script(c.step, RemoteConfigAnswer::Failure(7, "bad"));
        // A capture per case, so that a line logged by an earlier case cannot satisfy this one.
        Engine::LogCapture log;
        StartBridge();
        Provider().Initialize();
        Settle(8);
        EXPECT_EQ(Provider().FailureReason(), FailureReason::ThirdParty);
        EXPECT_EQ(Provider().State().Value(), Result::FailedToInitialize);
        EXPECT_TRUE(ExceptionIn(log, c.line));
        if (c.notCalled != nullptr) {
            EXPECT_FALSE(Called(c.notCalled));
        }
        Engine::Runtime::ResetForTests();
    }
}

TEST_F(FirebaseRemoteConfigServiceTest, ValuesAskedBeforeTheDefaultsAreSetComeFromTheModule) {
    // The module has started the provider and the defaults call is under way (its answer comes late).
    remote->SetRemoteTable({{"testCount", 12}});
    // The test never steps through these five seconds, so the defaults stay unconfirmed to its
    // end.
    remote->Script(RemoteConfigStep::SetDefaults, RemoteConfigAnswer::Success().After(5.0));
    StartBridge();
    StartModule();
    Settle();
    ASSERT_TRUE(Called("SetDefaultsAsync(10 keys)"));
    EXPECT_FALSE(Provider().FirebaseDefaultConfigReady());
    EXPECT_EQ(Provider().GetValue(RemoteValueType::Int32, "testCount"), std::optional<StoredValue>(3));
    // Before the defaults are set, a key the module does not know yields no value at all. Once
    // Firebase is ready, an unknown Int32 key reads as 0, as the "missing" case of the next test
    // shows.
    EXPECT_EQ(Provider().GetValue(RemoteValueType::String, "unknownKey"), std::nullopt);
    EXPECT_TRUE(capture.Contains(Line("unknownKey isn't in defaultValues dictionary. Returning\"default\"...")));
    const auto calls = remote->Calls();
    EXPECT_TRUE(
        std::none_of(calls.begin(), calls.end(), [](const std::string& call) { return call.starts_with("GetValue"); }));
}

TEST_F(FirebaseRemoteConfigServiceTest, FirebaseReadingsAreConvertedToTheFieldsType) {
    // 1 << 40 and 1 << 33 both exceed 32 bits; the first is read as Int64 and fits, the second is
    // read as Int32 and must throw. The fractions 1.5 and 0.125 are exact in binary, so they can
    // be compared for equality.
    remote->SetRemoteTable({{"b", true},
                            {"i", 42},
                            {"l", std::int64_t{1} << 40},
                            {"f", 1.5},
                            {"d", 0.125},
                            {"s", "text"},
                            {"e", 2},
                            {"j", "[1,2]"},
                            {"big", std::int64_t{1} << 33}});
    StartBridge();
    Provider().Initialize();
    Settle(8);
    ASSERT_TRUE(Provider().Ready());

    struct Case {
        RemoteValueType type;
        const char* key;
        // Carries the width as well as the number: an enumeration is expected as a 64-bit 2, an
        // Int32 field as a 32-bit 42.
        StoredValue expected;
    };
    for (const Case& c :
         {Case{RemoteValueType::Boolean, "b", true}, Case{RemoteValueType::Int32, "i", 42},
          Case{RemoteValueType::Int64, "l", std::int64_t{1} << 40}, Case{RemoteValueType::Float, "f", 1.5f},
          Case{RemoteValueType::Double, "d", 0.125}, Case{RemoteValueType::String, "s", "text"},
          Case{RemoteValueType::Enumeration, "e", std::int64_t{2}}, Case{RemoteValueType::Composite, "j", "[1,2]"},
          Case{RemoteValueType::Int32, "missing", 0}}) {
        EXPECT_EQ(Provider().GetValue(c.type, c.key), std::optional<StoredValue>(c.expected)) << c.key;
    }
    EXPECT_THROW(Provider().GetValue(RemoteValueType::Int32, "big"), std::overflow_error)
        << "a 64-bit value does not fit a 32-bit field";
    EXPECT_THROW(Provider().GetValue(RemoteValueType::Boolean, "s"), std::invalid_argument);
}

// The same overflow seen through the module. The provider throws on 1 << 33, the module reports it
// and leaves the entry at the editor value 3, so the field keeps 3 too.
TEST_F(FirebaseRemoteConfigServiceTest, A64BitValueForA32BitFieldKeepsTheOldCacheEntry) {
    remote->SetRemoteTable({{"testCount", std::int64_t{1} << 33}});
    StartBridge();
    StartModule();
    Settle(8);
    EXPECT_TRUE(ExceptionIn(capture, "Couldn't update cache"));
    EXPECT_EQ(Zephyrine::Cofferly()->storedValues.at("testCount"), StoredValue(3));
    EXPECT_EQ(config->count, 3);
}

TEST_F(FirebaseRemoteConfigServiceTest, TheStartFailsWithoutItsAssetOrWithAFailedBridge) {
    // An array where an object is expected makes the asset unusable. The bridge was never started,
    // so this failure comes before any wait for Firebase.
    Engine::Assets::Put("Config/FirebaseRemoteConfigServiceConfig", nlohmann::json::array());
    Provider().Initialize();
    EXPECT_EQ(Provider().FailureReason(), FailureReason::InvalidConfig);
    EXPECT_TRUE(capture.Contains(Line("Config is null")));

    // The second half gets as far as the bridge, so it depends on the reset undoing the array put
    // in place above. It needs no new remote simulation because the start ends before the first
    // remote call.
    Engine::Runtime::ResetForTests();
    Platform::Firebase::FirebaseSdk::Set(firebase = std::make_shared<SimulatedFirebase>());
    firebase->Script(DependencyAnswer::Status(DependencyStatus::UnavailableOther).After(1.0));
    QZFirebaseBridge::Instance().Initialize();
    Provider().Initialize();
    EXPECT_TRUE(Provider().TimeoutStarted());
    Step(1.0);
    Settle();
    EXPECT_EQ(Provider().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(capture.Contains(Line("Firebase is failed to initialize")));
    // A bridge failure has to stop the timeout too, or it would go on running for a start that is
    // already over.
    EXPECT_FALSE(Provider().TimeoutStarted());
}

TEST_F(FirebaseRemoteConfigServiceTest, TheAssetCanLeaveTheFetchSettingsToFirebase) {
    PutProviderConfig({{"CustomConfigSettings", false},
                       {"CustomFetchCacheDuration", false},
                       {"CustomInitializationTimeoutContext", true}});
    // With the custom context switched on, the provider's own name replaces the shared context
    // that the flags test looks up.
    EXPECT_EQ(FirebaseRemoteConfigService::InitializationContext(), "FirebaseRemoteConfigService");
    StartBridge();
    Provider().Initialize();
    Settle(8);
    EXPECT_TRUE(Provider().Ready());
    // No duration is passed, so the recorded call has empty brackets instead of 5000.
    EXPECT_TRUE(Called("FetchAsync()"));
    EXPECT_FALSE(remote->Settings().has_value());
    EXPECT_FALSE(capture.Contains(Line("Set config settings")));
}

} // namespace
} // namespace QuillmereGames::RemoteConfig
