/*
 * Checks the remote-config provider that depends on QZAdmostBridge, using a simulated SDK whose
 * start-up answer and remote table are scripted. One group of tests follows the outcome: the
 * provider takes over the bridge's result, fails by itself when the bridge is too slow, and still
 * accepts a late answer. The other follows values: readings come from the SDK, converted to the
 * requested type, with the module's collected defaults as fallback. Time moves only through Step,
 * so the SDK has to be scripted before the bridge is initialized.
 */
#include "Foundation/RemoteConfig/AdmostRemoteConfigService.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Assets/Assets.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Bridges/QZAdmostBridge.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/RemoteConfig/RemoteConfigTestSupport.h"
#include "Foundation/RemoteConfig/ZephyrineUtility.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Platform/Admost/SimulatedAdmost.h"

namespace QuillmereGames::RemoteConfig {
namespace {

using LongshotTests::Line;
using LongshotTests::Mood;
using LongshotTests::TestRemoteConfig;
using Platform::Admost::InitAnswer;
using Platform::Admost::SimulatedAdmost;

class AdmostRemoteConfigServiceTest : public LongshotTests::RemoteConfigFixture {
protected:
    // The simulated SDK, app id, consent and provider map are all in place before the launch entry
    // runs, so whatever it starts finds them ready.
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        Platform::Admost::AdmostSdk::Set(admost);
        Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", "ca-app-test"}});
        consentReader->Report();
        ConsentReaders::Set(consentReader);
        PutZephyrineConfig(LongshotTests::ProviderMap("AdmostRemoteConfigService"));
        AdmostRemoteConfigService::RunLaunchEntry();
    }

    static AdmostRemoteConfigService& Provider() { return AdmostRemoteConfigService::Instance(); }

    /// Collects the module's defaults from `config` without starting any provider.
    void CollectDefaults() {
        Zephyrine::RegisterService("Idle", &idle);
        // Takes away the fake's immediate answer, so this provider does not complete a fetch by
        // itself and the config keeps its defaults.
        idle.answerAtOnce.reset();
        Zephyrine::RegisterConfig(config);
        Zephyrine::Instance().Initialize();
    }

    // Shared with the SDK holder, so scripting it here changes what the bridge sees.
    std::shared_ptr<SimulatedAdmost> admost = std::make_shared<SimulatedAdmost>();
    std::shared_ptr<LongshotTests::FakeConsent> consentReader = std::make_shared<LongshotTests::FakeConsent>();
    std::shared_ptr<TestRemoteConfig> config = std::make_shared<TestRemoteConfig>();
    LongshotTests::FakeProvider idle;
};

// The bridge is finished before the provider starts, so there is nothing to wait for. Ready is
// checked without a Step, and the missing timeout context shows that no timer is left that could
// fail the provider later.
TEST_F(AdmostRemoteConfigServiceTest, ABridgeAlreadyReadyMakesTheProviderReadyAtOnceWithoutATimeout) {
    QZAdmostBridge::Instance().Initialize();
    Settle();
    ASSERT_TRUE(QZAdmostBridge::Instance().Ready());
    Provider().Initialize();
    EXPECT_TRUE(Provider().Ready());
    EXPECT_EQ(TimeoutManager::Instance()->FindContext(std::string(TimeoutManager::InitializationContext)), nullptr)
        << "no timeout was started";
}

// In the first two cases the bridge answers after 1 second and the provider copies the result. In
// the third the answer is due at 30 seconds, but at 11 the provider has already failed with
// Timeout.
TEST_F(AdmostRemoteConfigServiceTest, TheProvidersOutcomeIsTheBridgesAndATooSlowBridgeTimesOut) {
    struct Case {
        InitAnswer answer;
        double wait;
        Result result;
        FailureReason reason;
    };
    for (const Case& c :
         {Case{InitAnswer::Success().After(1.0), 1.0, Result::Initialized, FailureReason::Unknown},
          Case{InitAnswer::Failure("no fill").After(1.0), 1.0, Result::FailedToInitialize, FailureReason::ThirdParty},
          Case{InitAnswer::Success().After(30.0), 11.0, Result::FailedToInitialize, FailureReason::Timeout}}) {
        SCOPED_TRACE(c.wait);
        // Each case needs fresh singletons, since the provider and bridge keep their last outcome.
        // The SDK, the app id and the consent reader are therefore set again below.
        Engine::Runtime::ResetForTests();
        // Replaces the fixture's own pointer as well, so the Script call below reaches the SDK now
        // in use.
        Platform::Admost::AdmostSdk::Set(admost = std::make_shared<SimulatedAdmost>());
        Engine::Assets::Put("Config/AdmostConfig", {{"AndroidAppId", "ca-app-test"}});
        ConsentReaders::Set(consentReader);
        admost->Script(c.answer);
        QZAdmostBridge::Instance().Initialize();
        Provider().Initialize();
        // The bridge is still waiting for its answer, so the provider must be neither ready nor
        // failed yet.
        EXPECT_EQ(Provider().State().Value(), Result::Initializing);
        Step(c.wait);
        Settle();
        EXPECT_EQ(Provider().State().Value(), c.result);
        EXPECT_EQ(Provider().FailureReason(), c.reason);
        Engine::Runtime::ResetForTests();
    }
}

// 11 seconds pass the timeout and 20 more bring the clock to 31, beyond the answer due at 30. The
// provider then moves from failed to Initialized, so a timeout is not its final state.
TEST_F(AdmostRemoteConfigServiceTest, ALaterBridgeOutcomeIsStillPassedOnAfterATimeout) {
    admost->Script(InitAnswer::Success().After(30.0));
    QZAdmostBridge::Instance().Initialize();
    Provider().Initialize();
    Step(11.0);
    Settle();
    ASSERT_EQ(Provider().FailureReason(), FailureReason::Timeout);
    Step(20.0);
    Settle();
    EXPECT_EQ(Provider().State().Value(), Result::Initialized);
}

TEST_F(AdmostRemoteConfigServiceTest, ValuesAreAdmostsReadingsWithTheModulesDefaultsAsFallback) {
    // Needed first: the fallback for testLabel and the error for a wrong kind both depend on
    // defaults having been collected.
    CollectDefaults();
    // testCount is 2^32 + 7, too large for 32 bits; read as Int32 it keeps the low 32 bits and
    // gives 7. testBig, 2^40, must come through whole as Int64. testLabel is left out on purpose,
    // so its read falls back to "editor".
    admost->SetRemoteTable({{"testCount", (std::int64_t{1} << 32) + 7},
                            {"testBig", std::int64_t{1} << 40},
                            {"testRatio", 0.1},
                            {"testShare", 0.1},
                            {"testMood", 2},
                            {"testFlag", true},
                            {"testIds", nlohmann::json::array({"x"})}});
    struct Case {
        RemoteValueType type;
        const char* key;
        StoredValue expected;
    };
    for (const Case& c :
         {Case{RemoteValueType::Int32, "testCount", 7}, Case{RemoteValueType::Int64, "testBig", std::int64_t{1} << 40},
          Case{RemoteValueType::Float, "testRatio", 0.1f}, Case{RemoteValueType::Double, "testShare", 0.1},
          Case{RemoteValueType::Enumeration, "testMood", std::int64_t{2}},
          Case{RemoteValueType::Boolean, "testFlag", true}, Case{RemoteValueType::Composite, "testIds", "[\"x\"]"},
          Case{RemoteValueType::String, "testLabel", "editor"}}) {
        EXPECT_EQ(Provider().GetValue(c.type, c.key), std::optional<StoredValue>(c.expected)) << c.key;
    }
    // Neither the remote table nor the defaults know this key, so the result is empty and a
    // message is logged, rather than an exception thrown.
    EXPECT_EQ(Provider().GetValue(RemoteValueType::String, "unknownKey"), std::nullopt);
    EXPECT_TRUE(capture.Contains(Line("unknownKey isn't in defaultValues dictionary. Returning\"default\"...")));
    // testLabel has no remote value and its default is text, so asking for a Boolean throws
    // instead of converting.
    EXPECT_THROW(Provider().GetValue(RemoteValueType::Boolean, "testLabel"), ZephyrineError)
        << "a default of the wrong kind";
}

// A failed provider does not stop the module: it still reaches Initialized and takes 21 for
// testCount from the SDK. Fields without a remote value keep their defaults.
TEST_F(AdmostRemoteConfigServiceTest, AFailedBridgeStillLetsTheModuleSyncWithAdmostsAnswers) {
    admost->Script(InitAnswer::Failure("no network"));
    admost->SetRemoteTable({{"testCount", 21}});
    QZAdmostBridge::Instance().Initialize();
    Settle();
    Zephyrine::RegisterConfig(config);
    Zephyrine::Instance().Initialize();
    Settle();

    // Confirms that the provider really failed; otherwise the checks below would only show the
    // ordinary successful path.
    EXPECT_EQ(Provider().FailureReason(), FailureReason::ThirdParty);
    EXPECT_EQ(Zephyrine::Instance().State().Value(), Result::Initialized);
    EXPECT_EQ(config->count, 21);
    EXPECT_EQ(config->label, "editor") << "no remote value: the default";
    EXPECT_EQ(config->mood, Mood::Calm);
}

} // namespace
} // namespace QuillmereGames::RemoteConfig
