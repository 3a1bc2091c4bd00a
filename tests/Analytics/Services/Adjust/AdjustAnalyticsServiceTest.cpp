// The Adjust back-end: its start-up, the held calls, events and revenue, the device id and its
// store, attribution, deep links, the push token, offline mode and the pause.

#include "Analytics/Services/Adjust/AdjustAnalyticsService.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Analytics/Pellworth.h"
#include "Analytics/Services/Adjust/AdjustTestSupport.h"
#include "Analytics/Services/Adjust/NullAttribution.h"
#include "Engine/Core/DeepLinks.h"
#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/Device.h"
#include "Foundation/Bridges/IAdjustIdentity.h"
#include "Foundation/Modules/Format.h"
#include "Foundation/Modules/ModuleLaunch.h"
#include "Foundation/RemoteConfig/RemoteConfigBinding.h"
#include "Foundation/Runtime/InternetConnectionManager.h"
#include "Foundation/Runtime/PauseStateManager.h"
#include "Platform/Facebook/FacebookSettings.h"

namespace AdjustTesting {
namespace {

using Platform::Adjust::AdjustAttribution;
using Platform::Adjust::AdjustEvent;
using Platform::Adjust::EventAnswer;
using Platform::Adjust::SessionAnswer;
using QuillmereGames::FailureReason;
using QuillmereGames::PellworthModule::EventParameters;
using QuillmereGames::PellworthModule::Pellworth;
using QuillmereGames::PellworthModule::Services::Adjust::IAdjustAnalyticsService;
using QuillmereGames::PellworthModule::Services::Adjust::IAttributionInfo;
using QuillmereGames::PellworthModule::Services::Adjust::NullAttribution;

class AdjustAnalyticsServiceTest : public AdjustFixture {};

// Runs each of its tests once per asset in the list further down; the parameter takes the place of
// the configuration that the fixture would otherwise supply.
class AdjustWithoutTokenTest : public AdjustFixture, public ::testing::WithParamInterface<nlohmann::json> {
protected:
    nlohmann::json Config() const override { return GetParam(); }
};

TEST_P(AdjustWithoutTokenTest, FailsWithInvalidConfigWithoutStartingTheSdk) {
    Service().SendCustom("level1_start", std::nullopt);
    // Asked for before the start, so this request waits on a start that fails. It must stay
    // unfinished, and so must one made afterwards: callers get no empty id as an answer.
    auto adId = AdjustAnalyticsService::GetAdId();
    Service().Initialize();

    EXPECT_EQ(State(), InitializationResult::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::InvalidConfig);
    // The reported time is 0 seconds because the start fails within the call itself, before the
    // clock is moved.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"App Token is invalid.",
                                                  "Initialization failed with reason: InvalidConfig. It took 0 "
                                                  "seconds."}));
    EXPECT_FALSE(sdk->StartConfig().has_value());
    Advance(3.0);
    EXPECT_TRUE(sdk->Events().empty()) << "held calls of a failed start never run";
    EXPECT_FALSE(adId->IsDone());
    EXPECT_FALSE(AdjustAnalyticsService::GetAdId()->IsDone());
}

// Keeps the held queue and the log from growing without bound once a start has failed. Calls are
// then dropped on the spot, and the warning is written for the first dropped call of each
// operation only.
TEST_P(AdjustWithoutTokenTest, AfterTheFailedStartNoCallIsHeldAndEachOperationWarnsOnce) {
    Service().SendCustom("before the start", std::nullopt);
    Service().Initialize();
    ASSERT_EQ(State(), InitializationResult::FailedToInitialize);
    // Each call has a different event name, so a warning kept once per event rather than once per
    // operation would show up here as 2000 lines.
    for (int send = 0; send < 2000; ++send) {
        Service().SendCustom("level" + std::to_string(send) + "_start", std::nullopt);
    }
    Service().SendECPMEvent("ecpm", 1.5, "USD");
    Service().SendECPMEvent("ecpm", 2.5, "USD");

    EXPECT_EQ(Service().HeldCallCount(), 0u);
    std::vector<std::string> warnings;
    for (const auto& entry : log.Entries()) {
        if (entry.tag == AdjustAnalyticsService::LoggerName && entry.type == Engine::LogType::Warning) {
            // Cuts off whatever follows the last line break with an opening bracket, so that only
            // the message is compared. Without such a tail, rfind gives npos and the whole message
            // is kept.
            warnings.push_back(entry.message.substr(0, entry.message.rfind("\n[")));
        }
    }
    // The first line comes from the call made before the start, which could still be held. The
    // 2000 later sends and the two ECPM calls add just one line per operation.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"SendCustom will be invoked after successful initialization",
                                        "SendCustom dropped, initialization failed with reason: InvalidConfig",
                                        "SendECPMEvent dropped, initialization failed with reason: InvalidConfig"}));
    Advance(1.0);
    EXPECT_TRUE(sdk->Events().empty());
}

// The first value is an object with an empty token, the second a JSON null with no keys at all;
// both must end in the same failure.
INSTANTIATE_TEST_SUITE_P(EmptyOrMissing, AdjustWithoutTokenTest,
                         ::testing::Values(nlohmann::json{{"androidAppToken", ""}}, nlohmann::json()));

TEST_F(AdjustAnalyticsServiceTest, StartsTheSdkWithTheConfigurationAndItsCallbacks) {
    // The asset is replaced before the service starts, because the start is what carries these
    // values to the SDK. The values differ from each other on purpose, so two swapped fields would
    // be noticed.
    Engine::Assets::Put("Config/AdjustAnalyticsServiceConfig", {{"androidAppToken", "testtoken123"},
                                                                {"Environment", "Sandbox"},
                                                                {"AdjustLogLevel", "Info"},
                                                                {"urlStrategy", "DataResidencyEU"},
                                                                {"secretId", 7},
                                                                {"info1", 11},
                                                                {"info2", 22},
                                                                {"info3", 33},
                                                                {"info4", 44},
                                                                {"startDelay", 1.5},
                                                                {"defaultTracker", "abc123"},
                                                                {"skAdNetworkHandling", false},
                                                                {"sendInBackground", true}});
    Platform::Facebook::FacebookSettings::SetAppId("1234567890");
    Service().Initialize();

    ASSERT_EQ(State(), InitializationResult::Initialized);
    const auto config = sdk->StartConfig();
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->appToken, "testtoken123");
    EXPECT_EQ(config->environment, Platform::Adjust::AdjustEnvironment::Sandbox);
    EXPECT_EQ(config->logLevel, Platform::Adjust::AdjustLogLevel::Info);
    // The enumerator name in the asset has become the lower-case text that the SDK takes.
    EXPECT_EQ(config->urlStrategy, "dataresidencyeu");
    // The secret id comes first and the four info numbers follow in order; swapping two of them
    // would still compile, as they are plain numbers.
    EXPECT_EQ(config->appSecret, (Platform::Adjust::AdjustAppSecret{7, 11, 22, 33, 44}));
    EXPECT_DOUBLE_EQ(config->delayStart, 1.5);
    EXPECT_EQ(config->defaultTracker, "abc123");
    EXPECT_FALSE(config->skAdNetworkHandling);
    EXPECT_TRUE(config->sendInBackground);
    // The asset above does not name this key, so the built-in default of true has to come through.
    EXPECT_TRUE(config->launchDeferredDeeplink);
    EXPECT_EQ(config->fbAppId, "1234567890");
    EXPECT_EQ(config->callbackReceiverName, "Adjust");
    // Function objects cannot be compared with one another, so the check is only whether each of
    // the seven callbacks is set.
    for (bool present :
         {static_cast<bool>(config->logDelegate), static_cast<bool>(config->eventSuccessDelegate),
          static_cast<bool>(config->eventFailureDelegate), static_cast<bool>(config->sessionSuccessDelegate),
          static_cast<bool>(config->sessionFailureDelegate), static_cast<bool>(config->deferredDeeplinkDelegate),
          static_cast<bool>(config->attributionChangedDelegate)}) {
        EXPECT_TRUE(present);
    }
    EXPECT_TRUE(Wrote("Setting Facebook App Id: 1234567890"));
    // The SDK's own line is looked for after settling, whereas the service's line above is already
    // there when Initialize returns.
    Settle();
    EXPECT_TRUE(Wrote("Adjust SDK started in the sandbox environment")) << "SDK lines reach the service's logger";
}

TEST_F(AdjustAnalyticsServiceTest, ABlankFacebookAppIdIsNotHandedOver) {
    // Three spaces rather than empty text: the id is judged by its content after trimming, so it
    // is neither handed over nor logged.
    Platform::Facebook::FacebookSettings::SetAppId("   ");
    Service().Initialize();
    EXPECT_EQ(sdk->StartConfig()->fbAppId, "");
    EXPECT_FALSE(log.ContainsPart("Setting Facebook App Id"));
}

// Calls made too early are kept with their arguments and replayed by Initialize, oldest first. No
// stepping is needed in between: the events are there as soon as it returns.
TEST_F(AdjustAnalyticsServiceTest, CallsBeforeTheStartAreHeldAndRunInOrderAfterIt) {
    Service().SendCustom("first", std::nullopt);
    Service().SendECPMEvent("second", 12.5, "USD");
    Service().UpdateConversion(3);
    EXPECT_TRUE(sdk->Events().empty());
    Service().Initialize();

    const auto events = sdk->Events();
    // Two events for three calls, since UpdateConversion sends no event; its replay can be seen
    // only in the log lines below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventToken, "first");
    EXPECT_EQ(events[1].eventToken, "second");
    EXPECT_EQ(events[1].revenue, 12.5);
    const auto lines = Lines();
    const std::vector<std::string> deferral{"SendCustom will be invoked after successful initialization",
                                            "SendECPMEvent will be invoked after successful initialization",
                                            "UpdateConversion will be invoked after successful initialization"};
    // The three notices must be the very first lines, which shows that they are written when the
    // calls are held and not during the replay.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), deferral);
    for (const char* line :
         {"SendCustom invoked after successful initialization", "SendECPMEvent invoked after successful initialization",
          "UpdateConversion invoked after successful initialization"}) {
        EXPECT_TRUE(Wrote(line)) << line;
    }
}

TEST_F(AdjustAnalyticsServiceTest, CustomEventsCarryTheirParametersAsTexts) {
    Service().Initialize();
    // Drops the lines of the start, so the error list at the end holds only what the two sends
    // produce.
    log.Clear();
    // Three kinds of value are turned into text: the whole number 3 becomes "3", 12.5 keeps its
    // fraction, and a null becomes empty text instead of being left out. The order of the
    // parameters is kept.
    Service().SendCustom("level3_complete", EventParameters{{"level_index", 3}, {"time", 12.5}, {"empty", nullptr}});
    // A call without a name is refused with an error and sends nothing, which is why a single
    // event is expected.
    Service().SendCustom("", std::nullopt);

    const auto events = sdk->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventToken, "level3_complete");
    EXPECT_EQ(events[0].callbackParameters, (std::vector<std::pair<std::string, std::string>>{
                                                {"level_index", "3"}, {"time", "12.5"}, {"empty", ""}}));
    EXPECT_TRUE(Wrote("Send custom event: level3_complete (level3_complete)\nParameters:\nlevel_index: 3\ntime: "
                      "12.5\nempty: "));
    EXPECT_EQ(Errors(), std::vector<std::string>{"eventName is invalid!"});
}

TEST_F(AdjustAnalyticsServiceTest, AdRevenueSourcesFollowTheTableInOrder) {
    Service().Initialize();
    struct Case {
        std::string sdkSource;
        std::string source;
    };
    // The source is found by searching for a known name inside the text, without regard to case.
    // When two names occur, the order of the table decides and not their position: applovin-admob
    // and admob+applovin both give applovin_max_sdk.
    const std::vector<Case> cases{
        {"AppLovin", "applovin_max_sdk"},
        {"APPLOVIN MAX", "applovin_max_sdk"},
        {"AdMob", "admob_sdk"},
        {"applovin-admob", "applovin_max_sdk"},
        {"admob+applovin", "applovin_max_sdk"},
        {"Admost", "admost_sdk"},
        {"MoPub", "mopub"},
        {"IronSource", "ironsource_sdk"},
    };
    for (const auto& c : cases) {
        Service().SendAdRevenue(0.0125, "network", "unit-1", "home", c.sdkSource, "USD");
    }
    const auto records = sdk->AdRevenues();
    ASSERT_EQ(records.size(), cases.size());
    // Records arrive in the order of the calls, so the index links each one to its case; the size
    // check above keeps the index in range.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(records[i].source, cases[i].source) << cases[i].sdkSource;
    }
    EXPECT_EQ(records[0],
              (Platform::Adjust::AdjustAdRevenue{"applovin_max_sdk", 0.0125, "USD", "network", "unit-1", "home"}));
    EXPECT_TRUE(Wrote("Send ad revenue event: applovin_max_sdk (network): 0.0125 USD; unit-1; home"));

    log.Clear();
    // No table entry occurs in this text, so the call is refused: the number of records stays as
    // it was and one error is logged.
    Service().SendAdRevenue(0.5, "network", "unit-1", "home", "unity", "USD");
    EXPECT_EQ(sdk->AdRevenues().size(), cases.size());
    EXPECT_EQ(Errors(), std::vector<std::string>{"source is invalid!"});
}

TEST_F(AdjustAnalyticsServiceTest, TheRevenueIsCheckedBeforeTheSource) {
    Service().Initialize();
    // The source is unknown as well, so a single error about the revenue proves that the revenue
    // is checked first and ends the call. NaN needs care in the code behind this: every ordered
    // comparison with it is false, so a test for "at most zero" alone would let it through.
    for (double revenue : {0.0, -1.0, std::nan("")}) {
        log.Clear();
        Service().SendAdRevenue(revenue, "network", "unit", "home", "unknown-network", "USD");
        EXPECT_EQ(Errors(), std::vector<std::string>{"Revenue value is invalid."}) << revenue;
    }
    EXPECT_TRUE(sdk->AdRevenues().empty());
}

TEST_F(AdjustAnalyticsServiceTest, PayloadAdRevenueNeedsASourceAndAPayload) {
    Service().Initialize();
    // Each of the first two calls lacks one argument and is refused with an error naming that one.
    // The third goes through, with its payload text handed to the SDK unchanged.
    Service().SendAdRevenue("", "{}");
    Service().SendAdRevenue("admost_sdk", "");
    Service().SendAdRevenue("admost_sdk", R"({"revenue":0.01})");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"source is invalid!", "payload is invalid!"}));
    EXPECT_EQ(sdk->PayloadAdRevenues(),
              (std::vector<std::pair<std::string, std::string>>{{"admost_sdk", R"({"revenue":0.01})"}}));
    EXPECT_TRUE(Wrote("Send ad revenue event: admost_sdk (admost_sdk)"));
}

// The factor is a float, and its rounding error becomes part of the amount sent. Changing the
// field to double would alter every reported revenue slightly, and the exact comparison here would
// catch it.
TEST_F(AdjustAnalyticsServiceTest, PurchaseRevenueIsThePriceTimesTheSinglePrecisionFactor) {
    Service().Initialize();
    Service().SendInAppPurchaseRevenueEvent("iap_noads", 10.0, "EUR");
    Service().SendInAppPurchaseRevenueEvent("iap_noads", "GPA.1234", 10.0, "EUR");
    Service().SendInAppPurchaseRevenueEvent("", 10.0, "EUR");

    const auto events = sdk->Events();
    ASSERT_EQ(events.size(), 2u);
    ASSERT_TRUE(events[0].revenue.has_value());
    // The float nearest to 0.85 is about 0.8500000238, so ten times that gives 8.500000238418579
    // and not 8.5.
    EXPECT_EQ(*events[0].revenue, 10.0 * static_cast<double>(0.85f));
    EXPECT_EQ(QuillmereGames::Utilities::DoubleText(*events[0].revenue), "8.500000238418579");
    EXPECT_EQ(events[0].currency, "EUR");
    // The overload without a transaction leaves the id unset rather than sending empty text; the
    // second event carries the id it was given.
    EXPECT_FALSE(events[0].transactionId.has_value());
    EXPECT_EQ(events[1].transactionId, std::optional<std::string>("GPA.1234"));
    EXPECT_TRUE(Wrote("Send IAP Revenue event: iap_noads (iap_noads)"));
    EXPECT_TRUE(Wrote("Send IAP Revenue event with transaction: iap_noads - GPA.1234 (iap_noads)"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"eventName is invalid!"});
}

TEST_F(AdjustAnalyticsServiceTest, EventsAreSentUnderTheirAdjustTokens) {
    // The event's general token and its Adjust token differ here, so it is clear which of the two
    // is sent. Custom and ECPM events both look it up by event name, and the log line shows the
    // name with the token in brackets.
    Engine::Assets::Put("Config/PellworthConfig",
                        {{"events", {{"level1_start", {{"token", "level1_start"}, {"_adjustToken", "q7w3er"}}}}}});
    Service().Initialize();
    Service().SendCustom("level1_start", std::nullopt);
    Service().SendECPMEvent("level1_start", 3.0, "USD");
    ASSERT_EQ(sdk->Events().size(), 2u);
    EXPECT_EQ(sdk->Events()[0].eventToken, "q7w3er");
    EXPECT_TRUE(Wrote("Send ECPM event: level1_start (q7w3er)"));
}

// The id is found by polling, so it becomes known at the first poll after the SDK has it, up to
// one interval late. Both bounds matter: finishing too early would mean that a value was made up,
// finishing too late that the polling had slowed down.
TEST_F(AdjustAnalyticsServiceTest, TheDeviceIdIsKnownAboutASecondAfterTheSdkHasIt) {
    sdk->ScriptSession(SessionAnswer::Success("adid-0001").After(2.3));
    Service().Initialize();
    auto adId = AdjustAnalyticsService::GetAdId();
    const double start = Engine::Time::RealtimeSinceStartup();
    double doneAt = -1.0;
    // A negative doneAt means not finished yet, and the loop ends on the first frame that sees the
    // result. 200 frames of 0.05 seconds give a limit of ten seconds, so a request that never
    // finishes fails the test instead of hanging it.
    for (int frame = 0; frame < 200 && doneAt < 0.0; ++frame) {
        // Background work is allowed to finish before the clock moves on, so the measured time
        // depends on the stepped clock and not on the speed of the machine.
        Engine::Tasks::WaitIdle(std::chrono::seconds(5));
        Step(0.05);
        if (adId->IsDone()) {
            doneAt = Engine::Time::RealtimeSinceStartup() - start;
        }
    }
    ASSERT_TRUE(adId->Succeeded());
    EXPECT_EQ(adId->Result(), "adid-0001");
    EXPECT_GE(doneAt, 2.3);
    // The extra 0.1 seconds are two frames of slack for results that are noticed only at a frame
    // boundary.
    EXPECT_LE(doneAt, 2.3 + AdjustAnalyticsService::AdIdPollSeconds + 0.1);
    EXPECT_EQ(Service().AdjustID(), "adid-0001");
    EXPECT_TRUE(Wrote("Adjust ID stored: adid-0001"));
}

TEST_F(AdjustAnalyticsServiceTest, TheStoredIdOutlivesARestartAndWinsOverTheSdk) {
    EXPECT_EQ(Service().AdjustID(), "") << "nothing stored and the SDK has had no session";
    sdk->ScriptSession(SessionAnswer::Success("adid-first").After(0.1));
    Service().Initialize();
    // Covers the scripted answer after 0.1 seconds and the poll that then picks it up and stores
    // it.
    Advance(1.5);
    ASSERT_EQ(Service().AdjustID(), "adid-first");

    Restart();
    // Shows that the SDK has no id after the restart, so the value on the next line can only come
    // from the store.
    EXPECT_EQ(sdk->GetAdid(), "");
    EXPECT_EQ(Service().AdjustID(), "adid-first");
    // Writing through the setter replaces the stored id, and the second restart proves that it was
    // saved and not just kept in the running service.
    Service().AdjustID("adid-written");
    Restart();
    EXPECT_EQ(Service().AdjustID(), "adid-written");
}

TEST_F(AdjustAnalyticsServiceTest, GetAttributionBeforeTheSdkHasARecordIsTheEmptyRecord) {
    Service().Initialize();
    const std::shared_ptr<const IAttributionInfo> empty = Service().GetAttribution();
    ASSERT_NE(empty, nullptr);
    // Compares the address, not the content: before a session the shared empty record is returned,
    // so callers never have to test for null.
    EXPECT_EQ(empty.get(), NullAttribution::Instance().get());
    EXPECT_EQ(empty->adid(), "");
    // The empty record reports a cost of 0.0, whereas the real record below has no cost at all. A
    // caller cannot tell the two apart by treating an absent value as zero.
    EXPECT_EQ(empty->costAmount(), std::optional<double>(0.0));

    Advance(1.5);
    const auto attribution = Service().GetAttribution();
    EXPECT_EQ(attribution->adid(), "5f2c0d1e9a8b7c6d5e4f3a2b1c0d9e8f");
    EXPECT_EQ(attribution->network(), "Organic");
    EXPECT_EQ(attribution->trackerName(), "Organic");
    EXPECT_FALSE(attribution->costAmount().has_value());
    // The record that was fetched has also become the current one: both calls give the same
    // object, not two equal copies.
    EXPECT_EQ(Service().CurrentAttribution(), attribution);
}

TEST_F(AdjustAnalyticsServiceTest, AttributionChangesReachTheCallbackOnTheMainThread) {
    std::vector<std::string> seen;
    // The callback holds a reference to a local vector, so it must be cleared or the service gone
    // before the vector is. Checking the thread inside the callback is what shows that the change
    // was moved to the main thread before delivery.
    Service().SetAttributionChangeCallback([&seen](std::shared_ptr<const IAttributionInfo> attribution) {
        EXPECT_TRUE(Engine::MainThreadDispatcher::IsMainThread());
        seen.push_back(attribution->campaign());
    });
    Service().Initialize();
    AdjustAttribution changed;
    changed.adid = "adid-9";
    changed.campaign = "spring";
    changed.costAmount = 0.25;
    sdk->ChangeAttribution(changed);
    // Delivery takes a hop to the main thread, so nothing can be expected before the pending work
    // has run.
    Settle();
    EXPECT_EQ(seen, std::vector<std::string>{"spring"});
    EXPECT_EQ(Service().CurrentAttribution()->campaign(), "spring");
    EXPECT_EQ(Service().CurrentAttribution()->costAmount(), std::optional<double>(0.25));

    // An empty function removes the callback; a second change must then leave the list at one
    // entry and not fail on an empty call.
    Service().SetAttributionChangeCallback({});
    sdk->ChangeAttribution(changed);
    Settle();
    EXPECT_EQ(seen.size(), 1u) << "a cleared callback is not called";
}

TEST_F(AdjustAnalyticsServiceTest, SdkResultsAreLoggedLineByLine) {
    // The failure carries no device id, which makes it possible to see that an absent field
    // produces no line at all.
    sdk->ScriptSession(SessionAnswer::Failure("no network", true).After(0.1));
    Service().Initialize();
    Advance(0.5);
    const auto lines = Lines();
    const auto first = std::find(lines.begin(), lines.end(), "Session tracking failed!");
    ASSERT_NE(first, lines.end());
    // The lines after the header are read through iterators below, so there must be at least four
    // from the header on; otherwise the reads would run past the end.
    ASSERT_GE(std::distance(first, lines.end()), 4);
    EXPECT_EQ(*(first + 1), "Message: no network");
    // Only the label is compared, because the time itself changes from run to run.
    EXPECT_EQ((first + 2)->rfind("Timestamp: ", 0), 0u);
    EXPECT_EQ(*(first + 3), "WillRetry: True") << "the absent adid is skipped, WillRetry always written";

    sdk->ScriptEvent(EventAnswer::Failure("bad token", false));
    Service().SendCustom("level1_fail", std::nullopt);
    Settle();
    const auto after = Lines();
    const auto failed = std::find(after.begin(), after.end(), "Event tracking failed!");
    ASSERT_NE(failed, after.end());
    EXPECT_EQ(*(failed + 1), "Message: bad token");
    // A false WillRetry is still written and closes the block, so a reader of the log can tell
    // "will not retry" from a field left out.
    EXPECT_EQ(after.back(), "WillRetry: False");
    EXPECT_TRUE(Wrote("EventToken: level1_fail"));
}

// The SDK receives each address in full, while the log shows only the start of the query, since a
// query may carry personal or campaign data.
TEST_F(AdjustAnalyticsServiceTest, TheLaunchUrlAndLaterLinksAreOpenedAsDeepLinksWithTheQueryMasked) {
    // Set before the start, because the launch address is read during it; the second link arrives
    // through the running subscription instead.
    Engine::DeepLinks::SetAbsoluteURL("longshot://hunt?campaign=spring");
    Service().Initialize();
    Engine::DeepLinks::Open("longshot://armory");
    EXPECT_EQ(sdk->OpenedUrls(), (std::vector<std::string>{"longshot://hunt?campaign=spring", "longshot://armory"}));
    // The query campaign=spring has 15 characters; its first four are shown and the rest is
    // replaced by the count. Scheme and host stay readable.
    EXPECT_TRUE(Wrote("Cold start launch URL is processed as a deep link: longshot://hunt?camp... (15 characters)"));
    EXPECT_FALSE(log.ContainsPart("campaign=spring"));
}

// Switches on the report of deferred deep links, which the tests of the main fixture run without.
class AdjustDeeplinkReportTest : public AdjustFixture {
protected:
    nlohmann::json Config() const override { return {{"androidAppToken", "testtoken123"}, {"deeplink", true}}; }
};

TEST_F(AdjustDeeplinkReportTest, DeferredDeepLinksAreReportedAndLoggedMasked) {
    sdk->SetDeferredDeeplink("longshot://offer?code=SPRING2026");
    sdk->ScriptSession(SessionAnswer::Success("adid-1").After(0.1));
    Service().Initialize();
    Advance(0.5);
    const auto events = sdk->Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventToken, "onDeeplink");
    // The event that reports the link carries it unmasked, since the receiver needs the whole
    // address; masking applies to the log alone.
    EXPECT_EQ(events[0].callbackParameters,
              (std::vector<std::pair<std::string, std::string>>{{"deeplink", "longshot://offer?code=SPRING2026"}}));
    EXPECT_TRUE(Wrote("Deeplink URL: longshot://offer?code... (15 characters)"));
    EXPECT_FALSE(log.ContainsPart("SPRING2026"));
    // Reporting the link does not replace launching it: the default for deferred links lets the
    // SDK open the same address as well.
    EXPECT_EQ(sdk->LaunchedDeferredDeeplinks(), std::vector<std::string>{"longshot://offer?code=SPRING2026"});
}

// The counterpart with reporting left off: the same answer from the SDK writes the log line but
// sends no event. This address has no query, so nothing in it is masked.
TEST_F(AdjustAnalyticsServiceTest, DeferredDeepLinksAreOnlyLoggedWhenNotReported) {
    sdk->SetDeferredDeeplink("longshot://offer");
    sdk->ScriptSession(SessionAnswer::Success("adid-1").After(0.1));
    Service().Initialize();
    Advance(0.5);
    EXPECT_TRUE(sdk->Events().empty());
    EXPECT_TRUE(Wrote("Deeplink URL: longshot://offer"));
}

TEST_F(AdjustAnalyticsServiceTest, ThePushTokenGoesToTheSdkOnceNotificationsStartAndIsLoggedMasked) {
    std::function<void()> notificationsStarted;
    // The source has two parts: one takes the function to call once notifications have started,
    // the other yields the token. Keeping that function in a local lets the test choose the
    // moment, and so observe the time before it.
    AdjustAnalyticsService::SetPushTokenSource(
        {[&notificationsStarted](std::function<void()> initialized) { notificationsStarted = std::move(initialized); },
         [] { return std::string("fcm-token-0123456789"); }});
    Service().Initialize();
    EXPECT_FALSE(sdk->DeviceToken().has_value()) << "nothing before the notification module has started";
    // Calling an empty function object would throw, so the test stops here if the service never
    // registered itself.
    ASSERT_TRUE(notificationsStarted);
    notificationsStarted();
    Settle();
    EXPECT_EQ(sdk->DeviceToken(), std::optional<std::string>("fcm-token-0123456789"));
    // Of the 20 characters only the first four are logged, together with the length, which is
    // enough to recognise a token without revealing it.
    EXPECT_TRUE(Wrote("SendTokenForUninstallTrack: fcm-... (20 characters)"));
    EXPECT_FALSE(log.ContainsPart("0123456789"));
}

TEST_F(AdjustAnalyticsServiceTest, AnEmptyPushTokenIsNotHandedOver) {
    AdjustAnalyticsService::SetPushTokenSource(
        {[](std::function<void()> initialized) { initialized(); }, [] { return std::string(); }});
    Service().Initialize();
    Settle();
    EXPECT_FALSE(sdk->DeviceToken().has_value());
    EXPECT_FALSE(log.ContainsPart("SendTokenForUninstallTrack"));
}

TEST_F(AdjustAnalyticsServiceTest, OfflineModeFollowsReachability) {
    Service().Initialize();
    EXPECT_FALSE(sdk->OfflineMode());
    auto& changed = QuillmereGames::InternetConnectionManager::NetworkReachabilityChanged();
    // Raises the change directly, so the test covers the subscription and not the detection of the
    // network.
    changed.Raise(Engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(sdk->OfflineMode());
    changed.Raise(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(sdk->OfflineMode());
    const auto calls = sdk->Calls();
    // Exactly one call in each direction: a start with a network makes no call of its own, and any
    // kind of connection, mobile data included, ends offline mode.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetOfflineMode(true)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "SetOfflineMode(false)"), 1);
}

TEST_F(AdjustAnalyticsServiceTest, AStartWithoutNetworkSwitchesOfflineModeOnAndHoldsTheSession) {
    // Set before the start, since no change event will follow: the service has to read the present
    // state itself, or the SDK would go on as if it were online.
    Engine::Device::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    sdk->ScriptSession(SessionAnswer::Success("adid-offline").After(0.1));
    Service().Initialize();
    EXPECT_TRUE(sdk->OfflineMode());
    // Far longer than the scripted 0.1 seconds, so the empty id below is due to offline mode and
    // not to an answer still on its way.
    Advance(2.0);
    EXPECT_EQ(sdk->GetAdid(), "") << "the SDK sends nothing while offline";
    QuillmereGames::InternetConnectionManager::NetworkReachabilityChanged().Raise(
        Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Once the network is back the held session is answered, and the following poll stores its id
    // without another start.
    Advance(1.5);
    EXPECT_EQ(Service().AdjustID(), "adid-offline");
}

TEST_F(AdjustAnalyticsServiceTest, PauseAndResumeReachTheSdkButNotTheSubscriptionCall) {
    auto& paused = QuillmereGames::PauseStateManager::Paused();
    // Already paused when the service subscribes. If the subscription passed on the current state,
    // the SDK would see a pause that did not happen while it was running.
    paused.Value(true);
    Service().Initialize();
    EXPECT_FALSE(sdk->Paused()) << "the state at subscription time is not sent";
    // Two real changes follow, a resume and then a pause, and just these two must reach the SDK,
    // in this order.
    paused.Value(false);
    paused.Value(true);
    const auto calls = sdk->Calls();
    std::vector<std::string> pauseCalls;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(pauseCalls),
                 [](const std::string& call) { return call == "OnPause" || call == "OnResume"; });
    EXPECT_EQ(pauseCalls, (std::vector<std::string>{"OnResume", "OnPause"}));
    EXPECT_TRUE(sdk->Paused());
}

TEST_F(AdjustAnalyticsServiceTest, InjectRegistersTheConfigurationTheServiceAndItsIdentity) {
    std::vector<std::shared_ptr<QuillmereGames::ModuleConfig>> registered;
    std::vector<std::string> sensitiveKeys;
    // Stands in for the receiver of configurations and notes what it is given. It refers to locals
    // of this test, so it is removed again right after Inject, before a later registration could
    // write to vectors that are gone.
    QuillmereGames::ModuleLaunch::SetRemoteConfigRegistration(
        [&registered, &sensitiveKeys](const std::shared_ptr<QuillmereGames::ModuleConfig>& config,
                                      const QuillmereGames::RemoteConfigBinding& binding) {
            registered.push_back(config);
            for (const auto& field : binding.Fields()) {
                if (field.marker.Sensitive) {
                    sensitiveKeys.push_back(field.marker.Name);
                }
            }
        });
    AdjustAnalyticsService::Inject();
    QuillmereGames::ModuleLaunch::SetRemoteConfigRegistration({});

    ASSERT_EQ(registered.size(), 1u);
    // Remote configuration receives the table with the token and the secret marked as secrets.
    EXPECT_EQ(sensitiveKeys, (std::vector<std::string>{"adjustAndroidToken", "adjustIosToken", "adjustSecretId",
                                                       "adjustInfo1", "adjustInfo2", "adjustInfo3", "adjustInfo4"}));
    // Both sides are brought to the base type so that the pointers can be compared: the registered
    // object must be the very one the service reads, or remote values would be written into a
    // copy.
    EXPECT_EQ(registered[0],
              std::static_pointer_cast<QuillmereGames::ModuleConfig>(AdjustAnalyticsService::ServiceConfig()));
    EXPECT_EQ(Pellworth::Service<IAdjustAnalyticsService>(), &Service());
    const auto identity = QuillmereGames::AdjustIdentities::Current();
    ASSERT_NE(identity, nullptr);
    sdk->ScriptSession(SessionAnswer::Success("adid-identity").After(0.1));
    std::string reported;
    // Both callbacks are handed over before the start and wait for different moments: the second
    // fires while Initialize runs, the first only once the id has been polled. That is why the
    // flag is checked before the clock moves and the id after it.
    identity->GetAdId([&reported](const std::string& id) { reported = id; });
    bool initialized = false;
    identity->WhenInitialized([&initialized] { initialized = true; });
    Service().Initialize();
    EXPECT_TRUE(initialized);
    Advance(1.5);
    EXPECT_EQ(reported, "adid-identity");
    EXPECT_EQ(identity->AdjustID(), "adid-identity");
}

} // namespace
} // namespace AdjustTesting
