#include "Analytics/Services/Firebase/FirebaseAnalyticsService.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Analytics/Consent/ConsentTestSupport.h"
#include "Analytics/Consent/DataUsageConsentManager.h"
#include "Analytics/Pellworth.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Device/DeviceLog.h"
#include "Foundation/Bridges/BridgeTestSupport.h"
#include "Foundation/Bridges/QZFirebaseBridge.h"
#include "Foundation/Logging/LogManager.h"
#include "Foundation/Logging/LogTestSupport.h"
#include "Foundation/Runtime/TimeoutManager.h"
#include "Platform/Firebase/SimulatedFirebase.h"
#include "Platform/Firebase/SimulatedFirebaseAnalytics.h"

namespace QuillmereGames::PellworthModule::Services::Firebase {
namespace {

using LongshotTests::Line;
using Platform::Firebase::ConsentStatus;
using Platform::Firebase::ConsentType;
using Platform::Firebase::LoggedEvent;
using Platform::Firebase::Parameter;
using Result = InitializationResult;

class FirebaseAnalyticsServiceTest : public LongshotTests::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        log = std::make_unique<Engine::LogCapture>();
        analytics = std::make_shared<Platform::Firebase::SimulatedFirebaseAnalytics>();
        Platform::Firebase::FirebaseAnalytics::Set(analytics);
        sdk = std::make_shared<Platform::Firebase::SimulatedFirebase>();
        Platform::Firebase::FirebaseSdk::Set(sdk);
    }
    void TearDown() override {
        log.reset();
        BridgeFixture::TearDown();
    }

    static FirebaseAnalyticsService& Service() { return FirebaseAnalyticsService::Instance(); }

    /// Starts the Firebase bridge and lets the SDK's answer arrive.
    void StartBridge() {
        QZFirebaseBridge::Instance().Initialize();
        Settle();
    }
    /// The bridge up, then the service.
    void StartService() {
        StartBridge();
        ASSERT_TRUE(QZFirebaseBridge::Instance().Ready());
        Service().Initialize();
    }

    bool Logged(const std::string& message) const { return log->Contains(Line(message)); }

    std::unique_ptr<Engine::LogCapture> log;
    std::shared_ptr<Platform::Firebase::SimulatedFirebaseAnalytics> analytics;
    std::shared_ptr<Platform::Firebase::SimulatedFirebase> sdk;
};

TEST_F(FirebaseAnalyticsServiceTest, ExtraValuesAreConvertedByTheirExactType) {
    EventParameters extra{
        {"int", std::int32_t{7}},
        {"long", std::int64_t{-5}},
        {"float", 1.5f},
        {"double", 2.25},
        {"text", "txt"},
        {"uint", std::uint32_t{2147483648u}},
        {"ulong", std::uint64_t{9223372036854775808ull}},
        {"bool", true},
        {"enum", EnumerationValue{"Colour", "Red", 0}},
        {"short", std::int16_t{3}},
        {"none", nullptr},
    };
    Service().SendCustom("shot", extra);

    const auto events = analytics->Events();
    ASSERT_EQ(events.size(), 1u);
    const std::vector<Parameter> expected{
        {"int", std::int64_t{7}},
        {"long", std::int64_t{-5}},
        {"float", 1.5},
        {"double", 2.25},
        {"text", "txt"},
        {"uint", std::int64_t{-2147483648LL}},
        {"ulong", std::numeric_limits<std::int64_t>::min()},
    };
    EXPECT_EQ(events[0], (LoggedEvent{"shot", expected}));
    EXPECT_TRUE(Logged("Parameter uint is uint. Casted to int"));
    EXPECT_TRUE(Logged("Parameter ulong is ulong. Casted to long"));
    for (const char* dropped : {"bool", "enum", "short", "none"}) {
        EXPECT_TRUE(Logged(std::string("Parameter ") + dropped +
                           " isn't int, float, long, double or string. Thus it won't be sent"))
            << dropped;
    }
}

TEST_F(FirebaseAnalyticsServiceTest, FixedParametersComeFirstAndDuplicatesAreKept) {
    Service().SendLevelEnd("level3", true, EventParameters{{"level_name", "other"}, {"attempts", 2}});
    Service().SendLevelEnd("level4", false, std::nullopt);
    Service().SendLevelEnd("level5", true, std::nullopt);

    const auto events = analytics->EventsNamed("level_end");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(
        events[0].parameters,
        (std::vector<Parameter>{
            {"level_name", "level3"}, {"success", "True"}, {"level_name", "other"}, {"attempts", std::int64_t{2}}}));
    EXPECT_EQ(events[1].parameters, (std::vector<Parameter>{{"level_name", "level4"}, {"success", "False"}}));
    EXPECT_EQ(events[2].parameters, (std::vector<Parameter>{{"level_name", "level5"}, {"success", "True"}}));
}

TEST_F(FirebaseAnalyticsServiceTest, EveryPredefinedEventWithItsFixedParameters) {
    auto& service = Service();
    service.SendAdImpression(0.25, "AdMob", "unit-1", "BANNER", "applovin", "USD", std::nullopt);
    service.SendCustomInAppPurchase("iap_noads", "com.fernhollow.longshot.noads", "EUR", 4.5f, std::nullopt);
    service.SendEarnVirtualCurrency("coin", std::int64_t{40}, std::nullopt);
    service.SendEarnVirtualCurrency("coin", 2.5, std::nullopt);
    service.SendLevelStart("level9", std::nullopt);
    service.SendLevelUp(std::int64_t{10}, std::nullopt);
    service.SendLevelUp(std::int64_t{11}, "hunter", std::nullopt);
    service.SendScreenView("Armory", "ArmoryScreen", std::nullopt);
    service.SendSpendVirtualCurrency("coin", "rifle", std::int64_t{300}, std::nullopt);
    service.SendSpendVirtualCurrency("coin", "hat", 1.5, std::nullopt);

    const std::vector<LoggedEvent> expected{
        {"ad_impression", std::vector<Parameter>{{"ad_platform", "applovin"},
                                                 {"ad_source", "AdMob"},
                                                 {"ad_unit_name", "unit-1"},
                                                 {"ad_format", "BANNER"},
                                                 {"value", 0.25},
                                                 {"currency", "USD"}}},
        {"iap_noads",
         std::vector<Parameter>{{"item_id", "com.fernhollow.longshot.noads"}, {"currency", "EUR"}, {"price", 4.5}}},
        {"earn_virtual_currency",
         std::vector<Parameter>{{"virtual_currency_name", "coin"}, {"value", std::int64_t{40}}}},
        {"earn_virtual_currency", std::vector<Parameter>{{"virtual_currency_name", "coin"}, {"value", 2.5}}},
        {"level_start", std::vector<Parameter>{{"level_name", "level9"}}},
        {"level_up", std::vector<Parameter>{{"level", std::int64_t{10}}}},
        {"level_up", std::vector<Parameter>{{"level", std::int64_t{11}}, {"character", "hunter"}}},
        {"screen_view", std::vector<Parameter>{{"screen_name", "ArmoryScreen"}, {"screen_class", "Armory"}}},
        {"spend_virtual_currency", std::vector<Parameter>{{"item_name", "rifle"},
                                                          {"virtual_currency_name", "coin"},
                                                          {"value", std::int64_t{300}}}},
        {"spend_virtual_currency",
         std::vector<Parameter>{{"item_name", "hat"}, {"virtual_currency_name", "coin"}, {"value", 1.5}}},
    };
    EXPECT_EQ(analytics->Events(), expected);
}

TEST_F(FirebaseAnalyticsServiceTest, TheDebugLineListsFixedAndExtraParameters) {
    Engine::Assets::Put("Config/LoggerConfig", nlohmann::json{{"Loggers", {{"Pellworth-Firebase", "Debug"}}}});
    Logging::LogManager::GlobalLevel(Logging::LogLevel::Debug);
    Service().SendLevelEnd("level3", true, EventParameters{{"attempts", 2}, {"flag", false}});
    Service().SendCustom("shot", EventParameters{{"organ", "heart"}});
    Service().SendTutorialBegin(std::nullopt);

    EXPECT_TRUE(Logged("SendLevelEnd (level_end\nParameters:\nlevel_name: level3\nsuccess: True\n[attempts, 2]\n)"));
    EXPECT_TRUE(Logged("SendCustom (shot\nParameters:\n[organ, heart]\n)"));
    EXPECT_TRUE(Logged("SendTutorialBegin (tutorial_begin)"));
}

TEST_F(FirebaseAnalyticsServiceTest, NoListIsABareEventAndAnEmptyListIsAnEmptyList) {
    struct Case {
        const char* eventName;
        void (FirebaseAnalyticsService::*send)(const OptionalEventParameters&);
    };
    for (const Case& c : {Case{"app_open", &FirebaseAnalyticsService::SendAppOpen},
                          Case{"tutorial_begin", &FirebaseAnalyticsService::SendTutorialBegin},
                          Case{"tutorial_complete", &FirebaseAnalyticsService::SendTutorialEnd}}) {
        SCOPED_TRACE(c.eventName);
        (Service().*c.send)(std::nullopt);
        (Service().*c.send)(EventParameters{});
        const auto events = analytics->EventsNamed(c.eventName);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_FALSE(events[0].parameters.has_value());
        ASSERT_TRUE(events[1].parameters.has_value());
        EXPECT_TRUE(events[1].parameters->empty());
    }
}

TEST_F(FirebaseAnalyticsServiceTest, InvalidEventNamesAreRefusedAndNeverHeld) {
    Service().SendCustom("", EventParameters{{"a", 1}});
    Service().SendCustomInAppPurchase("", "product", "USD", 1.0f, std::nullopt);
    Service().SendCustom("not_in_table", std::nullopt);
    StartService();

    EXPECT_TRUE(Logged("EventName is invalid: Empty"));
    EXPECT_TRUE(Logged("eventName is invalid!"));
    EXPECT_EQ(analytics->Events(), (std::vector<LoggedEvent>{{"not_in_table", std::vector<Parameter>{}}}))
        << "a name missing from the events table is sent as it is";
    EXPECT_FALSE(log->ContainsPart("will be invoked after successful initialization"));
}

TEST_F(FirebaseAnalyticsServiceTest, ASendThatThrowsIsHeldUntilTheServiceIsInitialized) {
    analytics->FailNext("LogEvent", "analytics not set up");
    Service().SendLevelStart("level1", std::nullopt);

    EXPECT_TRUE(log->ContainsPart("SendLevelStartInternal produced an exception, sending WhenInitialized"));
    EXPECT_TRUE(Logged("SendLevelStart will be invoked after successful initialization"));
    EXPECT_TRUE(analytics->Events().empty());

    StartService();
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
    EXPECT_EQ(analytics->EventsNamed("level_start").size(), 1u);
    EXPECT_TRUE(Logged("SendLevelStart invoked after successful initialization"));
}

TEST_F(FirebaseAnalyticsServiceTest, AnErrorOnTheRetryIsWrittenAndNeverReachesTheCaller) {
    StartService();
    analytics->FailNext("LogEvent", "still failing", 2);
    EXPECT_NO_THROW(Service().SendCustom("shot", std::nullopt));

    EXPECT_TRUE(log->ContainsPart("SendCustom (shot) produced an exception, sending WhenInitialized"));
    EXPECT_TRUE(log->ContainsPart("SendCustom failed again after initialization"));
    EXPECT_TRUE(analytics->Events().empty());
    Service().SendCustom("shot", std::nullopt);
    EXPECT_EQ(analytics->Events().size(), 1u) << "the SDK works again";
}

class FirebaseConsentTest : public FirebaseAnalyticsServiceTest {
protected:
    void SetUp() override {
        FirebaseAnalyticsServiceTest::SetUp();
        // A consent service that has not started answers Unknown to every question.
        consent.ready = false;
        DataUsageConsentModule::DataUsageConsentManager::RegisterService(&consent);
    }

    ConsentTesting::FakeConsentService consent;
};

TEST_F(FirebaseConsentTest, UnknownConsentTurnsCollectionOffAndDeniesEveryTypeUntilAnUpdateSaysYes) {
    StartService();
    ASSERT_EQ(Service().State().Value(), Result::Initialized);
    EXPECT_EQ(analytics->CollectionEnabled(), std::optional<bool>(false));
    const std::map<ConsentType, ConsentStatus> denied{{ConsentType::AnalyticsStorage, ConsentStatus::Denied},
                                                      {ConsentType::AdStorage, ConsentStatus::Denied},
                                                      {ConsentType::AdUserData, ConsentStatus::Denied},
                                                      {ConsentType::AdPersonalization, ConsentStatus::Denied}};
    EXPECT_EQ(analytics->Consent(), denied);

    // The consent service is up and the player's location asks for no consent: every answer is Yes.
    consent.ready = true;
    consent.consentRequired = false;
    DataUsageConsentModule::DataUsageConsentManager::ConsentUpdated().Raise();
    EXPECT_EQ(analytics->CollectionEnabled(), std::optional<bool>(true));
    for (const auto& [type, status] : analytics->Consent()) {
        EXPECT_EQ(status, ConsentStatus::Granted) << Platform::Firebase::ConsentTypeName(type);
    }
}

TEST_F(FirebaseConsentTest, AnErrorWhileReapplyingConsentIsWrittenAndTheServiceStaysUp) {
    StartService();
    analytics->FailNext("SetConsent", "consent API gone");
    EXPECT_NO_THROW(DataUsageConsentModule::DataUsageConsentManager::ConsentUpdated().Raise());
    EXPECT_TRUE(log->ContainsPart("Error occurred while applying consent to firebase"));
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
}

TEST_F(FirebaseAnalyticsServiceTest, AdjustsDeviceIdBecomesTheUserIdOnceAdjustHasOne) {
    auto adjust = std::make_shared<LongshotTests::FakeAdjust>();
    AdjustIdentities::Set(adjust);
    StartService();
    EXPECT_TRUE(adjust->adIdWaiters.empty()) << "the id is asked for once Adjust has an outcome";

    adjust->Report(false);
    ASSERT_FALSE(adjust->adIdWaiters.empty());
    EXPECT_FALSE(analytics->UserId());
    adjust->YieldAdId("adjust-device-42");
    EXPECT_EQ(analytics->UserId(), std::optional<std::string>("adjust-device-42"));
}

TEST_F(FirebaseAnalyticsServiceTest, TheUserIdWaitsForTheAdjustServiceToLand) {
    StartService();
    auto adjust = std::make_shared<LongshotTests::FakeAdjust>();
    adjust->Report(true);
    AdjustIdentities::Set(adjust);
    adjust->YieldAdId("late-id");
    EXPECT_EQ(analytics->UserId(), std::optional<std::string>("late-id"));
}

TEST_F(FirebaseAnalyticsServiceTest, AnExpiredTimeoutContextFailsAtOnceAndTheBridgeStillInitializesLater) {
    TimeoutManager::Instance()->CreateContext(std::string(TimeoutManager::InitializationContext), 0.0f);
    Step();
    ASSERT_TRUE(TimeoutManager::Instance()->HasTimedOut(std::string(TimeoutManager::InitializationContext)));
    sdk->SetDefaultAnswer(
        Platform::Firebase::DependencyAnswer::Status(Platform::Firebase::DependencyStatus::Available).After(2.0));
    QZFirebaseBridge::Instance().Initialize();

    Service().Initialize();
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::Timeout);

    Frames(150);
    Settle();
    ASSERT_TRUE(QZFirebaseBridge::Instance().Ready());
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
}

TEST_F(FirebaseAnalyticsServiceTest, ABridgeAlreadyUpInitializesTheServiceWithinTheCall) {
    StartService();
    EXPECT_EQ(Service().State().Value(), Result::Initialized);
    EXPECT_EQ(TimeoutManager::Instance()->FindContext(std::string(TimeoutManager::InitializationContext)), nullptr)
        << "no timeout was started";
}

TEST_F(FirebaseAnalyticsServiceTest, AFailedBridgeFailsTheServiceWithThirdParty) {
    sdk->SetDefaultAnswer(
        Platform::Firebase::DependencyAnswer::Status(Platform::Firebase::DependencyStatus::UnavailableOther));
    StartBridge();
    Service().Initialize();
    Settle();
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
}

TEST_F(FirebaseAnalyticsServiceTest, AnErrorWhileCompletingFailsTheServiceWithThirdParty) {
    analytics->FailNext("SetConsent", "consent API missing");
    StartService();
    EXPECT_EQ(Service().State().Value(), Result::FailedToInitialize);
    EXPECT_EQ(Service().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(log->ContainsPart("Error occurred while initializing firebase"));
}

TEST_F(FirebaseAnalyticsServiceTest, TheLaunchEntryRegistersTheServiceWithPellworth) {
    FirebaseAnalyticsService::Inject();
    EXPECT_EQ(Pellworth::Service<IFirebaseAnalyticsService>(), &Service());
}

} // namespace
} // namespace QuillmereGames::PellworthModule::Services::Firebase
