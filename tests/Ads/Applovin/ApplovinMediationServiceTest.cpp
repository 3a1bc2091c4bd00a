// The AppLovin MAX service's start: the key check, the consent wait, the SDK's report with its
// debuggers, the consent forwarding, the ad objects, and the sandbox key of a simulated build.

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Ads/Applovin/ApplovinSandboxKey.h"
#include "Ads/Applovin/ApplovinTestSupport.h"
#include "Ads/Applovin/UnitFullscreenAd.h"
#include "Ads/Lumara.h"
#include "Analytics/Consent/ConsentTestSupport.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Platform/AdvertisingId/SimulatedAdvertisingIdProvider.h"
#include "Purchases/Inventory/Tuckery.h"
#include "Support/DataFolderIsolation.h"

namespace LongshotTests::Ads {
namespace {

using ConsentTesting::FakeConsentService;
using Platform::AppLovin::InitAnswer;
using QuillmereGames::FailureReason;
using QuillmereGames::InitializationResult;
using QuillmereGames::DataUsageConsentModule::DataUsageConsentManager;
using QuillmereGames::LumaraModule::Lumara;
using QuillmereGames::LumaraModule::Services::Applovin::ApplovinSandboxKey;
using QuillmereGames::LumaraModule::Services::Applovin::UnitFullscreenAd;

// The full log text, matched as a whole. One test expects this line to be missing, which proves
// something only while the text equals what the service writes; the test that expects the line
// guards that.
constexpr const char* Warning =
    "Warning: DataUsageConsentManager is required for ApplovinMediationService. Will continue after "
    "DataUsageConsentManager initialization";

// Starts the service directly, mostly without the ad module, and judges it by the calls the
// simulated SDK recorded and by the log. Tests that need several starts call TearDown and SetUp
// themselves between them.
class ApplovinMediationServiceTest : public ApplovinFixture {
protected:
    /// The names of the SDK calls, in order.
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const auto& call : sdk->Calls()) {
            names.push_back(call.name);
        }
        return names;
    }
    std::size_t Count(const std::string& name) const { return sdk->Calls(name).size(); }

    /// The consent module answers through a started consent platform that requires consent, with
    /// AppLovin's template consented or not (absent: no entry).
    void AnswerConsent(std::optional<bool> applovin) {
        consentService.ready = true;
        consentService.consentRequired = true;
        // The map is made even when no answer is given, so the absent case means a platform that
        // answered without an entry for AppLovin, which the service reports as Unknown.
        consentService.consentMap = FakeConsentService::ConsentMapType{};
        if (applovin) {
            (*consentService.consentMap)[std::string(ApplovinMediationService::APPLOVIN_TEMPLATE_ID)] = *applovin;
        }
        // Registered by address, so a test can change the map later and the next read sees the new
        // value. Raising ConsentUpdated is what announces such a change.
        DataUsageConsentManager::RegisterService(&consentService);
    }

    /// The consent values the SDK was given, in order.
    std::vector<std::string> ConsentCalls() const {
        std::vector<std::string> values;
        for (const auto& call : sdk->Calls("SetHasUserConsent")) {
            values.push_back(call.arguments.at(0));
        }
        return values;
    }

    // A member, so that it lives as long as the test that registered it. A manual TearDown and
    // SetUp does not reset it; AnswerConsent overwrites its answers instead.
    FakeConsentService consentService;
};

TEST_F(ApplovinMediationServiceTest, AKeyOfBlanksIsPassedToTheSdkAndAnEmptyKeyFailsWithoutTouchingIt) {
    consent->Finish(InitializationResult::Initialized);
    // Blanks are not trimmed, so three spaces count as a key and the SDK is left to judge them.
    // The second half shows that a key of no characters is stopped by the service itself.
    Author({{"_maxSdkKey", "   "}});
    Service().Initialize();
    EXPECT_EQ(sdk->SdkKey(), "   ");
    EXPECT_EQ(Count("InitializeSdk"), 1u);

    // A second start inside one test needs a new fixture state. TearDown comes first because the
    // framework has already run SetUp, and its own TearDown at the end then pairs with the SetUp
    // called here.
    TearDown();
    SetUp();
    consent->Finish(InitializationResult::Initialized);
    Author({{"_maxSdkKey", ""}, {"_androidMrecAdUnitID", "mrec-1"}});
    Service().Initialize();
    EXPECT_TRUE(Wrote("Error: Application ID is invalid!"));
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::InvalidConfig);
    // No SDK call at all, not even the subscription or the logging switch, which shows that the
    // key is checked before anything else is done with the SDK.
    EXPECT_TRUE(sdk->Calls().empty()) << "the SDK is neither configured nor started";
    Settle();
    EXPECT_EQ(Service().Banner(), nullptr);
    EXPECT_EQ(Service().Interstitial(), nullptr);
    EXPECT_EQ(Service().RewardedVideo(), nullptr);
    ASSERT_NE(Service().AppOpen(), nullptr) << "made with the service";
    ASSERT_NE(Service().Mrec(), nullptr);
    Service().Mrec()->Load();
    // The MREC id was authored above, so this refusal comes from the missing initialisation and
    // not from a missing unit id.
    EXPECT_TRUE(Wrote("Error: Mrec load refused before Initialize")) << "left uninitialised";
}

TEST_F(ApplovinMediationServiceTest, TheKeyOfTheSettingsIsTheKeyInUse) {
    // The asset's key is emptied so that the key seen by the SDK can have come from nowhere but
    // the settings file.
    Author({{"_maxSdkKey", ""}});
    {
        // The inner block closes the stream, so the text is on disk before Initialize reads the
        // file.
        std::ofstream file(Testing::IsolatedDataFolder() / "applovin-settings.json");
        file << R"({"sdkKey": "key-of-the-settings"})";
    }
    consent->Finish(InitializationResult::Initialized);
    Service().Initialize();
    EXPECT_EQ(sdk->SdkKey(), "key-of-the-settings");
    EXPECT_FALSE(log.ContainsPart("key-of-the-settings")) << "the key is never logged";
}

TEST_F(ApplovinMediationServiceTest, WithConsentReadyTheSdkStartsWithinInitializeWithoutTheWarning) {
    consent->Finish(InitializationResult::Initialized);
    Author({{"VerboseLogging", true}});
    Service().Initialize();
    // The list is read before anything settles, so all four calls were made inside Initialize. The
    // subscription comes before InitializeSdk so that the SDK's report cannot arrive unheard, and
    // the logging switch and the key are set before the start that uses them.
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"SubscribeInitialized", "SetVerboseLogging", "SetSdkKey", "InitializeSdk"}));
    EXPECT_TRUE(sdk->VerboseLogging());
    EXPECT_FALSE(Wrote(Warning));
    // The state stays Initializing until the SDK reports, which happens while the queue settles
    // below.
    EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing);
    Settle();
    EXPECT_TRUE(Service().Ready());
}

TEST_F(ApplovinMediationServiceTest, OtherwiseItWarnsAndStartsTheSdkAtConsentsOutcomeWhicheverItIs) {
    // A failed consent module must not block ads, so both outcomes lead to the same start. Each
    // pass begins with TearDown because a SetUp has already run before it.
    for (const auto outcome : {InitializationResult::Initialized, InitializationResult::FailedToInitialize}) {
        TearDown();
        SetUp();
        Service().Initialize();
        EXPECT_TRUE(Wrote(Warning));
        EXPECT_EQ(Count("InitializeSdk"), 0u);
        Settle();
        EXPECT_EQ(Count("InitializeSdk"), 0u) << "no time limit of its own";
        consent->Finish(outcome);
        // Checked without settling first: the SDK is started within the call that finishes
        // consent.
        EXPECT_EQ(Count("InitializeSdk"), 1u);
        Settle();
        EXPECT_TRUE(Service().Ready());
        EXPECT_EQ(Count("InitializeSdk"), 1u) << "started once";
    }
}

TEST_F(ApplovinMediationServiceTest, TheReportSetsMutingMakesAndInitialisesTheObjectsAndLogsWhatTheSdkFound) {
    sdk->SetCountryCode("DE");
    sdk->SetConsentDialogState(Platform::AppLovin::ConsentDialogState::Applies);
    // Muting is on by default, so false here shows that the authored value reaches the SDK. The
    // comparison with an optional holding false also tells this apart from muting that was not set
    // at all.
    Author({{"MuteAudio", false}});
    consent->Finish(InitializationResult::Initialized);
    Service().Initialize();
    EXPECT_EQ(Service().Interstitial(), nullptr) << "made at the SDK's report";
    // The app-open and MREC objects exist from the service's creation, so callers may hold them
    // early. These copies are compared after the report to prove that initialisation kept the same
    // objects.
    const auto appOpen = Service().AppOpen();
    const auto mrec = Service().Mrec();
    ASSERT_NE(appOpen, nullptr) << "made with the service";
    ASSERT_NE(mrec, nullptr);
    // The sum is zero only if both counts are, so neither format has subscribed to the SDK yet.
    EXPECT_EQ(Count("SubscribeAppOpenCallbacks") + Count("SubscribeMrecCallbacks"), 0u) << "initialised at the report";
    Settle();
    EXPECT_EQ(sdk->Muted(), std::optional<bool>(false));
    EXPECT_FALSE(sdk->CreativeDebuggerEnabled());
    EXPECT_EQ(sdk->MediationDebuggerShownCount(), 0u);
    for (const char* line : {"Log: Initialized: True", "Log: Consent Status: Applies", "Log: Country Code: DE"}) {
        EXPECT_TRUE(Wrote(line)) << line;
    }
    ASSERT_NE(Service().Interstitial(), nullptr);
    ASSERT_NE(Service().RewardedVideo(), nullptr);
    ASSERT_NE(Service().Banner(), nullptr);
    EXPECT_EQ(Count("SubscribeBannerCallbacks"), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UnitFullscreenAd>(Service().Interstitial())->Initialized());
    EXPECT_EQ(std::dynamic_pointer_cast<UnitFullscreenAd>(Service().Interstitial())->AdUnitId, "inter-1");
    EXPECT_EQ(std::dynamic_pointer_cast<UnitFullscreenAd>(Service().RewardedVideo())->AdUnitId, "rewarded-1");
    EXPECT_EQ(Count("SubscribeInterstitialCallbacks"), 1u);
    EXPECT_EQ(Count("SubscribeRewardedCallbacks"), 1u);
    const auto names = CallNames();
    // Gives the position of a call's first occurrence, or the size of the list when it is missing.
    // A missing last name would therefore still compare as later, which is why the MREC
    // subscription is also counted on its own.
    const auto at = [&names](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("SubscribeRewardedCallbacks"), at("SubscribeAppOpenCallbacks"));
    EXPECT_LT(at("SubscribeAppOpenCallbacks"), at("SubscribeMrecCallbacks"));
    EXPECT_EQ(Count("SubscribeMrecCallbacks"), 1u);
    const auto interstitial = Service().Interstitial();
    Settle();
    EXPECT_EQ(Service().Interstitial(), interstitial) << "never replaced";
    EXPECT_EQ(Service().AppOpen(), appOpen);
    EXPECT_EQ(Service().Mrec(), mrec);
    // The ad module reaches these formats through the handler interfaces, so the objects found
    // there must be the same ones that the service returns directly.
    EXPECT_EQ(dynamic_cast<QuillmereGames::LumaraModule::IMrecAdHandler*>(&Service())->Mrec(), mrec);
    EXPECT_EQ(dynamic_cast<QuillmereGames::LumaraModule::IAppOpenAdHandler*>(&Service())->AppOpen(), appOpen);

    // Set after the start, so the check shows that the version is asked from the SDK at each call
    // and not remembered from initialisation.
    sdk->SetVersion("13.2.0");
    EXPECT_EQ(Service().SDKVersion(), "13.2.0");
    Service().OpenDebugMenu();
    EXPECT_EQ(sdk->MediationDebuggerShownCount(), 1u);
}

TEST_F(ApplovinMediationServiceTest, ATesterDeviceGetsTheCreativeDebuggerAndTheMediationOneOnlyWithTheFlag) {
    for (const bool openOnTestDevices : {true, false}) {
        TearDown();
        SetUp();
        UseStorePhrase();
        auto adIds = std::make_shared<Platform::AdvertisingId::SimulatedAdvertisingIdProvider>();
        // The device answers with an advertising id that is also listed in TestDeviceIds, and that
        // match is what makes it a tester device.
        adIds->Script(Platform::AdvertisingId::ScriptedAnswer::Success("tester-1"));
        Engine::Device::SetAdvertisingIdProvider(adIds);
        Lumara::Config()->TestDeviceIds = {"tester-1"};
        Lumara::Config()->OpenMediationDebuggerOnTestDevices = openOnTestDevices;
        // The SDK reports a second later, after the ad module's tester check.
        sdk->SetInitAnswer(InitAnswer::Success().After(1.0));
        consent->Finish(InitializationResult::Initialized);
        ApplovinMediationService::Inject();
        zephyrine->Finish(InitializationResult::Initialized);
        QuillmereGames::TuckeryModule::Tuckery::Instance().Initialize();
        Lumara::Instance().Initialize();
        // Settling does not bring the delayed SDK report, so the tester check is finished while
        // the service still waits. The report follows when the clock is advanced by one second.
        Settle();
        ASSERT_TRUE(Lumara::IsTesterDevice());
        Advance(1.0);
        Settle();
        ASSERT_TRUE(Service().Ready());
        EXPECT_TRUE(sdk->CreativeDebuggerEnabled());
        // The creative debugger is enabled in both passes, while the mediation debugger follows
        // the flag: shown once when it is set, not at all when it is not.
        EXPECT_EQ(sdk->MediationDebuggerShownCount(), openOnTestDevices ? 1u : 0u);
        if (openOnTestDevices) {
            const auto names = CallNames();
            const auto opened = std::find(names.begin(), names.end(), "ShowMediationDebugger");
            const auto firstObject = std::find(names.begin(), names.end(), "SubscribeInterstitialCallbacks");
            // A missing ShowMediationDebugger would give the end of the list, which is not less
            // than any position, so this line also proves that the call was made.
            EXPECT_LT(opened, firstObject) << "opened before any ad object exists";
        }
    }
}

TEST_F(ApplovinMediationServiceTest, ConsentYesOrNoReachesTheSdkAtTheReportAndAtLaterChangesUnknownNever) {
    struct Case {
        std::optional<bool> consented;
        std::vector<std::string> sent;
        const char* line;
    };
    // Yes and no are each sent once at the report. With no entry the status is logged as Unknown
    // and nothing is sent, so the SDK is not given an answer the user did not make.
    for (const Case& c :
         {Case{true, {"true"}, "Log: Applovin consent: Yes"}, Case{false, {"false"}, "Log: Applovin consent: No"},
          Case{std::nullopt, {}, "Log: Applovin consent: Unknown"}}) {
        TearDown();
        SetUp();
        AnswerConsent(c.consented);
        consent->Finish(InitializationResult::Initialized);
        Service().Initialize();
        Settle();
        EXPECT_EQ(ConsentCalls(), c.sent) << c.line;
        EXPECT_TRUE(Wrote(c.line)) << c.line;

        (*consentService.consentMap)[std::string(ApplovinMediationService::APPLOVIN_TEMPLATE_ID)] =
            !c.consented.value_or(false);
        // The stored answer was flipped just above, and this event makes the service read it
        // again. From true it sends "false", and from false or no entry it sends "true", so the
        // third case gets its first value here.
        DataUsageConsentManager::ConsentUpdated().Raise();
        auto sent = c.sent;
        sent.emplace_back(c.consented.value_or(false) ? "false" : "true");
        EXPECT_EQ(ConsentCalls(), sent) << "a later change is forwarded";
    }
}

TEST_F(ApplovinMediationServiceTest, ChangesBeforeTheReportAreNotFollowedTheValueAtTheReportIs) {
    AnswerConsent(false);
    // The delay of one second opens a gap between the SDK's start and its report, and the consent
    // change below falls into that gap.
    sdk->SetInitAnswer(InitAnswer::Success().After(1.0));
    consent->Finish(InitializationResult::Initialized);
    Service().Initialize();
    (*consentService.consentMap)[std::string(ApplovinMediationService::APPLOVIN_TEMPLATE_ID)] = true;
    DataUsageConsentManager::ConsentUpdated().Raise();
    EXPECT_TRUE(ConsentCalls().empty());
    Advance(1.0);
    Settle();
    // One value, not two: the "false" from before the start was not queued, and the service reads
    // the answer as it stands when the report arrives.
    EXPECT_EQ(ConsentCalls(), std::vector<std::string>{"true"});
}

TEST_F(ApplovinMediationServiceTest, AnSdkFailureStillMakesTheObjectsReportsUnknownAndFollowsNoConsent) {
    AnswerConsent(true);
    // A failed SDK start still delivers a report, so the service makes and initialises its ad
    // objects as usual. The difference lies in the final state and in later consent changes, which
    // are not forwarded.
    sdk->SetInitAnswer(InitAnswer::Failure());
    consent->Finish(InitializationResult::Initialized);
    Service().Initialize();
    Settle();
    EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Unknown);
    EXPECT_TRUE(Wrote("Log: Initialized: False"));
    ASSERT_NE(Service().Interstitial(), nullptr);
    ASSERT_NE(Service().Banner(), nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<UnitFullscreenAd>(Service().RewardedVideo())->Initialized());
    EXPECT_EQ(ConsentCalls(), std::vector<std::string>{"true"}) << "the report's own forwarding";
    (*consentService.consentMap)[std::string(ApplovinMediationService::APPLOVIN_TEMPLATE_ID)] = false;
    DataUsageConsentManager::ConsentUpdated().Raise();
    // The list is the same as before the event, so the change to false did not reach the SDK.
    EXPECT_EQ(ConsentCalls(), std::vector<std::string>{"true"});
}

TEST_F(ApplovinMediationServiceTest, ItsLaunchEntryRegistersItWithTheAdModule) {
    // Without this registration the ad module has no MAX service to start, so it has to run before
    // the module initializes.
    ApplovinMediationService::Inject();
    EXPECT_EQ(Lumara::Service(), &Service());
}

TEST_F(ApplovinMediationServiceTest, WithoutAKeyASimulatedBuildGivesTheSandboxKeyAndSaysWhichKeyIsInUse) {
    Author({{"_maxSdkKey", ""}});
    EXPECT_EQ(ApplovinSandboxKey::KeyText(), "");
    // The return value tells whether a key was given. It has to be called before the service
    // starts, because Initialize refuses an empty key.
    EXPECT_TRUE(ApplovinSandboxKey::GiveWhenNoneIsSet());
    EXPECT_EQ(ApplovinSandboxKey::KeyText(), "sandbox key");
    consent->Finish(InitializationResult::Initialized);
    Service().Initialize();
    EXPECT_EQ(sdk->SdkKey(), Platform::AppLovin::SandboxSdkKey);
    Settle();
    EXPECT_TRUE(Service().Ready());

    // A new fixture state brings back its default config, which already has a key. The second half
    // shows that such a key is left alone, with the return value false and the key text saying
    // that one is set.
    TearDown();
    SetUp();
    EXPECT_FALSE(ApplovinSandboxKey::GiveWhenNoneIsSet()) << "a key set is used as it is";
    EXPECT_EQ(ApplovinSandboxKey::KeyText(), "SDK key set");
    EXPECT_EQ(Service().TypedServiceConfig()->ApplicationID(), "test-sdk-key");
}

} // namespace
} // namespace LongshotTests::Ads
